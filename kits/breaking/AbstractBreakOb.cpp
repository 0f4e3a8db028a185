/*
 * Fits a pooled fragment out for one life and strips it again afterwards. OnCreate finds the
 * components once; OnSpawned then fills the mesh, collider, turn and scale from its arguments but
 * leaves the position alone. PlaceAndRelease or LazyStart has to follow to put the root somewhere.
 * The stored arguments serve until Dispose drops them, and the pool pointer tells whether the
 * fragment is out.
 */
#include "kits/breaking/AbstractBreakOb.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "kits/breaking/BreakMeshBuilder.h"

namespace zonehold {

using engine::Vec3;

std::array<Vec3, 6> AbstractBreakOb::ColliderPoints(const std::array<Vec3, 6>& verticesForCol, Vec3 scale,
                                                    float shift) {
  std::array<Vec3, 6> p = verticesForCol;
  for (size_t i = 0; i < 6; ++i) {
    switch (i % 3) {
      // The shift is in world units and the point in mesh units, so a shift of 0.1 at scale 2 adds
      // 0.05. Index 4, the maximum y, has 4 % 3 = 1 and moves along y. Scale components must not
      // be zero.
      case 0: p[i].x += shift / scale.x; break;
      case 1: p[i].y += shift / scale.y; break;
      default: p[i].z += shift / scale.z; break;
    }
  }
  return p;
}

bool AbstractBreakOb::Solid(const std::array<Vec3, 6>& points) {
  // Some four of the points must span a tetrahedron of more than a sliver's volume.
  for (size_t i = 0; i < 6; ++i)
    for (size_t j = i + 1; j < 6; ++j)
      for (size_t k = j + 1; k < 6; ++k)
        for (size_t l = k + 1; l < 6; ++l) {
          const Vec3 u = points[j] - points[i], v = points[k] - points[i], w = points[l] - points[i];
          // The triple product is six times the tetrahedron's volume in mesh units; repeated or
          // coplanar points give zero.
          if (std::fabs(Vec3::Dot(Vec3::Cross(u, v), w)) > 1e-6f) return true;
        }
  return false;
}

void AbstractBreakOb::OnCreate() {
  AbstractBehaviour::OnCreate();
  engine::Object& root = object();
  // The pointer argument only carries the type T; its null value is never read.
  auto first = [&root]<class T>(T*) -> T* {
    if (T* t = root.GetComponent<T>()) return t;
    return root.FindInChildren<T>(true);
  };
  _rigidbody = first(static_cast<engine::Body3D*>(nullptr));
  _meshCollider = first(static_cast<engine::MeshCollider3D*>(nullptr));
  _meshRenderer = first(static_cast<engine::MeshRenderer*>(nullptr));
  GOBMesh = _rigidbody ? &_rigidbody->object() : nullptr;
  if (!_rigidbody || !_meshCollider || !_meshRenderer)
    engine::Log::Error("{}: a fragment needs a body, a mesh collider and a mesh renderer on it or below it",
                       root.Path());
}

void AbstractBreakOb::OnSpawned(ParamBreakObFactory args, Pool& from) {
  paramBreakObFactory = std::move(args);
  pool = &from;
  // Arguments and pool are stored before this check, so a fragment that stops here can still be
  // placed and disposed of.
  if (!_rigidbody || !_meshCollider || !_meshRenderer || !paramBreakObFactory->paramMeshBreakOb) return;
  const ParamMeshBreakOb& piece = *paramBreakObFactory->paramMeshBreakOb;

  BreakMeshBuilder::WriteMesh(piece, _meshRenderer->OwnMesh());
  _meshRenderer->Materials() = paramBreakObFactory->materials;

  transform().SetRotation(paramBreakObFactory->rotOldOb);
  transform().SetLocalScale(paramBreakObFactory->scaleOldOb);
  // The body's object may come back from a former life turned by physics: it starts square again.
  GOBMesh->transform().SetLocalPosition(piece.offsetCenter);
  GOBMesh->transform().SetLocalRotation(engine::Quat::Identity());

  const std::array<Vec3, 6> points = ColliderPoints(piece.verticesForCol, paramBreakObFactory->scaleOldOb);
  engine::Mesh hull;
  if (Solid(points)) {
    hull.SetVertices(points);
    hull.SetTriangles(kColliderTriangles);
  } else {
    // Extremes that share corners or lie in one plane (a box's corner piece has one point for three
    // minima) make no solid: such a piece takes the hull of its own vertices, so it still lands.
    hull.SetVertices(piece.newVertices);
    hull.SetTriangles(piece.newTriangles);
  }
  _meshCollider->SetConvex(true);
  _meshCollider->SetMesh(hull);
}

// With the pointer cleared, a second Dispose stops at its guard.
void AbstractBreakOb::OnDespawned() { pool = nullptr; }

void AbstractBreakOb::PlaceAndRelease() {
  // Position comes before release, so physics takes over at the final place, not at the parking
  // spot.
  if (paramBreakObFactory) transform().SetPosition(paramBreakObFactory->posOldOb);
  if (_rigidbody) _rigidbody->SetKinematic(false);
}

void AbstractBreakOb::LazyStart() {
  transform().SetPosition(kParkedAt);
  if (_rigidbody) _rigidbody->SetKinematic(true);
}

void AbstractBreakOb::LazyFinish_ShowOnScane() { PlaceAndRelease(); }

void AbstractBreakOb::Dispose() {
  if (!pool) {
    engine::Log::Debug("{}: a fragment that is not out cannot go back", object().Path());
    return;
  }
  if (_meshRenderer) _meshRenderer->OwnMesh().Clear();
  transform().SetRotation(engine::Quat::Identity());
  transform().SetLocalScale({1, 1, 1});
  paramBreakObFactory.reset();
  if (_rigidbody) _rigidbody->SetKinematic(true);
  // Despawn comes last, once the fragment is back in its neutral state.
  pool->Despawn(*this);
}

}  // namespace zonehold
