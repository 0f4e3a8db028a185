/*
 * Places effects and gives them their tween service; Inject must run before tweens() is used,
 * because that accessor dereferences the pointer set here.
 */
#include "kits/pooled/AbstractEffect.h"

#include "engine/core/Container.h"
#include "engine/core/Transform.h"
#include "engine/tasks/Tween.h"
#include "kits/pooled/PooledChecks.h"

namespace zonehold {

bool AbstractEffect::Place(engine::Vec3 pos) {
  if (!AcceptPoint(pos, "Effect.Show", "point")) return false;
  transform().SetPosition(pos);
  return true;
}

void AbstractEffect::Inject(engine::Container& c) {
  PooledItem<AbstractEffect>::Inject(c);
  tweens_ = &c.Resolve<engine::TweenManager>();
}

}  // namespace zonehold
