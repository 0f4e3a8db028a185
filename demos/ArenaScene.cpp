/*
 * Sets up a scene that holds the arena's services, one named object each, and starts them without
 * a battle around them. BuildArenaScene does the wiring: saves and config first, then looks, arrow
 * tables, pool and prototypes, then the arena objects. The Init calls wait for the component on
 * the last object, "Start", whose OnStart finds the services by name and initialises them in
 * order. The object names are therefore the link between the two halves and must change together.
 */
#include "demos/ArenaScene.h"

#include "battle/records/HeroSaver.h"
#include "battle/arena/ArenaCellMM.h"
#include "battle/arena/ArenaHeroMM.h"
#include "battle/arena/ArenaMM.h"
#include "battle/arena/ArenaTemplates.h"
#include "battle/arena/CellOne.h"
#include "battle/arena/ControllArenaMM.h"
#include "battle/arena/MaterialTable.h"
#include "battle/arena/StoreArenaMM.h"
#include "battle/rules/ArrowTable.h"
#include "battle/rules/AttackMM.h"
#include "battle/rules/ConfigMM.h"
#include "battle/scene/BattleUi.h"
#include "demos/DemoCamera.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "framework/pools/PoolManager.h"
#include "framework/saves/DataMainManager.h"
#include "framework/saves/SaverManager.h"
#include "framework/subjects/SubjectManager.h"

namespace zonehold {

namespace {

// The loading phase's stand-in: the arena services in their order, then two armies.
class ArenaFixtureStart : public AbstractBehaviour {
 protected:
  void OnStart() override {
    // Find looks for the exact names BuildArenaScene gives its objects, and the results are used
    // unchecked, so each name must exist in the scene.
    engine::Scene& s = object().scene();
    s.Find("ArenaMM")->GetComponent<ArenaMM>()->Init();
    auto* cells = s.Find("Cells")->GetComponent<ArenaCellMM>();
    cells->Init();
    s.Find("Controll")->GetComponent<ControllArenaMM>()->Init();
    s.Find("Store")->GetComponent<StoreArenaMM>()->Init();
    auto* heroes = s.Find("Heroes")->GetComponent<ArenaHeroMM>();
    heroes->Init();
    // Comes after all five Init calls, because it uses both cells and heroes. Each side gets the
    // same calls: two cells opened, then four heroes created, eight in all.
    for (bool isMy : {true, false}) {
      cells->OpenRandCell(isMy);
      cells->OpenRandCell(isMy);
      heroes->CreateHero_freeCell(TypeHero::Simple_Sword, isMy, 1);
      heroes->CreateHero_freeCell(TypeHero::Simple_Archer, isMy, 2);
      heroes->CreateHero_freeCell(TypeHero::Epic_Sword, isMy, 3);
      heroes->CreateHero_freeCell(TypeHero::Epic_Archer, isMy, 5);
    }
  }
};

}  // namespace

void BuildArenaScene(engine::Scene& s) {
  engine::Runtime& runtime = s.runtime();
  engine::EditorData& data = runtime.editorData();
  auto& camera = AddDemoCamera(s, {0, 0, -20}, engine::Quat::Identity(), engine::Camera::Projection::Orthographic);
  camera.orthographicSize = 7.6f;
  camera.background = engine::Color{0.12f, 0.16f, 0.12f, 1};

  s.CreateObject("Data").AddComponent<DataMainManager>();
  battle_ui::BuildStates(s);  // the stack the arena's store pushes its state on, as in a battle
  s.CreateObject("Config").AddComponent<ConfigMM>().LoadEditorData(data);
  s.CreateObject("Looks").AddComponent<MaterialTable>();
  // Loaded once and used twice, for the templates in the runtime and the prototypes in the pool,
  // so both come from the same tables.
  auto arrows = ArrowTable::LoadTables(data);
  ArrowTable::RegisterTemplates(runtime, arrows);
  engine::Object& pool = s.CreateObject("Pool");
  pool.AddComponent<PoolManager>();
  ArrowTable::AddPrototypes(pool, arrows);
  ArenaTemplates::AddEffectPrototypes(pool);
  s.CreateObject("Subjects").AddComponent<SubjectManager>();
  s.CreateObject("Attack").AddComponent<AttackMM>();
  engine::Object& savers = s.CreateObject("Savers");
  savers.AddComponent<HeroSaver>().xxxTableS = HeroSaver::LoadTables(data);
  savers.AddComponent<SaverManager>();
  s.CreateObject("ArenaMM").AddComponent<ArenaMM>();
  s.CreateObject("Cells").AddComponent<ArenaCellMM>();
  s.CreateObject("Controll").AddComponent<ControllArenaMM>();
  s.CreateObject("Store").AddComponent<StoreArenaMM>();
  s.CreateObject("Heroes").AddComponent<ArenaHeroMM>();
  // Without a registered board template the scene still builds, with the services but no board.
  if (runtime.HasTemplate(ArenaTemplates::kBoard)) runtime.Instantiate(ArenaTemplates::kBoard);
  s.CreateObject("Start").AddComponent<ArenaFixtureStart>();
}

}  // namespace zonehold
