/*
 * Starts a match without the menu: it readies the saved values a battle reads, picks the battle
 * scene and loads it. The starter scene injects MatchStarter, whose OnStart first lets the menu
 * settle an unfinished match and otherwise hands over and loads. LoadHandedOver goes straight to a
 * given battle scene and runs the same hand-over from an object placed inside it. Both ways meet
 * in HandOverMatch, so the stored values are written before the battle's own objects use them.
 */
#include "players/MatchStarter.h"

#include <stdexcept>
#include <string>

#include "battle/scene/BattleMap.h"
#include "battle/records/DataArenaMM.h"
#include "battle/rules/ConfigManager.h"
#include "battle/rules/MatchEndNote.h"
#include "engine/core/Container.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "framework/flow/ISceneManager.h"
#include "framework/flow/KeptRoot.h"
#include "framework/flow/SceneNumbers.h"
#include "framework/saves/IDataMainManager.h"
#include "framework/saves/Journal.h"
#include "meta/boot/SceneBegin_C.h"
#include "engine/io/SettingsStore.h"
#include "meta/menu/M_Wind_FindOpponent.h"
#include "meta/menu/MatchSettling.h"
#include "players/MatchPlayer.h"
#include "framework/saves/MatchHandOver.h"

namespace zonehold {

using K = DataMainPeremen;

int PickBattleScene(bool isTutorialNeed, int nLevel) {
  return isTutorialNeed ? kTutorialBattleScene : M_Wind_FindOpponent::SceneOfLevel(nLevel);
}

void MatchStarter::Inject(engine::Container& c) {
  dataMainManager = &c.Resolve<IDataMainManager>();
  sceneManager = &c.Resolve<ISceneManager>();
  dataArenaMM = &c.Resolve<DataArenaMM>();
  settings = &c.Resolve<engine::SettingsStore>();
  // May be null when no scripted player was bound; SettleFirst then cannot detour through the
  // menu.
  choice = c.TryResolve<MatchPlayerChoice>();
}

int HandOverMatch(engine::Runtime& runtime, IDataMainManager& d, DataArenaMM* dataArenaMM,
                  std::optional<int> forcedScene) {
  ConfigManager::PROGRAM_isInit(runtime) = true;
  WriteBootMatchValues(d);
  int arena = dataArenaMM ? dataArenaMM->Get_numberArena_FIRST() : 1;
  WriteMatchHandOver(d, arena);  // (a failed save warns; the match still plays)
  int scene = PickBattleScene(d.Get<bool>(K::isTutorialNeed), d.Get<int32_t>(K::nLevel));
  // A forced scene overrides the pick, and the stored tutorial flag is rewritten to agree with it:
  // a saved flag of true with a forced scene other than kTutorialBattleScene becomes false.
  if (forcedScene) {
    scene = *forcedScene;
    d.SetDataMain(K::isTutorialNeed, scene == kTutorialBattleScene, false);
  }
  engine::Log::Info("match starter: arena {}, scene {}", arena, scene);
  return scene;
}

// Returns true when the menu load was requested, and OnStart must then load nothing else. The
// settling key counts only if its text holds "arenas" in quotes; the other two count by being
// present.
bool MatchStarter::SettleFirst() {
  // A match's end or settling that the journal completed at this start, or an older build's note
  // of one: the menu settles that match first.
  const bool owed = settings->HasKey(kJournalOwedSettlingKey) ||
                    (settings->HasKey(kMatchSettlingKey) &&
                     settings->GetString(kMatchSettlingKey).find("\"arenas\"") != std::string::npos) ||
                    settings->HasKey(kMatchEndKey);
  if (!owed) return false;
  if (!choice || choice->settledFirst) {
    // (The menu could not save its settling: the next menu start puts the stores back again.)
    engine::Log::Warning("match starter: the last match's settling is still not saved; the next menu start settles "
                         "that match in place of this one");
    return false;
  }
  // Set before the load, because the choice outlives this scene: when the menu returns here,
  // settledFirst stops a second detour and so an endless loop.
  choice->settledFirst = choice->settleFirst = true;
  // What the boot step leaves before the menu, as for a match.
  ConfigManager::PROGRAM_isInit(runtime()) = true;
  WriteBootMatchValues(*dataMainManager);
  engine::Log::Info("match starter: the last match's settling was cut short; the menu settles it first");
  sceneManager->LoadSceneAsync(kMetaScene);
  return true;
}

void MatchStarter::OnStart() {
  if (SettleFirst()) return;
  started_ = HandOverMatch(runtime(), *dataMainManager, dataArenaMM, forcedScene);
  sceneManager->LoadSceneAsync(started_);
}

void MatchHandOver::Inject(engine::Container& c) {
  auto& store = c.Resolve<IDataMainManager>();
  // Passing this scene's own index as the forced one keeps the tutorial flag true to the scene
  // already loading; the returned index is not needed.
  HandOverMatch(runtime(), store, &c.Resolve<DataArenaMM>(), object().scene().BuildIndex());
}

void LoadHandedOver(engine::Runtime& runtime, int battleScene) {
  const engine::SceneEntry* entry = runtime.FindScene(battleScene);
  if (!entry) throw std::out_of_range("LoadHandedOver: no scene with build index " + std::to_string(battleScene));
  // A copy, since registering the same index again may replace the entry behind the pointer, and
  // the plain recipe is needed afterwards.
  const engine::SceneEntry plain = *entry;
  // This load only: the hand-over is the scene's first object, so it is injected before the rest.
  runtime.RegisterScene(battleScene, plain.name, [recipe = plain.recipe](engine::Scene& s) {
    s.CreateObject("MatchHandOver").AddComponent<MatchHandOver>();
    recipe(s);
  });
  try {
    runtime.LoadScene(battleScene);
  } catch (...) {
    // Restored on failure too, or later loads of this index would keep adding a hand-over object.
    runtime.RegisterScene(battleScene, plain.name, plain.recipe);
    throw;
  }
  runtime.RegisterScene(battleScene, plain.name, plain.recipe);
}

void BuildMatchStarterScene(engine::Scene& scene, std::optional<int> forcedScene) {
  BuildKeptRoot(scene);
  scene.CreateObject("Arenas").AddComponent<DataArenaMM>().arenaTableS =
      DataArenaMM::LoadTables(scene.runtime().editorData());
  // forcedScene is assigned after AddComponent returns, so it is read in OnStart and not in
  // Inject.
  scene.CreateObject("MatchStarter").AddComponent<MatchStarter>().forcedScene = forcedScene;
}

}  // namespace zonehold
