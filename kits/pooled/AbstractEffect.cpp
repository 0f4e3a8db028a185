#include "kits/pooled/AbstractEffect.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/tasks/Tween.h"
#include "kits/pooled/PooledChecks.h"

namespace zonehold {

bool AbstractEffect::Place(engine::Vec3 pos) {
  if (!AcceptPoint(pos, "Effect.Show", "point")) return false;
  transform().SetPosition(pos);
  return true;
}

engine::TweenManager* AbstractEffect::tweens() const {
  return runtime().projectContainer().TryResolve<engine::TweenManager>();
}

}  // namespace zonehold
