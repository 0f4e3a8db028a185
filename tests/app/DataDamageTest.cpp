// Damaged copies of the shipped editor data through the real data check: each damage is named
// once, with its file, its key and the allowed range or kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/lib/DataCheck.h"
#include "app/lib/EngineHost.h"
#include "app/lib/Game.h"
#include "app/lib/CommandLine.h"
#include "Executable.h"
#include "support/TestRuntime.h"

using namespace zonehold;
namespace fs = std::filesystem;

namespace {

// A copy of the shipped data in a folder of its own, removed at the end.
struct DataCopy {
  fs::path root;
  explicit DataCopy(const std::string& name) {
    root = fs::temp_directory_path() / ("zonehold-damage-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::copy(fs::path(ZH_SOURCE_DIR) / "data", root, fs::copy_options::recursive);
  }
  ~DataCopy() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  void Edit(const std::string& file, const std::function<void(nlohmann::json&)>& edit) const {
    nlohmann::json j;
    if (fs::exists(root / file)) {
      std::ifstream in(root / file);
      in >> j;
    }
    edit(j);
    std::ofstream(root / file) << j.dump(1);
  }
};

// The data check as --check-data runs it: the whole game registered on a headless host.
std::vector<std::string> Check(const fs::path& root, std::vector<std::string>* warnings = nullptr) {
  testing_support::TempFolder folder;
  Options options;
  options.headless = true;
  options.dataDir = folder.path;
  std::string error;
  auto host = EngineHost::Create(options, EngineHost::Mode::Headless, 1, std::nullopt, &error, root.string());
  if (!host) {
    ADD_FAILURE() << error;
    return {};
  }
  RegisterGame(host->runtime());
  engine::DataReport report = CheckGameData(host->runtime());
  if (warnings) *warnings = report.Warnings();
  return report.Problems();
}

// Writes `byte` over the byte at `at` of `file`.
void Overwrite(const fs::path& file, size_t at, char byte) {
  std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(static_cast<std::streamoff>(at));
  f.put(byte);
}

using Edit = std::function<void(nlohmann::json&)>;
Edit Set(const std::string& pointer, nlohmann::json value) {
  return [=](nlohmann::json& j) { j[nlohmann::json::json_pointer(pointer)] = value; };
}

}  // namespace

TEST(DataDamage, EachDamageIsNamedOnceWithFileKeyAndRange) {
  struct Case {
    const char* file;
    Edit edit;
    std::string line;  // a part of the one expected problem
    std::function<void(const fs::path& root)> damage = nullptr;  // for a file that is no JSON, in place of `edit`
  };
  const std::vector<Case> cases = {
      // A corner far outside the square the territory works in (its grid would overflow).
      {"scenes/Map3.json", Set("/corners/max", {100000, 30}),
       "scenes/Map3.json: key \"corners.max[0]\" is 100000, not in -400 to 400"},
      // A spot beyond what a float holds.
      {"scenes/Map4.json", Set("/spots/0/x", 1e39), "scenes/Map4.json: key \"spots[0].x\" is 1e+39, not in -400 to 400"},
      {"scenes/Map5.json", Set("/grid/step", 0), "scenes/Map5.json: key \"grid.step\" is 0, not in 0.1 to 100"},
      // A pool that would ask for all the memory there is.
      {"templates/arenaEffects.json", Set("/Fx_Attack/countPool", 2147483647),
       "templates/arenaEffects.json: key \"Fx_Attack.countPool\" is 2147483647, not in 1 to 256"},
      {"templates/map.json", Set("/followers/0/countPool", 2147483647),
       "templates/map.json: key \"followers[0].countPool\" is 2147483647, not in 1 to 256"},
      {"templates/heroes.json", Set("/Hero_Simple_Sword/radius", "big"),
       "templates/heroes.json: key \"Hero_Simple_Sword.radius\" has the wrong kind of value (string, not a number)"},
      {"templates/heroes.json", Set("/Hero_Simple_Sword/typeStats", 7),
       "templates/heroes.json: key \"Hero_Simple_Sword.typeStats\" is 7, not a known kind"},
      {"templates/ArenaBoard.json", [](nlohmann::json& j) { j["cells"][0].erase("x"); },
       "templates/ArenaBoard.json: key \"cells[0].x\" missing"},
      {"tables/cards.json", Set("/0/priceWood", -5), "tables/cards.json: key \"[0].priceWood\" is -5, not in 0 to 1000000"},
      {"tables/stats.json", Set("/0/typeStats", 99), "tables/stats.json: key \"[0].typeStats\" is 99, not a known kind"},
      {"tables/materials.json", Set("/cell_lock", {0.5, 2, 0.5}),
       "tables/materials.json: key \"cell_lock[1]\" is 2, not in 0 to 1"},
      // A base whose zone would reach past the territory's square.
      {"scenes/Map3.json", Set("/bases/my", {0, -497}), "scenes/Map3.json: key \"bases.my[1]\" is -497, not in -400 to 400"},
      {"scenes/Map5.json", Set("/corners/max/1", -1), "scenes/Map5.json: bases.enemy (0, 24) lies outside the corners"},
      {"scenes/Map6.json", [](nlohmann::json& j) { j["spots"] = nlohmann::json(std::vector<nlohmann::json>(101, j["spots"][0])); },
       "scenes/Map6.json: key \"spots\" has 101 spots, more than 100"},
      {"templates/board.json", Set("/6/collider", -100000),
       "templates/board.json: key \"[6].collider\" is -100000, not in 0.01 to 10"},
      {"templates/board.json", [](nlohmann::json& j) { j[12].erase("typeRes"); },
       "templates/board.json: key \"[12].typeRes\" missing"},
      {"templates/board.json", Set("/18/typePool", 0), "templates/board.json: key \"[18].typePool\" is 0, not a known kind"},
      {"tables/heroes.json", Set("/1/typeHero", -100000), "tables/heroes.json: key \"[1].typeHero\" is -100000, not a known kind"},
      {"tables/heroes.json", [](nlohmann::json& j) { j.erase(1); }, "tables/heroes.json: no row of hero kind 12"},
      {"tables/houses.json", Set("/0/typeHouse", 2147483647),
       "tables/houses.json: key \"[0].typeHouse\" is 2147483647, not a known kind"},
      {"tables/houses.json", Set("/4/radiusZona", 1000), "tables/houses.json: key \"[4].radiusZona\" is 1000, not in 0 to 100"},
      {"tables/arenas.json", Set("/3/numberArena", -2147483648LL),
       "tables/arenas.json: key \"[3].numberArena\" is -2147483648, not 4"},
      {"tables/opponent.json", Set("/placeTo", 1e30), "tables/opponent.json: key \"placeTo\" is 1e+30, not in 0 to 100"},
      {"kits/breaking.json", Set("/targets/Wall/widthWall", 5), "widthWall\" is 5, not in 0 to 1"},
      // What a match builds from the board and the config: the arena's cells, each warehouse's
      // workers and barracks' soldiers, the pooled resource icons.
      {"tables/config.json", Set("/cellTemplate", "CellOne_Lnd"),
       "tables/config.json: key \"cellTemplate\" names the template \"CellOne_Lnd\", which is not registered"},
      {"templates/board.json", [](nlohmann::json& j) { j.erase(10); },
       "templates/board.json: key \"[2].unitTemplate\" names \"Unit_Worker\", which is no row of kind Unit_Worker"},
      {"templates/board.json", Set("/6/unitTemplate", "Unit_Soldatt"),
       "templates/board.json: key \"[6].unitTemplate\" names \"Unit_Soldatt\", which is no row of kind Unit_Soldat"},
      {"templates/board.json", [](nlohmann::json& j) { j.erase(j.begin() + 20, j.end()); },
       "templates/board.json: no row of pool kind 101, which the match asks for"},
      {"scenes/Map2.json", [](nlohmann::json& j) { j.erase("tutorial"); },
       "scenes/Map2.json: key \"tutorial\" missing: the tutorial match guides its three builds"},
      // A passer's bone chain builds an object a name.
      {"kits/hero.json", Set("/passers/bones/spine", std::vector<std::string>(30000, "BN_Spine")),
       "kits/hero.json: key \"passers.bones.spine\" has 30000 rows, more than 16"},
      // A board row of a kind no code knows, or of a known kind that its users cannot build from:
      // the house table takes each side's house of a kind from its row, the maps their spots, and
      // a pooled row's keys mean nothing to another kind. A scene file's number is its scene's.
      {"templates/board.json", Set("/10/kind", "House"),
       "templates/board.json: key \"[10].kind\" is \"House\", not a known kind: the row makes no template"},
      {"templates/board.json", Set("/24/kind", "Nope_x"), "key \"[24].kind\" is \"Nope_x\", not a known kind"},
      {"templates/board.json", Set("/2/kind", "HouseMy_Tower"),
       "templates/board.json: key \"[2].kind\" of \"HouseMy_Sklad\" is \"HouseMy_Tower\", but tables/houses.json key "
       "\"[1].gameSubject_my\" names it as the player's house of kind 10, which needs kind \"HouseMy_Sklad\""},
      {"templates/board.json", [](nlohmann::json& j) { j[3]["kind"] = "HouseMy_Sklad"; },
       "templates/board.json: key \"[3].kind\" of \"HouseEnemy_Sklad\" is \"HouseMy_Sklad\", but tables/houses.json key "
       "\"[1].gameSubject_enemy\" names it as the opponent's house"},
      {"templates/board.json", Set("/12/kind", "HouseMy_Base"),
       "templates/board.json: key \"[12].kind\" of \"Res_Wood\" is \"HouseMy_Base\", but scenes/Map2.json places it as a "
       "resource spot, which needs kind \"ResMir\""},
      {"templates/board.json", Set("/13/kind", "HouseEnemy_Tower"),
       "key \"[13].kind\" of \"Res_Stone\" is \"HouseEnemy_Tower\", but scenes/Map"},
      {"templates/board.json", Set("/14/kind", "HouseMy_Barrack"),
       "key \"[14].kind\" of \"Res_Food\" is \"HouseMy_Barrack\", but scenes/Map"},
      {"templates/board.json", Set("/15/kind", "HouseEnemy_Beacon"),
       "key \"[15].kind\" of \"Res_Gold\" is \"HouseEnemy_Beacon\", but scenes/Map"},
      {"templates/board.json", Set("/16/kind", "HouseMy_Sklad"),
       "key \"[16].kind\" of \"Res_Silk\" is \"HouseMy_Sklad\", but scenes/Map"},
      {"templates/board.json", Set("/17/kind", "HouseMy_Tower"),
       "templates/board.json: key \"[17].kind\" is \"HouseMy_Tower\", which has no use for the row's typePool, countPool, "
       "sprite, size: the row has the wrong kind, or those keys are left over"},
      {"templates/board.json", Set("/18/kind", "Unit_Soldat"),
       "templates/board.json: key \"[18].kind\" is \"Unit_Soldat\", which has no use for the row's typePool"},
      {"scenes/Map3.json", Set("/buildIndex", 5), "scenes/Map3.json: key \"buildIndex\" is 5, but scene \"Map3\" is number 3"},
      {"scenes/Map3.json", Set("/buildIndex", "three"),
       "scenes/Map3.json: key \"buildIndex\" has the wrong kind of value (string, not a whole number)"},
      {"scenes/Boot.json", Set("/buildIndex", 1), "scenes/Boot.json: key \"buildIndex\" is 1, but scene \"Boot\" is number 0"},
      {"scenes/Map4.json", Set("/name", "Map3"), "scenes/Map4.json: key \"name\" is \"Map3\", but the file belongs to scene \"Map4\""},
      // ---- References, kind tables, text and shapes ----
      // A reference is held to the kind its reader takes: a scene the game has and the result
      // window may go to, a stat row of the hero's or the house's own kind, a template of the
      // kind it is drawn as, a card of the tray and an arrow the match asks for.
      {"scenes/Map3.json", Set("/resultScene", 99),
       "scenes/Map3.json: key \"resultScene\" names the scene \"99\", which is no scene of the game"},
      {"scenes/Map4.json", Set("/resultScene", 3),
       "scenes/Map4.json: key \"resultScene\" names the scene \"3\", which is of kind battle, not boot or menu"},
      {"templates/heroes.json", Set("/Hero_Simple_Sword/typeStats", 103),
       "templates/heroes.json: key \"Hero_Simple_Sword.typeStats\" names the stat row \"103\", which is of kind "
       "House_beacon (103), not Hero_sword (201), Hero_archer (202), HeroHorse_sword (203) or HeroHorse_archer (204)"},
      {"templates/board.json", Set("/4/typeStats", 51),
       "templates/board.json: key \"[4].typeStats\" names the stat row \"51\", which is of kind Unit_Sword (51), not "
       "House_tower (104)"},
      {"templates/board.json", Set("/4/typeStats", 100),
       "templates/board.json: key \"[4].typeStats\" names the stat row \"100\", which is of kind House_base (100)"},
      {"templates/board.json", Set("/10/typeStats", 51),
       "templates/board.json: key \"[10].typeStats\" names the stat row \"51\", which is of kind Unit_Sword (51), not "
       "Unit_Worker (52)"},
      {"tables/config.json", Set("/cellTemplate", "Unit_Worker"),
       "tables/config.json: key \"cellTemplate\" names the template \"Unit_Worker\", which is of kind Unit_Worker, not "
       "arena cell"},
      {"scenes/Map5.json", Set("/tray/1", 99),
       "scenes/Map5.json: key \"tray[1]\" names the card kind \"99\", which has no row in tables/cards.json"},
      {"tables/arrows.json", [](nlohmann::json& j) { j.erase(1); },
       "tables/arrows.json: no row of pool kind 202, which the match asks for (tower arrow at a house)"},
      // Every kind table lists each kind of the game, once, and no other.
      {"tables/resources.json", Set("/4/typeRes", 19), "tables/resources.json: key \"[4].typeRes\" is 19, not a known kind"},
      {"tables/resources.json", [](nlohmann::json& j) { j.erase(4); }, "tables/resources.json: no row of resource kind 14"},
      {"tables/cards.json", Set("/1/typeCard", 19), "tables/cards.json: key \"[1].typeCard\" is 19, not a known kind"},
      {"tables/cards.json", [](nlohmann::json& j) { j.erase(3); }, "tables/cards.json: no row of card kind 13"},
      // A file whose top level is not what its reader takes, or that gives none of its keys.
      {"tables/opponent.json", [](nlohmann::json& j) { j = {nullptr, nullptr}; },
       "tables/opponent.json: the top level is a list, not the object of keys its reader takes"},
      {"scenes/Boot.json", [](nlohmann::json& j) { j = {nullptr, nullptr}; },
       "scenes/Boot.json: the top level is a list, not the object of keys its reader takes"},
      {"tables/opponent.json", [](nlohmann::json& j) { j = nlohmann::json::object(); },
       "tables/opponent.json: holds none of the keys its reader reads"},
      // (The looks the config and the heroes name are its rows.)
      {"tables/materials.json", [](nlohmann::json& j) { j = nlohmann::json::object(); },
       "tables/config.json: key \"materialCellLock\" names the look \"cell_lock\", which has no row in tables/materials.json"},
      {"physics/layers.json", [](nlohmann::json& j) { j = nlohmann::json::object(); },
       "physics/layers.json: holds none of the keys its reader reads"},
      {"physics/layers3d.json", [](nlohmann::json& j) { j = nlohmann::json::object(); },
       "physics/layers3d.json: holds none of the keys its reader reads"},
      // Text that is not UTF-8, in the handles or in any other text file.
      {"tables/names.txt", nullptr, "tables/names.txt: byte 3 (line 1) is not valid UTF-8",
       [](const fs::path& root) { Overwrite(root / "tables/names.txt", 2, '\xff'); }},
      {"kits/hero-walk.jsonl", nullptr, "kits/hero-walk.jsonl: byte 3 (line 1) is not valid UTF-8",
       [](const fs::path& root) { Overwrite(root / "kits/hero-walk.jsonl", 2, '\x80'); }},
      // ---- end of references, kind tables, text and shapes ----
      // Far too many rows: one line, and the check does not walk them.
      {"tables/arrows.json", [](nlohmann::json& j) { j = nlohmann::json::array(); j.get_ref<nlohmann::json::array_t&>().resize(20001, nlohmann::json::object()); },
       "tables/arrows.json: has 20001 rows, more than 10000"},
      // Values that contradict each other, each inside its own range: the two ends of a pair out of
      // order, an arena board that leaves a side no open cell, two cells at one place or its cells
      // on the map, a spot or a forest on a base, a grid that leaves a base no free node, and a
      // list the game draws from left empty.
      {"scenes/Map3.json", Set("/camera", {{"orthoStart", 15}, {"orthoMin", 20}, {"orthoMax", 6}}),
       "scenes/Map3.json: key \"camera.orthoMax\" is 6, below orthoMin 20"},
      {"scenes/Map4.json", Set("/camera", {{"orthoStart", 25}, {"orthoMin", 6}, {"orthoMax", 20}}),
       "scenes/Map4.json: key \"camera.orthoMax\" is 20, below orthoStart 25"},
      {"tables/stats.json", Set("/1/statsAttack_Unit/Damage", {{"x", 10}, {"y", 6}}),
       "tables/stats.json: key \"[1].statsAttack_Unit.Damage.y\" is 6, below x 10"},
      {"tables/opponent.json", Set("/placeFrom", 12), "tables/opponent.json: key \"placeTo\" is 10, below placeFrom 12"},
      {"templates/ArenaBoard.json",
       [](nlohmann::json& j) {
         for (auto& c : j["cells"])
           if (c.value("isMy", true) == false) c["isOpen"] = false;
       },
       "templates/ArenaBoard.json: key \"cells\" has no open cell of the opponent (isMy false): that side fields no hero"},
      {"templates/ArenaBoard.json", Set("/cells/1/x", -3),
       "templates/ArenaBoard.json: key \"cells[1]\" lies at (-3, -4), as cells[0] does"},
      {"scenes/Map3.json", Set("/board/x", 0),
       "scenes/Map3.json: board at (0, 0) puts its cells (-4, -5) to (4, 5) on the map (-15, -30) to (15, 30)"},
      {"scenes/Map3.json", Set("/spots/0", {{"kind", "Res_Wood"}, {"x", 1}, {"y", -23}}),
       "scenes/Map3.json: spot at (1, -23) lies on bases.my (0, -24), whose building keeps 1.5 clear"},
      {"scenes/Map3.json", Set("/forests/0/x", -3),
       "scenes/Map3.json: the forest at (-3, -24) lies on bases.my (0, -24), whose building keeps 1.5 clear"},
      {"scenes/Map3.json", Set("/grid/step", 10), "scenes/Map3.json: grid.step 10 leaves bases.enemy (0, 24) no free grid node"},
      {"kits/hero.json", Set("/passers/models", nlohmann::json::array()),
       "kits/hero.json: key \"passers.models\" has no rows, and the game draws from it"},
  };
  for (const Case& c : cases) {
    DataCopy data("case");
    if (c.damage) c.damage(data.root);
    else data.Edit(c.file, c.edit);
    std::vector<std::string> problems = Check(data.root);
    long found = std::count_if(problems.begin(), problems.end(),
                               [&](const std::string& p) { return p.find(c.line) != std::string::npos; });
    EXPECT_EQ(found, 1) << c.line;
    for (const std::string& p : problems)
      EXPECT_NE(p.find(c.file), std::string::npos) << c.file << " damaged, yet: " << p;
  }
}

// A key is known when a reader asks for it: one no code reads, at any depth of any file, is a
// warning, and so is a file of which no code reads anything (one line for the file). The shipped
// data has neither.
TEST(DataDamage, AKeyOrAFileNoCodeReadsIsAWarning) {
  std::vector<std::string> warnings;
  EXPECT_EQ(Check(fs::path(ZH_SOURCE_DIR) / "data", &warnings), std::vector<std::string>{});
  EXPECT_EQ(warnings, std::vector<std::string>{});
  struct Case {
    const char* file;
    Edit edit;
    std::string warning;  // the one expected
  };
  const std::vector<Case> cases = {
      {"scenes/Map3.json", Set("/corners/middle", {0, 0}), "scenes/Map3.json: key \"corners.middle\" is not known; it is skipped"},
      // A match always has five hearts: a map gives none.
      {"scenes/Map3.json", Set("/hearts", 5), "scenes/Map3.json: key \"hearts\" is not known; it is skipped"},
      {"templates/board.json", Set("/0/unitSpeed", 2), "templates/board.json: key \"[0].unitSpeed\" is not known; it is skipped"},
      {"tables/stats.json", Set("/0/statsAttack_Unit/Range", 3),
       "tables/stats.json: key \"[0].statsAttack_Unit.Range\" is not known; it is skipped"},
      // A template name that the code fixes itself.
      {"kits/cutting.json", Set("/piece", {{"template", "PieceFood"}}), "kits/cutting.json: key \"piece\" is not known; it is skipped"},
      // The arena fixture builds its board from its template; its scene reads only a scene file's own keys.
      {"scenes/ArenaFixture.json", Set("/board", "ArenaBoard"), "scenes/ArenaFixture.json: no code reads this file; it is skipped"},
      {"scenes/ArenaFixture.json", [](nlohmann::json& j) { j = {{"name", "ArenaFixture"}, {"buildIndex", 101}, {"board", "ArenaBoard"}}; },
       "scenes/ArenaFixture.json: key \"board\" is not known; it is skipped"},
      // A scene file of no scene.
      {"scenes/Map9.json", Set("/name", "Map9"), "scenes/Map9.json: no code reads this file; it is skipped"},
  };
  for (const Case& c : cases) {
    DataCopy data("unread");
    data.Edit(c.file, c.edit);
    EXPECT_EQ(Check(data.root, &warnings), std::vector<std::string>{}) << c.warning;
    EXPECT_EQ(warnings, std::vector<std::string>{c.warning});
  }
}

TEST(DataDamage, AMissingFileOrRootIsOneLineAndAnUnknownKeyOnlyAWarning) {
  {
    DataCopy data("missing");
    fs::remove(data.root / "tables/materials.json");
    EXPECT_EQ(Check(data.root), std::vector<std::string>{"tables/materials.json: file missing"});
  }
  {
    DataCopy data("unknown");
    data.Edit("scenes/Map3.json", Set("/colour", "green"));
    std::vector<std::string> warnings;
    EXPECT_EQ(Check(data.root, &warnings), std::vector<std::string>{});
    EXPECT_EQ(warnings, std::vector<std::string>{"scenes/Map3.json: key \"colour\" is not known; it is skipped"});
  }
  std::vector<std::string> none = Check("/nonexistent/zonehold-data");
  ASSERT_EQ(none.size(), 1u);
  EXPECT_NE(none[0].find("the editor data folder is missing"), std::string::npos) << none[0];
}

// A run on data the check rejects stops with the check's lines and exit 1: at its start for the
// tables, templates and maps, and for a kit's data when the scene that reads it is loaded.
class DamagedDataRun : public app_test::Executable {};

TEST_F(DamagedDataRun, StopsWithTheLinesTheCheckPrints) {
  struct Case {
    const char* file;
    Edit edit;
    std::string args, line;
  };
  const std::vector<Case> cases = {
      {"templates/heroes.json", Set("/Hero_Simple_Sword/typeStats", 103), "--headless --frames 5",
       "key \"Hero_Simple_Sword.typeStats\" names the stat row \"103\""},
      {"scenes/Map3.json", Set("/resultScene", 99), "--headless --frames 5 --scene 3",
       "key \"resultScene\" names the scene \"99\", which is no scene of the game"},
      {"kits/hero.json", Set("/passers/bones/spine", std::vector<std::string>(300, "BN_Spine")),
       "--headless --frames 5 --scene 11", "key \"passers.bones.spine\" has 300 rows, more than 16"},
  };
  for (const Case& c : cases) {
    DataCopy data("run");
    data.Edit(c.file, c.edit);
    app_test::RunResult r = Run(c.args, "ZH_DATA_DIR=" + data.root.string());
    EXPECT_EQ(r.exitCode, 1) << c.file << "\n" << r.err;
    EXPECT_NE(r.err.find(c.line), std::string::npos) << c.file << "\n" << r.err;
  }
}
