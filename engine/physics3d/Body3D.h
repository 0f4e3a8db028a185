#pragma once
// A rigid body in 3D. While it is enabled, every enabled solid Collider3D on its object or below
// (down to another body) is part of it; several form one compound. Its pose is its object's world
// position and rotation: after each step an awake dynamic body sets them, and moving the object by
// hand or through a parent teleports the body before the next step or query, keeping its velocity
// (so a kinematic body follows its transform, and a parented dynamic body is carried along).
// Velocities are world units per second; angular velocities radians per second.
//
// Sleep: a body below 0.05 units/s and 0.05 rad/s for 1 s sleeps; a sleeping body reads zero
// velocity. Setting a velocity, an impulse or a velocity change, a teleport, or a touch from an
// awake body wakes it.
//
// Non-finite input (positions, rotations, velocities, impulses, mass) is refused with a log line;
// the last valid value stays.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

class btRigidBody;

namespace engine {

class Collider3D;
class Physics3D;

enum class BodyType3D {
  Dynamic,    // moved by gravity, velocity and contacts
  Kinematic,  // follows its transform; pushes dynamic bodies, is pushed by nothing
  Static,     // never moves by itself
};

/// Which world axes a body may not turn about.
struct RotationLocks {
  bool x = false, y = false, z = false;
  constexpr bool operator==(const RotationLocks&) const = default;
};

class Body3D : public Component {
 public:
  explicit Body3D(BodyType3D type = BodyType3D::Dynamic) : type_(type) {}
  ~Body3D() override;

  BodyType3D Type() const { return type_; }
  /// Switching the type keeps the body's contacts that still touch afterwards.
  void SetType(BodyType3D type);
  bool IsKinematic() const { return type_ == BodyType3D::Kinematic; }
  void SetKinematic(bool kinematic) { SetType(kinematic ? BodyType3D::Kinematic : BodyType3D::Dynamic); }

  /// The mass, independent of the colliders' sizes (default 1; at least 0.0001).
  float Mass() const { return mass_; }
  void SetMass(float mass);

  /// Zero while the body sleeps.
  Vec3 Velocity() const;
  void SetVelocity(Vec3 velocity);
  Vec3 AngularVelocity() const;
  void SetAngularVelocity(Vec3 radiansPerSecond);

  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  float LinearDamping() const { return linearDamping_; }
  void SetLinearDamping(float damping);
  float AngularDamping() const { return angularDamping_; }
  void SetAngularDamping(float damping);
  RotationLocks Locks() const { return locks_; }
  void SetLocks(RotationLocks locks);

  /// World pose of the body: its object's (the body sets it after each step).
  Vec3 Position() const;
  Quat Rotation() const;
  /// Teleports the body and its object, keeping the velocity.
  void Teleport(Vec3 position, Quat rotation);
  void SetPosition(Vec3 position) { Teleport(position, Rotation()); }
  void SetRotation(Quat rotation) { Teleport(Position(), rotation); }

  /// A force through the centre for the next step.
  void AddForce(Vec3 force);
  /// Changes the velocity by impulse / mass, at once.
  void AddImpulse(Vec3 impulse);
  /// Changes the velocity by `change`, whatever the mass.
  void AddVelocityChange(Vec3 change);

  bool IsSleeping() const;
  void WakeUp();

  /// True while the body is in a physics world (enabled, and a world is installed).
  bool IsSimulated() const { return native_ != nullptr; }
  /// The solid colliders that make up the body now.
  const std::vector<Collider3D*>& Colliders() const { return solids_; }

  void Inject(Container& c) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics3D;
  friend class Collider3D;
  struct Native;
  struct NativeDeleter {
    void operator()(Native* n) const;
  };

  bool Refuse(Vec3 v, const char* what) const;
  /// The rigid body with its pending rebuild done (mass, shape and kind are current); null while
  /// the body is not simulated.
  btRigidBody* Live();
  Vec3 Unlocked(Vec3 angular) const { return {locks_.x ? 0 : angular.x, locks_.y ? 0 : angular.y, locks_.z ? 0 : angular.z}; }

  BodyType3D type_;
  float mass_ = 1;
  bool useGravity_ = true;
  float linearDamping_ = 0;
  float angularDamping_ = 0.05f;
  RotationLocks locks_;
  Vec3 velocity_{};         // while not simulated
  Vec3 angularVelocity_{};  // while not simulated

  Handle<Physics3D> world_;
  std::unique_ptr<Native, NativeDeleter> native_;
  int registry_ = -1;
  uint32_t order_ = 0;
  std::vector<Collider3D*> solids_;
  std::vector<Collider3D*> triggers_;  // trigger colliders that ride on this body
  // The object's world pose as last seen or written.
  Vec3 seenPosition_{};
  Quat seenRotation_{};
};

}  // namespace engine
