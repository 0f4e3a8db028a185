/*
 * Opens and closes the timed building phase. Enter turns on the tray, the camera, the live-play
 * state, the opponent's building and the board, then starts the countdown; Exit turns off all but
 * the countdown. The phase never leaves by itself: other code asks through TrySwichHod, which
 * grants three kinds and silently drops the rest.
 */
#include "battle/match/Hod_Build.h"

#include "battle/match/Hod_Arena.h"
#include "battle/match/Hod_Lost.h"
#include "battle/match/Hod_Win.h"
#include "battle/match/IBattleCamera.h"
#include "battle/rules/IMatchOpponent.h"
#include "battle/match/MainSceneState.h"
#include "battle/match/StoreMM.h"
#include "battle/match/TimeMM.h"
#include "engine/core/Container.h"
#include "engine/core/RunControl.h"
#include "framework/flow/HodManager.h"
#include "framework/flow/HodSub.h"
#include "framework/flow/ISceneStateManager.h"
#include "framework/subjects/ISubjectManager.h"

namespace zonehold {

void Hod_Build::Inject(engine::Container& container) {
  MatchHod::Inject(container);
  storeMM = &container.Resolve<StoreMM>();
  sceneStateManager = &container.Resolve<ISceneStateManager>();
  subjectManager = &container.Resolve<ISubjectManager>();
  timeMM = &container.Resolve<TimeMM>();
}

void Hod_Build::Enter() {
  if (runControl) runControl->BuildPhaseEntered();
  storeMM->WORK_SERVICE_Start();
  cameraMM->WORK_SERVICE_StartBuild();
  MainSceneState::Push(Manager(), *sceneStateManager);
  if (enemy2MM) enemy2MM->GoToBuild();
  // Paired with Process_Pause in Exit, so the units and houses are paused between building phases.
  EachUnitThenHouse(*subjectManager, &HodSub::Process_Play);
  timeMM->ProcessTime(kDur, kDurRed);
}

void Hod_Build::Exit() {
  // Done before the tray and the camera are shut down, so no drag is carried into the next phase.
  CancelDrag();
  storeMM->WORK_SERVICE_Finish();
  cameraMM->WORK_SERVICE_FinishBuild();
  MainSceneState::Pop(Manager(), *sceneStateManager);
  if (enemy2MM) enemy2MM->StopBuild();
  EachUnitThenHouse(*subjectManager, &HodSub::Process_Pause);
}

void Hod_Build::TrySwichHod(const HodKind& kind) {
  // SwitchHod takes its target as a template argument, so each accepted kind needs a branch of its
  // own.
  if (kind == HodKind::Of<Hod_Arena>()) Manager().SwitchHod<Hod_Arena>();
  else if (kind == HodKind::Of<Hod_Lost>()) Manager().SwitchHod<Hod_Lost>();
  else if (kind == HodKind::Of<Hod_Win>()) Manager().SwitchHod<Hod_Win>();
}

}  // namespace zonehold
