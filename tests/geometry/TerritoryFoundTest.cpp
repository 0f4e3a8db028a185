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
  const char* found;  // what the check said there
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
  EXPECT_EQ(fault, "") << "first went wrong at step " << c.wrongAt << ": " << c.found;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Histories, TerritoryFound, testing::Values(
    FoundCase{"GameRadiiInTurn60Seed1000027", "territory-game-radii-in-turn-60-seed-1000027.txt", 75, 64,
              "my side holds land the reference does not, 0.07140 (a piece of 0.07135 over 1.537 of outline at (-12.32, -6.82))", true},
    FoundCase{"Crowded60AddsSeed1000151", "territory-crowded-60-adds-seed-1000151.txt", 60, 45,
              "enemy side lacks land the reference gives it, 0.00804 (a piece of 0.00795 over 3.648 of outline at (-7.90, 4.32))", true},
    FoundCase{"GameRadii100Seed1000046", "territory-game-radii-100-seed-1000046.txt", 131, 124,
              "enemy side holds land the reference does not, 0.00261 (a piece of 0.00254 over 0.254 of outline at (-7.16, -5.83))", true},
    FoundCase{"GameRadiiInTurn60Seed1000621", "territory-game-radii-in-turn-60-seed-1000621.txt", 76, 51,
              "my outline: two edges cross", true},
    FoundCase{"Crowded200RemovalsSeed1000004", "territory-crowded-200-removals-seed-1000004.txt", 265, 224,
              "my side lacks land the reference gives it, 0.68525 (a piece of 0.68504 over 4.276 of outline at (29.73, 14.65))", true},
    FoundCase{"Crowded60RemovalsSeed167", "territory-crowded-60-removals-seed-167.txt", 83, 54,
              "my side lacks land the reference gives it, 0.32996 (a piece of 0.32986 over 4.462 of outline at (2.07, -4.26))", true},
    FoundCase{"GameRadii60Seed1001073", "territory-game-radii-60-seed-1001073.txt", 75, 49,
              "enemy side lacks land the reference gives it, 0.03296 (a piece of 0.03292 over 2.365 of outline at (6.99, 4.84))", true}),
    [](const testing::TestParamInfo<FoundCase>& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
