#pragma once
// The parts of a game subject: plain parts it owns (rigid body, collider, motion, turning) and
// scene parts that are components on its object (the contact set).
#include <algorithm>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics2d/Body2D.h"
#include "engine/physics2d/Contact2D.h"
#include "engine/physics2d/Shape2D.h"
#include "engine/tasks/Tween.h"
#include "framework/core/AbstractBehaviour.h"

namespace zonehold {

class GameSubject;

class ComponentSubject {
 public:
  explicit ComponentSubject(GameSubject& gameSubject1) : gameSubject(gameSubject1) {}
  virtual ~ComponentSubject() = default;
  virtual void Dispose() = 0;

 protected:
  GameSubject& gameSubject;
};

class ComponentSubjectScene : public AbstractBehaviour {
 public:
  virtual void Init(GameSubject& gameSubject1) { gameSubject = &gameSubject1; }
  virtual void Dispose() = 0;

 protected:
  GameSubject* gameSubject = nullptr;
};

class CS_Rigidbody2D : public ComponentSubject {
 public:
  CS_Rigidbody2D(GameSubject& s, engine::Body2D* body) : ComponentSubject(s), myRigidbody2D(body) {}
  void Set_Rigidbody2D_Dynamic();
  /// Velocity zero, then kinematic.
  void Set_Rigidbody2D_Kinematic();
  void Dispose() override {}

  engine::Body2D* myRigidbody2D;
};

class CS_Collider2D : public ComponentSubject {
 public:
  CS_Collider2D(GameSubject& s, engine::Shape2D* collider) : ComponentSubject(s), myCollider2D(collider) {}
  /// Solid.
  void Set_BodyPhysical_YES();
  /// A trigger.
  void Set_BodyPhysical_NO();
  void Dispose() override {}

  engine::Shape2D* myCollider2D;
};

class CS_Move : public ComponentSubject {
 public:
  using ComponentSubject::ComponentSubject;
  void MoveToTarget(engine::Vec2 pos2) {
    isMove = true;
    targetPos2 = pos2;
  }
  void StopMove() { isMove = false; }
  void Dispose() override {}

  bool isMove = false;
  engine::Vec2 targetPos2;
};

class CS_Rot : public ComponentSubject {
 public:
  /// The turn tweens through the world's manager as long as it is bound: a subject torn down after
  /// the tween services (the end of a run) never reaches the freed manager.
  explicit CS_Rot(GameSubject& s) : ComponentSubject(s) {}
  /// Turns the subject (whose art faces +y at rotation 0) toward `pos2Look` over `dur` seconds,
  /// unless the heading lies within 1 degree of the last one.
  void LookToTarget(engine::Vec2 pos2Look, float dur);
  void Stop_LookToTarget();
  void Dispose() override { Stop_LookToTarget(); }

  /// The last heading turned to, degrees.
  float lastCorner = 0;

 private:
  engine::TweenManager* Tweens() const;
};

/// The set of objects in 2D collision contact with the subject, kept by the physics world's
/// collision begin and end notices (triggers do not count).
class CS_Touch : public ComponentSubjectScene, public engine::IContactListener2D {
 public:
  bool IS_touch(const engine::Object& gob) const { return Where(gob.Id()) != listGOB_Touch.end(); }
  void OnCollisionEnter2D(const engine::Contact2D& c) override {
    if (Where(c.otherObjectId) == listGOB_Touch.end()) listGOB_Touch.push_back(c.otherObjectId);
  }
  void OnCollisionExit2D(const engine::Contact2D& c) override {
    auto it = Where(c.otherObjectId);
    if (it == listGOB_Touch.end()) return;
    *it = listGOB_Touch.back();
    listGOB_Touch.pop_back();
  }
  int TouchCount() const { return static_cast<int>(listGOB_Touch.size()); }
  void Dispose() override {}

 private:
  std::vector<engine::HandleId>::const_iterator Where(engine::HandleId id) const {
    return std::find(listGOB_Touch.begin(), listGOB_Touch.end(), id);
  }
  std::vector<engine::HandleId>::iterator Where(engine::HandleId id) {
    return std::find(listGOB_Touch.begin(), listGOB_Touch.end(), id);
  }
  // Handles, not pointers: an object in contact may be freed before its end event arrives. A few
  // at a time, asked for and changed only: a short list, whose room is kept as contacts come and
  // go (a hash set would allocate at every contact).
  std::vector<engine::HandleId> listGOB_Touch;
};

}  // namespace zonehold
