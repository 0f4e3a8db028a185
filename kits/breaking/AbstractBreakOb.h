#pragma once
// A fragment of a broken object: a pooled physics body that takes its piece's mesh when spawned and
// a convex collider over the piece's six extreme points, then either drops at once (ShowOnScane) or
// waits parked out of sight (LazyStart) until its break is finished (LazyFinish_ShowOnScane).
//
// The template: a root carrying the fragment component and, on a child, the body, the mesh collider
// and the mesh renderer (the first of each on the root or below it is used). The root is placed,
// turned and scaled like the broken object and the child sits at the piece's offset, so the piece
// shows where it was cut from.
#include <array>
#include <optional>

#include "engine/core/MemoryPool.h"
#include "engine/physics3d/Body3D.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/render/MeshRenderer.h"
#include "framework/core/AbstractBehaviour.h"
#include "kits/breaking/ParamBreakObFactory.h"

namespace zonehold {

class AbstractBreakOb : public AbstractBehaviour {
 public:
  using Pool = engine::MemoryPool<AbstractBreakOb, ParamBreakObFactory>;
  struct Factory;

  /// Where a parked fragment waits.
  static constexpr engine::Vec3 kParkedAt{0, -1000, 0};
  /// How far, in world units, every collider point is moved toward +x, +y or +z along its own axis.
  static constexpr float kColliderShift = 0;
  /// The octahedron over the six extreme points (minimum x, y, z, maximum x, y, z).
  static constexpr std::array<int, 24> kColliderTriangles = {0, 1, 5, 0, 5, 4, 0, 4, 2, 0, 2, 1,
                                                             3, 4, 5, 3, 5, 1, 3, 1, 2, 3, 2, 4};

  /// The collider points of a piece on a fragment of `scale`, each moved by `shift` world units along
  /// its own axis (mesh units: shift / scale).
  static std::array<engine::Vec3, 6> ColliderPoints(const std::array<engine::Vec3, 6>& verticesForCol,
                                                    engine::Vec3 scale, float shift = kColliderShift);

  /// Whether the octahedron over the six points has a volume.
  static bool Solid(const std::array<engine::Vec3, 6>& points);

  virtual void OnDespawned();
  virtual void OnSpawned(ParamBreakObFactory paramBreakObFactory, Pool& pool);
  /// Back into the pool, its mesh cleared, turned and scaled back.
  virtual void Dispose();
  /// Placed where the broken object stood, physics on.
  virtual void ShowOnScane() = 0;
  /// Parked at kParkedAt with physics off.
  virtual void LazyStart();
  /// Placed where the broken object stood, physics on.
  virtual void LazyFinish_ShowOnScane();

  void OnCreate() override;

  engine::Body3D* Body() const { return _rigidbody; }
  engine::MeshCollider3D* Collider() const { return _meshCollider; }
  engine::MeshRenderer* Renderer() const { return _meshRenderer; }
  bool Spawned() const { return paramBreakObFactory.has_value(); }

 protected:
  /// Places the root where the object stood and hands the body to physics.
  void PlaceAndRelease();

  Pool* pool = nullptr;

 private:
  engine::Body3D* _rigidbody = nullptr;
  engine::MeshCollider3D* _meshCollider = nullptr;
  engine::MeshRenderer* _meshRenderer = nullptr;
  engine::Object* GOBMesh = nullptr;
  std::optional<ParamBreakObFactory> paramBreakObFactory;
};

/// The container's factory of fragments: spawns one with its arguments.
struct AbstractBreakOb::Factory : engine::PlaceholderFactory<AbstractBreakOb, ParamBreakObFactory> {};

}  // namespace zonehold
