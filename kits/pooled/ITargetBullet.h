#pragma once
#include "engine/core/Math.h"
#include "kits/pooled/WhereTargetBullet.h"

namespace zonehold {

class AbstractBullet;

/// A receiver of shots' hits, on a target object or one of its ancestors.
class ITargetBullet {
 public:
  virtual ~ITargetBullet() = default;
  virtual WhereTargetBullet GetWhereTargetBullet() const = 0;
  /// A hit that counted; `posBullet` is where the shot was before it reacted.
  virtual void BulletGoal(engine::Vec3 posBullet, AbstractBullet& bullet) = 0;
};

}  // namespace zonehold
