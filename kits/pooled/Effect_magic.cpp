/*
 * Scales an effect, plays its particles and hides it after a delay. Show only places it, so
 * Go_NewScale must follow to start the timer.
 */
#include "kits/pooled/Effect_magic.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleBurst.h"
#include "engine/tasks/Tween.h"

namespace zonehold {

void Effect_magic::OnCreate() {
  _particleSystem = object().GetComponent<engine::ParticleBurst>();
}

void Effect_magic::Go_NewScale(float scale) {
  transform().SetLocalScale({scale, scale, scale});
  if (_particleSystem) _particleSystem->Play();
  tweens().DelayedCall(*this, kRealSeconds, [this] { Hide(); });
}

}  // namespace zonehold
