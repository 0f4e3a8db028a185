#pragma once
// The authored arena board in a battle scene with real physics, tasks and tweens: the battle's
// state stack and services as every battle scene has them (BuildBattleServices: the cell and hero templates and
// records of the game's data), stat rows in which every hero has 100 HP and every blow deals
// `damage`, and the arena services initialised in the loading order.
#include <functional>
#include <string>

#include "battle/arena/ArenaCellMM.h"
#include "battle/arena/ArenaHeroMM.h"
#include "battle/arena/ArenaMM.h"
#include "battle/arena/ArenaTemplates.h"
#include "battle/arena/CellOne.h"
#include "battle/arena/ControllArenaMM.h"
#include "battle/arena/Hero.h"
#include "battle/arena/StoreArenaMM.h"
#include "battle/board/BoardTemplates.h"
#include "battle/rules/ConfigMM.h"
#include "battle/scene/BattleServices.h"
#include "battle/scene/BattleUi.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/tasks/TaskServices.h"
#include "framework/saves/DataMainManager.h"
#include "support/SaveFolder.h"
#include "support/TestRuntime.h"
#include "tests/battle/BattleFixtures.h"

namespace battle_test {

struct ArenaFixture {
  testing_support::SaveFolder folder;
  testing_support::TestRuntime t;
  engine::TaskServices services{t.runtime};
  zonehold::IDataMainManager* data = nullptr;
  zonehold::ArenaCellMM* cells = nullptr;
  zonehold::ArenaHeroMM* heroes = nullptr;
  zonehold::StoreArenaMM* store = nullptr;

  /// `more` adds objects to the scene after the arena's own.
  explicit ArenaFixture(float damage = 10, uint64_t seed = 1, std::function<void(engine::Scene&)> more = {}) {
    t.runtime.SetSeed(seed);
    t.runtime.editorData().SetRoot(std::string(ZH_SOURCE_DIR) + "/data");
    engine::Physics2D::Install(t.runtime).SetGravity({0, 0});
    zonehold::ArenaTemplates::Register(t.runtime);
    zonehold::BoardTemplates::Register(t.runtime);  // the pool's house blast and icons
    t.runtime.projectContainer().Bind(folder.settings);
    t.runtime.RegisterScene(1, "Arena", [damage, more](engine::Scene& s) {
      s.CreateObject("Data").AddComponent<zonehold::DataMainManager>();
      zonehold::battle_ui::BuildStates(s);
      zonehold::BuildBattleServices(s, zonehold::BattleMap{});
      auto& config = *s.Find("Config")->GetComponent<zonehold::ConfigMM>();
      config.statsTableS = FixedRows(damage);
      config.cellTemplate = "CellOne_Land";
      config.materialCellLock = "cell_lock";
      config.materialCellPrice = "cell_price";
      config.materialCellOpenMy = "cell_open_my";
      config.materialCellOpenEnemy = "cell_open_enemy";
      s.runtime().Instantiate(zonehold::ArenaTemplates::kBoard);
      if (more) more(s);
    });
    engine::Scene& s = t.runtime.LoadScene(1);
    data = &s.container().Resolve<zonehold::IDataMainManager>();  // the store keeps its own root
    cells = s.Find("Cells")->GetComponent<zonehold::ArenaCellMM>();
    heroes = s.Find("Heroes")->GetComponent<zonehold::ArenaHeroMM>();
    store = s.Find("StoreArena")->GetComponent<zonehold::StoreArenaMM>();
    // The loading phase's order.
    s.Find("ArenaMM")->GetComponent<zonehold::ArenaMM>()->Init();
    cells->Init();
    s.Find("Controll")->GetComponent<zonehold::ControllArenaMM>()->Init();
    store->Init();
    heroes->Init();
  }

  // The task services go before the world and its scene, as at the end of a run: subjects torn
  // down then must not reach the freed tween manager.

  /// The cell at board row `r` (0 = the player's home row) and column `c`.
  zonehold::CellOne& Cell(int r, int c) {
    return *t.runtime.ActiveScene()->Find("ArenaBoard/Cell_" + std::to_string(r) + std::to_string(c))
                ->GetComponent<zonehold::CellOne>();
  }
  void SetStock(zonehold::DataMainPeremen key, float v) { data->SetDataMain(key, zonehold::BoxedValue(v), false); }
  float Stock(zonehold::DataMainPeremen key) const { return data->Get<float>(key); }
  /// Opens a cell for a side directly (arranging a test board).
  zonehold::CellOne& Own(int r, int c, bool isMy) {
    zonehold::CellOne& cell = Cell(r, c);
    cell.isOpen = true;
    cell.isMy = isMy;
    return cell;
  }
  zonehold::Hero& Place(zonehold::TypeHero kind, bool isMy, int lvl, zonehold::CellOne& cell) {
    zonehold::Hero* h = heroes->CreateHero_onCell(kind, isMy, lvl, cell);
    if (!h) throw std::runtime_error("no hero placed");
    return *h;
  }
  void Run(double seconds) { t.Run(seconds); }
};

}  // namespace battle_test
