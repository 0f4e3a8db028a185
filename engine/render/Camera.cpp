/*
 * Maps between world points and screen pixels, and registers the camera with the render layer
 * while it is enabled. The forward path multiplies the projection, view and model matrices into a
 * ScreenProjector; the way back builds a camera-space point or ray from the same view size and
 * turns it by the transform. Both depend on the stored screen size, which is taken from the target
 * on enabling and again at the start of each Render.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Container.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderApi.h"
#include "engine/render/RenderWorld.h"

namespace engine {

Vec3 ScreenProjector::operator()(Vec3 p) const {
  float cx = clip.at(0, 0) * p.x + clip.at(0, 1) * p.y + clip.at(0, 2) * p.z + clip.at(0, 3);
  float cy = clip.at(1, 0) * p.x + clip.at(1, 1) * p.y + clip.at(1, 2) * p.z + clip.at(1, 3);
  float cw = clip.at(3, 0) * p.x + clip.at(3, 1) * p.y + clip.at(3, 2) * p.z + clip.at(3, 3);
  // View space looks along -z, so the sign is turned to make points in front positive.
  float depth = -(view.at(2, 0) * p.x + view.at(2, 1) * p.y + view.at(2, 2) * p.z + view.at(2, 3));
  // A point in the camera's own plane would divide by zero; the tiny divisor gives huge
  // coordinates instead.
  if (cw == 0) cw = std::numeric_limits<float>::min();
  return {(cx / cw * 0.5f + 0.5f) * screen.x, (cy / cw * 0.5f + 0.5f) * screen.y, depth};
}

void Camera::SetScreenSize(Vec2 pixels) {
  // At least one pixel each way, so the aspect and the pixel divisions never meet a zero.
  screen_ = {std::max(pixels.x, 1.0f), std::max(pixels.y, 1.0f)};
}

Mat4 Camera::WorldToCameraMatrix() const {
  const Transform& t = transform();
  Mat4 flip;
  flip.at(2, 2) = -1;  // forward (+z) becomes -z of view space
  // Unit scale: a scaled transform must not scale the picture.
  return flip * Mat4::TRS(t.Position(), t.Rotation(), Vec3::One()).Inverse();
}

float Camera::ViewHalfHeight() const {
  float a = Aspect();
  // Keeps the width: with size 5, a limit of 0.5625 and an aspect of 0.45, the half height is 6.25
  // and the half width stays 2.8125, which is 5 * 0.5625.
  return a < matchWidthBelowAspect ? orthographicSize * (matchWidthBelowAspect / a) : orthographicSize;
}

float Camera::ViewFieldOfView() const {
  float a = Aspect();
  if (!(a < matchWidthBelowAspect)) return fieldOfView;
  // The tangent of the half angle is proportional to the view's height, so the ratio applies to it
  // and not to the angle.
  return 2 * std::atan(std::tan(fieldOfView * kDeg2Rad * 0.5f) * (matchWidthBelowAspect / a)) / kDeg2Rad;
}

Mat4 Camera::ProjectionMatrix() const {
  if (projection == Projection::Perspective) return Mat4::Perspective(ViewFieldOfView(), Aspect(), nearClip, farClip);
  float h = ViewHalfHeight(), w = h * Aspect();
  return Mat4::Ortho(-w, w, -h, h, nearClip, farClip);
}

ScreenProjector Camera::Projector(const Mat4& model) const {
  Mat4 view = WorldToCameraMatrix() * model;
  return {ProjectionMatrix() * view, view, screen_};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return Projector()(world); }

Vec3 Camera::LocalRayDirection(float ndcX, float ndcY) const {
  float tanY = std::tan(ViewFieldOfView() * kDeg2Rad * 0.5f);
  // Left unnormalised with z = 1, so multiplying by a distance gives a point at exactly that depth
  // along the forward axis.
  return {ndcX * tanY * Aspect(), ndcY * tanY, 1};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  float nx = screen.x / screen_.x * 2 - 1, ny = screen.y / screen_.y * 2 - 1;
  const Transform& t = transform();
  Vec3 local = projection == Projection::Perspective
                   ? LocalRayDirection(nx, ny) * screen.z
                   : Vec3{nx * ViewHalfHeight() * Aspect(), ny * ViewHalfHeight(), screen.z};
  return t.Position() + t.Rotation() * local;
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
  float nx = screen.x / screen_.x * 2 - 1, ny = screen.y / screen_.y * 2 - 1;
  const Transform& t = transform();
  Quat r = t.Rotation();
  if (projection == Projection::Perspective) {
    Vec3 d = r * LocalRayDirection(nx, ny);
    return {t.Position() + d * nearClip, d.Normalized()};
  }
  float h = ViewHalfHeight();
  Vec3 local{nx * h * Aspect(), ny * h, nearClip};
  return {t.Position() + r * local, (r * Vec3{0, 0, 1}).Normalized()};
}

Vec3 Camera::ScreenToGround(Vec2 screen) const {
  Ray ray = ScreenPointToRay(screen);
  float dz = ray.direction.z;
  // "Parallel" is the float comparison with zero that treats only vanishing values as equal.
  float tolerance = std::max(1e-6f * std::abs(dz), 8 * std::numeric_limits<float>::denorm_min());
  if (std::abs(dz) < tolerance) return ray.origin;
  // From z = -10 with dz = 0.5 the distance is 20. It is negative when the plane lies behind the
  // origin.
  return ray.GetPoint(-ray.origin.z / dz);
}

void Camera::Render(IDrawTarget& target) {
  SetScreenSize(target.Size());
  if (clearBackground) target.Fill({0, 0, screen_.x, screen_.y}, background);
  if (world_) world_->Draw(*this, target);
}

void Camera::Inject(Container& c) {
  world_.Resolve(c);
  pipeline_.Resolve(c);
  target_.Resolve(c);
}

void Camera::OnEnable() {
  // What maps points before the first frame is drawn (a match placing its view) sees the real screen.
  if (target_) SetScreenSize(target_->Size());
  if (world_) world_->Add(*this);
  if (pipeline_) {
    // Capped so that a large depth cannot move the pass to 1000 or above, among the UI canvases.
    int order = std::min(depth, 999);
    pass_ = pipeline_->AddPass(order, "camera " + object().Name(), [this](IDrawTarget& t) { Render(t); });
  }
}

void Camera::OnDisable() {
  if (world_) world_->Remove(*this);
  if (pipeline_ && pass_) pipeline_->RemovePass(pass_);
  pass_ = 0;
}

void Camera::OnDestroy() {
  world_ = {};
  pipeline_ = {};
}

}  // namespace engine
