/*
 * Holds the settings of a 3D rigid body and passes them on to Bullet while the body is simulated.
 * Setters store the value in a field first, so it survives while there is no native body, and then
 * update the rigid body if there is one. Calls that push or spin the body go through Live(), which
 * finishes a pending rebuild before Bullet is touched. Pose changes take another path: they are
 * written to the object's transform, and the world picks them up from there.
 */
#include "engine/physics3d/Body3D.h"

#include "engine/core/Container.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics3d/BulletBridge.h"

namespace engine {

using namespace physics3d_detail;

namespace {
constexpr float kMinMass = 1e-4f;
}  // namespace

// Defined here because Native is complete only where BulletBridge.h is included; the public header
// just declares it.
void Body3D::NativeDeleter::operator()(Native* n) const { delete n; }

Body3D::~Body3D() {
  if (native_)
    if (Physics3D* w = world_.Get()) w->RemoveBody(*this);
}

// Left optional on purpose: a body in a world without 3D physics stays out of it, with a warning.
void Body3D::Inject(Container& c) {
  Physics3D* w = c.TryResolve<Physics3D>();
  if (!w) Log::Warning("{}: no Physics3D is installed; the body stays out of physics", Path());
  world_ = w;
}

void Body3D::OnEnable() {
  if (Physics3D* w = world_.Get()) w->AddBody(*this);
}

void Body3D::OnDisable() {
  if (Physics3D* w = world_.Get()) w->RemoveBody(*this);
}

btRigidBody* Body3D::Live() {
  if (!native_) return nullptr;
  // A changed shape or kind is only marked dirty, so the rebuild is done now; otherwise an impulse
  // could act on the old mass.
  if (native_->dirty)
    if (Physics3D* w = world_.Get()) w->FlushBodies();
  return native_->body.get();
}

// Returns true when the value is refused, so callers leave before storing anything.
bool Body3D::Refuse(Vec3 v, const char* what) const {
  if (Finite(v)) return false;
  Log::Warning("{}: {} is not finite; it is refused", Path(), what);
  return true;
}

void Body3D::SetType(BodyType3D type) {
  if (type == type_) return;
  // Must run before type_ changes: IsSleeping() is true only for dynamic bodies, so reading later
  // would save the leftover velocity of a sleeping body instead of zero.
  if (native_ && type_ == BodyType3D::Dynamic) {
    velocity_ = Velocity();
    angularVelocity_ = AngularVelocity();
  }
  type_ = type;
  if (!native_) return;
  if (Physics3D* w = world_.Get()) {
    // The colliders' own objects (triggers riding on it) learn whether the body moves.
    std::vector<Collider3D*> riders = triggers_;
    for (Collider3D* c : riders) w->DetachCollider(*c);
    w->RebuildBodyShape(*this);
    // A body that becomes dynamic starts from rest; the velocity saved in velocity_ is not given
    // back to it.
    if (type == BodyType3D::Dynamic) {
      native_->body->setLinearVelocity(btVector3(0, 0, 0));
      native_->body->setAngularVelocity(btVector3(0, 0, 0));
    }
    for (Collider3D* c : riders) w->AttachCollider(*c);
  }
}

void Body3D::SetMass(float mass) {
  // Tested before the minimum, because NaN and positive infinity both fail mass < kMinMass and
  // would be stored.
  if (!std::isfinite(mass)) {
    Log::Warning("{}: mass is not finite; {} is kept", Path(), mass_);
    return;
  }
  // Bullet treats a mass of 0 as immovable, so SetMass(0) stores 0.0001 and a dynamic body can
  // still move.
  if (mass < kMinMass) {
    Log::Warning("{}: mass {} is below {}; {} is used", Path(), mass, kMinMass, kMinMass);
    mass = kMinMass;
  }
  mass_ = mass;
  if (native_)
    if (Physics3D* w = world_.Get()) w->RebuildBodyShape(*this);
}

Vec3 Body3D::Velocity() const {
  // Until the rigid body has been in the world once, the stored field is the value that counts.
  if (!native_ || !native_->added) return velocity_;
  if (IsSleeping()) return {};
  return FromBt(native_->body->getLinearVelocity());
}

void Body3D::SetVelocity(Vec3 v) {
  if (Refuse(v, "velocity")) return;
  velocity_ = v;
  btRigidBody* rb = Live();
  // Kinematic and static bodies keep the value in velocity_ only; their rigid body is left alone.
  if (!rb || type_ != BodyType3D::Dynamic) return;
  rb->setLinearVelocity(ToBt(v));
  rb->activate(true);
}

Vec3 Body3D::AngularVelocity() const {
  if (!native_ || !native_->added) return angularVelocity_;
  if (IsSleeping()) return {};
  return FromBt(native_->body->getAngularVelocity());
}

void Body3D::SetAngularVelocity(Vec3 v) {
  if (Refuse(v, "angular velocity")) return;
  // Locked axes are cleared before storing: with y locked, (1, 2, 3) is kept as (1, 0, 3).
  angularVelocity_ = v = Unlocked(v);
  btRigidBody* rb = Live();
  if (!rb || type_ != BodyType3D::Dynamic) return;
  rb->setAngularVelocity(ToBt(v));
  rb->activate(true);
}

void Body3D::SetUseGravity(bool use) {
  if (use == useGravity_) return;
  useGravity_ = use;
  if (!native_) return;
  btRigidBody& rb = *native_->body;
  if (use) {
    // The flag keeps Bullet's world from assigning its gravity to this body, but the body also
    // holds a gravity of its own, so both are changed together. The wake-up at the end lets a
    // sleeping body start to fall.
    rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    if (Physics3D* w = world_.Get()) rb.setGravity(ToBt(w->Gravity()));
  } else {
    rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(btVector3(0, 0, 0));
  }
  rb.activate(true);
}

void Body3D::SetLinearDamping(float damping) {
  if (!std::isfinite(damping)) return (void)Log::Warning("{}: linear damping is not finite; it is refused", Path());
  linearDamping_ = std::max(0.0f, damping);
  // Bullet takes both dampings in one call, so the unchanged one is passed along.
  if (native_) native_->body->setDamping(linearDamping_, angularDamping_);
}

void Body3D::SetAngularDamping(float damping) {
  if (!std::isfinite(damping)) return (void)Log::Warning("{}: angular damping is not finite; it is refused", Path());
  angularDamping_ = std::max(0.0f, damping);
  if (native_) native_->body->setDamping(linearDamping_, angularDamping_);
}

void Body3D::SetLocks(RotationLocks locks) {
  locks_ = locks;
  angularVelocity_ = Unlocked(angularVelocity_);
  btRigidBody* rb = Live();
  if (!rb) return;
  rb->setAngularFactor(btVector3(locks.x ? 0 : 1, locks.y ? 0 : 1, locks.z ? 0 : 1));
  // The angular factor only limits later turning impulses, so spin already present about a newly
  // locked axis is removed by hand.
  rb->setAngularVelocity(ToBt(Unlocked(FromBt(rb->getAngularVelocity()))));
}

Vec3 Body3D::Position() const { return transform().Position(); }

Quat Body3D::Rotation() const { return transform().Rotation(); }

void Body3D::Teleport(Vec3 position, Quat rotation) {
  if (Refuse(position, "position")) return;
  // Also refuses a quaternion whose squared length is 1e-6 or less, since it gives no usable
  // direction. Both checks come before the first write, so a bad rotation leaves the position
  // untouched as well.
  if (!Finite(rotation)) {
    Log::Warning("{}: rotation is not finite; it is refused", Path());
    return;
  }
  Transform& t = transform();
  t.SetPosition(position);
  t.SetRotation(Normalized(rotation));
  // The world sees the move before its next step or query, as for any move by hand.
}

void Body3D::AddForce(Vec3 force) {
  btRigidBody* rb = Refuse(force, "force") ? nullptr : Live();
  if (!rb || type_ != BodyType3D::Dynamic) return;
  rb->applyCentralForce(ToBt(force));
  rb->activate(true);
}

void Body3D::AddImpulse(Vec3 impulse) {
  btRigidBody* rb = Refuse(impulse, "impulse") ? nullptr : Live();
  if (!rb || type_ != BodyType3D::Dynamic) return;
  // A sleeping body reads as zero velocity but may hold a small remainder, which is cleared so the
  // result is exactly impulse / mass: (4, 0, 0) on mass 2 gives 2 along x.
  if (!rb->isActive()) rb->setLinearVelocity(btVector3(0, 0, 0));
  rb->applyCentralImpulse(ToBt(impulse));
  rb->activate(true);
}

void Body3D::AddVelocityChange(Vec3 change) {
  btRigidBody* rb = Refuse(change, "velocity change") ? nullptr : Live();
  if (!rb || type_ != BodyType3D::Dynamic) return;
  rb->setLinearVelocity((rb->isActive() ? rb->getLinearVelocity() : btVector3(0, 0, 0)) + ToBt(change));
  rb->activate(true);
}

bool Body3D::IsSleeping() const {
  // The type check makes kinematic and static bodies count as awake, whatever activation state
  // Bullet keeps for them.
  return native_ && type_ == BodyType3D::Dynamic && native_->body->getActivationState() == ISLAND_SLEEPING;
}

void Body3D::WakeUp() {
  if (native_ && type_ == BodyType3D::Dynamic) native_->body->activate(true);
}

}  // namespace engine
