// The data check on fixtures: references between tables, template names, numbers out of range,
// a scene that uses a pool kind it has no prototype for, and graphics that no canvas draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/lib/DataCheck.h"
#include "battle/arena/ArenaTemplates.h"
#include "engine/core/DataReferences.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasCheck.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRect.h"
#include "framework/pools/OnePoolElem.h"
#include "framework/pools/PoolManager.h"
#include "support/LoggedErrors.h"
#include "support/TestRuntime.h"

using namespace zonehold;

namespace {

// A world reading editor data from a folder of the source tree.
struct World : testing_support::TestRuntime {
  explicit World(const std::string& folder) {
    runtime.editorData().SetRoot(std::string(ZH_SOURCE_DIR) + "/" + folder);
    zonehold::ArenaTemplates::Register(runtime);  // the game's templates, as the check sees them
  }
};

// Every problem in `problems` is one of `expected` (by a part of its text), and each expected one is there.
void ExpectProblems(const std::vector<std::string>& problems, const std::vector<std::string>& expected) {
  for (const std::string& e : expected) {
    bool found = false;
    for (const std::string& p : problems) found = found || p.find(e) != std::string::npos;
    EXPECT_TRUE(found) << "no problem reads: " << e;
  }
  for (const std::string& p : problems) {
    bool known = false;
    for (const std::string& e : expected) known = known || p.find(e) != std::string::npos;
    EXPECT_TRUE(known) << "unexpected problem: " << p;
  }
}

// Names pool kinds and templates in its editor data, as a shooting component would.
struct PoolUser : engine::Component, engine::IDataReferences {
  void References(engine::DataReferences& refs) const override {
    PoolManager::NeedsKind(refs, "typePool_hit", TypePool::FX_StarBoom);
    PoolManager::NeedsKind(refs, "typePool_arrow", TypePool::arrow1);
    refs.Template("prefab_ok", "Effect");
    refs.Template("prefab_missing", "Effectt");
  }
};

// Shows its text on a label set in the editor.
struct Caption : engine::Component, engine::IDataReferences {
  engine::Object* label = nullptr;
  void References(engine::DataReferences& refs) const override { refs.Field("label", label); }
};

}  // namespace

TEST(DataCheck, BrokenReferencesAndRangesAreNamedWithFileKeyAndName) {
  World t("tests/app/broken-refs-data");
  engine::DataReport report = CheckGameData(t.runtime);
  ExpectProblems(report.Problems(), {
      "tables/arenas.json: key \"[0].Win_lvlChest\" names chest level 3, which has no row in tables/chests.json",
      "tables/arenas.json: key \"[1].numberArena\" is 3, not 2",
      "tables/arenas.json: key \"[1].Win_lvlChest\" is 0, below 1",
      "tables/arenas.json: key \"[1].viewArena_whenOpenArena\" is 3, not in 0 to 2",
      "tables/chests.json: key \"[0].countGem.y\" is 3, below x 5",
      "tables/chests.json: key \"[2].lvlChest\" repeats 2, the key of row 1",
      // A card's house, and the base and the heroes the match asks for, without a row.
      "tables/houses.json: no row of house kind 11",
      "tables/houses.json: no row of house kind ",
      "tables/heroes.json: no row of hero kind ",
      "tables/houses.json: key \"[0].gameSubject_enemy\" names the template \"HouseEnemy_Skald\", which is not registered",
      "tables/heroes.json: key \"[1].gameSubject\" names the template \"Hero_Archer\", which is not registered",
      // The battle's own rules on the same rows (its stat, name, look and arrow tables are the game's).
      // Every kind table holds each kind the game has (here two cards and four resources lack
      // theirs); the board's spots name the resources that lack a row.
      "tables/cards.json: no row of card kind 1",
      "tables/resources.json: no row of resource kind 1",
      "typeRes\" names the resource kind \"1",
      "tables/cards.json: the tower costs 40 stone; the opponent builds one at 35 (tables/opponent.json key \"towerStone\")",
      // The opponent's own numbers.
      "tables/opponent.json: key \"planStepMax\" is 1, below planStepMin 1.5; the default is kept",
      "tables/opponent.json: key \"placeStep\" is 0, not in 0.1 to 100; the default is kept",
      "physics/layers.json",    // the fixture has no layer table
      "physics/layers3d.json",  // nor the 3D world's,
      // Nor the arena's looks and templates but a bare hero.
      "tables/materials.json: file missing",
      "templates/arenaEffects.json: file missing",
      "templates/ArenaBoard.json: file missing",
      "templates/map.json: file missing",
      "templates/heroes.json: key \"Hero_Simple_Sword.",
  });
}

TEST(DataCheck, TheShippedDataHasNoProblems) {
  World t("data");
  EXPECT_EQ(CheckGameData(t.runtime).Problems(), std::vector<std::string>{});
}

