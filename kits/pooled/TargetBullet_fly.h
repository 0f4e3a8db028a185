#pragma once
#include "framework/core/AbstractBehaviour.h"
#include "kits/pooled/ITargetBullet.h"

namespace engine {
class Body3D;
}

namespace zonehold {

/// A target knocked away from the hit: its body turns dynamic and takes an impulse of `SilaFly`.
class TargetBullet_fly : public AbstractBehaviour, public ITargetBullet {
 public:
  WhereTargetBullet whereTargetBullet = WhereTargetBullet::not_;
  float SilaFly = 10;
  engine::Body3D* _rigidbody = nullptr;

  WhereTargetBullet GetWhereTargetBullet() const override { return whereTargetBullet; }
  void BulletGoal(engine::Vec3 posBullet, AbstractBullet& bullet) override;

 protected:
  void OnCreate() override;
};

}  // namespace zonehold
