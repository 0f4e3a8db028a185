#pragma once
// The 3D physics world and its queries, over Bullet. Like the 2D world it is a component:
// Physics3D::Install(runtime) puts it on an object of the persistent scene, where it binds itself
// in the project container; components receive it with `c.Resolve<engine::Physics3D>()` in Inject,
// and code without a container finds it with Physics3D::Find(runtime). It is the world service of
// the Physics3D stage (WorldService.h), which runs right after the 2D world's Physics stage; each
// fixed step it
//   1. hands out notices left from outside a step (disabled or destroyed colliders)
//   2. teleports bodies and colliders whose objects were moved by hand or by a parent (keeping the
//      bodies' velocities), and filters anew colliders whose object changed layer
//   3. steps Bullet once by the fixed step (no sub-steps); the world is locked meanwhile
//   4. has every awake dynamic body set its object's world position and rotation
//   5. compares the contacts with the step before and hands out the notices (see Contact3D.h)
// Queries see every collider enabled, moved, switched or moved to another layer before them, also
// earlier in the same frame, and write into the caller's buffer without allocating.
//
// Bullet keeps a few process-wide settings (how materials combine, the time before a body sleeps,
// the contact-added hook). They are set once, to constants that read each collider's own material
// and each body's own sleep rule, so nothing of one world lives in a Bullet global and worlds on
// several threads stay apart.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Container.h"
#include "engine/core/Math.h"
#include "engine/core/StateHash.h"
#include "engine/core/WorldService.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics3d/Contact3D.h"

namespace engine {

class Body3D;
class Collider3D;
class Runtime;

class Physics3D : public Component, public IInstaller, public WorldService, public IStateHashed {
 public:
  explicit Physics3D(PhysicsLayers layers = {});
  ~Physics3D() override;

  /// Makes the world on a new object "Physics3D" of the persistent scene; it binds itself in the
  /// project container. Install it before the scenes whose colliders need it are built.
  static Physics3D& Install(Runtime& runtime, PhysicsLayers layers);
  /// The same with the 3D layer table of the world's editor data (data/physics/layers3d.json).
  static Physics3D& Install(Runtime& runtime);
  /// The world bound in the runtime's project container, or null.
  static Physics3D* Find(Runtime& runtime);

  const PhysicsLayers& Layers() const { return layers_; }
  /// Replaces the layer table; contacts are filtered anew at the next step.
  void SetLayers(PhysicsLayers layers);
  /// The mask of the named layers (unknown names are logged and left out).
  uint32_t Mask(std::initializer_list<std::string_view> names) const { return layers_.GetMask(names); }

  /// (0, -9.81, 0) unless set.
  Vec3 Gravity() const { return gravity_; }
  void SetGravity(Vec3 gravity);
  /// Whether queries report trigger colliders (default true).
  bool queriesHitTriggers = true;

  // ---- queries: colliders on the layers of `mask`, nearest first into `out` ----
  // Each returns the number of hits written; a full buffer keeps the nearest ones. Each collider
  // appears once. Bad input (non-finite, negative sizes, a zero direction) finds nothing.

  /// The nearest collider the ray meets within `maxDistance`; false when none.
  bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, QueryHit3D& hit,
               uint32_t mask = PhysicsLayers::kAllLayers);
  size_t RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, std::span<QueryHit3D> out,
                    uint32_t mask = PhysicsLayers::kAllLayers);
  /// Colliders touching the sphere (a radius of 0 tests the point).
  size_t OverlapSphere(Vec3 center, float radius, std::span<QueryHit3D> out,
                       uint32_t mask = PhysicsLayers::kAllLayers);
  /// Colliders touching the box of half sizes `halfExtents` turned by `rotation`.
  size_t OverlapBox(Vec3 center, Vec3 halfExtents, Quat rotation, std::span<QueryHit3D> out,
                    uint32_t mask = PhysicsLayers::kAllLayers);

  /// One step of `dt` seconds with the steps above; the runtime calls it each fixed step.
  void Step(float dt);

  /// A hash of every body's pose and velocities, in creation order: two runs that hash the same
  /// simulated the same. The world's state hash takes it in (IStateHashed).
  uint64_t StateHash() const;
  void HashState(StateHasher& h) const override { h.Add(StateHash()); }
  /// Counts of what the world holds, for tests and diagnostics.
  size_t BodyCount() const;
  size_t ColliderCount() const;

  void InstallBindings(Container& container) override;
  void UninstallBindings() override;
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void Run() override;
  friend class Body3D;
  friend class Collider3D;
  friend class MeshCollider3D;
  struct Impl;

  // Used by Body3D and the colliders.
  void AddBody(Body3D& body);
  void RemoveBody(Body3D& body);
  void AttachCollider(Collider3D& c);
  void DetachCollider(Collider3D& c);
  /// Replaces a triangle collider's positions in place; false when it must be rebuilt instead.
  bool RefitCollider(Collider3D& c);
  /// Marks the body for a rebuild (shape, mass, kind) before the next step or query; it leaves the
  /// world until then, so that it never holds a freed shape.
  void RebuildBodyShape(Body3D& body);
  void ApplyBody(Body3D& body);
  void FlushBodies();
  void SyncTransforms();
  void Deliver();
  void Shutdown();
  uint32_t NextOrder() { return nextOrder_++; }

  PhysicsLayers layers_;
  Vec3 gravity_{0, -9.81f, 0};
  std::unique_ptr<Impl> impl_;
  uint32_t nextOrder_ = 1;
  Container* boundIn_ = nullptr;
};

}  // namespace engine
