// The battle maps' data: what a map needs for a match, and the shipped maps meet it.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "battle/scene/BattleMap.h"
#include "engine/core/EditorData.h"
#include "framework/flow/SceneNumbers.h"

using namespace zonehold;

namespace {

// Stands in for the template registry. `rfind` with position 0 tests for a prefix, so "Res_Wood"
// is known and plain "Wood" is not.
bool Known(const std::string& name) { return name.rfind("Res_", 0) == 0 || name == "ArenaBoard"; }

// The smallest map that passes every check; each case changes one thing in it. The scene number 3
// gives the "scenes/Map3.json: " prefix that the problems must carry.
BattleMap Good() {
  BattleMap m;
  m.buildIndex = 3;
  m.baseMy = engine::Vec2{0, -24};
  m.baseEnemy = engine::Vec2{0, 24};
  // Stone stays last, because the "no stone" case removes it with pop_back.
  m.spots = {{"Res_Wood", {-5, -17}}, {"Res_Stone", {5, 17}}};
  m.board = "ArenaBoard";
  m.tray = {10, 13, 11, 12};
  return m;
}

}  // namespace

TEST(BattleMap, AMapLackingWhatAMatchNeedsIsNamed) {
  struct Case {
    const char* what;
    // A plain function pointer is enough as long as the cases capture nothing.
    void (*change)(BattleMap&);
    std::vector<std::string> problems;  // parts of the expected problems, in order
  };
  // The gold spot at y -27 is 51 units from the opponent's base at y 24, past the limit of 50. In
  // the tutorial case the first point is about 3.6 from the wood spot at (-5, -17) and passes,
  // while (3, -21) is about 8.9 away and fails. The row counts 1e+30 and inf must be reported as
  // they are, so they cannot be turned into an integer before the check.
  std::vector<Case> cases = {
      {"good", [](BattleMap&) {}, {}},
      {"no player base", [](BattleMap& m) { m.baseMy.reset(); }, {"no base of the player"}},
      {"no opponent base", [](BattleMap& m) { m.baseEnemy.reset(); }, {"no base of the opponent"}},
      {"no stone", [](BattleMap& m) { m.spots.pop_back(); }, {"no Res_Stone spot"}},
      {"unknown spot kind",
       [](BattleMap& m) { m.spots.push_back({"Wood", {1, 1}}); },
       {"spot at (1, 1) names the template \"Wood\", which is not registered"}},
      {"no board", [](BattleMap& m) { m.board.clear(); }, {"no arena board"}},
      {"three cards", [](BattleMap& m) { m.tray.pop_back(); }, {"tray has 3 cards, not 4"}},
      {"spot out of the opponent's reach",
       [](BattleMap& m) { m.spots.push_back({"Res_Gold", {0, -27}}); },
       {"more than 50 grid nodes from the opponent's base"}},
      {"too many rows", [](BattleMap& m) { m.cornerMax.y = 1000; }, {"grid rows, not fewer than 1000"}},
      {"rows past any long", [](BattleMap& m) { m.cornerMin.y = -1e30f; }, {"has 1e+30 grid rows"}},
      {"rows of no finite count",
       [](BattleMap& m) { m.cornerMin.y = -std::numeric_limits<float>::infinity(); },
       {"has inf grid rows"}},
      {"opponent's base in a forest",
       [](BattleMap& m) { m.forests.push_back({{1.5f, 24}, {2, 2}}); },
       {"the opponent's base (0, 24) lies under the forest"}},
      {"tutorial point outside the start",
       [](BattleMap& m) { m.tutorial = BattleTutorial{{-3, -20}, {0, -12}, {3, -21}}; },
       {"tutorial.beacon (0, -12) is not inside", "tutorial.sklad2 (3, -21) has no spot within 4"}},
  };
  for (const Case& c : cases) {
    BattleMap m = Good();
    c.change(m);
    std::vector<std::string> got = CheckBattleMap(m, Known);
    // Stops the test on a different count, because the loop below indexes both lists together. It
    // also means that a change may cause no problems beyond those listed.
    ASSERT_EQ(got.size(), c.problems.size()) << c.what << (got.empty() ? "" : ": " + got.front());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_NE(got[i].find(c.problems[i]), std::string::npos) << c.what << ": " << got[i];
      EXPECT_EQ(got[i].rfind("scenes/Map3.json: ", 0), 0u) << got[i];
    }
  }
}

