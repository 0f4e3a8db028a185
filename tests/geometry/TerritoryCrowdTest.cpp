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
//    square units) stay between the sides there, together up to 0.0016: slivers pass
//    (IsSliver), wider pieces above 0.001 do not.
// Shorter histories (new seeds of the sweeps' shapes) are replayed whole, outlines checked
// at every step:
//  - The game's radii, step 35: where an edge of the player's land lies along the new zone's
//    edge within the tolerance, the cuts of the neighbouring lines land a code or two apart on
//    either side of it. The repair joined open chains in list order, not nearest first, so the
//    player's chain closed over the shared edge by itself and the zone's chain, cut off, lost its
//    top: 2.19 square units of the zone went to nobody.
//  - Crowded, seed 126, step 52: a zone given back where the player's land touches itself at a
//    corner of the opponent's, the three corners within the tolerance but in codes a step apart.
//    Joined by code, the rebuilt opponent's boundary branched at one code and stopped at the
//    other, and the repair cut a wedge of 1.3 square units out of it (the sides overlapped by
//    3.04 at first). Once that place is one code, the pieces through it on one line were joined
//    into one edge past the player's corner there, and the outlines crossed from step 53.
//  - Crowded, seed 1016, from step 80: a hole's corner within the tolerance of the side's outer
//    edge, 0.0004 across it; the point tests took it as on the edge, the outline's edges crossed.
//  - The game's radii, step 57 (a base takes 19.8 square units the opponent holds) and step 88 (a
//    beacon leaves 5.9 of its zone to nobody): a corner 0.0009 beside an edge whose end its next
//    edge reaches was taken as lying across the edge, because that end, on the edge's line, was
//    counted as across it; placed on the edge, the corner folded the loop back along it, and the
//    side's tree told a whole cell wrongly. A neighbour is across only beyond the band.
//  - The game's radii, step 26 (0.9 square units of no zone to the opponent), step 69 (two loops
//    of the player's cross by 0.001), and a match-like history at step 116 (0.078 beside a new
//    tower): a chain ended at one code while the next began at the neighbouring one, a hair
//    away; the place, split, was not taken as one (only codes where segments both start and end
//    were), the joins found the tiny bridge crossing the edges beside it, and a small hole
//    touching the boundary there was dropped whole.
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
  size_t outlineEvery;  // outlines are checked every this many steps
  const char* name;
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
    const std::string fault = CheckStep(ours, ref, c.overlapMax, i % c.outlineEvery == 0);
    faults += fault.empty() ? 0 : 1;
    EXPECT_EQ(fault, "") << "step " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Histories, TerritoryCrowd,
                         testing::Values(CrowdCase{"territory-crowd-1000.txt", 1269, 950, 1e-3, 10, "First"},
                                         CrowdCase{"territory-crowd-1000-b.txt", 1241, 700, 1e-3, 10, "Second"},
                                         CrowdCase{"territory-game-radii-955.txt", 129, 129, 1e-3, 1, "GameRadii"},
                                         CrowdCase{"territory-crowded-126.txt", 76, 76, 1e-3, 1, "Crowded126"},
                                         CrowdCase{"territory-crowded-1016.txt", 276, 276, 1e-3, 1, "Crowded1016"},
                                         CrowdCase{"territory-game-radii-57.txt", 80, 80, 1e-3, 1, "GameRadii57"},
                                         CrowdCase{"territory-game-radii-88.txt", 130, 130, 1e-3, 1, "GameRadii88"},
                                         CrowdCase{"territory-game-radii-26.txt", 77, 77, 1e-3, 1, "GameRadii26"},
                                         CrowdCase{"territory-game-radii-69.txt", 83, 83, 1e-3, 1, "GameRadii69"},
                                         CrowdCase{"territory-match-116.txt", 122, 122, 1e-3, 1, "Match116"}),
                         [](const testing::TestParamInfo<CrowdCase>& info) { return std::string(info.param.name); });

}  // namespace
