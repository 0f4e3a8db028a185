/*
 * Prepares the saved match values and then loads the battle scene they lead to. The scene builder
 * puts the arena data and the starter on one object; on start, the starter writes the boot values,
 * the first arena and cleared match flags, saves them, and picks the scene. A forced scene
 * replaces that pick.
 */
#include "app/lib/MatchStarter.h"

#include "app/lib/BattleMap.h"
#include "battle/records/DataArenaMM.h"
#include "battle/rules/ConfigManager.h"
#include "engine/core/Container.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "framework/flow/ISceneManager.h"
#include "framework/flow/KeptRoot.h"
#include "framework/saves/IDataMainManager.h"
#include "meta/boot/SceneBegin_C.h"
#include "meta/menu/M_Wind_FindOpponent.h"

namespace zonehold {

using K = DataMainPeremen;

int PickBattleScene(bool isTutorialNeed, int nLevel) {
  return isTutorialNeed ? kTutorialBattleScene : M_Wind_FindOpponent::SceneOfLevel(nLevel);
}

void MatchStarter::Inject(engine::Container& c) {
  dataMainManager = &c.Resolve<IDataMainManager>();
  sceneManager = &c.Resolve<ISceneManager>();
  dataArenaMM = c.TryResolve<DataArenaMM>();
}

void MatchStarter::OnStart() {
  IDataMainManager& d = *dataMainManager;
  ConfigManager::PROGRAM_isInit(runtime()) = true;
  WriteBootMatchValues(d);
  // Without arena data the match falls back to arena 1.
  int arena = dataArenaMM ? dataArenaMM->Get_numberArena_FIRST() : 1;
  d.SetDataMain(K::GAME_numberArena, int32_t{arena}, false);
  for (K k : {K::GAME_isPlayStart, K::GAME_isPlayEnd, K::GAME_isHaveReward_win, K::GAME_isHaveReward_loss})
    d.SetDataMain(k, false, false);
  d.Save();
  int scene = PickBattleScene(d.Get<bool>(K::isTutorialNeed), d.Get<int32_t>(K::nLevel));
  if (forcedScene) {
    scene = *forcedScene;
    // Keeps the tutorial flag in step with the forced scene, whatever the earlier data said.
    d.SetDataMain(K::isTutorialNeed, scene == kTutorialBattleScene, false);
  }
  engine::Log::Info("match starter: arena {}, scene {}", arena, scene);
  started_ = scene;
  sceneManager->LoadSceneAsync(scene);
}

void BuildMatchStarterScene(engine::Scene& scene, std::optional<int> forcedScene) {
  BuildKeptRoot(scene);
  engine::Object& o = scene.CreateObject("MatchStarter");
  o.AddComponent<DataArenaMM>().arenaTableS = DataArenaMM::LoadTables(scene.runtime().editorData());
  // forcedScene is assigned only after AddComponent returns, so it is read in OnStart and not in
  // Inject.
  o.AddComponent<MatchStarter>().forcedScene = forcedScene;
}

}  // namespace zonehold
