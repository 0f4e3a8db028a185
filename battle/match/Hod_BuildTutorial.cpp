/*
 * Runs a building phase led by a tutorial instead of a clock. Enter opens the tray and starts the
 * TutorialMM that GameSettingMM points to; Exit ends the drag, closes the tray and pauses the
 * board.
 */
#include "battle/match/Hod_BuildTutorial.h"

#include "battle/match/Hod_Arena.h"
#include "battle/match/Hod_Loading.h"
#include "battle/match/StoreMM.h"
#include "battle/match/TutorialMM.h"
#include "battle/rules/GameSettingMM.h"
#include "engine/core/Container.h"
#include "engine/core/Log.h"
#include "engine/core/RunControl.h"
#include "framework/flow/HodManager.h"
#include "framework/flow/HodSub.h"
#include "framework/subjects/ISubjectManager.h"

namespace zonehold {

void Hod_BuildTutorial::Inject(engine::Container& container) {
  MatchHod::Inject(container);
  storeMM = &container.Resolve<StoreMM>();
  subjectManager = &container.Resolve<ISubjectManager>();
  gameSettingMM = &container.Resolve<GameSettingMM>();
}

void Hod_BuildTutorial::Enter() {
  if (runControl) runControl->BuildPhaseEntered();
  storeMM->WORK_SERVICE_Start();
  // Hod_Loading makes the same lookup before it chooses this phase. If the guide is still missing
  // here, the error is logged and the phase stays current with the tray on.
  TutorialMM* tutorial = Hod_Loading::FindTutorial(*gameSettingMM);
  if (tutorial) tutorial->Init();
  else engine::Log::Error("{}: no build tutorial to start", Path());
}

void Hod_BuildTutorial::Exit() {
  CancelDrag();
  storeMM->WORK_SERVICE_Finish();
  // Enter sends no Process_Play, but units and houses that began to play during the tutorial still
  // have to be paused before the arena.
  EachUnitThenHouse(*subjectManager, &HodSub::Process_Pause);
}

void Hod_BuildTutorial::TrySwichHod(const HodKind& kind) {
  if (kind == HodKind::Of<Hod_Arena>()) Manager().SwitchHod<Hod_Arena>();
}

}  // namespace zonehold
