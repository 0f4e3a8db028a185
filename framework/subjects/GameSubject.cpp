#include "framework/subjects/GameSubject.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "framework/flow/HodSub_Controller.h"
#include "framework/subjects/ISubjectManager.h"
#include "framework/subjects/LogicSubject.h"

namespace zonehold {

namespace {
// Below these a stopping subject is at rest (units a second, degrees a second): the physics
// world's own sleep thresholds.
constexpr float kRestSpeed = 0.01f;
constexpr float kRestTurn = 2.0f;

// Exactly +0, the value a stop writes (a -0 is written over as before).
bool IsPlusZero(float f) { return std::bit_cast<uint32_t>(f) == 0; }
}  // namespace

// ---------------------------------------------------------------- parts

void CS_Rigidbody2D::Set_Rigidbody2D_Dynamic() {
  if (myRigidbody2D) myRigidbody2D->SetType(engine::BodyType2D::Dynamic);
}

void CS_Rigidbody2D::Set_Rigidbody2D_Kinematic() {
  if (!myRigidbody2D) return;
  myRigidbody2D->SetVelocity({});
  myRigidbody2D->SetType(engine::BodyType2D::Kinematic);
}

void CS_Collider2D::Set_BodyPhysical_YES() {
  if (myCollider2D) myCollider2D->SetTrigger(false);
}

void CS_Collider2D::Set_BodyPhysical_NO() {
  if (myCollider2D) myCollider2D->SetTrigger(true);
}

engine::TweenManager* CS_Rot::Tweens() const {
  // Asked each time rather than kept: the tween services may already be gone at teardown.
  return gameSubject.object().scene().container().TryResolve<engine::TweenManager>();
}

void CS_Rot::LookToTarget(engine::Vec2 pos2Look, float dur) {
  engine::Transform& t = gameSubject.transform();
  engine::Vec2 p = t.Position().xy();
  float a = std::atan2(pos2Look.y - p.y, pos2Look.x - p.x) * (180.0f / engine::kPi);
  if (lastCorner - 1 < a && a < lastCorner + 1) return;
  lastCorner = a;
  if (engine::TweenManager* tweens = Tweens()) {
    tweens->Kill(&t);
    tweens->RotateLocal(t, engine::Vec3{0, 0, a - 90}, dur);  // each axis the short way round
  } else {
    t.SetLocalEulerAngles({0, 0, a - 90});
  }
}

void CS_Rot::Stop_LookToTarget() {
  if (engine::TweenManager* tweens = Tweens()) tweens->Kill(&gameSubject.transform());
}

// ---------------------------------------------------------------- subject

GameSubject::GameSubject() { WantCallbacks(kFixedUpdate); }
GameSubject::~GameSubject() = default;

void GameSubject::Inject(engine::Container& container) {
  subjectManager = container.Resolve<ISubjectManager>();
  container.Resolve<engine::TweenManager>();  // a turning subject tweens; CS_Rot asks for it as it turns
}

void GameSubject::OnCreate() {
  if (isInitAwake) Init(isMy);
}

void GameSubject::Init(bool isMy11) {
  if (isInit) return;
  engine::Object& o = object();
  // Everything a subject needs is checked before anything changes.
  engine::Body2D* body = isRigidbody2D ? o.GetComponent<engine::Body2D>() : nullptr;
  if (isMove && !body)
    throw std::logic_error(Path() + ": motion is switched on but the subject has no 2D rigid body");
  LogicSubject* logic = o.GetComponent<LogicSubject>();
  if (!logic) throw std::logic_error(Path() + ": no LogicSubject on the subject's object");
  HodSub_Controller* controller = o.FindInChildren<HodSub_Controller>(false);
  if (!controller) throw std::logic_error(Path() + ": no HodSub_Controller on the subject or below it");
  if (!subjectManager) throw std::logic_error(Path() + ": the subject registry is gone");

  isInit = true;
  isDel = false;
  isMy = isMy11;
  if (isRigidbody2D) cs_Rigidbody2D = std::make_unique<CS_Rigidbody2D>(*this, body);
  if (isCollider2D) cs_Collider2D = std::make_unique<CS_Collider2D>(*this, o.GetComponent<engine::Shape2D>());
  if (isRot) cs_Rot = std::make_unique<CS_Rot>(*this);
  if (isMove) cs_Move = std::make_unique<CS_Move>(*this);
  if (isTouch) {
    cs_Touch = o.GetComponent<CS_Touch>();
    if (!cs_Touch) cs_Touch = &o.AddComponent<CS_Touch>();
    cs_Touch->Init(*this);
  }
  logicSubject = logic;
  logicSubject->Init(*this);
  hodSub_Controller = controller;
  controllerRef = controller;
  hodSub_Controller->Init(*this);
  subjectManager->DoInit_GameSubject(*this);
}

void GameSubject::UnInit() {
  if (isDel || !isInit) return;  // never filed, or already taken out
  Dispose();
  isDel = true;
  if (ISubjectManager* m = subjectManager.Get()) m->DoUnInit_GameSubject(*this);
}

void GameSubject::Dispose() {
  if (!isInit || isDispose) return;
  isDispose = true;
  if (cs_Rigidbody2D) cs_Rigidbody2D->Dispose();
  if (cs_Collider2D) cs_Collider2D->Dispose();
  if (cs_Rot) cs_Rot->Dispose();
  if (cs_Move) cs_Move->Dispose();
  if (cs_Touch) cs_Touch->Dispose();
}

void GameSubject::OnDestroy() {
  Dispose();
  if (isInit && !isDel) {
    // Still filed: leave the registry quietly, if the registry itself is still there.
    isDel = true;
    if (ISubjectManager* m = subjectManager.Get()) m->Forget_GameSubject(*this);
  }
}

bool GameSubject::IsGame() const {
  HodSub_Controller* c = controllerRef.Get();
  HodSub* cur = c ? c->Get_current_HodSub() : nullptr;
  return cur && cur->IsGame();
}

void GameSubject::FixedUpdate() {
  if (isInit && !isDel && isMove) StepMotion();
}

void GameSubject::StepMotion() {
  if (!cs_Move || !cs_Rigidbody2D || !cs_Rigidbody2D->myRigidbody2D) return;
  engine::Body2D& body = *cs_Rigidbody2D->myRigidbody2D;
  if (!cs_Move->isMove) {
    // Slows to rest; a crawl too slow to see ends at rest, so the body can sleep (a velocity set
    // above zero keeps it awake).
    engine::Vec2 v = body.Velocity();
    float w = body.AngularVelocity();
    // Already at rest (a sleeping body is): setting zero again would change nothing.
    if (IsPlusZero(v.x) && IsPlusZero(v.y) && IsPlusZero(w)) return;
    v = v * 0.8f;
    w *= 0.8f;
    body.SetVelocity(v.Length() < kRestSpeed ? engine::Vec2{} : v);
    body.SetAngularVelocity(std::fabs(w) < kRestTurn ? 0.0f : w);
    return;
  }
  if (speedMove == 0) return;  // keeps its velocity
  engine::Vec2 d = cs_Move->targetPos2 - body.Position();
  float len = d.Length();
  body.SetVelocity(len > 0.00001f ? d / len * speedMove : engine::Vec2{});
}

}  // namespace zonehold
