/*
 * Moves a pooled shot in a straight line at the manager's speed and disposes it on arrival.
 * Spawning sets the start and end points and raises isFly; the update steps the shot only while
 * that flag is up, and disposal lowers it again.
 */
#include "kits/pooled/Bullet2_std.h"

#include "engine/core/Transform.h"
#include "framework/util/Matt.h"
#include "kits/pooled/IBullet2Manager.h"

namespace zonehold {

void Bullet2_std::Inject(engine::Container& c) {
  bulletManager = &c.Resolve<IBullet2Manager>();
  state = &c.Resolve<ISceneState>();
}

void Bullet2_std::OnEnable() {
  AbstractBullet2::OnEnable();
  Observe<IOnUpdate>(state->OnUpdate());
}

void Bullet2_std::OnSpawned(ParamBullet2Factory param, Pool& from) {
  AbstractBullet2::OnSpawned(param, from);
  transform().SetPosition(param.posStart);
  _posFinish = param.posFinish;
  isFly = true;
}

void Bullet2_std::Do(float timeDelta) {
  if (!isFly) return;
  engine::Vec3 pos = transform().Position();
  engine::Vec3 d = _posFinish - pos;
  float step = bulletManager->SPEED_BULLET() * timeDelta;
  float len = d.Length();
  // The last step lands exactly on the end point instead of passing it, and a length of 0 takes
  // this branch too, which avoids a division by zero. At speed 10 and 0.02 s the step is 0.2.
  transform().SetPosition(len <= step ? _posFinish : pos + d / len * step);
  if (Matt::Identical_vektor(transform().Position(), _posFinish, kArrived)) Dispose();
}

void Bullet2_std::Dispose() {
  if (!IsOut()) {
    engine::Log::Debug("{}: not out of its pool; despawn ignored", Path());
    return;
  }
  _posFinish = {};
  transform().SetPosition({});
  isFly = false;
  AbstractBullet2::Dispose();
}

}  // namespace zonehold
