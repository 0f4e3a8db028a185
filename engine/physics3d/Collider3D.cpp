/*
 * Holds the fields of 3D colliders and has the physics world remake the Bullet shape when they
 * change. Geometry setters store their value and call Refresh(), which attaches the collider
 * again; each concrete class describes its shape through LocalGeometry(). Materials need no
 * remake, because the contact callbacks read them from the collider. Inject() must come before
 * OnEnable(), which needs the world handle.
 */
#include "engine/physics3d/Collider3D.h"

#include <algorithm>

#include "engine/core/Container.h"
#include "engine/core/Object.h"
#include "engine/physics3d/BulletBridge.h"
#include "engine/render/Mesh.h"

namespace engine {

using namespace physics3d_detail;

float ContactMaterial::Combine(float a, CombineRule ra, float b, CombineRule rb) {
  // The larger enum value wins, so the declaration order of CombineRule is part of the behaviour.
  // Friction 0.6 with Average against 0.2 with Multiply gives 0.12; with Average on both sides it
  // gives 0.4.
  switch (std::max(ra, rb)) {
    case CombineRule::Minimum: return std::min(a, b);
    case CombineRule::Multiply: return a * b;
    case CombineRule::Maximum: return std::max(a, b);
    case CombineRule::Average: break;
  }
  return (a + b) * 0.5f;
}

void Collider3D::NativeDeleter::operator()(Native* n) const { delete n; }

Collider3D::~Collider3D() {
  // The derived part is gone by now, so DetachCollider must not call LocalGeometry().
  if (native_)
    if (Physics3D* w = world_.Get()) w->DetachCollider(*this);
}

Physics3D* Collider3D::World() const { return world_.Get(); }

// Left optional on purpose: a collider in a world without 3D physics stays out of it, with a warning.
void Collider3D::Inject(Container& c) {
  Physics3D* w = c.TryResolve<Physics3D>();
  if (!w) Log::Warning("{}: no Physics3D is installed; the collider stays out of physics", Path());
  world_ = w;
  // Zero means no number was drawn yet; a second injection keeps the first one, so the collider
  // holds its place in ordered results.
  if (w && order_ == 0) order_ = w->NextOrder();
}

void Collider3D::OnEnable() {
  if (Physics3D* w = world_.Get()) w->AttachCollider(*this);
}

void Collider3D::OnDisable() {
  if (Physics3D* w = world_.Get()) w->DetachCollider(*this);
}

void Collider3D::Refresh() {
  // A disabled collider only keeps its new fields; OnEnable() attaches it with them later.
  if (!IsActiveAndEnabled()) return;
  if (Physics3D* w = world_.Get()) w->AttachCollider(*this);
}

void Collider3D::ReportOnce(const std::string& problem) {
  // Only the last text is remembered, so problems A, B, A are logged three times, while A, A is
  // logged once.
  if (problem == reported_) return;
  reported_ = problem;
  Log::Error("{}: {}", Path(), problem);
}

void Collider3D::SetTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  Refresh();
}

void Collider3D::SetCenter(Vec3 center) {
  if (!Finite(center)) {
    Log::Warning("{}: centre is not finite; it is refused", Path());
    return;
  }
  center_ = center;
  Refresh();
}

void Collider3D::SetMaterial(const ContactMaterial& material) {
  if (!std::isfinite(material.friction) || !std::isfinite(material.bounciness)) {
    Log::Warning("{}: material values are not finite; it is refused", Path());
    return;
  }
  material_ = material;
  if (!native_) return;
  // Only a static collider or a trigger has a collision object of its own. For a solid collider on
  // a body, storing material_ is enough, since ContactAdded reads it for each contact point.
  if (native_->own) {
    native_->own->setFriction(material.friction);
    native_->own->setRestitution(material.bounciness);
  }
}

Bounds Collider3D::WorldBounds() const {
  if (!native_) return {transform().Position(), {}};
  // Brings hand-moved objects into Bullet first, so the poses read below are current.
  if (Physics3D* w = world_.Get()) w->SyncTransforms();
  btTransform pose;
  // A collider with its own object uses that pose directly. One on a body multiplies the body's
  // pose by its local pose: an unrotated body at x = 10 with a local offset of 1 puts the shape at
  // x = 11.
  if (native_->own)
    pose = native_->own->getWorldTransform();
  else if (body_ && body_->native_)
    pose = body_->native_->body->getWorldTransform() * native_->local;
  else
    return {transform().Position(), {}};
  btVector3 lo, hi;
  native_->shape->getAabb(pose, lo, hi);
  return Bounds::FromMinMax(FromBt(lo), FromBt(hi));
}

// ---------------------------------------------------------------- shapes

void BoxCollider3D::SetSize(Vec3 size) {
  size_ = size;
  Refresh();
}

Collider3D::Geometry BoxCollider3D::LocalGeometry() const {
  Geometry g;
  g.kind = Geometry::Kind::Box;
  g.size = size_;
  return g;
}

void SphereCollider3D::SetRadius(float radius) {
  radius_ = radius;
  Refresh();
}

Collider3D::Geometry SphereCollider3D::LocalGeometry() const {
  Geometry g;
  g.kind = Geometry::Kind::Sphere;
  g.radius = radius_;
  return g;
}

void CapsuleCollider3D::SetRadius(float radius) {
  radius_ = radius;
  Refresh();
}
void CapsuleCollider3D::SetHeight(float height) {
  height_ = height;
  Refresh();
}
void CapsuleCollider3D::SetAxis(int axis) {
  // Keeps the index within x, y and z: 5 becomes 2 and -1 becomes 0.
  axis_ = std::clamp(axis, 0, 2);
  Refresh();
}

Collider3D::Geometry CapsuleCollider3D::LocalGeometry() const {
  Geometry g;
  g.kind = Geometry::Kind::Capsule;
  g.radius = radius_;
  g.height = height_;
  g.axis = axis_;
  return g;
}

void MeshCollider3D::SetConvex(bool convex) {
  if (convex == convex_) return;
  convex_ = convex;
  Refresh();
}

void MeshCollider3D::SetMesh(const Mesh& mesh) {
  points_ = mesh.vertices;
  indices_ = mesh.triangles;
  meshSet_ = true;
  // Same triangles, other positions: the tree is refitted in place.
  if (Physics3D* w = World())
    if (w->RefitCollider(*this)) return;
  Refresh();
}

void MeshCollider3D::ClearMesh() {
  points_.clear();
  indices_.clear();
  meshSet_ = false;
  Refresh();
}

Collider3D::Geometry MeshCollider3D::LocalGeometry() const {
  Geometry g;
  g.kind = convex_ ? Geometry::Kind::Hull : Geometry::Kind::Triangles;
  // Null says no mesh was set, which is silent, whereas a mesh set without triangles is reported.
  // The geometry borrows these vectors, so it must not outlive the collider.
  g.points = meshSet_ ? &points_ : nullptr;
  g.indices = &indices_;
  return g;
}

}  // namespace engine
