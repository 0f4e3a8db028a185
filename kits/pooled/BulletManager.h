/*
 * Declares the service that creates bullets, tracks the live ones and carries hits between bullets
 * and targets. Shot adds to the set, DelBullet removes from it, and the hit methods act only on
 * its members. It also serves the speed and offset settings through getters.
 */
#pragma once
#include "framework/core/AbstractService.h"
#include "kits/pooled/AbstractBullet.h"
#include "kits/pooled/IBulletManager.h"
#include "kits/pooled/PooledSet.h"
#include "kits/pooled/WhereTargetBullet.h"

namespace zonehold {

class ITargetBullet;

class BulletManager : public AbstractService<IBulletManager>, public IBulletManager {
 public:
  using WhereTargetBullet = zonehold::WhereTargetBullet;
  float speed_bullet = 10;
  float offset_up = 0;
  float speed_down = 0;
  AbstractBullet::Factory* bulletFactory = nullptr;
  // Membership is what makes a hit report count, so a bullet that did not come from Shot is
  // ignored by both hit methods.
  PooledSet<AbstractBullet> ListActivBullet;

  void Inject(engine::Container& c) override;
  float SPEED_BULLET() const override { return speed_bullet; }
  float OFFSE_UP() const override { return offset_up; }
  float SPEED_DOWN() const override { return speed_down; }
  // Returns null when either point is rejected; no bullet is taken from the factory in that case.
  AbstractBullet* Shot(engine::Vec3 posStart, engine::Vec3 posFinish, engine::Transform* paret) override;
  void BulletHitTarget(AbstractBullet& bullet, engine::Object* GOB_Target) override;
  void BulletHitTargetS(AbstractBullet& bullet, std::span<engine::Object* const> GOB_TargetS) override;
  void DelBullet(AbstractBullet* bullet) override { ListActivBullet.Del(bullet, "BulletManager"); }

  /// The target on `object` or its nearest ancestor that has one.
  static ITargetBullet* FindTarget(engine::Object* object);
};

}  // namespace zonehold
