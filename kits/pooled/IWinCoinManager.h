#pragma once
#include <functional>

#include "engine/core/Math.h"

namespace zonehold {

class IWinCoinManager {
 public:
  virtual ~IWinCoinManager() = default;
  virtual float TimeWait_1() const = 0;
  virtual float TimeGo_2() const = 0;
  /// The spray radius, canvas units.
  virtual float HieghtRect_2() const = 0;
  virtual float TimeWait_3() const = 0;
  virtual float TimeGo_4() const = 0;
  /// Where reward coins land and spent coins leave, canvas units.
  virtual engine::Vec2 PosCanTarget_4() const = 0;
  /// A reward of `countCoin` coins from the screen point of `posMir`; `callback` runs when the whole
  /// shower is over, also when no coin flew.
  virtual void ShowWinCoin(engine::Vec3 posMir, int countCoin, std::function<void()> callback) = 0;
  /// A spend: one coin every 0.1 s from the counter to the canvas point (x, y of `posCan`), each
  /// taking one coin from the store, then a save.
  virtual void Target4_to_posCan(engine::Vec3 posCan, int countCoin, float TimeGo) = 0;
};

}  // namespace zonehold
