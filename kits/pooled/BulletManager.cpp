/*
 * Spawns bullets, keeps the live ones in a set, and turns a reported hit into an order to the
 * bullet followed by a call to the target. The bullet's answer decides whether a target hears of
 * the hit. Both hit methods ignore a bullet outside the set, so a late contact has no effect.
 */
#include "kits/pooled/BulletManager.h"

#include <algorithm>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "kits/pooled/ITargetBullet.h"
#include "kits/pooled/PooledChecks.h"

namespace zonehold {

void BulletManager::Inject(engine::Container& c) {
  bulletFactory = &c.Resolve<AbstractBullet::Factory>();
}

AbstractBullet* BulletManager::Shot(engine::Vec3 posStart, engine::Vec3 posFinish, engine::Transform* paret) {
  if (!AcceptPoint(posStart, "BulletManager.Shot", "start") ||
      !AcceptPoint(posFinish, "BulletManager.Shot", "end"))
    return nullptr;
  AbstractBullet& b = bulletFactory->Create(ParamBulletFactory{posStart, posFinish, paret});
  ListActivBullet.Add(b);
  return &b;
}

ITargetBullet* BulletManager::FindTarget(engine::Object* object) {
  for (engine::Object* o = object; o; o = o->Parent())
    if (auto* t = o->GetComponent<ITargetBullet>()) return t;
  return nullptr;
}

void BulletManager::BulletHitTarget(AbstractBullet& bullet, engine::Object* GOB_Target) {
  if (!ListActivBullet.Contains(&bullet)) return;
  ITargetBullet* target = FindTarget(GOB_Target);
  if (!target) {
    bullet.Order(WhereTargetBullet::not_);
    return;
  }
  // Read before Order, because an order can send the bullet back to its pool, after which its
  // position need not be the point of impact.
  engine::Vec3 posBullet = bullet.GetPos();
  if (bullet.Order(target->GetWhereTargetBullet())) target->BulletGoal(posBullet, bullet);
}

void BulletManager::BulletHitTargetS(AbstractBullet& bullet, std::span<engine::Object* const> GOB_TargetS) {
  if (!ListActivBullet.Contains(&bullet) || GOB_TargetS.empty()) return;
  engine::Vec3 posBullet = bullet.GetPos();
  // The first object alone picks the kind of order, so the caller must put the one actually
  // touched at the front. With no target there the order is not_, yet targets on the other objects
  // are still told if the bullet accepts it.
  ITargetBullet* first = FindTarget(GOB_TargetS.front());
  WhereTargetBullet kind = first ? first->GetWhereTargetBullet() : WhereTargetBullet::not_;
  if (!bullet.Order(kind)) return;
  // Each target is told once, also when several of its colliders were in the list.
  std::vector<ITargetBullet*> told;
  for (engine::Object* o : GOB_TargetS) {
    ITargetBullet* t = o ? FindTarget(o) : nullptr;
    if (!t || std::find(told.begin(), told.end(), t) != told.end()) continue;
    told.push_back(t);
    t->BulletGoal(posBullet, bullet);
  }
}

}  // namespace zonehold
