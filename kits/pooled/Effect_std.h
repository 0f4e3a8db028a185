#pragma once
#include "kits/pooled/AbstractEffect.h"

namespace zonehold {

/// Shown for 10 s of game time.
class Effect_std : public AbstractEffect {
 public:
  static constexpr float kSecondsShown = 10;
  void Show(engine::Vec3 pos) override;
};

}  // namespace zonehold
