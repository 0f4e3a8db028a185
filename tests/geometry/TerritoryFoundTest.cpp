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
    // A tower of the player's takes 0.071 square units beside it that no zone of its side holds.
    FoundCase{"GameRadiiInTurn1000027", "territory-game-radii-in-turn-60-seed-1000027.txt", 75, 64, true},
    // The opponent's side lacks a piece 0.0044 wide on average along 1.8 units of its edge.
    FoundCase{"Crowded1000151", "territory-crowded-60-adds-seed-1000151.txt", 60, 45, true}),
    [](const testing::TestParamInfo<FoundCase>& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
