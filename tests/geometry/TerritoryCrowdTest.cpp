// A thousand zones crowding a map, added and given back by both sides (a history kept from a
// match-sized run), replayed against the same rules on Clipper: each side's area, no overlap
// between the sides after every step, sound outlines every tenth step. From step 820 a piece
// shorter than twice the tolerance, at a hole's corner in the opponent's land, was taken as lying
// on a line it crosses; its own line then split the opponent's tree on the wrong side, a whole
// cell was told wrongly and the sides overlapped for over a hundred steps. The replay stops once
// past that stretch; the whole history runs in the region benchmark and `history_hash
// --check-file`.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/geometry/ZoneFamilies.h"

namespace {

using namespace zone_history;

TEST(TerritoryCrowd, AThousandCrowdedZonesAgreeWithClipperAfterEveryStep) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  std::vector<Step> steps = LoadHistory(std::string(ZH_SOURCE_DIR) + "/tests/geometry/histories/territory-crowd-1000.txt");
  ASSERT_EQ(steps.size(), 1269u);
  steps.resize(950);
  zonehold::M2Territory ours;
  ClipperTerritory ref;
  int faults = 0;
  for (size_t i = 0; i < steps.size() && faults < 5; ++i) {
    Replay(ours, steps[i]);
    ref.Apply(steps[i]);
    const std::string fault = CheckStep(ours, ref, 1e-3, i % 10 == 0);
    faults += fault.empty() ? 0 : 1;
    EXPECT_EQ(fault, "") << "step " << i;
  }
}

}  // namespace
