#pragma once
// A rigid body on the plane of its object's world x and y. While it is enabled it drives its
// object: after each physics step the object's world x, y and its turn about the world z axis are
// set from the body (z and any tilt are kept). Moving the object by hand teleports the body before
// the next step or query. Every enabled Shape2D on this object or below it (down to another body)
// belongs to this body. Angles are degrees; velocities are world units (and degrees) per second.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

class b2Body;

namespace engine {

class Physics2D;
class Shape2D;

enum class BodyType2D {
  Dynamic,    // moved by forces, velocity and contacts
  Kinematic,  // moved by its velocity only; pushes dynamic bodies, touches nothing else
  Static,     // never moves by itself
};

class Body2D : public Component {
 public:
  explicit Body2D(BodyType2D type = BodyType2D::Dynamic) : type_(type) {}
  ~Body2D() override;

  BodyType2D Type() const { return type_; }
  /// Switching the type ends the body's contacts; those that still touch begin again next step.
  void SetType(BodyType2D type);

  /// The body's mass, independent of its colliders' sizes (default 1; at least 0.0001).
  float Mass() const { return mass_; }
  void SetMass(float mass);

  Vec2 Velocity() const;
  void SetVelocity(Vec2 velocity);
  float AngularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  float GravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  float LinearDamping() const { return linearDamping_; }
  void SetLinearDamping(float damping);
  float AngularDamping() const { return angularDamping_; }
  void SetAngularDamping(float damping);
  bool FreezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool freeze);

  /// World position and turn of the body (its object's while it is not in the world).
  Vec2 Position() const;
  float Rotation() const;
  /// Teleports the body and its object; a position Box2D must not get (Physics2D::kMaxCoordinate) is
  /// refused with a logged error and both stay.
  void SetPosition(Vec2 position);
  void SetRotation(float degrees);

  /// A force through the centre of mass for the next step; an impulse changes velocity at once.
  void AddForce(Vec2 force);
  void AddImpulse(Vec2 impulse);

  /// True while the body is in a physics world (enabled, and a world is installed).
  bool IsSimulated() const { return body_ != nullptr; }
  /// False while the simulated body sleeps: at rest for half a second, it takes no part in steps
  /// until it is moved, given a velocity or touched by a moving body.
  bool IsAwake() const;

  void Inject(Container& c) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics2D;
  friend class Shape2D;

  BodyType2D type_;
  float mass_ = 1;
  float gravityScale_ = 1;
  float linearDamping_ = 0;
  float angularDamping_ = 0.05f;
  bool freezeRotation_ = false;
  Vec2 velocity_{};
  float angularVelocity_ = 0;  // degrees per second, while not simulated

  Handle<Physics2D> world_;
  b2Body* body_ = nullptr;
  int registry_ = -1;
  std::vector<Shape2D*> shapes_;
  // The object's world pose as last seen or written, and the body's as last written to it.
  Vec3 seenPosition_{};
  Quat seenRotation_{};
  uint64_t seenStamp_ = 0;  // the object's pose stamp when the seen pose was its pose
  float lastX_ = 0, lastY_ = 0, lastAngle_ = 0;
  float restTime_ = 0;  // seconds at rest while awake
  // The seen rotation is ZTurn(angle) * tilt_: writing a new angle back keeps the tilt.
  Quat tilt_{};
  bool tilted_ = false;
  void SeeRotation(Quat q, float angle);
};

}  // namespace engine
