#pragma once
#include "engine/core/Math.h"
#include "kits/pooled/ParamBulletFactory.h"
#include "kits/pooled/PooledItem.h"
#include "kits/pooled/WhereTargetBullet.h"

namespace zonehold {

/// A pooled steered shot.
class AbstractBullet : public PooledItem<AbstractBullet, ParamBulletFactory> {
 public:
  /// Reacts to a hit on a target of kind `w`; true when the hit counted and the target is told.
  virtual bool Order(WhereTargetBullet w) = 0;
  /// The point reported to targets.
  virtual engine::Vec3 GetPos() const = 0;
};

}  // namespace zonehold
