#pragma once
// The 2D physics world and its queries. It is a component, so the runtime owns its lifetime:
// Physics2D::Install(runtime) puts it on an object of the persistent scene, where it binds itself in
// the project container; game components receive it with `c.Resolve<engine::Physics2D>()` in
// Inject, and code without a container finds it with Physics2D::Find(runtime). Once created it is
// the world service of the Physics stage (WorldService.h) and steps once per fixed step, after the
// components' FixedUpdate:
//   1. notices left from outside a step (disabled or destroyed colliders) are handed out
//   2. bodies and static colliders whose objects were moved by hand are teleported; colliders whose
//      object changed layer are filtered anew
//   3. the world steps; contact begin and end are collected (the world is locked meanwhile)
//   4. bodies drive their objects' transforms
//   5. the collected notices are handed out (see Contact2D.h)
// Queries see every collider enabled or moved before them, also earlier in the same frame, and
// read each object's layer as it is now. For contacts a layer change counts from the next step; a
// pair that the change lets meet begins a step later, as when two colliders come into reach.
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Container.h"
#include "engine/core/Math.h"
#include "engine/core/WorldService.h"
#include "engine/physics/PhysicsLayers.h"

namespace engine {

class Body2D;
class Runtime;
class Shape2D;

class Physics2D : public Component, public IInstaller, public WorldService {
 public:
  explicit Physics2D(PhysicsLayers layers = {});
  ~Physics2D() override;

  /// Makes the world on a new object "Physics2D" of the persistent scene; it binds itself in the
  /// project container. Install it before the scenes whose colliders need it are built.
  static Physics2D& Install(Runtime& runtime, PhysicsLayers layers);
  /// The same with the layer table of the world's editor data.
  static Physics2D& Install(Runtime& runtime);
  /// The world bound in the runtime's project container, or null.
  static Physics2D* Find(Runtime& runtime);

  const PhysicsLayers& Layers() const { return layers_; }
  /// Replaces the layer table; contacts are filtered anew at the next step.
  void SetLayers(PhysicsLayers layers);
  /// The mask of the named layers (unknown names are logged and left out).
  uint32_t Mask(std::initializer_list<std::string_view> names) const { return layers_.GetMask(names); }

  /// Positions, offsets, outline points and radii Box2D is given lie within ±kMaxCoordinate. A
  /// body or collider whose pose or outline does not (or is no finite number) is refused with a
  /// logged error naming it: it takes no part in physics until it is fixed (enabled again, or for a
  /// moved one, moved back).
  static constexpr float kMaxCoordinate = 1e6f;

  Vec2 Gravity() const;
  void SetGravity(Vec2 gravity);
  /// Whether queries report trigger colliders (default true).
  bool queriesHitTriggers = true;
  int velocityIterations = 8;
  int positionIterations = 3;

  // ---- queries: colliders on the layers of `mask` ----
  /// A collider overlapping the circle, or null. A radius of 0 tests the centre point; a
  /// negative or non-finite one finds nothing.
  Shape2D* OverlapCircle(Vec2 center, float radius, uint32_t mask = PhysicsLayers::kAllLayers);
  /// Every collider overlapping the circle, into `out` (cleared first); returns the count.
  size_t OverlapCircleAll(Vec2 center, float radius, uint32_t mask, std::vector<Shape2D*>& out);
  std::vector<Shape2D*> OverlapCircleAll(Vec2 center, float radius, uint32_t mask = PhysicsLayers::kAllLayers);
  /// A collider containing the point, or null.
  Shape2D* OverlapPoint(Vec2 point, uint32_t mask = PhysicsLayers::kAllLayers);
  size_t OverlapPointAll(Vec2 point, uint32_t mask, std::vector<Shape2D*>& out);
  std::vector<Shape2D*> OverlapPointAll(Vec2 point, uint32_t mask = PhysicsLayers::kAllLayers);

  /// One step of `dt` seconds with the steps above; the runtime calls it each fixed step.
  void Step(float dt);

  /// Counts of what the world holds, for tests and diagnostics.
  size_t BodyCount() const;
  size_t ColliderCount() const;

  void InstallBindings(Container& container) override;
  void UninstallBindings() override;
  void OnCreate() override;
  void OnDestroy() override;

 private:
  friend class Body2D;
  friend class Shape2D;
  struct Impl;

  // Used by Body2D and Shape2D.
  void AddBody(Body2D& body);
  void RemoveBody(Body2D& body);
  void AttachShape(Shape2D& shape);
  void DetachShape(Shape2D& shape);
  void ApplyMass(Body2D& body);
  /// The first collider found, and every one into `out` when it is given.
  Shape2D* Overlap(Vec2 center, float radius, uint32_t mask, std::vector<Shape2D*>* out);
  /// Teleports what was moved by hand since the last look.
  void SyncTransforms();
  void RestOrSleep(Body2D& b, float dt);
  void Deliver();
  void Shutdown();

  PhysicsLayers layers_;
  std::unique_ptr<Impl> impl_;
  void Run() override;
  Container* boundIn_ = nullptr;
};

}  // namespace engine
