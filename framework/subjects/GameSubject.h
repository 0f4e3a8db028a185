#pragma once
// A board object that takes part in play (a house, a worker or soldier, a hero, a deposit): its
// side, its kinds, its optional physics, motion, turning and contact parts, its logic part and its
// sub-phase controller. Init files it in the subject registry; UnInit takes it out. A subject
// destroyed while still filed leaves the registry without notices.
#include <memory>

#include "engine/core/Container.h"
#include "framework/core/AbstractBehaviour.h"
#include "framework/subjects/ComponentSubject.h"
#include "framework/core/TrackedRef.h"
#include "framework/subjects/TypeSubject.h"

namespace zonehold {

class HodSub_Controller;
class ISubjectManager;
class LogicSubject;

class GameSubject : public AbstractBehaviour {
 public:
  GameSubject();
  ~GameSubject() override;

  // Editor data.
  TypeSubject typeSubject = TypeSubject::Not;
  /// The side: true for the player, false for the opponent.
  bool isMy = true;
  /// Initialise when the object is created, with the editor's isMy.
  bool isInitAwake = false;
  bool isRigidbody2D = false;
  bool isCollider2D = false;
  bool isRot = false;
  bool isMove = false;
  bool isTouch = false;
  /// World units per second.
  float speedMove = 1;

  // Parts, made by Init when switched on.
  std::unique_ptr<CS_Rigidbody2D> cs_Rigidbody2D;
  std::unique_ptr<CS_Collider2D> cs_Collider2D;
  std::unique_ptr<CS_Rot> cs_Rot;
  std::unique_ptr<CS_Move> cs_Move;
  CS_Touch* cs_Touch = nullptr;
  LogicSubject* logicSubject = nullptr;
  HodSub_Controller* hodSub_Controller = nullptr;

  /// Makes the parts, initialises the logic part and then the sub-phases, then files the subject.
  /// A second call does nothing. A subject missing what it needs (motion without a body, no logic
  /// part, no sub-phase controller) is a logic_error, and the subject stays uninitialised.
  void Init(bool isMy11);
  /// Disposes the parts and takes the subject out of the registry; at most once.
  void UnInit();
  /// Disposes each present part once: rigid body, collider, turning, motion, contact.
  void Dispose();

  bool IsInit() const { return isInit; }
  bool IsDel() const { return isDel; }
  bool IsDispose() const { return isDispose; }
  /// Whether the current sub-phase counts as in play (false without one).
  bool IsGame() const;

  /// One step of the motion part; the physics step calls it.
  void StepMotion();

  void Inject(engine::Container& container) override;
  void FixedUpdate() override;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  TrackedRef<ISubjectManager> subjectManager;
  engine::Handle<HodSub_Controller> controllerRef;  // the in-play test never touches a freed controller
  bool isInit = false;
  bool isDel = false;
  bool isDispose = false;
};

}  // namespace zonehold