TEST(BattleMap, TheShippedMapsMeetTheRulesAndReadWhole) {
  engine::EditorData data(std::string(ZH_SOURCE_DIR) + "/data");
  for (int i = kFirstBattleScene; i <= kLastBattleScene; ++i) {
    BattleMap m = LoadBattleMap(data, i);
    // Compared with an empty list, not just tested for emptiness, so a failure prints the problems
    // themselves.
    EXPECT_EQ(CheckBattleMap(m, Known), std::vector<std::string>{}) << i;
    // Only one battle scene has a tutorial, and a stray tutorial on another map fails just like a
    // missing one.
    EXPECT_EQ(m.tutorial.has_value(), i == kTutorialBattleScene) << i;
    EXPECT_GE(m.spots.size(), 10u) << i;
  }
  // The message is evaluated only when the check fails, so `front()` is not called on the empty
  // list of a good run.
  EXPECT_TRUE(data.Report().Ok()) << data.Report().Problems().front();
}

TEST(BattleMap, AMissingOrMistypedKeyIsReportedAndTheMapStaysIncomplete) {
  engine::EditorData data(std::string(ZH_SOURCE_DIR) + "/tests/app/broken-map-data");
  BattleMap m = LoadBattleMap(data, 3);
  EXPECT_FALSE(m.baseEnemy.has_value());
  EXPECT_EQ(m.spots.size(), 1u);  // the second spot has a mistyped x
  std::vector<std::string> problems = data.Report().Problems();
  // Must hold before the two problems are indexed. They are expected in this order: the opponent's
  // base, then the spot.
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].find("enemy"), std::string::npos) << problems[0];
  EXPECT_NE(problems[1].find("spots[1].x"), std::string::npos) << problems[1];
  // Reading reports the bad keys but still returns a map. The rule check must then refuse it too,
  // here at least for the lack of an opponent's base.
  EXPECT_FALSE(CheckBattleMap(m, Known).empty());
}

// A list of whole numbers holding one no int can hold (or of another kind) is of the wrong kind,
// reported, and the list is kept: its numbers are never converted.
TEST(BattleMap, ATrayWithANumberPastAnyIntIsOfTheWrongKind) {
  // 1e39 is beyond even a float, and -9.3e18 lies just below the 64-bit minimum of about -9.22e18.
  // The quoted "13" and the bare 10 are faults of kind, not of size.
  struct Case {
    const char* json;
    bool read;
  } cases[] = {{R"({"tray": [10, 13, 11, 12]})", true},
               {R"({"tray": [10, 1e39, 11, 12]})", false},
               {R"({"tray": [10, -9.3e18, 11, 12]})", false},
               {R"({"tray": [10, "13", 11, 12]})", false},
               {R"({"tray": 10})", false}};
  for (const Case& c : cases) {
    engine::DataReport report;
    // Filled with values found in none of the inputs, so a partly written list would show up in
    // the last check.
    std::vector<int> tray = {1, 2, 3, 4};
    const nlohmann::json j = nlohmann::json::parse(c.json);
    // The return value and the report must agree: a refused list gives false and leaves a problem
    // behind.
    EXPECT_EQ(engine::DataReader(j, "scenes/Map3.json", report).Get("tray", tray), c.read) << c.json;
    EXPECT_EQ(report.Ok(), c.read) << c.json;
    if (!c.read) {
      EXPECT_EQ(tray, (std::vector<int>{1, 2, 3, 4})) << c.json;
    }
  }
}
