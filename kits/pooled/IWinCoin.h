#pragma once
#include "engine/core/Math.h"

namespace zonehold {

/// One coin of the shower, in canvas units from the canvas's lower-left corner.
class IWinCoin {
 public:
  virtual ~IWinCoin() = default;
  /// A reward coin: waits, hops near the start, waits, flies to the counter, goes back.
  virtual void ShowGo(engine::Vec2 posStartCanvas) = 0;
  /// A spent coin: from the counter to `posFinishCanvas` over `TimeGo`, then back.
  virtual void Target4_to_posCan(engine::Vec2 posFinishCanvas, float TimeGo) = 0;
};

}  // namespace zonehold
