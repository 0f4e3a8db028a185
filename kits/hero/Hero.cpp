// The joystick hero's root, player, mover and rotator.
#include <cmath>

#include "engine/core/Container.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics3d/Body3D.h"
#include "framework/util/Matt.h"
#include "kits/followers/DoMatt_angle.h"
#include "kits/hero/Hero.h"
#include "kits/hero/HeroMover_Std.h"
#include "kits/hero/HeroRot_Std.h"
#include "kits/hero/Hero_PL_Std.h"

namespace zonehold {

using engine::Vec2;
using engine::Vec3;

// ---- root ----

void Zozavovaze::Hero::Init() {
  // Both parts are looked up before either is initialised, so a hero lacking one leaves the other
  // untouched and IsInitialised stays false.
  IHeroRot* rot = object().FindInChildren<IHeroRot>(true);
  IHeroMover* mover = object().FindInChildren<IHeroMover>(true);
  if (!rot || !mover) {
    engine::Log::Error("{}: the hero needs a rotator and a mover on it or below; it takes no input", Path());
    heroRot = nullptr;
    heroMover = nullptr;
    return;
  }
  heroRot = rot->Init(this);
  heroMover = mover->Init(this);
}

// ---- player ----

void Hero_PL_Std::Inject(engine::Container& c) {
  touchManager = &c.Resolve<ITouchManager>();
}

void Hero_PL_Std::OnEnable() {
  Hero::OnEnable();
  Observe<IOnTouchJoystick2>(touchManager->OnTouchJoystick2());
}

void Hero_PL_Std::Init() {
  Hero::Init();
  // With a part missing, started_ stays false, and that flag is what keeps Do from using the null
  // part pointers.
  if (!IsInitialised()) return;
  heroRot->StartComponent();
  heroMover->StartComponent();
  started_ = true;
}

void Hero_PL_Std::Do(Vec2 offsetJoystick, Vec2) {
  if (!started_) {
    if (!toldEarly_) engine::Log::Debug("{}: joystick input before the hero started; ignored", Path());
    toldEarly_ = true;
    return;
  }
  if (!std::isfinite(offsetJoystick.x) || !std::isfinite(offsetJoystick.y)) {
    engine::Log::Warning("{}: a joystick offset that is not finite; ignored", Path());
    return;
  }
  // A released stick only asks for speed 0. The wanted direction stays as it was, so the hero
  // slows down along its last way instead of turning.
  if (offsetJoystick.SqrLength() < 1e-10f) {
    heroMover->Set_Speed01_need(0);
    return;
  }
  // The offset's length is the speed and the rest is the direction: (0.3, 0.4) asks for speed 0.5
  // along (0.6, 0.8). The length is passed on without an upper limit.
  float s = offsetJoystick.Length();
  heroMover->Set_Speed01_need(s);
  Vec2 d = s > 1e-5f ? offsetJoystick / s : Vec2{};
  heroMover->Set_Direction2_need(d);
  heroRot->Set_Direction2_need(d);
}

// ---- mover ----

void HeroMover_Std::Inject(engine::Container& c) {
  sceneState = &c.Resolve<ISceneState>();
}

void HeroMover_Std::OnEnable() {
  HeroMover::OnEnable();
  Observe<IOnUpdate>(sceneState->OnUpdate());
  Observe<IOnFixedUpdate>(sceneState->OnFixedUpdate());
}

HeroMover* HeroMover_Std::Init(Zozavovaze::Hero* hero1) {
  InitComponent(hero1);
  if (!myRigidbody) engine::Log::Error("{}: no rigid body in myRigidbody; the hero eases but never moves", Path());
  return this;
}

float HeroMover_Std::Angle(Vec2 a, Vec2 b) {
  float l = a.Length() * b.Length();
  if (l < 1e-15f) return 0;
  float c = Vec2::Dot(a, b) / l;
  c = c > 1 ? 1 : (c < -1 ? -1 : c);
  return std::acos(c) * Matt::kRad2Deg;
}

// Rows must be sorted by upper angle, since the lower one is not checked when choosing. With the
// default rows 60 passes over the first (up to 15) and takes the second (up to 90), while 120
// takes the third, with factor 0. When no row fits, `factor` is left unchanged.
bool HeroMover_Std::KofSpeed(const std::vector<StructHeroRot>& rows, float angle, float& factor) {
  for (const StructHeroRot& r : rows) {
    if (r.minMaxAngle.y < angle) continue;
    if (r.isminMaxKofSpeed_rovni)
      factor = r.minMaxKofSpeed.x;
    else
      factor = Matt::Get_Y2(r.minMaxAngle.x, angle, r.minMaxAngle.y, r.minMaxKofSpeed.x, r.minMaxKofSpeed.y);
    return true;
  }
  return false;
}

void HeroMover_Std::Do(float dt) {
  if (!isComponentWork) return;
  if (speed01_now != speed01_need) {
    bool rising = speed01_need > speed01_now;
    // The min and max stop the easing exactly on the wanted speed, so the outer test turns false
    // afterwards. At a rate of 2, going from 0 to 1 takes half a second.
    if (rising && isUseFadeUP_Speed01)
      speed01_now = std::min(speed01_need, speed01_now + useFadeUP_Speed01 * dt);
    else if (!rising && isUseFadeDown_Speed01)
      speed01_now = std::max(speed01_need, speed01_now - useFadeDown_Speed01 * dt);
    else
      speed01_now = speed01_need;
    isMove = speed01_now > 0;
    // The physics step returns early once isMove is false, so the body has to be stopped here or
    // it would keep its last velocity.
    if (!isMove && myRigidbody) myRigidbody->SetVelocity({});
  }
  Vec2 diff = direction2_now - direction2_need;
  if (diff.SqrLength() < 1e-10f) return;
  if (!isUseFade_Direction2) {
    direction2_now = direction2_need.Normalized();
  } else if (isUseFade_Direction2_Line_OR_Round) {
    // Moves along the straight chord, so the direction is shorter than 1 during a turn: halfway
    // from (0, 1) to (1, 0) it is (0.5, 0.5), length about 0.71, and the hero is slower by that
    // much.
    Vec2 d = direction2_need - direction2_now;
    float step = useFade_Direction2_Line * dt, len = d.Length();
    direction2_now = len <= step ? direction2_need : direction2_now + d / len * step;
  } else {
    float a = Matt::Get_cornerFromVektor(direction2_now), b = Matt::Get_cornerFromVektor(direction2_need);
    float r = DoMatt_angle::Toward(a, b, useFade_Direction2_Round * dt);
    // Toward returns `b` itself on arrival, so the comparison can be exact, and the wanted
    // direction is then taken directly instead of being rebuilt from its angle.
    direction2_now = r != b ? Matt::Get_vectorFromCorner_up0(r) : direction2_need.Normalized();
  }
}

void HeroMover_Std::Do() {
  if (!isComponentWork || !isMove || !myRigidbody) return;
  Vec3 v = Vec3{direction2_now.x, 0, direction2_now.y} * (speed01_now * maxSpeed);
  if (!isDependency_HeroRot || !hero || !hero->heroRot) {
    myRigidbody->SetVelocity(v);
    return;
  }
  float factor = 1;
  // When no row reaches the angle, the body's velocity is left as it was, not set to 0.
  if (!KofSpeed(structHeroRotS, Angle(direction2_now, hero->heroRot->Get_Direction2_now()), factor)) return;
  myRigidbody->SetVelocity(v * factor);
}

// ---- rotator ----

void HeroRot_Std::Inject(engine::Container& c) {
  doMattManager = &c.Resolve<IDoMattManager>();
}

// Reads the real facing from the transform, so during a turn the mover compares its way with where
// the hero faces now, not with the direction asked for.
Vec2 HeroRot_Std::Get_Direction2_now() const {
  Vec3 f = transform().Forward();
  return {f.x, f.z};
}

void HeroRot_Std::DoMatt_newPos(float yaw) { transform().SetRotation(engine::Quat::Euler(0, yaw, 0)); }

HeroRot* HeroRot_Std::Init(Zozavovaze::Hero* hero1) {
  InitComponent(hero1);
  direction2Now = Get_Direction2_now();
  // The follower is made once, so a second Init adds no other to the manager's pass. Its start
  // angle comes from the current facing, which lets the first turn begin without a jump.
  if (!doMatt_angle) {
    doMatt_angle = doMattManager->Create_DoMatt_angle();
    doMatt_angle->Init(Matt::Get_cornerFromVektor(direction2Now), useTern_speed, [this](float v) { DoMatt_newPos(v); });
    doMatt_angle->Set_Fade(0.3f);
  }
  return this;
}

void HeroRot_Std::Set_Direction2_need(Vec2 d) {
  if (!isComponentWork) return;
  // direction2Now holds the direction last asked for, not the facing, so a stick held still does
  // not set the same target again every time.
  if ((d - direction2Now).SqrLength() < 1e-10f) return;
  direction2Now = d;
  if (isUseTern && doMatt_angle)
    doMatt_angle->Set_need(Matt::Get_cornerFromVektor(d));
  else
    DoMatt_newPos(Matt::Get_cornerFromVektor(d));
}

void HeroRot_Std::OnDestroy() {
  // The manager's list shares ownership, so reset alone would leave the follower stepping and
  // calling the lambda on a destroyed rotator. Dispose takes it out of the pass first.
  if (doMatt_angle) doMatt_angle->Dispose();
  doMatt_angle.reset();
  HeroRot::OnDestroy();
}

}  // namespace zonehold
