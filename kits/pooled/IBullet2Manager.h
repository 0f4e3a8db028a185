#pragma once
#include "engine/core/Math.h"

namespace zonehold {

class AbstractBullet2;

class IBullet2Manager {
 public:
  virtual ~IBullet2Manager() = default;
  /// Units per second.
  virtual float SPEED_BULLET() const = 0;
  /// A shot from `posStart` to `posFinish`; null when the kit has no pool or a point is not finite.
  virtual AbstractBullet2* Shot(engine::Vec3 posStart, engine::Vec3 posFinish) = 0;
  /// A caller decided the shot hit something: as DelBullet2.
  virtual void Bullet2HitTarget(AbstractBullet2* bullet) = 0;
  /// Removes a fired shot and returns it (unless it already arrived); anything else is ignored.
  virtual void DelBullet2(AbstractBullet2* bullet) = 0;
};

}  // namespace zonehold
