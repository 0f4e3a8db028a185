// The battle's components say once what they cannot work without: a scene that leaves out such a
// service fails its build naming the object, the component and the missing type, while a service a
// component declares optional (a base's match phases, on a map without a match) is no fault; and
// every template of the board and the arena gives its components the references they require.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/arena/ArenaTemplates.h"
#include "battle/board/BoardTemplates.h"
#include "battle/board/House.h"
#include "battle/map/ForestMM.h"
#include "battle/scene/BattleServices.h"
#include "battle/scene/BattleUi.h"
#include "engine/core/DataReferences.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/tasks/TaskServices.h"
#include "framework/saves/DataMainManager.h"
#include "support/LoggedErrors.h"
#include "support/SaveFolder.h"
#include "support/TestRuntime.h"

using namespace zonehold;

namespace {

// A world with the game's data, physics and board templates; `recipe` builds scene 1 "Wiring".
struct Wiring {
  testing_support::SaveFolder folder;
  testing_support::TestRuntime t;
  engine::TaskServices services{t.runtime};

  explicit Wiring(const std::function<void(engine::Scene&)>& recipe) {
    t.runtime.editorData().SetRoot(std::string(ZH_SOURCE_DIR) + "/data");
    engine::Physics2D::Install(t.runtime, engine::PhysicsLayers::Load(t.runtime.editorData()));
    BoardTemplates::Register(t.runtime);
    ArenaTemplates::Register(t.runtime);
    t.runtime.projectContainer().Bind(folder.settings);
    t.runtime.RegisterScene(1, "Wiring", recipe);
    t.runtime.LoadScene(1);
  }
  ~Wiring() { t.EmptyScene(); }
};

// The battle's services as a battle scene has them, with or without its state stack.
void Services(engine::Scene& s, bool states) {
  s.CreateObject("Data").AddComponent<DataMainManager>();
  if (states) battle_ui::BuildStates(s);
  BuildBattleServices(s, BattleMap{});
}

}  // namespace

TEST(BattleWiring, ARequiredServiceLeftOutFailsTheSceneAndAnOptionalOneDoesNot) {
  const std::string where = "scene 1 \"Wiring\": object ";
  struct Case {
    const char* name;
    std::function<void(engine::Scene&)> recipe;
    // Each fault's start, in order (a service that failed withdraws itself, so what needs it
    // fails in turn); none: the scene builds clean.
    std::vector<std::string> faults;
    const char* component;  // checked created exactly when there is no fault
  } cases[] = {
      {"a forest without the match settings",
       [](engine::Scene& s) { s.CreateObject("ForestMM").AddComponent<ForestMM>(); },
       {where + "\"ForestMM\" component ForestMM needs GameSettingMM, which no container binds"},
       "ForestMM"},
      {"the arena's store without the state stack", [](engine::Scene& s) { Services(s, false); },
       {where + "\"StoreArena\" component StoreArenaMM needs ISceneStateManager, which no container binds",
        where + "\"Heroes\" component ArenaHeroMM needs StoreArenaMM, which no container binds",
        where + "\"Enemy\" component Enemy2MM needs StoreArenaMM, which no container binds"},
       "StoreArena"},
      {"a base on a map without a match",
       [](engine::Scene& s) {
         Services(s, true);
         s.runtime().Instantiate("HouseMy_Base", nullptr, &s);
       },
       {}, "HouseMy_Base"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<testing_support::ExpectLoggedError> claim;
    if (!c.faults.empty()) claim = std::make_unique<testing_support::ExpectLoggedError>(", which no container binds");
    Wiring w(c.recipe);
    const std::vector<std::string>& faults = w.t.runtime.SceneFaults();
    ASSERT_EQ(faults.size(), c.faults.size()) << (faults.empty() ? "" : faults.back());
    for (size_t i = 0; i < faults.size(); ++i) EXPECT_EQ(faults[i].rfind(c.faults[i], 0), 0u) << faults[i];
    engine::Object* o = w.t.runtime.ActiveScene()->Find(c.component);
    ASSERT_TRUE(o);
    bool created = true;
    for (const auto& comp : o->Components()) created = created && comp->IsCreated();
    EXPECT_EQ(created, c.faults.empty()) << "a component without what it needs never runs";
  }
}

TEST(BattleWiring, EveryBoardAndArenaTemplateSetsTheReferencesItsComponentsRequire) {
  Wiring w([](engine::Scene& s) { Services(s, true); });
  engine::Runtime& runtime = w.t.runtime;
  std::vector<std::string> names = {ArenaTemplates::kShop, ArenaTemplates::kBoard};
  for (const BoardTemplate& row : BoardTemplates::LoadTables(runtime.editorData())) names.push_back(row.name);
  std::vector<engine::Object*> made;
  for (const std::string& name : names) {
    ASSERT_TRUE(runtime.HasTemplate(name)) << name;
    made.push_back(&runtime.Instantiate(name, nullptr, runtime.ActiveScene()));
  }
  EXPECT_GT(made.size(), 10u);
  EXPECT_EQ(engine::UnsetFields("templates", made), std::vector<std::string>{});
}
