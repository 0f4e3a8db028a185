/*
 * Prepares a match and picks its first building phase. Enter checks that the boot step has run,
 * marks the match as started, initialises the services and leaves StartBuild to a delayed call.
 * StartBuild relies on InitServices having run, because it reads the start resources and the
 * tutorial's object from GameSettingMM.
 */
#include "battle/match/Hod_Loading.h"

#include "battle/arena/ArenaCellMM.h"
#include "battle/arena/ArenaHeroMM.h"
#include "battle/arena/ArenaMM.h"
#include "battle/arena/ControllArenaMM.h"
#include "battle/arena/StoreArenaMM.h"
#include "battle/board/HouseMM.h"
#include "battle/map/ForestMM.h"
#include "battle/map/ZonaMM.h"
#include "battle/match/Hod_Build.h"
#include "battle/match/Hod_BuildTutorial.h"
#include "battle/match/IBattleCamera.h"
#include "battle/rules/IMatchOpponent.h"
#include "battle/match/StoreMM.h"
#include "battle/match/TimeMM.h"
#include "battle/match/TutorialMM.h"
#include "battle/rules/ConfigManager.h"
#include "battle/rules/GameSettingMM.h"
#include "engine/core/Container.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/RunControl.h"
#include "engine/platform/PublisherSdk.h"
#include "engine/tasks/Tween.h"
#include "framework/flow/HodManager.h"
#include "framework/flow/ISceneManager.h"
#include "framework/flow/SceneNumbers.h"
#include "framework/input/IUserActionManager.h"
#include "framework/saves/IDataMainManager.h"
#include "framework/saves/SaveOrWarn.h"

namespace zonehold {

using K = DataMainPeremen;

void Hod_Loading::Inject(engine::Container& container) {
  MatchHod::Inject(container);
  sceneManager = &container.Resolve<ISceneManager>();
  dataMainManager = &container.Resolve<IDataMainManager>();
  publisher = &container.Resolve<engine::PublisherSdk>();
  gameSettingMM = &container.Resolve<GameSettingMM>();
  arenaMM = &container.Resolve<ArenaMM>();
  arenaCellMM = &container.Resolve<ArenaCellMM>();
  controllArenaMM = &container.Resolve<ControllArenaMM>();
  storeArenaMM = &container.Resolve<StoreArenaMM>();
  arenaHeroMM = &container.Resolve<ArenaHeroMM>();
  forestMM = &container.Resolve<ForestMM>();
  zonaMM = &container.Resolve<ZonaMM>();
  houseMM = &container.Resolve<HouseMM>();
  userActionManager = &container.Resolve<IUserActionManager>();
  storeMM = &container.Resolve<StoreMM>();
  timeMM = &container.Resolve<TimeMM>();
}

// Null means either that no object is set or that the object has no TutorialMM; callers treat both
// alike. It is static so that Hod_BuildTutorial can use it without a loading phase at hand.
TutorialMM* Hod_Loading::FindTutorial(const GameSettingMM& gameSettingMM) {
  engine::Object* o = gameSettingMM.tutorialMM.Get();
  return o ? o->GetComponent<TutorialMM>() : nullptr;
}

void Hod_Loading::Enter() {
  tweens->SetCapacity(kTweenCapacity, kSequenceCapacity);
  // This has to come before the start is recorded: the early return leaves GAME_isPlayStart as it
  // was and the publisher untold, since the scene is about to be replaced.
  if (!ConfigManager::PROGRAM_isInit(runtime())) {
    sceneManager->LoadSceneAsync(kBootScene);
    return;
  }
  if (runControl) runControl->BeginMatch();
  // A save that fails here warns and the match plays on: its start is kept by the next save.
  dataMainManager->SetDataMain(K::GAME_isPlayStart, true, false);
  SaveOrWarn(*dataMainManager);
  publisher->GameStarted(dataMainManager->Get<int32_t>(K::nLevel));
  // All the Init calls are made here, before StartBuild is even scheduled.
  InitServices();
  // Owned by this phase, so it goes with the scene.
  tweens->DelayedCall(*this, kStartDelay, [this] { StartBuild(); });
}

// GameSettingMM goes first and is the one service given the phase manager. A new service belongs
// below those its Init reads and above those that read it.
void Hod_Loading::InitServices() {
  // The fixed order: each service may use those before it.
  gameSettingMM->Init(&Manager());
  arenaMM->Init();
  arenaCellMM->Init();
  controllArenaMM->Init();
  storeArenaMM->Init();
  arenaHeroMM->Init();
  forestMM->Init();
  zonaMM->Init();
  houseMM->Init();
  userActionManager->Init();
  // The camera, like the opponent two calls below, was resolved by MatchHod::Inject; the other
  // services come from this class's own Inject.
  cameraMM->Init();
  storeMM->Init();
  enemy2MM->Init();
  timeMM->Init();
}

void Hod_Loading::StartBuild() {
  IDataMainManager& d = *dataMainManager;
  // The amounts are set, not added, so leftovers of an earlier match are replaced: with 120 wood
  // left and StartRes_Wood at 50, the match starts with 50. This is done before either switch, so
  // both building phases find the resources in place.
  d.SetDataMain(K::countGameRes_Wood_float, gameSettingMM->StartRes_Wood, false);
  d.SetDataMain(K::countGameRes_Stone_float, gameSettingMM->StartRes_Stone, false);
  d.SetDataMain(K::countGameRes_Food_float, gameSettingMM->StartRes_Food, false);
  d.SetDataMain(K::countGameRes_Silk_float, gameSettingMM->StartRes_Silk, false);
  d.SetDataMain(K::countGameRes_Gold_float, gameSettingMM->StartRes_Gold, false);
  if (gameSettingMM->isTutorial) {
    // The flag says that a tutorial match is wanted, this lookup whether its guide exists; the
    // tutorial phase needs both.
    if (FindTutorial(*gameSettingMM)) {
      Manager().SwitchHod<Hod_BuildTutorial>();
      return;
    }
    // A tutorial match without its guide would wait for ever: it is played as an ordinary one.
    engine::Log::Error("{}: the tutorial match has no TutorialMM; the timed build is played instead", Path());
    // Cleared as well as passed over, so that the setting agrees with the phase really played.
    gameSettingMM->isTutorial = false;
  }
  Manager().SwitchHod<Hod_Build>();
}

}  // namespace zonehold
