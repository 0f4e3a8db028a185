/*
 * Runs the player's shopping turn in the arena. Enter switches on the camera view, the touches and
 * the shop, then hands ArenaProcess to the task manager; Exit switches them off again. The routine
 * and a request through TrySwichHod lead to the same switch to Hod_WatingOpponent, so whichever
 * comes first ends the phase. Init has to run before the buttons are polled, because it fills the
 * handles AnyButtonCanClick reads.
 */
#include "battle/match/Hod_Arena.h"

#include "battle/arena/ControllArenaMM.h"
#include "battle/arena/StoreArenaMM.h"
#include "battle/arena/UIArena_butAddCell.h"
#include "battle/arena/UIArena_butEpick.h"
#include "battle/arena/UIArena_butMergeE.h"
#include "battle/arena/UIArena_butMergeS.h"
#include "battle/arena/UIArena_butSimple.h"
#include "battle/match/Hod_WatingOpponent.h"
#include "battle/match/IBattleCamera.h"
#include "battle/rules/IMatchOpponent.h"
#include "battle/match/MainSceneState.h"
#include "engine/core/Container.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/tasks/TaskManager.h"
#include "framework/flow/HodManager.h"
#include "framework/flow/ISceneStateManager.h"

namespace zonehold {

namespace {
// Goes root by root and stops at the first hit, so if the scene holds two components of one type,
// the one under the earlier root is used.
template <class T>
T* FindInScene(engine::Scene& scene) {
  for (engine::Object* root : scene.RootObjects())
    if (T* t = root->FindInChildren<T>(true)) return t;
  return nullptr;
}
}  // namespace

void Hod_Arena::Inject(engine::Container& container) {
  MatchHod::Inject(container);
  sceneStateManager = &container.Resolve<ISceneStateManager>();
  controllArenaMM = &container.Resolve<ControllArenaMM>();
  storeArenaMM = &container.Resolve<StoreArenaMM>();
}

void Hod_Arena::Init(HodManager& hodManager1) {
  MatchHod::Init(hodManager1);
  engine::Scene& s = object().scene();
  uiArena_butAddCell = FindInScene<UIArena_butAddCell>(s);
  uiArena_butMergeE = FindInScene<UIArena_butMergeE>(s);
  uiArena_butMergeS = FindInScene<UIArena_butMergeS>(s);
  uiArena_butEpick = FindInScene<UIArena_butEpick>(s);
  uiArena_butSimple = FindInScene<UIArena_butSimple>(s);
}

bool Hod_Arena::AnyButtonCanClick() const {
  for (const auto* b : {&uiArena_butAddCell, &uiArena_butMergeE, &uiArena_butMergeS, &uiArena_butEpick,
                        &uiArena_butSimple})
    if (UIArena_but* but = b->Get(); but && but->isCanClick) return true;
  return false;
}

void Hod_Arena::Enter() {
  cameraMM->WORK_SERVICE_StartArena();
  controllArenaMM->isControll = true;
  storeArenaMM->WORK_SERVICE_Start();
  MainSceneState::Push(Manager(), *sceneStateManager);
  if (enemy2MM) enemy2MM->GoToArena();
  // Renewed on each entry because Exit cancels the source, and the arena is entered again after
  // every further building phase.
  cts.Renew();
  tasks->Forget(*this, ArenaProcess(cts.Token()));
}

engine::Task<> Hod_Arena::ArenaProcess(engine::CancellationToken ct) {
  // The wait comes before the test, so without a request the phase lasts at least 2 + 3 = 5 s. If
  // the last button runs out at 5 s, the test at 6 s notices and the switch comes at about 9 s.
  do co_await engine::Delay(kCheckEvery, ct);
  while (AnyButtonCanClick());
  // The buttons are not tested again during this wait: one that becomes usable now does not hold
  // the phase.
  co_await engine::Delay(kGrace, ct);
  Manager().SwitchHod<Hod_WatingOpponent>();
}

void Hod_Arena::Exit() {
  // The opponent's arena turn is left running here; Hod_WatingOpponent waits for its end and then
  // stops it.
  cts.Cancel();
  cameraMM->SetUserCanMove(false);
  controllArenaMM->isControll = false;
  storeArenaMM->WORK_SERVICE_Finish();
  MainSceneState::Pop(Manager(), *sceneStateManager);
}

void Hod_Arena::TrySwichHod(const HodKind& kind) {
  if (kind == HodKind::Of<Hod_WatingOpponent>()) Manager().SwitchHod<Hod_WatingOpponent>();
}

}  // namespace zonehold