TEST(DataCheck, EveryPoolKindAndTemplateASceneNamesMustExist) {
  World t("data");
  t.runtime.RegisterTemplate("Effect", [](engine::Object& r, const nlohmann::json&) {
    r.AddComponent<OnePoolElem>()._typePool = TypePool::FX_StarBoom;
  });
  t.runtime.RegisterScene(5, "Shooting", [](engine::Scene& s) {
    engine::Object& pool = s.CreateObject("Pool");
    pool.AddComponent<PoolManager>();
    s.runtime().Instantiate("Effect", &pool);
    s.CreateObject("Archer").AddComponent<PoolUser>();
  });
  t.runtime.RegisterScene(6, "Broken", [](engine::Scene&) { throw std::runtime_error("no such prefab"); });
  t.runtime.RegisterScene(7, "Unwired", [](engine::Scene& s) {
    s.CreateObject("Hud").AddComponent<Caption>();
    s.CreateObject("Title", s.Find("Hud")).AddComponent<Caption>().label = s.Find("Hud");
  });
  testing_support::ExpectLoggedError fault("Exception in scene Broken recipe: no such prefab");
  testing_support::ExpectLoggedError part("Scene Broken was assembled only in part");
  testing_support::ExpectLoggedError unset("scene 7 \"Unwired\": object \"Hud\" field");
  // A pool kind nothing provides is a fault of the build, logged as the scene is built.
  testing_support::ExpectLoggedError needs("scene 5 \"Shooting\": object \"Archer\" key \"typePool_arrow\"");
  std::vector<std::string> problems = CheckGameData(t.runtime).Problems();
  EXPECT_EQ(std::count_if(problems.begin(), problems.end(),
                          [](const std::string& p) { return p.find("Unwired") != std::string::npos; }),
            1);
  ExpectProblems(problems, {
      "scene 5 \"Shooting\": object \"Archer\" key \"typePool_arrow\" names pool kind \"" +
          std::to_string(static_cast<int>(TypePool::arrow1)) + "\", which nothing in the scene provides",
      "scene 5 \"Shooting\": object \"Archer\" key \"prefab_missing\" names the template \"Effectt\", which is not registered",
      "scene 6 \"Broken\": cannot be built: Exception in scene Broken recipe: no such prefab",
      "scene 6 \"Broken\": cannot be built: Scene Broken was assembled only in part",
      // Once, though the build logs it as an error too.
      "scene 7 \"Unwired\": object \"Hud\" field \"(anonymous namespace)::Caption.label\" is not set",
  });
}

// Only a canvas draws the UI: a graphic or a control with none above it, active or not, is named
// by the check (by scene or template, object path and component), and a run that builds it logs
// it once and plays on. A template that is a piece of the UI (its root a UI element) is drawn by
// the canvas it is put under: alone it is not a fault, put under no canvas it is.
TEST(DataCheck, AGraphicNoCanvasDrawsIsNamedByTheCheckAndLoggedByARun) {
  World t("data");
  engine::Runtime& rt = t.runtime;
  auto label = [](engine::Object& o, const char* name) -> engine::Object& {
    engine::Object& l = o.scene().CreateObject(name, &o);
    l.AddComponent<engine::UiRect>();
    l.AddComponent<engine::Label>().SetText("?");
    return l;
  };
  rt.RegisterTemplate("Stray", [&](engine::Object& root, const nlohmann::json&) { label(root, "Bar"); });
  rt.RegisterTemplate("Piece", [&](engine::Object& root, const nlohmann::json&) {
    root.AddComponent<engine::UiRect>();
    label(root, "Caption");
  });
  rt.RegisterScene(8, "Strays", [&](engine::Scene& s) {
    engine::Object& canvas = s.CreateObject("Canvas");
    canvas.AddComponent<engine::UiRect>();
    canvas.AddComponent<engine::Canvas>();
    label(canvas, "Drawn");
    s.runtime().Instantiate("Piece", &canvas);
    engine::Object& loose = s.CreateObject("Loose");
    label(loose, "Hidden").SetActive(false);
    engine::Object& slider = s.CreateObject("Slider", &loose);
    slider.AddComponent<engine::UiRect>();
    slider.AddComponent<engine::Slider>();
  });
  const std::string hidden = "scene 8 \"Strays\": object \"Loose/Hidden\" component Label has no canvas above it";
  const std::string slider = "scene 8 \"Strays\": object \"Loose/Slider\" component Slider has no canvas above it";
  {
    testing_support::ExpectLoggedError a(hidden), b(slider);
    ExpectProblems(CheckGameData(rt).Problems(),
                   {"template \"Stray\": object \"Stray/Bar\" component Label has no canvas above it; it is never drawn",
                    hidden, slider});
  }
  // A run: the scene is built with those two lines and plays on; a stray template built into it
  // during play is a third, logged once however often it is built; a piece of the UI put under no
  // canvas is a fourth.
  testing_support::ExpectLoggedError a(hidden), b(slider);
  testing_support::ExpectLoggedError stray("scene 8 \"Strays\": object \"Stray/Bar\" component Label");
  testing_support::ExpectLoggedError piece("scene 8 \"Strays\": object \"Piece/Caption\" component Label");
  engine::InstallCanvasCheck(rt);
  rt.LoadScene(8);
  EXPECT_TRUE(rt.SceneFaults().empty()) << "nothing that stops a run";
  EXPECT_EQ(rt.SceneLooksFaults().size(), 2u);
  for (int i = 0; i < 3; ++i) rt.Instantiate("Stray");
  rt.Instantiate("Piece");
  t.Step();
  EXPECT_EQ(stray.Count(), 1u);
  EXPECT_EQ(rt.SceneLooksFaults().size(), 4u);
}
