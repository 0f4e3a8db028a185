/*
 * Drives a worker's errand as one coroutine. StartWorking stores the warehouse and the spot as
 * handles and launches Process11, which alternates WalkTo, a wait for touch and a pausable delay
 * until one of the two is gone. Enter has to come first, since it finds the Unit_Worker whose
 * loads and animations the loop uses. Pause and play leave the coroutine in place: they flip
 * isPouse, which Wait watches, and stop or reissue the move. Exit and OnDestroy cancel the token
 * that the waits hold.
 */
#include "battle/units/HodSub_Unit_Worker.h"

#include "battle/rules/BoardLayers.h"
#include "battle/board/House.h"
#include "battle/board/ResMir.h"
#include "battle/units/Unit2_animUnit.h"
#include "battle/units/Unit_Worker.h"
#include "engine/core/Object.h"
#include "engine/tasks/TaskManager.h"
#include "framework/subjects/GameSubject.h"

namespace zonehold {

void HodSub_Unit_Worker::Inject(engine::Container& container) {
  tasks = &container.Resolve<engine::TaskManager>();
  income.Inject(container, isMy);
}

bool HodSub_Unit_Worker::IsGame() const { return unit_Worker && unit_Worker->isAlive; }

void HodSub_Unit_Worker::Enter() {
  if (gameSubject->cs_Collider2D) gameSubject->cs_Collider2D->Set_BodyPhysical_YES();
  BoardLayers::Set(gameSubject->object(), isMy ? "Unit_My" : "Unit_Enemy");
  // Null when the subject's logic part is not a Unit_Worker; IsGame() then answers false.
  unit_Worker = dynamic_cast<Unit_Worker*>(gameSubject->logicSubject);
}

void HodSub_Unit_Worker::Exit() { cts.Cancel(); }

void HodSub_Unit_Worker::OnDestroy() { cts.Cancel(); }

void HodSub_Unit_Worker::StartWorking(House& house1, ResMir& resMir1) {
  house = &house1;
  resMir = &resMir1;
  isPouse = false;
  tasks->Forget(*this, Process11());
}

void HodSub_Unit_Worker::Process_Pause() {
  isPouse = true;
  // Leaves isWalking and posTarget as they are, because Process_Play needs both to reissue the
  // move.
  if (gameSubject->cs_Move) gameSubject->cs_Move->StopMove();
}

void HodSub_Unit_Worker::Process_Play() {
  isPouse = false;
  // A walk is resumed by its flag: a target at the map's origin is a target like any other.
  if (isWalking && gameSubject->cs_Move) gameSubject->cs_Move->MoveToTarget(posTarget);
}

engine::Task<> HodSub_Unit_Worker::Wait(float time) {
  // Seconds of game time, counted down frame by frame while the worker is not paused.
  co_await engine::PausableDelay(time, isPouse, cts.Token());
}

bool HodSub_Unit_Worker::HouseAlive() const {
  House* h = house.Get();
  return h && h->isAlive;
}

bool HodSub_Unit_Worker::Touching(const engine::Object& o) const {
  return gameSubject->cs_Touch && gameSubject->cs_Touch->IS_touch(o);
}

void HodSub_Unit_Worker::WalkTo(engine::Vec2 to) {
  posTarget = to;
  isWalking = true;
  // During a pause the target is just recorded; Process_Play starts the walk from it.
  if (!isPouse && gameSubject->cs_Move) gameSubject->cs_Move->MoveToTarget(to);
  if (gameSubject->cs_Rot) gameSubject->cs_Rot->LookToTarget(to, 0.3f);
}

void HodSub_Unit_Worker::Stand() {
  if (gameSubject->cs_Move) gameSubject->cs_Move->StopMove();
  // Without this, a later play would send a worker that has already arrived off again.
  isWalking = false;
  posTarget = {};
}

engine::Task<> HodSub_Unit_Worker::Process11() {
  cts.Renew();
  engine::CancellationToken token = cts.Token();
  Unit2_animUnit* anim = unit_Worker ? unit_Worker->unit2_animUnit : nullptr;
  if (anim) anim->Set_Idle(0.3f);
  stranded = false;
  for (;;) {
    ResMir* spot = resMir.Get();
    if (!spot || !HouseAlive()) break;
    if (anim) anim->Set_Run(0.3f);
    engine::Vec2 posTo = spot->posMir2 + rand().Vector2Rounnd(0.5f);
    WalkTo(posTo);
    // The spot may be destroyed during the walk, so the wait looks it up through a handle at each
    // check instead of keeping a pointer.
    engine::Handle<engine::Object> spotObject = &spot->object();
    co_await engine::WaitUntil(
        [&] {
          engine::Object* o = spotObject.Get();
          return !HouseAlive() || !o || Touching(*o);
        },
        token);
    if (!HouseAlive()) break;
    if (anim) anim->Set_Working(0.3f);
    Stand();
    if (gameSubject->cs_Rot) gameSubject->cs_Rot->LookToTarget(posTo, 0.3f);
    co_await Wait(rand().Float(5, 10));
    if (!HouseAlive()) break;

    spot = resMir.Get();
    if (!spot) break;
    // Copied before the walk home, so the load is still paid if the spot disappears on the way.
    TypeRes kind = spot->typeRes;
    if (anim) anim->Set_Run(0.3f);
    unit_Worker->ShowBack(kind);
    House* home = house.Get();
    WalkTo(home->Pos2() + rand().Vector2Rounnd(0.5f));
    co_await engine::WaitUntil(
        [&] {
          House* h = house.Get();
          return !h || !h->isAlive || Touching(h->object());
        },
        token);
    if (!HouseAlive()) break;
    if (anim) anim->Set_Idle(0.3f);
    Stand();
    co_await Wait(1);
    unit_Worker->HideBack();
    // The warehouse was last checked before the 1 s rest: if it dies during the rest, this load is
    // still paid and the check at the top ends the loop.
    income.Pay(kind, transform().Position());
  }
  // The warehouse is gone: the worker stands where it is, alive and a target.
  stranded = true;
  Stand();
  if (anim) anim->Set_Idle(0.3f);
}

}  // namespace zonehold
