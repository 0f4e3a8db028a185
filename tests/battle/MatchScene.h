#pragma once
// A battle scene on a manual clock with a main data store in a fresh save folder and the battle's
// state stack and services as every battle scene has them (BuildBattleServices, on the game's data); `build` adds
// the objects a test needs, or sets up the services, while the scene is assembled.
#include <functional>
#include <string>

#include "battle/arena/ArenaTemplates.h"
#include "battle/board/BoardTemplates.h"
#include "battle/scene/BattleServices.h"
#include "battle/scene/BattleUi.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/tasks/TaskServices.h"
#include "framework/saves/DataMainManager.h"
#include "support/SaveFolder.h"
#include "support/TestRuntime.h"

namespace battle_test {

struct MatchScene {
  testing_support::SaveFolder folder;
  testing_support::TestRuntime t;
  engine::TaskServices services{t.runtime};
  zonehold::IDataMainManager* data = nullptr;

  explicit MatchScene(const std::function<void(engine::Scene&)>& build) {
    t.runtime.editorData().SetRoot(std::string(ZH_SOURCE_DIR) + "/data");
    t.runtime.projectContainer().Bind(folder.settings);
    // The pooled effects and icons the match's pool holds.
    zonehold::BoardTemplates::Register(t.runtime);
    zonehold::ArenaTemplates::Register(t.runtime);
    t.runtime.RegisterScene(1, "Match", [build](engine::Scene& s) {
      s.CreateObject("Data").AddComponent<zonehold::DataMainManager>();
      zonehold::battle_ui::BuildStates(s);
      zonehold::BuildBattleServices(s, zonehold::BattleMap{});
      build(s);
    });
    engine::Scene& s = t.runtime.LoadScene(1);
    // The main data store keeps itself across loads: it is reached through the containers.
    data = &s.container().Resolve<zonehold::IDataMainManager>();
  }
  // The scene goes while the tasks and tweens its services use are still there.
  ~MatchScene() { t.EmptyScene(); }

  template <class T>
  T& Get(const char* object) {
    return *t.runtime.ActiveScene()->Find(object)->GetComponent<T>();
  }
};

}  // namespace battle_test
