/*
 * Drives a soldier's march and fight. Start launches a loop that calls Step once per frame until
 * Process_Pause cancels it. Step runs two independent countdowns: one searches for the closest
 * enemy and steers towards it, the other strikes the target that search stored, once the two
 * touch. Enter sets unit_Soldat, on which IsGame and the animations depend, so it belongs before
 * Start.
 */
#include "battle/units/HodSub_Unit_Soldat.h"

#include <limits>

#include "battle/rules/BoardLayers.h"
#include "battle/board/House.h"
#include "battle/rules/AttackMM.h"
#include "battle/units/Unit2_animUnit.h"
#include "battle/units/Unit_Soldat.h"
#include "engine/core/Object.h"
#include "engine/tasks/TaskManager.h"
#include "framework/pools/IPoolManager.h"
#include "framework/subjects/GameSubject.h"
#include "framework/subjects/ISubjectManager.h"

namespace zonehold {

void HodSub_Unit_Soldat::Inject(engine::Container& container) {
  subjectManager = &container.Resolve<ISubjectManager>();
  attackMM = &container.Resolve<AttackMM>();
  poolManager = &container.Resolve<IPoolManager>();
  tasks = &container.Resolve<engine::TaskManager>();
}

bool HodSub_Unit_Soldat::IsGame() const { return unit_Soldat && unit_Soldat->isAlive; }

void HodSub_Unit_Soldat::Enter() {
  if (gameSubject->cs_Collider2D) gameSubject->cs_Collider2D->Set_BodyPhysical_YES();
  BoardLayers::Set(gameSubject->object(), isMy ? "Unit_My" : "Unit_Enemy");
  // The cast gives null when the logic subject is not a Unit_Soldat; IsGame is then false and the
  // animation calls are skipped.
  unit_Soldat = dynamic_cast<Unit_Soldat*>(gameSubject->logicSubject);
}

void HodSub_Unit_Soldat::StartSoldat(House& house1) {
  house = &house1;
  Start();
}

void HodSub_Unit_Soldat::Start() {
  tasks->Forget(*this, Process11());
}

// Neither the countdowns nor the kept target are reset here, so a later Start carries on from
// their current values.
void HodSub_Unit_Soldat::Process_Pause() {
  if (gameSubject->cs_Move) gameSubject->cs_Move->StopMove();
  ctsMain.Cancel();
}

engine::Task<> HodSub_Unit_Soldat::Process11() {
  // Process_Pause may have cancelled the previous source, so it is renewed before the token is
  // taken; a token from a cancelled source would end the new loop at its first wait.
  ctsMain.Renew();
  engine::CancellationToken token = ctsMain.Token();
  if (unit_Soldat && unit_Soldat->unit2_animUnit) unit_Soldat->unit2_animUnit->Set_Run(0.3f);
  if (gameSubject->cs_Rigidbody2D) gameSubject->cs_Rigidbody2D->Set_Rigidbody2D_Dynamic();
  if (gameSubject->cs_Collider2D) gameSubject->cs_Collider2D->Set_BodyPhysical_YES();
  for (;;) {
    co_await engine::NextFrame(token);
    // A strike may end the build phase and so pause this soldier inside its own step: the
    // cancellation is only marked then, and the loop ends at the wait above.
    Step(time().deltaTime);
  }
}

void HodSub_Unit_Soldat::Step(float dt) {
  Unit2_animUnit* anim = unit_Soldat ? unit_Soldat->unit2_animUnit : nullptr;
  timeCorrectMove -= dt;
  if (timeCorrectMove <= 0) {
    // The search repeats after a random 0.2 to 0.4 seconds, not every frame: at 60 frames per
    // second, a draw of 0.3 means about 18 frames between searches.
    timeCorrectMove = rand().Float(0.2f, 0.4f);
    GameSubject* found = nullptr;
    engine::Vec2 from = gameSubject->cs_Rigidbody2D && gameSubject->cs_Rigidbody2D->myRigidbody2D
                            ? gameSubject->cs_Rigidbody2D->myRigidbody2D->Position()
                            : transform().Position().xy();
    // The negated side asks for the opponent's subjects, houses and units alike, and the largest
    // float leaves the distance practically unlimited.
    hasTarget = subjectManager->FindCloseUnit_Battle(found, from, !gameSubject->isMy,
                                                     TypeSubject::House | TypeSubject::Unit,
                                                     std::numeric_limits<float>::max());
    if (hasTarget) {
      gameSubjectFIND = found;
      // This is a snapshot of the position: a target that moves is followed only from the next
      // search on.
      engine::Vec2 at = found->transform().Position().xy();
      if (gameSubject->cs_Rot) gameSubject->cs_Rot->LookToTarget(at, 0.3f);
      if (gameSubject->cs_Move) gameSubject->cs_Move->MoveToTarget(at);
    } else {
      if (anim) anim->Set_Idle(0.4f);
      if (gameSubject->cs_Move) gameSubject->cs_Move->StopMove();
    }
  }
  timeAttack -= dt;
  if (timeAttack > 0) return;
  // The kept target may have died or been freed since the search: it takes nothing then.
  GameSubject* target = Target();
  if (target && target->IsGame() && gameSubject->cs_Touch && gameSubject->cs_Touch->IS_touch(target->object())) {
    ++strikes;
    StatsTable::StatsAttack a = attackMM->PehotaUnitAttackSubject(*gameSubject, *target);
    // The pause until the next strike is drawn between the x and y of the stats this strike
    // returned; with x 1 and y 2 it lasts 1 to 2 seconds.
    timeAttack = rand().Float(a.SpeedAttack.x, a.SpeedAttack.y);
    poolManager->Get_element(TypePool::PX_attak, transform().Position());
    if (anim) {
      // The callback can run after the animation object is gone, so it holds a handle and checks
      // it instead of keeping the raw pointer.
      engine::Handle<Unit2_animUnit> held = anim;
      anim->Set_Attack(0.1f, [held] {
        if (Unit2_animUnit* a2 = held.Get()) a2->Set_Run(0.1f);
      });
    }
  } else {
    // With no live target in touch, contact is tested again after 0.2 to 0.4 seconds, so the first
    // strike can come that much after the soldier arrives.
    timeAttack = rand().Float(0.2f, 0.4f);
  }
}

}  // namespace zonehold
