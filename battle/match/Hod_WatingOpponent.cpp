/*
 * Holds the match between the arena and its battle. Enter arms isActiv, Update polls the opponent
 * and makes the switch, and Exit disarms it and stops the opponent's turn.
 */
#include "battle/match/Hod_WatingOpponent.h"

#include "battle/match/Hod_ArenaBattle.h"
#include "battle/rules/IMatchOpponent.h"
#include "engine/core/Container.h"
#include "framework/flow/HodManager.h"
#include "framework/windows/IWindManager.h"

namespace zonehold {

void Hod_WatingOpponent::Inject(engine::Container& container) {
  MatchHod::Inject(container);
  windManager = &container.Resolve<IWindManager>();
}

void Hod_WatingOpponent::Enter() {
  windManager->OpenWind(TypeWind::Start_WaitingOpponent);
  if (enemy2MM) enemy2MM->SetWaitNorm(false);
  isActiv = true;
}

void Hod_WatingOpponent::Update() {
  // The engine's callback does not depend on this phase being current; without the flag it would
  // force the battle from other phases.
  if (!isActiv) return;
  if (enemy2MM && enemy2MM->IS_ArenaProcess()) return;
  Manager().SwitchHod<Hod_ArenaBattle>();
}

void Hod_WatingOpponent::Exit() {
  isActiv = false;
  windManager->CloseWind(TypeWind::Start_WaitingOpponent, 0);
  if (enemy2MM) enemy2MM->StopArena();
}

}  // namespace zonehold
