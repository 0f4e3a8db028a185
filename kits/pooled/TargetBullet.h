#pragma once
#include "framework/core/AbstractBehaviour.h"
#include "kits/pooled/ITargetBullet.h"

namespace zonehold {

/// A target that only says what it is.
class TargetBullet : public AbstractBehaviour, public ITargetBullet {
 public:
  WhereTargetBullet whereTargetBullet = WhereTargetBullet::not_;
  WhereTargetBullet GetWhereTargetBullet() const override { return whereTargetBullet; }
  void BulletGoal(engine::Vec3, AbstractBullet&) override {}
};

}  // namespace zonehold
