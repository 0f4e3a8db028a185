/*
 * Places a body and throws it along a direction at a fixed speed. Without a physics component it
 * is still placed but gets no velocity.
 */
#include "kits/pooled/Dead.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics3d/Body3D.h"
#include "kits/pooled/PooledChecks.h"

namespace zonehold {

void Dead::OnCreate() {
  _rigidbody = object().GetComponent<engine::Body3D>();
  if (!_rigidbody) engine::Log::Error("{}: no Body3D on the body; it will not fly", Path());
}

void Dead::Fly(engine::Vec3 posMir, engine::Vec3 dir) {
  if (!AcceptPoint(posMir, "Dead.Fly", "point") || !AcceptPoint(dir, "Dead.Fly", "direction")) return;
  transform().SetPosition(posMir);
  if (!_rigidbody) return;
  // A direction of almost no length cannot be normalized, so it gives zero velocity. Otherwise
  // only its direction counts: (0, 3, 4) becomes (0, 12, 16).
  engine::Vec3 v = dir.Length() <= 0.00001f ? engine::Vec3{} : dir.Normalized() * kSpeed;
  _rigidbody->SetVelocity(v);
}

}  // namespace zonehold
