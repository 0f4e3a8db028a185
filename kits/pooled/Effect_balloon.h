#pragma once
#include "kits/pooled/AbstractEffect.h"

namespace zonehold {

/// Shown until hidden.
class Effect_balloon : public AbstractEffect {
 public:
  void Show(engine::Vec3 pos) override { Place(pos); }
};

}  // namespace zonehold
