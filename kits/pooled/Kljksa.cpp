/*
 * Places a spawned splat, then turns and tints it and leaves its return to a timed tween sequence.
 * `Inject` and `OnCreate` must have run before `Show`; a splat without a material is still shown
 * and still goes back.
 */
#include "kits/pooled/Kljksa.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tasks/Tween.h"
#include "kits/pooled/PooledChecks.h"

namespace zonehold {

void Kljksa::Inject(engine::Container& c) { tweens_ = &c.Resolve<engine::TweenManager>(); }

void Kljksa::OnCreate() {
  auto* renderer = object().GetComponent<engine::MeshRenderer>();
  if (renderer && !renderer->Materials().empty()) _material = &renderer->Materials().front();
  if (!_material) engine::Log::Error("{}: no mesh renderer with a material; the splat is not tinted", Path());
}

void Kljksa::Show(engine::Vec3 pos, engine::Vec3 scale, engine::Vec3 color) {
  // A point that is not finite leaves the splat where it already stands.
  if (!AcceptPoint(pos, "Kljksa.Show", "point")) pos = transform().Position();
  transform().SetPosition(pos);
  transform().SetLocalScale(scale);
  if (_material) _material->SetVector("_Color", engine::Color{color.x, color.y, color.z, 0});
  float yaw = looks().Float(0, 360);
  // Multiplying on the left turns the splat about the world's vertical axis, so its existing tilt
  // is kept.
  transform().SetRotation(engine::Quat::AngleAxis(yaw, {0, 1, 0}) * transform().Rotation());
  tweens_->Sequence(*this).AppendInterval(kSecondsShown).AppendCallback([this] { Dispose(); });
}

}  // namespace zonehold
