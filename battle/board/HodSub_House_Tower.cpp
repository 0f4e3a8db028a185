/*
 * Runs the tower's attack as a loop in a task that starts once the zone is claimed. The loop and
 * the sub-phase share ctsMain, whose cancelling ends the attack, and timeAttack, the wait left
 * before the next search.
 */
#include "battle/board/HodSub_House_Tower.h"

#include "battle/board/House.h"
#include "battle/rules/AttackMM.h"
#include "engine/core/Object.h"
#include "engine/tasks/TaskManager.h"
#include "framework/subjects/GameSubject.h"
#include "framework/subjects/ISubjectManager.h"

namespace zonehold {

void HodSub_House_Tower::Inject(engine::Container& container) {
  HodSub_House_Beacon::Inject(container);
  subjectManager = &container.Resolve<ISubjectManager>();
  attackMM = &container.Resolve<AttackMM>();
  tasks = &container.Resolve<engine::TaskManager>();
}

void HodSub_House_Tower::Enter() {
  HodSub_House_Beacon::Enter();
  tasks->Forget(*this, Process11());
}

void HodSub_House_Tower::Exit() {
  ctsMain.Cancel();
  HodSub_House_Beacon::Exit();
}

// The task uses this object's members, so it is cancelled here too, in case the tower is destroyed
// without Exit.
void HodSub_House_Tower::OnDestroy() {
  ctsMain.Cancel();
  HodSub_House_Beacon::OnDestroy();
}

engine::Task<> HodSub_House_Tower::Process11() {
  // A source cancelled by an earlier Exit would stop the new loop at its first wait, so each run
  // takes a fresh one.
  ctsMain.Renew();
  engine::CancellationToken token = ctsMain.Token();
  // The loop has no exit of its own; it ends through the token at the countdown.
  for (;;) {
    // The reload runs down frame by frame (at least one) until it is spent.
    co_await engine::CountDown(timeAttack, token);
    GameSubject*& found = gameSubjectFIND;
    bool hit = subjectManager->FindCloseUnit_Battle(found, transform().Position().xy(), !gameSubject->isMy,
                                                   TypeSubject::House | TypeSubject::Unit, DalnostSQW);
    if (hit) {
      ++shots;
      StatsTable::StatsAttack a = attackMM->TowerAttackSubject(*gameSubject, *found);
      timeAttack = rand().Float(a.SpeedAttack.x, a.SpeedAttack.y);
    } else {
      timeAttack = 0.1f;
    }
  }
}

}  // namespace zonehold
