/*
 * Knocks a target away from the shot that hit it, through the body found in `OnCreate`.
 */
#include "kits/pooled/TargetBullet_fly.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics3d/Body3D.h"

namespace zonehold {

void TargetBullet_fly::OnCreate() {
  _rigidbody = object().GetComponent<engine::Body3D>();
  if (!_rigidbody) engine::Log::Error("{}: no Body3D; hits will not move it", Path());
}

void TargetBullet_fly::BulletGoal(engine::Vec3 posBullet, AbstractBullet&) {
  if (!_rigidbody) return;
  engine::Vec3 d = transform().Position() - posBullet;
  // A target at x = 3 hit from x = 1 is pushed toward +x; at the same point the impulse is zero.
  engine::Vec3 dir = d.Length() <= 0.00001f ? engine::Vec3{} : d.Normalized();
  _rigidbody->SetKinematic(false);
  _rigidbody->AddImpulse(dir * SilaFly);
}

}  // namespace zonehold
