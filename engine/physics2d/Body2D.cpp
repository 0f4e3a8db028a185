/*
 * Holds a body's settings in its own fields and passes each change on to the Box2D body while
 * there is one. The world builds that body from the fields on enabling, so setters also work
 * before then. Pose setters write both object and body, then record the pose as seen, so that the
 * world does not take the write for a move by hand.
 */
#include "engine/physics2d/Body2D.h"

#include <cmath>
#include <string>

#include "engine/core/Container.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Box2DBridge.h"
#include "engine/physics2d/Physics2D.h"

namespace engine {

using namespace physics2d_detail;

namespace {
constexpr float kMinMass = 1e-4f;

// The caller picks the fallback: velocities pass 0, the other settings pass their present value.
float Finite(float v, float fallback, const Body2D& b, const char* what) {
  if (std::isfinite(v)) return v;
  Log::Warning("{}: {} is not a finite number; {} is kept", b.Path(), what, fallback);
  return fallback;
}
}  // namespace

Body2D::~Body2D() {
  if (body_)
    if (Physics2D* w = world_.Get()) w->RemoveBody(*this);
}

void Body2D::Inject(Container& c) {
  world_ = ResolveWorld(c, *this, "body");
}

void Body2D::OnEnable() {
  if (Physics2D* w = world_.Get()) w->AddBody(*this);
}

void Body2D::OnDisable() {
  // RemoveBody copies the live velocities into the fields, so a body enabled again starts with the
  // speed it had.
  if (Physics2D* w = world_.Get()) w->RemoveBody(*this);
}

void Body2D::SetType(BodyType2D type) {
  if (type == type_) return;
  type_ = type;
  if (!body_) return;
  body_->SetType(ToB2(type));
  // Box2D recomputes the mass from the fixtures on a type change; a body turned dynamic needs its
  // set mass back.
  if (Physics2D* w = world_.Get()) w->ApplyMass(*this);
}

void Body2D::SetMass(float mass) {
  mass = Finite(mass, mass_, *this, "mass");
  if (mass < kMinMass) {
    Log::Warning("{}: mass {} is below {}; {} is used", Path(), mass, kMinMass, kMinMass);
    mass = kMinMass;
  }
  mass_ = mass;
  if (Physics2D* w = world_.Get()) w->ApplyMass(*this);
}

Vec2 Body2D::Velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_; }

void Body2D::SetVelocity(Vec2 v) {
  v = {Finite(v.x, 0, *this, "velocity x"), Finite(v.y, 0, *this, "velocity y")};
  velocity_ = v;
  if (body_) body_->SetLinearVelocity(ToB2(v));
}

float Body2D::AngularVelocity() const {
  return body_ ? body_->GetAngularVelocity() * kRad2Deg : angularVelocity_;
}

void Body2D::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = Finite(degreesPerSecond, 0, *this, "angular velocity");
  if (body_) body_->SetAngularVelocity(angularVelocity_ * kDeg2Rad);
}

void Body2D::SetGravityScale(float scale) {
  gravityScale_ = Finite(scale, gravityScale_, *this, "gravity scale");
  if (body_) body_->SetGravityScale(gravityScale_);
}

void Body2D::SetLinearDamping(float damping) {
  // Finite must run first: infinity would pass std::max, and NaN would become 0 instead of keeping
  // the old damping.
  linearDamping_ = std::max(0.0f, Finite(damping, linearDamping_, *this, "linear damping"));
  if (body_) body_->SetLinearDamping(linearDamping_);
}

void Body2D::SetAngularDamping(float damping) {
  angularDamping_ = std::max(0.0f, Finite(damping, angularDamping_, *this, "angular damping"));
  if (body_) body_->SetAngularDamping(angularDamping_);
}

void Body2D::SetFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  if (!body_) return;
  body_->SetFixedRotation(freeze);  // resets the mass from the colliders: ours goes back on
  if (Physics2D* w = world_.Get()) w->ApplyMass(*this);
}

bool Body2D::IsAwake() const { return body_ && body_->IsAwake(); }

Vec2 Body2D::Position() const { return body_ ? FromB2(body_->GetPosition()) : transform().Position().xy(); }

float Body2D::Rotation() const {
  // The body's angle is not wrapped: after SetRotation(450) it reads 450, while an object without
  // a body reads 90.
  return (body_ ? body_->GetAngle() : PlaneAngle(transform().Rotation())) * kRad2Deg;
}

void Body2D::SetPosition(Vec2 p) {
  if (std::string problem = PoseProblem(p, 0); !problem.empty()) {
    Log::Error("{}: {}; the body stays", Path(), problem);
    return;
  }
  Transform& t = transform();
  t.SetPosition({p.x, p.y, t.Position().z});
  if (!body_) return;
  body_->SetTransform(ToB2(p), body_->GetAngle());
  body_->SetAwake(type_ != BodyType2D::Static);
  // SyncTransforms compares against the seen position and Step against the last x and y; stale
  // values would cause a needless teleport or write-back.
  seenPosition_ = t.Position();
  lastX_ = p.x;
  lastY_ = p.y;
}

void Body2D::SetRotation(float degrees) {
  if (!std::isfinite(degrees)) {
    Log::Warning("{}: rotation is not finite; the body stays", Path());
    return;
  }
  Transform& t = transform();
  Quat q = t.Rotation();
  float current = PlaneAngle(q);
  float target = degrees * kDeg2Rad;
  // Turning by the difference keeps the tilt: from a heading of 30 degrees to 90, the object turns
  // 60 about world z.
  t.SetRotation(TurnAboutZ(q, target - current));
  if (!body_) return;
  body_->SetTransform(body_->GetPosition(), target);
  body_->SetAwake(type_ != BodyType2D::Static);
  SeeRotation(t.Rotation(), target);
  lastAngle_ = target;
}

void Body2D::SeeRotation(Quat q, float angle) {
  seenRotation_ = q;
  // Taking the heading out of q leaves the tilt. An upright object leaves x, y and z near 0, so
  // tilted_ is false and Step writes the plain z turn.
  tilt_ = ZTurn(-angle) * q;
  tilted_ = std::fabs(tilt_.x) > 1e-6f || std::fabs(tilt_.y) > 1e-6f || std::fabs(tilt_.z) > 1e-6f;
}

void Body2D::AddForce(Vec2 force) {
  // Without a body the force is dropped, not stored; true wakes a sleeping body.
  if (body_ && std::isfinite(force.x) && std::isfinite(force.y)) body_->ApplyForceToCenter(ToB2(force), true);
}

void Body2D::AddImpulse(Vec2 impulse) {
  if (body_ && std::isfinite(impulse.x) && std::isfinite(impulse.y))
    body_->ApplyLinearImpulseToCenter(ToB2(impulse), true);
}

}  // namespace engine
