#pragma once
#include <span>

#include "engine/core/Math.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine

namespace zonehold {

class AbstractBullet;

class IBulletManager {
 public:
  virtual ~IBulletManager() = default;
  /// Units per second.
  virtual float SPEED_BULLET() const = 0;
  /// How far above the end point the aim point starts.
  virtual float OFFSE_UP() const = 0;
  /// How far the aim point sinks each physics step.
  virtual float SPEED_DOWN() const = 0;
  /// Fires a shot; null when the kit has no pool or a point is not finite.
  virtual AbstractBullet* Shot(engine::Vec3 posStart, engine::Vec3 posFinish, engine::Transform* paret) = 0;
  /// A contact of `bullet` with one object.
  virtual void BulletHitTarget(AbstractBullet& bullet, engine::Object* GOB_Target) = 0;
  /// A contact with several objects at once; the first decides how the shot reacts.
  virtual void BulletHitTargetS(AbstractBullet& bullet, std::span<engine::Object* const> GOB_TargetS) = 0;
  /// Removes a fired shot and returns it to its pool; anything else is ignored.
  virtual void DelBullet(AbstractBullet* bullet) = 0;
};

}  // namespace zonehold
