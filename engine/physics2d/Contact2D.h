#pragma once
// Contact and trigger notices of the 2D physics world. They are gathered while the world steps and
// handed out after the step (never from inside the solver) to every component that implements
// IContactListener2D on the objects of both colliders (and on the object of the body a collider
// belongs to, when that is another object).
//
// Pairs are balanced: a listener that got an Enter for a pair gets exactly one Exit for it, also
// when a collider, its body or its object is disabled or destroyed (that Exit comes with the next
// delivery, which is the next physics step). The kind of the Exit (collision or trigger) is the
// kind of its Enter, since changing a collider's trigger switch ends its contacts first.
//
// Re-entrancy: a listener may move, create, enable, disable or destroy objects, bodies and
// colliders; the notices this causes are handed out in the same pass, after the current one.
#include "engine/core/Handle.h"

namespace engine {

class Object;
class Shape2D;

/// One side's view of a contact.
struct Contact2D {
  /// This side's collider; null when it has been destroyed since.
  Shape2D* collider = nullptr;
  /// The other side's collider; null when it has been destroyed since.
  Shape2D* otherCollider = nullptr;
  /// The other collider's object; null when it has been freed since.
  Object* otherObject = nullptr;
  /// Ids of the other collider and object, valid to compare even after they are gone.
  HandleId otherColliderId;
  HandleId otherObjectId;
  /// True when either collider is a trigger.
  bool isTrigger = false;
};

/// Implemented by components that want contact notices of their object's colliders.
class IContactListener2D {
 public:
  virtual ~IContactListener2D() = default;
  virtual void OnCollisionEnter2D(const Contact2D&) {}
  virtual void OnCollisionExit2D(const Contact2D&) {}
  virtual void OnTriggerEnter2D(const Contact2D&) {}
  virtual void OnTriggerExit2D(const Contact2D&) {}
};

}  // namespace engine
