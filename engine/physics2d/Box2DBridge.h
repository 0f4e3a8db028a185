#pragma once
// Conversions between our types and Box2D's, for the .cpp files of this folder only: Box2D never
// shows in a public header.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <cmath>
#include <string>

#include "engine/core/Container.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/physics2d/Body2D.h"
#include "engine/physics2d/Physics2D.h"

namespace engine::physics2d_detail {

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

inline b2BodyType ToB2(BodyType2D t) {
  switch (t) {
    case BodyType2D::Kinematic: return b2_kinematicBody;
    case BodyType2D::Static: return b2_staticBody;
    case BodyType2D::Dynamic: break;
  }
  return b2_dynamicBody;
}

/// The turn of a world rotation about the world z axis, in radians: where its x axis points on
/// the plane. Tilted objects (a model leaning toward the camera) keep their plane heading.
inline float PlaneAngle(Quat q) {
  Vec3 x = q * Vec3{1, 0, 0};
  return std::atan2(x.y, x.x);
}

/// The turn of `radians` about the world z axis.
inline Quat ZTurn(float radians) { return {0, 0, std::sin(radians * 0.5f), std::cos(radians * 0.5f)}; }

/// `q` turned by `radians` about the world z axis, renormalised against drift.
inline Quat TurnAboutZ(Quat q, float radians) {
  Quat r = Quat::AngleAxis(radians * kRad2Deg, {0, 0, 1}) * q;
  float n = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w);
  return n > 0 ? Quat{r.x / n, r.y / n, r.z / n, r.w / n} : q;
}

/// Why Box2D must not be given this value, or null: it is no finite number or lies past
/// Physics2D::kMaxCoordinate.
inline const char* CoordinateProblem(float v) {
  if (!std::isfinite(v)) return "is not a finite number";
  if (std::fabs(v) > Physics2D::kMaxCoordinate) return "lies past the world's range of 1e6";
  return nullptr;
}

/// Why Box2D must not get a body at `p` turned by `angle` (radians), or null.
inline std::string PoseProblem(Vec2 p, float angle) {
  const char* problem = CoordinateProblem(p.x);
  if (!problem) problem = CoordinateProblem(p.y);
  if (problem)
    return Format("the position ({}, {}) {}", p.x, p.y, problem);
  if (!std::isfinite(angle)) return "the rotation is not a finite number";
  return {};
}

/// The world a body or collider joins, from its container; warns when none is installed.
inline Physics2D* ResolveWorld(Container& c, const Component& who, const char* what) {
  Physics2D* w = c.TryResolve<Physics2D>();
  if (!w) Log::Warning("{}: no Physics2D is installed; the {} stays out of physics", who.Path(), what);
  return w;
}

}  // namespace engine::physics2d_detail
