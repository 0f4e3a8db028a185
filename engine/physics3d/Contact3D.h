#pragma once
// Contact and trigger notices of the 3D physics world, and the records that queries write.
//
// A pair of colliders is in contact while Bullet's contact manifold between them holds a point;
// after each step the pairs are compared with those of the step before, and the differences are
// handed out (never from inside the solver), in a fixed order: every enter first, then every exit,
// each group sorted by the two colliders' creation order. Each notice goes to every component
// implementing IContactListener3D on the objects of both colliders, and on the object of the body
// a collider belongs to when that is another object.
//
// Which pairs are reported:
//   - a trigger with every collider whose layer collides with its own (triggers too), when at
//     least one of the two belongs to a dynamic or kinematic body;
//   - two solid colliders when at least one belongs to a dynamic body.
//
// Balance: a listener that got an Enter for a pair gets exactly one Exit for it, also when a
// collider, its body or its object is disabled or destroyed (that Exit comes with the next
// delivery: at once when it happens while notices are handed out, else before the next step).
// Changing a collider's trigger switch, shape or layer ends its contacts the same way.
//
// Stale notices: a collider disabled while the notices of a step are handed out gets none of that
// step's enters still waiting (nor an exit for them), even when it is enabled again in the same pass
// (a pooled object reused at once); exits that close its earlier enters still come.
//
// Re-entrancy: a listener may move, create, enable, disable or destroy objects, bodies and
// colliders; the notices this causes are handed out in the same pass, after the current one.
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

class Collider3D;
class Object;

/// One side's view of a contact.
struct Contact3D {
  /// This side's collider; null when it has been destroyed since.
  Collider3D* collider = nullptr;
  /// The other side's collider; null when it has been destroyed since.
  Collider3D* otherCollider = nullptr;
  /// The other collider's object; null when it has been freed since (its layer and tag are there).
  Object* otherObject = nullptr;
  /// Ids of the other collider and object, valid to compare even after they are gone.
  HandleId otherColliderId;
  HandleId otherObjectId;
  /// The deepest contact point (world) and the normal pointing from the other collider to this one.
  /// Both are zero on an exit.
  Vec3 point;
  Vec3 normal;
  /// True when either collider is a trigger.
  bool isTrigger = false;
};

/// Implemented by components that want contact notices of their object's colliders.
class IContactListener3D {
 public:
  virtual ~IContactListener3D() = default;
  virtual void OnCollisionEnter(const Contact3D&) {}
  virtual void OnCollisionExit(const Contact3D&) {}
  virtual void OnTriggerEnter(const Contact3D&) {}
  virtual void OnTriggerExit(const Contact3D&) {}
};

/// One query hit. Hits come nearest first: by the distance from the query's origin (the ray's
/// start, the sphere's or the box's centre) to the collider, 0 for an origin inside it, ties
/// broken by the colliders' creation order.
struct QueryHit3D {
  Collider3D* collider = nullptr;
  float distance = 0;
  /// Rays: where the ray meets the collider and the surface normal there. Overlaps: the point of
  /// the collider nearest the origin (the origin itself when inside), normal zero.
  Vec3 point;
  Vec3 normal;
};

}  // namespace engine
