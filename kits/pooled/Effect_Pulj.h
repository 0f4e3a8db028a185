#pragma once
#include "kits/pooled/AbstractEffect.h"

namespace zonehold {

/// Flies 200 units backward (against world forward) over 5 s, linear, then goes back.
class Effect_Pulj : public AbstractEffect {
 public:
  static constexpr float kDistance = 200;
  static constexpr float kSeconds = 5;
  void Show(engine::Vec3 pos) override;
};

}  // namespace zonehold
