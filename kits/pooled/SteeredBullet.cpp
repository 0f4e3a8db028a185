/*
 * Flies a pooled shot toward a sinking aim point, then lets it fall, explode or whiten.
 * `OnSpawned` sets the aim and runs the first `Do`, and each further `Do` corrects the velocity
 * until the aim is reached or a hit ends the steering. `isNeedVelosity` marks a shot still being
 * steered, `isActiv` one that still reacts to hits. Collisions go to the manager, and `Dispose`
 * resets the motion, flags and colours so that the next spawn starts fresh.
 */
#include "kits/pooled/SteeredBullet.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics3d/Body3D.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "framework/util/Matt.h"
#include "kits/pooled/IBulletManager.h"
#include "kits/pooled/IFireBoomManager.h"

namespace zonehold {

namespace {
constexpr engine::Vec3 kUp{0, 1, 0};
}

void SteeredBullet::Inject(engine::Container& c) {
  bulletManager = &c.Resolve<IBulletManager>();
  state = &c.Resolve<ISceneState>();
  fireBoomManager = &c.Resolve<IFireBoomManager>();
  tweens_ = &c.Resolve<engine::TweenManager>();
}

void SteeredBullet::OnCreate() {
  _rigidbody = object().GetComponent<engine::Body3D>();
  if (!_rigidbody) engine::Log::Error("{}: no Body3D on the shot; it will not move", Path());
}

void SteeredBullet::OnEnable() {
  AbstractBullet::OnEnable();
  Observe<IOnFixedUpdate>(state->OnFixedUpdate());
}

void SteeredBullet::OnSpawned(ParamBulletFactory param, Pool& from) {
  AbstractBullet::OnSpawned(param, from);
  transform().SetPosition(param.posStart);
  transform().SetParent(param.parent, true);
  if (_rigidbody && !arrow_) _rigidbody->SetUseGravity(false);
  // The aim starts above the target and sinks on each step, the launch step included: with an
  // offset of 2 and a sink of 0.1, the first velocity points 1.9 above `posFinish`.
  _posFinish = param.posFinish + kUp * bulletManager->OFFSE_UP();
  isNeedVelosity = true;
  Launched();
  Do();
}

void SteeredBullet::Do() {
  if (!isNeedVelosity || (arrow_ && !isActiv)) return;
  _posFinish = _posFinish - kUp * bulletManager->SPEED_DOWN();
  engine::Vec3 pos = transform().Position();
  engine::Vec3 d = _posFinish - pos;
  // At almost no distance there is no direction to normalize, so the shot gets zero velocity.
  engine::Vec3 v = d.Length() <= 0.00001f ? engine::Vec3{} : d.Normalized() * bulletManager->SPEED_BULLET();
  if (_rigidbody) _rigidbody->SetVelocity(v);
  if (turnsToAim_ && d.SqrLength() > 0) transform().SetRotation(engine::Quat::LookRotation(d, kUp));
  if (Matt::Identical_vektor(_posFinish, pos, kAimReached)) EndSteering(false);
}

void SteeredBullet::EndSteering(bool kinematic) {
  // Steering ends once per flight; later contacts must not detach the shot or change its body
  // again.
  if (!isNeedVelosity) return;
  isNeedVelosity = false;
  transform().SetParent(nullptr, true);
  // A plain shot keeps `isActiv` here, so it can still explode or whiten after it has begun to
  // fall.
  if (!arrow_) {
    if (_rigidbody) _rigidbody->SetUseGravity(true);
    return;
  }
  isActiv = false;
  if (_rigidbody) _rigidbody->SetKinematic(kinematic);
  Stuck();
}

engine::Vec3 SteeredBullet::GetPos() const { return transform().Position(); }

void SteeredBullet::ReturnThroughManager() {
  bulletManager->DelBullet(this);
}

void SteeredBullet::Explode(bool thenReturn) {
  // The explosion comes first because `Dispose` moves the shot to the origin, and `GetPos()` would
  // then give the wrong place.
  fireBoomManager->FireBoom(GetPos());
  if (thenReturn) ReturnThroughManager();
}

// Reacts to one hit and tells whether it counted. A shot that is already inert returns false, yet
// a `needDel` target still removes it.
bool SteeredBullet::OrderPlain(WhereTargetBullet w) {
  EndSteering();
  if (!isActiv) {
    if (w == WhereTargetBullet::needDel) ReturnThroughManager();
    return false;
  }
  if (w == WhereTargetBullet::needDel)
    ReturnThroughManager();
  else if (IsEnemyOrObject(w))
    Explode();
  else
    StartWhitening();
  return true;
}

void SteeredBullet::RecordMaterials(std::vector<engine::Material*> materials) {
  materials_ = std::move(materials);
  colorDefaunt_.clear();
  // Both lists must stay the same length and order, since `Dispose` pairs them by index.
  for (engine::Material* m : materials_) colorDefaunt_.push_back(m->color);
}

void SteeredBullet::RecordFirstMaterials(const std::vector<engine::MeshRenderer*>& renderers) {
  std::vector<engine::Material*> m;
  for (engine::MeshRenderer* r : renderers)
    if (r && !r->Materials().empty()) m.push_back(&r->Materials().front());
  RecordMaterials(std::move(m));
}

void SteeredBullet::OnCollisionEnter(const engine::Contact3D& contact) {
  bulletManager->BulletHitTarget(*this, contact.otherObject);
}

void SteeredBullet::StartWhitening() {
  // A second hit during the whitening must not start new tweens or a second timer.
  if (isProcesSetColor) return;
  isProcesSetColor = true;
  colourTweens_.clear();
  for (engine::Material* m : materials_) {
    engine::Tween t = tweens_->To(*this, [m] { return m->color; }, [m](engine::Color c) { m->color = c; },
                                  engine::Color{1, 1, 1, 1}, kWhiteningSeconds);
    colourTweens_.push_back(t);
  }
  // All tweens last equally long, so the first can signal the end; with no materials there is no
  // tween, and the timer does it instead.
  if (whiteningEnd_ == WhiteningEnd::ByColourTween && !colourTweens_.empty())
    colourTweens_.front().OnComplete([this] { FinishWhitening(); });
  else
    mySequence = tweens_->Sequence(*this).AppendInterval(kWhiteningSeconds).AppendCallback([this] { FinishWhitening(); });
}

void SteeredBullet::FinishWhitening() {
  // From here on, `OrderPlain` ignores hits other than `needDel`.
  isActiv = false;
  isProcesSetColor = false;
  OnWhiteningEnd();
}

void SteeredBullet::Dispose() {
  if (!IsOut()) {
    engine::Log::Debug("{}: not out of its pool; despawn ignored", Path());
    return;
  }
  // The tweens are killed before the colours are restored; a running one would write its own
  // colour over them.
  for (engine::Tween& t : colourTweens_) t.Kill();
  colourTweens_.clear();
  for (size_t i = 0; i < materials_.size(); ++i) materials_[i]->color = colorDefaunt_[i];
  OnReturn();
  mySequence.Kill();
  if (_rigidbody) {
    _rigidbody->SetVelocity({});
    _rigidbody->SetAngularVelocity({});
    if (arrow_)
      _rigidbody->SetKinematic(false);
    else
      _rigidbody->SetUseGravity(false);
  }
  isNeedVelosity = false;
  _posFinish = {};
  transform().SetPosition({});
  transform().SetRotation(engine::Quat::Identity());
  isActiv = true;
  isProcesSetColor = false;
  // The hand-back comes last, so the resets are complete before the object can be spawned again.
  AbstractBullet::Dispose();
}

}  // namespace zonehold
