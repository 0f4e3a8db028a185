// Histories of a thousand zones crowding a map, added and given back by both sides (kept from
// match-sized runs), replayed against the same rules on Clipper: each side's area, no overlap
// between the sides after every step, sound outlines every tenth step. Each replay stops once
// past the stretch that once went wrong; the whole histories run in `history_hash --check-file`
// (and the first in the region benchmark).
//  - The first, from step 820: a piece shorter than twice the tolerance, at a hole's corner in the
//    opponent's land, was taken as lying on a line it crosses; its own line then split the
//    opponent's tree on the wrong side, a whole cell was told wrongly and the sides overlapped
//    for over a hundred steps.
//  - The second, from step 380: such a piece, at a corner of the opponent's land and running the
//    way of the line it crosses, went to the side of its end farther from the line, where the
//    edge it continues did not go; alone there, its line told a wedge of the opponent's land as
//    outside, and a new zone took a corner of it (0.026 square units) for almost three hundred
//    steps. Two slivers narrower than the tolerance (from steps 249 and 380, each under 0.001
//    square units) stay between the sides there, together up to 0.0016.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/geometry/ZoneFamilies.h"

namespace {

using namespace zone_history;

struct CrowdCase {
  const char* file;
  size_t steps;       // the history's length
  size_t replayed;    // the steps replayed, past the stretch that went wrong
  double overlapMax;  // the overlap allowed between the sides, square units
};

void PrintTo(const CrowdCase& c, std::ostream* os) { *os << c.file; }

class TerritoryCrowd : public testing::TestWithParam<CrowdCase> {};

TEST_P(TerritoryCrowd, AThousandCrowdedZonesAgreeWithClipperAfterEveryStep) {
  const CrowdCase& c = GetParam();
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  std::vector<Step> steps = LoadHistory(std::string(ZH_SOURCE_DIR) + "/tests/geometry/histories/" + c.file);
  ASSERT_EQ(steps.size(), c.steps);
  steps.resize(c.replayed);
  zonehold::M2Territory ours;
  ClipperTerritory ref;
  int faults = 0;
  for (size_t i = 0; i < steps.size() && faults < 5; ++i) {
    Replay(ours, steps[i]);
    ref.Apply(steps[i]);
    const std::string fault = CheckStep(ours, ref, c.overlapMax, i % 10 == 0);
    faults += fault.empty() ? 0 : 1;
    EXPECT_EQ(fault, "") << "step " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Histories, TerritoryCrowd,
                         testing::Values(CrowdCase{"territory-crowd-1000.txt", 1269, 950, 1e-3},
                                         CrowdCase{"territory-crowd-1000-b.txt", 1241, 700, 2e-3}),
                         [](const testing::TestParamInfo<CrowdCase>& info) {
                           return info.index == 0 ? std::string("First") : std::string("Second");
                         });

}  // namespace
