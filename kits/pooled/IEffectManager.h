#pragma once
#include "engine/core/Math.h"
#include "kits/pooled/TypeEffect.h"

namespace zonehold {

class AbstractEffect;

class IEffectManager {
 public:
  virtual ~IEffectManager() = default;
  /// An effect of that kind shown at `pos`; null for another kind or a kind without a pool.
  virtual AbstractEffect* Show(TypeEffect typeEffect, engine::Vec3 pos) = 0;
};

}  // namespace zonehold
