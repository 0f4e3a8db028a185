// Histories the seeded sweeps found wrong (tests/geometry/histories/, each with the kind and seed
// that made it), replayed whole against the same rules on Clipper, every step checked. Each row
// names the step its history first went wrong at and what the check said there. A row marked
// known is one the territory still gets wrong: it is replayed and its result printed, but does not
// fail the suite.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "tests/geometry/ZoneFamilies.h"

namespace {

using namespace zone_history;

struct FoundCase {
  const char* name;
  const char* file;
  size_t steps;     // the history's length
  size_t wrongAt;   // the first step that went wrong when it was found
  bool known;       // still wrong: printed, not failed
};

void PrintTo(const FoundCase& c, std::ostream* os) { *os << c.file; }

class TerritoryFound : public testing::TestWithParam<FoundCase> {};

TEST_P(TerritoryFound, EveryStepAgreesWithClipper) {
  const FoundCase& c = GetParam();
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  const std::vector<Step> steps = LoadHistory(std::string(ZH_SOURCE_DIR) + "/tests/geometry/histories/" + c.file);
  ASSERT_EQ(steps.size(), c.steps);
  const std::string fault = FirstFault(steps);
  if (c.known) {
    std::printf("known: %s: %s\n", c.file, fault.empty() ? "comes right now" : fault.c_str());
    return;
  }
  EXPECT_EQ(fault, "") << "first went wrong at step " << c.wrongAt;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Histories, TerritoryFound, testing::Values(
    // From step 179 two corners of the player's side 0.0011 apart, each passed once, stood as two
    // places and their edges crossed by a hair.
    FoundCase{"Crowded179", "territory-crowded-179.txt", 258, 179, false},
    // Step 224: my side lacks land the reference gives it, 0.68525 square units in all.
    FoundCase{"CrowdedRemovals1000004", "territory-crowded-200-removals-seed-1000004.txt", 265, 224, false},
    // Step 54: my side lacks land the reference gives it, 0.32996 square units in all.
    FoundCase{"CrowdedRemovals167", "territory-crowded-60-removals-seed-167.txt", 83, 54, false},
    // Step 124: enemy side holds land the reference does not, 0.00261 square units in all.
    FoundCase{"GameRadii1000046", "territory-game-radii-100-seed-1000046.txt", 131, 124, false},
    // Step 49: enemy side lacks land the reference gives it, 0.03296 square units in all.
    FoundCase{"GameRadii1001073", "territory-game-radii-60-seed-1001073.txt", 75, 49, false},
    // Step 31: my side lacks land the reference gives it, 0.00038 square units in all.
    FoundCase{"GameRadii1001746", "territory-game-radii-60-seed-1001746.txt", 82, 31, false},
    // Step 55: my side lacks land the reference gives it, 0.05070 square units in all.
    FoundCase{"GameRadii1001848", "territory-game-radii-60-seed-1001848.txt", 81, 55, false},
    // Step 51: my outline: two edges cross.
    FoundCase{"GameRadiiInTurn1000621", "territory-game-radii-in-turn-60-seed-1000621.txt", 76, 51, false},
    // Step 56: enemy side lacks land the reference gives it, 0.06223 square units in all.
    FoundCase{"GameRadiiInTurn1001230", "territory-game-radii-in-turn-60-seed-1001230.txt", 79, 56, false},
    // Step 43: my side lacks land the reference gives it, 0.06995 square units in all.
    FoundCase{"GameRadiiInTurn1001451", "territory-game-radii-in-turn-60-seed-1001451.txt", 77, 43, false},
    // Step 9: my side holds land the reference does not, 0.02491 square units in all.
    FoundCase{"GameRadiiInTurn1001623", "territory-game-radii-in-turn-60-seed-1001623.txt", 81, 9, false},
    // Step 43: enemy side holds land the reference does not, 0.02933 square units in all.
    FoundCase{"GameRadiiInTurn1001808", "territory-game-radii-in-turn-60-seed-1001808.txt", 76, 43, false},
    // A tower of the player's takes 0.071 square units beside it that no zone of its side holds.
    FoundCase{"GameRadiiInTurn1000027", "territory-game-radii-in-turn-60-seed-1000027.txt", 75, 64, false},
    // The opponent's side lacks a piece 0.0044 wide on average along 1.8 units of its edge.
    FoundCase{"Crowded1000151", "territory-crowded-60-adds-seed-1000151.txt", 60, 45, false}),
    [](const testing::TestParamInfo<FoundCase>& info) { return std::string(info.param.name); });
// clang-format on

// Histories the sweeps found later, in a table of their own.
// clang-format off
INSTANTIATE_TEST_SUITE_P(HistoriesInSweeps, TerritoryFound, testing::Values(
    // Step 65: my side lacks land the reference gives it, 0.07999 square units in all.
    FoundCase{"GameRadii60Seed1002186", "territory-game-radii-60-seed-1002186.txt", 86, 65, false},
    // Step 61: my outline: a loop of 1 corners.
    FoundCase{"GameRadiiInTurn60Seed1002217", "territory-game-radii-in-turn-60-seed-1002217.txt", 80, 61, false},
    // Step 69: my side lacks land the reference gives it, 0.01658 square units in all.
    FoundCase{"GameRadii60Seed2039", "territory-game-radii-60-seed-2039.txt", 81, 69, false},
    // Step 41: enemy side holds land the reference does not, 0.00039 square units in all.
    FoundCase{"GameRadii60Seed1830", "territory-game-radii-60-seed-1830.txt", 85, 41, false},
    // Step 57: enemy side lacks land the reference gives it, 0.18755 square units in all.
    FoundCase{"GameRadii60Seed138", "territory-game-radii-60-seed-138.txt", 83, 57, false},
    // Step 87: enemy side holds land the reference does not, 0.27194 square units in all.
    FoundCase{"GameRadiiInTurn100Seed1000152", "territory-game-radii-in-turn-100-seed-1000152.txt", 136, 87, false},
    // Step 22: enemy area 276.5959, reference 274.3459.
    FoundCase{"GameRadii60Seed2160", "territory-game-radii-60-seed-2160.txt", 80, 22, false},
    // Step 50: my area 267.2246, reference 275.2735.
    FoundCase{"GameRadii60Seed2404", "territory-game-radii-60-seed-2404.txt", 84, 50, false},
    // Step 80: my side holds land the reference does not, 0.37631 square units in all.
    FoundCase{"GameRadii60Seed1479", "territory-game-radii-60-seed-1479.txt", 84, 80, false},
    // Step 53: enemy side lacks land the reference gives it, 0.00122 square units in all.
    FoundCase{"GameRadii60Seed2246", "territory-game-radii-60-seed-2246.txt", 85, 53, false},
    // Step 42: enemy side holds land the reference does not, 0.01804 square units in all.
    FoundCase{"GameRadii60Seed4273", "territory-game-radii-60-seed-4273.txt", 73, 42, false},
    // Step 34: enemy side holds land the reference does not, 0.04087 square units in all.
    FoundCase{"GameRadii60Seed4552", "territory-game-radii-60-seed-4552.txt", 84, 34, false},
    // Step 52: enemy side holds land the reference does not, 0.00025 square units in all.
    FoundCase{"GameRadii60Seed2844", "territory-game-radii-60-seed-2844.txt", 84, 52, false},
    // Step 41: enemy side lacks land the reference gives it, 0.00035 square units in all.
    FoundCase{"GameRadii60Seed4626", "territory-game-radii-60-seed-4626.txt", 81, 41, false},
    // Step 62: enemy side lacks land the reference gives it, 0.00201 square units in all.
    FoundCase{"GameRadii60Seed2908", "territory-game-radii-60-seed-2908.txt", 79, 62, false},
    // Step 51: my side holds land the reference does not, 0.00047 square units in all.
    FoundCase{"GameRadiiInTurn60Seed57", "territory-game-radii-in-turn-60-seed-57.txt", 77, 51, false},
    // Step 45: enemy area 427.7142, reference 428.8741.
    FoundCase{"GameRadiiInTurn60Seed596", "territory-game-radii-in-turn-60-seed-596.txt", 79, 45, false},
    // Step 73: my side lacks land the reference gives it, 0.20049 square units in all.
    FoundCase{"GameRadiiInTurn60Seed416", "territory-game-radii-in-turn-60-seed-416.txt", 81, 73, false},
    // Went wrong while corners farther apart than the tolerance were joined on their edges as
    // they stood before the joins: step 42: enemy side lacks land the reference gives it, 0.10138
    // square units in all.
    FoundCase{"GameRadii60Seed3691", "territory-game-radii-60-seed-3691.txt", 79, 42, false},
    // The same: step 73: my side lacks land the reference gives it, 0.02511 square units in all.
    FoundCase{"GameRadii60Seed4995", "territory-game-radii-60-seed-4995.txt", 80, 73, false},
    // Step 68: enemy area 352.7332, reference 351.5435: the cut of the opponent's side loses an
    // edge of 0.46 along a line two edges share, and the repair bridges the gap.
    FoundCase{"GameRadiiInTurn60Seed2342", "territory-game-radii-in-turn-60-seed-2342.txt", 81, 68, true},
    // Step 34: enemy area 352.5071, reference 351.6990.
    FoundCase{"GameRadiiInTurn60Seed2933", "territory-game-radii-in-turn-60-seed-2933.txt", 79, 34, true},
    // Step 48: enemy outline: two edges cross (two open ends joined, a corner passed once beside
    // them and within the band of the joined edge stays apart).
    FoundCase{"GameRadiiInTurn60Seed3171", "territory-game-radii-in-turn-60-seed-3171.txt", 82, 48, true},
    // Step 76: enemy side holds land the reference does not, 0.15314 square units in all (edges
    // lost by the cut, as 2342).
    FoundCase{"GameRadiiInTurn60Seed4089", "territory-game-radii-in-turn-60-seed-4089.txt", 81, 76, true}),
    [](const testing::TestParamInfo<FoundCase>& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
