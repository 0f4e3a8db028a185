/*
 * Checks how a JSON layer table becomes names, masks and a symmetric collision matrix, and how its
 * faults are reported. The parsing tests hand FromJson a table and a report, then question the
 * resulting layers. The shipped-table tests load the real data folder through EditorData, so an
 * edit to that data can fail them. The parsing tests share one file-scope report and clear it
 * before each table, because leftover problems would spoil the checks on its content. The last
 * test sends a broken table through the registered data check instead.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Format.h"

#include <filesystem>
#include <fstream>

#include "engine/core/EditorData.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsLayers.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

// The report the layer tables below are read into.
DataReport report;

TEST(PhysicsLayers, ReadsNamesAndIgnoredPairs) {
  report.Clear();
  auto layers = PhysicsLayers::FromJson(nlohmann::json::parse(R"({
    "layers": ["Default", "", "Walls", "Ghosts", "Units"],
    "ignore": [["Ghosts", "*"], ["Units", "Units"]]
  })"),
                                        "layers.json", report);
  EXPECT_TRUE(report.Ok());
  EXPECT_EQ(layers.NameToLayer("Walls"), 2);
  EXPECT_EQ(layers.NameToLayer("Units"), 4);
  // Slot 1 holds an empty name, yet looking up the empty name finds nothing: an empty entry keeps
  // its index occupied, so "Walls" is 2, but is no layer one can ask for.
  EXPECT_EQ(layers.NameToLayer(""), -1);
  EXPECT_EQ(layers.LayerToName(1), "");
  EXPECT_EQ(layers.LayerToName(40), "");
  EXPECT_EQ(layers.GetMask({"Walls", "Units"}), (1u << 2) | (1u << 4));
  // Pairs are asked in both orders because the table lists each only once. "*" stands for every
  // layer, the named one included, so Ghosts do not collide with Ghosts either.
  struct Pair {
    const char *a, *b;
    bool collide;
  } pairs[] = {{"Walls", "Units", true},    {"Units", "Walls", true},    {"Default", "Walls", true},
               {"Ghosts", "Walls", false},  {"Walls", "Ghosts", false},  {"Ghosts", "Ghosts", false},
               {"Units", "Units", false}};
  for (const Pair& p : pairs)
    EXPECT_EQ(layers.Collides(layers.NameToLayer(p.a), layers.NameToLayer(p.b)), p.collide) << p.a << "/" << p.b;
  // Layers run from 0 to 31, so 32 is the first index past the end. Out-of-range indices collide
  // with nothing instead of shifting a bit out of range.
  EXPECT_FALSE(layers.Collides(0, 32));
  EXPECT_EQ(layers.CollisionMask(-1), 0u);
}

TEST(PhysicsLayers, BadEntriesAreReportedWithTheirKeyAndSkipped) {
  struct Case {
    const char* json;
    const char* reportNames;
  } cases[] = {
      {R"({"layers": "Default"})", "\"layers\" is not an array"},
      {R"({"layers": ["Default", 3]})", "\"layers[1]\" is not a text"},
      {R"({"layers": ["Default", "A", "A"]})", "\"layers[2]\" repeats the layer name \"A\""},
      {R"({"layers": ["Default"], "ignore": [["Default", "Nope"]]})", "\"ignore[0]\" names an unknown layer \"Nope\""},
      {R"({"layers": ["Default"], "ignore": [["Default"]]})", "\"ignore[0]\" is not a pair of layer names"},
      {R"([1, 2])", "not an object"},
  };
  // Each table holds a single fault and must give a single problem, so a fault may not set off
  // follow-up reports.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    report.Clear();
    LogCapture quiet;
    auto layers = PhysicsLayers::FromJson(nlohmann::json::parse(c.json), "bad.json", report);
    ASSERT_EQ(report.Problems().size(), 1u);
    EXPECT_THAT(report.Problems()[0], ::testing::HasSubstr("bad.json"));
    EXPECT_THAT(report.Problems()[0], ::testing::HasSubstr(c.reportNames));
    // This holds even for the tables whose layers cannot be read at all, such as [1, 2]: layer 0
    // is then still called "Default".
    EXPECT_EQ(layers.NameToLayer("Default"), 0) << "what can be read is kept";
    EXPECT_TRUE(layers.Collides(0, 0));
  }
  report.Clear();
  LogCapture quiet;
  nlohmann::json many = {{"layers", nlohmann::json::array()}};
  // The names run from L0 to L32, one more than the 32 layers a mask can hold. L31 takes the last
  // slot, and L32 is dropped with one problem.
  for (int i = 0; i < 33; ++i) many["layers"].push_back(engine::Format("L{}", i));
  auto layers = PhysicsLayers::FromJson(many, "many.json", report);
  EXPECT_EQ(layers.NameToLayer("L31"), 31);
  EXPECT_EQ(layers.NameToLayer("L32"), -1);
  EXPECT_EQ(layers.NameToLayer("Default"), -1) << "layer 0 was named otherwise";
  EXPECT_EQ(report.Problems().size(), 1u);
  report.Clear();
}

TEST(PhysicsLayers, ShippedTableHasTheGameLayers) {
  EditorData data(std::string(ZH_SOURCE_DIR) + "/data");
  PhysicsLayers layers = PhysicsLayers::Load(data);
  EXPECT_TRUE(data.Report().Ok());
  for (const char* name : {"House_My", "House_Enemy", "Unit_My", "Unit_Enemy", "Res", "Default", "Forest",
                           "ForBuilding", "ZonaArena", "CellOne", "Hero"})
    EXPECT_GE(layers.NameToLayer(name), 0) << name;
  EXPECT_EQ(layers.NameToLayer("Default"), 0);
  // Placement and path areas are only asked about, never bumped into.
  for (const char* area : {"Forest", "ForBuilding", "ZonaArena"})
    EXPECT_EQ(layers.CollisionMask(layers.NameToLayer(area)), 0u) << area;
  EXPECT_TRUE(layers.Collides(layers.NameToLayer("Unit_My"), layers.NameToLayer("House_Enemy")));
  EXPECT_TRUE(layers.Collides(layers.NameToLayer("Unit_Enemy"), layers.NameToLayer("Res")));
  EXPECT_TRUE(layers.Collides(layers.NameToLayer("Hero"), layers.NameToLayer("Hero")));
  EXPECT_FALSE(layers.Collides(layers.NameToLayer("Hero"), layers.NameToLayer("Unit_My")));
}

TEST(PhysicsLayers, TheShipped3DTableHasTheKitsLayersAndLeavesThe2DOneAlone) {
  EditorData data(std::string(ZH_SOURCE_DIR) + "/data");
  PhysicsLayers layers = PhysicsLayers::Load(data, PhysicsLayers::kDataFile3D);
  EXPECT_TRUE(data.Report().Ok());
  EXPECT_EQ(layers.NameToLayer("Default"), 0);
  EXPECT_FALSE(layers.LayerToName(6).empty());   // the cubes' play layer
  EXPECT_FALSE(layers.LayerToName(10).empty());  // a broken object's remnant
  EXPECT_GE(layers.NameToLayer("ZonaPasser"), 0);
  // Load without a file name reads the 2D table. A layer known only to the 3D table must be
  // missing there, which shows that the two are not merged.
  EXPECT_EQ(PhysicsLayers::Load(data).NameToLayer("ZonaPasser"), -1);
}

}  // namespace

namespace {

TEST(PhysicsLayers, DataCheckReportsABrokenTable) {
  testing_support::TempFolder root;
  std::filesystem::create_directories(root.File("physics"));
  // Only this table has a fault, an unknown name in its first ignore pair, so the one problem
  // found must name this file and the key "ignore[0]".
  std::ofstream(root.File("physics/layers.json")) << R"({"layers": ["Default"], "ignore": [["Default", "Nope"]]})";
  std::ofstream(root.File("physics/layers3d.json")) << R"({"layers": ["Default", "Cubes"]})";  // sound
  EditorData data(root.path);
  // The check has to be registered before CheckAll, which otherwise would not know about the layer
  // tables.
  PhysicsLayers::RegisterDataCheck(data);
  LogCapture quiet;
  DataReport found = data.CheckAll();
  ASSERT_EQ(found.Problems().size(), 1u);
  EXPECT_THAT(found.Problems()[0], ::testing::HasSubstr("physics/layers.json: key \"ignore[0]\""));
}

}  // namespace
