#pragma once
// Conversions between our types and Bullet's, and the Bullet-side state of bodies and colliders,
// for the .cpp files of this folder only: Bullet never shows in a public header.
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/physics3d/Body3D.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/physics3d/Physics3D.h"

namespace engine {

/// What a collision object's user index says it carries in its user pointer.
namespace physics3d_detail {
constexpr int kColliderObject = 0x3D01;  // a collider of its own (static, or a trigger)
constexpr int kBodyObject = 0x3D02;      // a body's rigid body, carrying its solid colliders

inline btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform Pose(Vec3 p, Quat q) { return btTransform(ToBt(q), ToBt(p)); }

inline bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool Finite(Quat q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w) &&
         q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w > 1e-6f;
}
inline Quat Normalized(Quat q) {
  float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  return n > 0 ? Quat{q.x / n, q.y / n, q.z / n, q.w / n} : Quat{};
}

/// Sets Bullet's process-wide hooks once (thread-safe); every world calls it when it is made.
void SetProcessSettings();
}  // namespace physics3d_detail

struct Body3D::Native {
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  btEmptyShape empty;
  btCollisionShape* shape = nullptr;  // what the rigid body uses now
  int layer = 0;                      // the layer it was filtered with
  bool dirty = false;                 // its shape or kind changed: rebuilt before the next step or query
  bool added = false;                 // it has been in the world once
};

struct Collider3D::Native {
  std::unique_ptr<btCollisionShape> shape;
  // Triangle colliders: the arrays Bullet reads, owned here (positions scaled).
  std::vector<btVector3> vertices;
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> triangles;
  // A collider of its own (static without a body, or a trigger): its collision object.
  std::unique_ptr<btCollisionObject> own;
  btTransform local = btTransform::getIdentity();  // the shape's pose in its body's (or own) frame
  bool onBody = false;        // a trigger that rides on its body
  bool meshTriangles = false; // a BVH triangle collider
  int layer = 0;
};

}  // namespace engine
