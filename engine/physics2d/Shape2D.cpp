/*
 * Keeps 2D colliders matched to their Box2D fixtures. Setters that change the outline, offset or
 * trigger state store the field and call Refresh(), which passes the shape to the world's
 * AttachShape again; friction and bounciness go straight to the live fixtures. Inject() must come
 * before OnEnable(), because with a null world handle nothing is attached.
 */
#include "engine/physics2d/Shape2D.h"

#include "engine/core/Container.h"
#include "engine/core/Log.h"
#include "engine/physics2d/Box2DBridge.h"
#include "engine/physics2d/Physics2D.h"

namespace engine {

using namespace physics2d_detail;

Shape2D::~Shape2D() {
  // The derived part is already destroyed here, so DetachShape must not call LocalOutline(), which
  // is pure virtual by now.
  if (!fixtures_.empty())
    if (Physics2D* w = world_.Get()) w->DetachShape(*this);
}

void Shape2D::Inject(Container& c) {
  world_ = ResolveWorld(c, *this, "collider");
}

void Shape2D::OnEnable() {
  if (Physics2D* w = world_.Get()) w->AttachShape(*this);
}

void Shape2D::OnDisable() {
  if (Physics2D* w = world_.Get()) w->DetachShape(*this);
}

void Shape2D::Refresh() {
  if (!IsActiveAndEnabled()) return;
  if (Physics2D* w = world_.Get()) w->AttachShape(*this);
}

void Shape2D::SetTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  Refresh();
}

void Shape2D::SetOffset(Vec2 offset) {
  offset_ = offset;
  Refresh();
}

void Shape2D::SetFriction(float friction) {
  friction_ = friction;
  for (b2Fixture* f : fixtures_) f->SetFriction(friction);
}

void Shape2D::SetBounciness(float bounciness) {
  bounciness_ = bounciness;
  for (b2Fixture* f : fixtures_) f->SetRestitution(bounciness);
}

bool Shape2D::ContainsPoint(Vec2 point) const {
  if (fixtures_.empty()) return false;
  // Objects moved since the last step must reach their fixtures before the test, or it would use
  // old poses.
  if (Physics2D* w = world_.Get()) w->SyncTransforms();
  for (b2Fixture* f : fixtures_)
    if (f->TestPoint(ToB2(point))) return true;
  return false;
}

void CircleShape2D::SetRadius(float radius) {
  radius_ = radius;
  Refresh();
}

Shape2D::Outline CircleShape2D::LocalOutline() const { return {true, radius_, {}}; }

void BoxShape2D::SetSize(Vec2 size) {
  size_ = size;
  Refresh();
}

Shape2D::Outline BoxShape2D::LocalOutline() const {
  Vec2 h = size_ * 0.5f;
  // The negated comparisons also catch NaN, which h.x <= 0 would let through. A size of (2, 1)
  // gives h = (1, 0.5) and corners running counter-clockwise from (-1, -0.5).
  if (!(h.x > 0) || !(h.y > 0)) return {false, 0, {}};  // reported as a polygon without points
  return {false, 0, {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}}};
}

void PolygonShape2D::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  Refresh();
}

Shape2D::Outline PolygonShape2D::LocalOutline() const { return {false, 0, points_}; }

}  // namespace engine
