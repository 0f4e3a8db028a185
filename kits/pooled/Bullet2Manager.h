/*
 * Creates straight shots from the pool and tracks them in ListActivBullet2 until a hit or a direct
 * deletion, both of which end in DelBullet2.
 */
#pragma once
#include "framework/core/AbstractService.h"
#include "kits/pooled/AbstractBullet2.h"
#include "kits/pooled/IBullet2Manager.h"
#include "kits/pooled/PooledChecks.h"
#include "kits/pooled/PooledSet.h"

namespace zonehold {

class Bullet2Manager : public AbstractService<IBullet2Manager>, public IBullet2Manager {
 public:
  float speed_bullet = 30;
  AbstractBullet2::Factory* bullet2Factory = nullptr;
  PooledSet<AbstractBullet2> ListActivBullet2;

  void Inject(engine::Container& c) override {
    bullet2Factory = &c.Resolve<AbstractBullet2::Factory>();
  }
  float SPEED_BULLET() const override { return speed_bullet; }
  AbstractBullet2* Shot(engine::Vec3 posStart, engine::Vec3 posFinish) override {
    // Both points are checked before the pool is touched, so a refused shot uses up no bullet;
    // callers must be ready for null.
    if (!AcceptPoint(posStart, "Bullet2Manager.Shot", "start") ||
        !AcceptPoint(posFinish, "Bullet2Manager.Shot", "end"))
      return nullptr;
    AbstractBullet2& b = bullet2Factory->Create(ParamBullet2Factory{posStart, posFinish});
    ListActivBullet2.Add(b);
    return &b;
  }
  void Bullet2HitTarget(AbstractBullet2* bullet) override { DelBullet2(bullet); }
  void DelBullet2(AbstractBullet2* bullet) override { ListActivBullet2.Del(bullet, "Bullet2Manager"); }
};

}  // namespace zonehold
