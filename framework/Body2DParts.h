#pragma once
// The little the subjects need of a 2D rigid body and a 2D collider. The physics layer's body and
// collider components implement these; tests use plain stand-ins.
#include "engine/core/Math.h"

namespace zonehold {

enum class BodyType2D { Dynamic, Kinematic, Static };

class IRigidbody2D {
 public:
  virtual ~IRigidbody2D() = default;
  virtual engine::Vec2 Position() const = 0;
  virtual engine::Vec2 Velocity() const = 0;
  virtual void SetVelocity(engine::Vec2 v) = 0;
  /// Degrees per second.
  virtual float AngularVelocity() const = 0;
  virtual void SetAngularVelocity(float w) = 0;
  virtual BodyType2D BodyType() const = 0;
  virtual void SetBodyType(BodyType2D type) = 0;
};

class ICollider2D {
 public:
  virtual ~ICollider2D() = default;
  virtual bool IsTrigger() const = 0;
  virtual void SetTrigger(bool trigger) = 0;
};

}  // namespace zonehold
