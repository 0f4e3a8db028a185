#pragma once
#include "engine/core/Math.h"
#include "kits/pooled/PooledItem.h"

namespace zonehold {

/// A pooled ragdoll body.
class AbstractDead : public PooledItem<AbstractDead> {
 public:
  /// Puts the body at the world point `posMir` and throws it along `dir`.
  virtual void Fly(engine::Vec3 posMir, engine::Vec3 dir) = 0;
};

}  // namespace zonehold
