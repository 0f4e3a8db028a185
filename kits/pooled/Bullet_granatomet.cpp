/*
 * Ends a grenade's flight and reports its impact to what lies around it. A collision gathers the
 * nearby objects and hands them to the bullet manager, which calls back Order with the kind of the
 * first one's target. Order then explodes the grenade or returns it, and its result decides
 * whether targets are told.
 */
#include "kits/pooled/Bullet_granatomet.h"

#include <algorithm>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/physics3d/Physics3D.h"
#include "kits/pooled/IBulletManager.h"

namespace zonehold {

void Bullet_granatomet::Inject(engine::Container& c) {
  SteeredBullet::Inject(c);
  physics_ = &c.Resolve<engine::Physics3D>();
}

bool Bullet_granatomet::Order(WhereTargetBullet w) {
  EndSteering();
  // An inert grenade still obeys needDel so that it can be removed, but it answers false so that
  // no target is told a second time.
  if (!isActiv) {
    if (w == WhereTargetBullet::needDel) ReturnThroughManager();
    return false;
  }
  isActiv = false;
  if (w == WhereTargetBullet::needDel)
    ReturnThroughManager();
  else
    Explode();
  return true;
}

void Bullet_granatomet::OnCollisionEnter(const engine::Contact3D& contact) {
  if (!isActiv) return;
  engine::Object* touched = contact.otherObject;
  size_t n = physics_->OverlapSphere(transform().Position(), RADIUS_VZRIVA, resultsTargetS);
  if (n < 2) {
    bulletManager->BulletHitTarget(*this, touched);
    return;
  }
  // The touched object first, then each other object met once (not the grenade itself).
  std::array<engine::Object*, 11> list{};
  // Eleven slots are enough: one for the touched object and one for each of the ten entries of
  // resultsTargetS.
  size_t count = 0;
  list[count++] = touched;
  for (size_t i = 0; i < n; ++i) {
    engine::Collider3D* c = resultsTargetS[i].collider;
    engine::Object* o = c ? &c->object() : nullptr;
    if (!o || o == touched || o == &object() || std::find(list.begin(), list.begin() + count, o) != list.begin() + count)
      continue;
    list[count++] = o;
  }
  bulletManager->BulletHitTargetS(*this, std::span<engine::Object* const>(list.data(), count));
}

}  // namespace zonehold
