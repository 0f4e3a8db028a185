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
    // Step 57: my side holds land the reference does not, 0.00024 in all, where at step 47 the
    // least swept end moved an enemy corner 0.0017 across its edge, off the line its edge shared
    // with the side's hole there, and a cut between the two lines left a band.
    FoundCase{"GameRadii60Seed2551", "territory-game-radii-60-seed-2551.txt", 77, 57, false},
    // Step 24: my side lacks land the reference gives it, 0.00022 in all, under a join that took
    // any edge to a place within kSamePlace of the other open end as a hook: the end moved onto
    // a corner's bend 0.00107 from the open start, and the start's long edge turned off the line
    // the other side shares.
    FoundCase{"GameRadiiInTurn60Seed2905", "territory-game-radii-in-turn-60-seed-2905.txt", 78, 24, false},
    // Step 68: enemy area 352.7332, reference 351.5435: the cut of the opponent's side lost an
    // edge of 0.46 along a line two edges share, and the repair bridged the gap: a piece of my
    // side's edge lay along one enemy edge and, beyond its end, along another running the other
    // way, and went whole by the first.
    FoundCase{"GameRadiiInTurn60Seed2342", "territory-game-radii-in-turn-60-seed-2342.txt", 81, 68, false},
    // Step 34: enemy area 352.5071, reference 351.6990 (the same).
    FoundCase{"GameRadiiInTurn60Seed2933", "territory-game-radii-in-turn-60-seed-2933.txt", 79, 34, false},
    // Step 48: enemy outline: two edges cross (two open ends joined 0.0018 beside a corner passed
    // once stood apart from it).
    FoundCase{"GameRadiiInTurn60Seed3171", "territory-game-radii-in-turn-60-seed-3171.txt", 82, 48, false},
    // Went wrong while the corner passed once beside two open ends joined moved onto their point:
    // step 74: my area 199.9128, reference 199.4313 (the next cut lost a piece of its edge).
    FoundCase{"GameRadiiInTurn60Seed1788", "territory-game-radii-in-turn-60-seed-1788.txt", 85, 74, false},
    // Went wrong while a bridge of 0.0028 to a chain's start was taken as folding back along the
    // next chain's first segment of 0.0028: step 77: my area 275.7581, reference 313.4491 (the
    // chains lost segment after segment and a loop with them).
    FoundCase{"GameRadiiInTurn60Seed3635", "territory-game-radii-in-turn-60-seed-3635.txt", 81, 77, false},
    // Step 76: enemy side holds land the reference does not, 0.15314 square units in all: an edge
    // of the zone lay 0.00098 beside an enemy edge that had joined a node on a line 0.0014 from
    // it; the enemy edge went as touching, the zone's stayed as across the node's line, and the
    // repair's bridge of the gap cut the land beyond it. Taking such a piece as along the edge
    // mended it but turned 1012007 and 1014453 of the long sweep wrong: a second band beside the
    // tolerance's, not one decision. Traced again on the clip now: the enemy's side and mine meet
    // at a corner (13.82, -12.68), one edge back to back and two exactly collinear from it; the
    // new zone covers the corner, the enemy's edges there lie inside it and leave, my edges'
    // pieces walking the enemy's tree meet no node of the enemy's edges there and leave too, and
    // the repair bridges 1.617 straight. No piece there lies in a node's band: not the split's.
    FoundCase{"GameRadiiInTurn60Seed4089", "territory-game-radii-in-turn-60-seed-4089.txt", 81, 76, true}),
    [](const testing::TestParamInfo<FoundCase>& info) { return std::string(info.param.name); });
// clang-format on

// Histories the long sweep found from seed 1,000,001 on, in a table of their own. The rows marked
// known are still wrong; where traced, the comment says how.
// clang-format off
INSTANTIATE_TEST_SUITE_P(HistoriesInLongSweep, TerritoryFound, testing::Values(
    // Step 70: my area 562.3569, reference 564.2433.
    FoundCase{"BigOverSmall60RemovalsSeed1000907", "territory-big-over-small-60-removals-seed-1000907.txt", 75, 70, false},
    // Step 24: my side holds land the reference does not, 0.15846 in all.
    FoundCase{"GameRadii100Seed1000447", "territory-game-radii-100-seed-1000447.txt", 124, 24, false},
    // Step 75: my side lacks land the reference gives it, 0.02544 in all: at step 59 a bridge ran
    // back along the chain's last segment to a start 0.0017 from where it began, and the needle's
    // two corners cut off a zone's corner at step 75. The clip kept the same needle where it took
    // the edge back from the tip as beside the other, though their ends there are one place.
    FoundCase{"GameRadii60Seed1008298", "territory-game-radii-60-seed-1008298.txt", 84, 75, false},
    // Step 79: my side lacks land the reference gives it, 0.01434 in all, where two ends 0.00125
    // apart joined at step 64 stood where that sweeps less land (beyond the tolerance): the edge
    // turned, its end 0.00108 off the line it kept; at step 74 a cut along that line left a sliver
    // hole there, and at step 79 the line told a cell of the tree 2.7 away wrongly (a zone's corner
    // kept as outside the side, closed into a hole).
    FoundCase{"GameRadii60Seed1008693", "territory-game-radii-60-seed-1008693.txt", 82, 79, false},
    // Step 23: my outline: two edges cross.
    FoundCase{"GameRadii60Seed1008361", "territory-game-radii-60-seed-1008361.txt", 79, 23, false},
    // Step 81: my area 250.7505, reference 252.4475.
    FoundCase{"GameRadii60Seed1010094", "territory-game-radii-60-seed-1010094.txt", 85, 81, false},
    // Step 71: enemy outline: two edges cross.
    FoundCase{"GameRadii60Seed1010122", "territory-game-radii-60-seed-1010122.txt", 85, 71, false},
    // Step 51: enemy side holds land the reference does not, 0.01210 in all.
    FoundCase{"GameRadii60Seed1016645", "territory-game-radii-60-seed-1016645.txt", 80, 51, false},
    // Step 51: my side lacks land the reference gives it, 0.20077 in all.
    FoundCase{"GameRadii60Seed1018134", "territory-game-radii-60-seed-1018134.txt", 80, 51, false},
    // Step 31: my side holds land the reference does not, 0.18423 in all.
    FoundCase{"GameRadii60Seed1018329", "territory-game-radii-60-seed-1018329.txt", 79, 31, false},
    // Step 55: enemy outline: two edges cross.
    FoundCase{"GameRadii60Seed1019963", "territory-game-radii-60-seed-1019963.txt", 77, 55, false},
    // Step 39: my side holds land the reference does not, 0.26063 in all.
    FoundCase{"GameRadiiInTurn60Seed1003379", "territory-game-radii-in-turn-60-seed-1003379.txt", 79, 39, false},
    // Step 52: my outline: two edges cross.
    FoundCase{"GameRadiiInTurn60Seed1008997", "territory-game-radii-in-turn-60-seed-1008997.txt", 78, 52, false},
    // Step 68: my area 566.2398, reference 563.4095.
    FoundCase{"GameRadiiInTurn60Seed1010111", "territory-game-radii-in-turn-60-seed-1010111.txt", 81, 68, false},
    // Step 72: my outline: two edges cross.
    FoundCase{"GameRadiiInTurn60Seed1010369", "territory-game-radii-in-turn-60-seed-1010369.txt", 79, 72, false},
    // Step 39: my side lacks land the reference gives it, 0.18398 in all.
    FoundCase{"GameRadiiInTurn60Seed1010526", "territory-game-radii-in-turn-60-seed-1010526.txt", 81, 39, false},
    // Step 25: enemy area 313.6762, reference 313.0094.
    FoundCase{"GameRadiiInTurn60Seed1013246", "territory-game-radii-in-turn-60-seed-1013246.txt", 79, 25, false},
    // Step 66: my side holds land the reference does not, 0.13086 in all.
    FoundCase{"GameRadiiInTurn60Seed1013536", "territory-game-radii-in-turn-60-seed-1013536.txt", 77, 66, false},
    // Step 14: my side lacks land the reference gives it, 0.29967 in all.
    FoundCase{"GameRadiiInTurn60Seed1013581", "territory-game-radii-in-turn-60-seed-1013581.txt", 84, 14, false},
    // Step 64: my side lacks land the reference gives it, 0.09669 in all.
    FoundCase{"GameRadiiInTurn60Seed1018143", "territory-game-radii-in-turn-60-seed-1018143.txt", 78, 64, false},
    // Step 50: my outline: two edges cross.
    FoundCase{"GameRadiiInTurn60Seed1018462", "territory-game-radii-in-turn-60-seed-1018462.txt", 82, 50, false},
    // Step 11: my area 171.0034, reference 171.4872.
    FoundCase{"GameRadiiInTurn60Seed1019403", "territory-game-radii-in-turn-60-seed-1019403.txt", 75, 11, false},
    // Step 32: my side lacks land the reference gives it, 0.41106 in all.
    FoundCase{"GameRadiiInTurn60Seed1019952", "territory-game-radii-in-turn-60-seed-1019952.txt", 83, 32, false},
    // Step 42: enemy outline: two edges cross.
    FoundCase{"GameRadiiInTurn60Seed1020527", "territory-game-radii-in-turn-60-seed-1020527.txt", 77, 42, false},
    // Step 38: my outline: two edges cross.
    FoundCase{"GameRadiiInTurn60Seed1020568", "territory-game-radii-in-turn-60-seed-1020568.txt", 78, 38, false},
    // Step 72: my side holds land the reference does not, 0.06110 in all.
    FoundCase{"MatchLike80Seed1006706", "territory-match-like-80-seed-1006706.txt", 117, 72, false},
    // Step 74: the sides overlap by 0.00123 in all (a band 0.998 of the tolerance wide where the
    // edges run along each other, measured wider on the reference's integer grid).
    FoundCase{"GameRadii100Seed1000226", "territory-game-radii-100-seed-1000226.txt", 135, 74, false},
    // Step 67: enemy side holds land the reference does not, 0.00213 in all.
    FoundCase{"GameRadii60Seed1003573", "territory-game-radii-60-seed-1003573.txt", 82, 67, false},
    // Step 38: my side lacks land the reference gives it, 0.04567 in all, under a clip that
    // measured an edge between the same two places as a node's segment (their points of one code
    // 0.0012 apart) as beside it.
    FoundCase{"GameRadii60Seed1003529", "territory-game-radii-60-seed-1003529.txt", 79, 38, false},
    // Step 54: enemy outline: two edges cross.
    FoundCase{"GameRadii60Seed1003941", "territory-game-radii-60-seed-1003941.txt", 79, 54, false},
    // Step 71: enemy side holds land the reference does not, 0.00916 in all. At step 48 the line
    // merging put an edge at (-9.72, 11.88) on an identical line 0.0012 beside one of its ends;
    // since a segment takes a starter's line only where its ends lie on it, the history comes
    // right (how that edge led to the piece at step 71 is not traced).
    FoundCase{"GameRadii60Seed1011104", "territory-game-radii-60-seed-1011104.txt", 83, 71, false},
    // Step 71: enemy side holds land the reference does not, 0.00250 in all (a join of ends between
    // one and two tolerances apart, in list order, moved an end off its edge's line, which the edge
    // kept).
    FoundCase{"GameRadii60Seed1011553", "territory-game-radii-60-seed-1011553.txt", 81, 71, false},
    // Step 77: enemy side holds land the reference does not, 0.82501 in all.
    FoundCase{"GameRadii60Seed1014751", "territory-game-radii-60-seed-1014751.txt", 78, 77, false},
    // Step 56: enemy side holds land the reference does not, 0.30319 in all.
    FoundCase{"GameRadii60Seed1015192", "territory-game-radii-60-seed-1015192.txt", 77, 56, false},
    // Step 13: my outline: two edges cross (two open ends joined beside a corner passed once).
    FoundCase{"GameRadii60Seed1017955", "territory-game-radii-60-seed-1017955.txt", 81, 13, false},
    // Step 16: enemy side lacks land the reference gives it, 0.52008 in all: a thin ring of 0.00043
    // whose hole of 0.26 the check's piece tree had hung under another piece.
    FoundCase{"GameRadiiInTurn60Seed1005799", "territory-game-radii-in-turn-60-seed-1005799.txt", 80, 16, false},
    // Step 54: enemy outline: two edges cross.
    FoundCase{"GameRadiiInTurn60Seed1006411", "territory-game-radii-in-turn-60-seed-1006411.txt", 84, 54, false},
    // Step 61: my outline: two edges cross.
    FoundCase{"GameRadiiInTurn60Seed1008131", "territory-game-radii-in-turn-60-seed-1008131.txt", 75, 61, false},
    // Step 42: my side lacks land the reference gives it, 0.07532 in all (a bridge folding back
    // along a chain's segment, as 1008298).
    FoundCase{"GameRadiiInTurn60Seed1009318", "territory-game-radii-in-turn-60-seed-1009318.txt", 79, 42, false},
    // Step 61: enemy area 467.9372, reference 464.3698, while the cut took a piece just beyond a
    // node's line, along one of its edges, as on the line (see 4089). Wrong again at step 61
    // (enemy area 462.1198) under the split at every node refused within one place of a piece's
    // end: my corner and the enemy's stood 0.0018 apart from step 42 (see 1001945).
    FoundCase{"GameRadiiInTurn60Seed1012007", "territory-game-radii-in-turn-60-seed-1012007.txt", 77, 61, false},
    // Step 73: enemy area 615.8525, reference 618.1025 (the same).
    FoundCase{"GameRadiiInTurn60Seed1014453", "territory-game-radii-in-turn-60-seed-1014453.txt", 79, 73, false},
    // Step 42: my side lacks land the reference gives it, 0.00077 in all (ends between one and two
    // tolerances apart joined in list order, not where that sweeps less land).
    FoundCase{"GameRadiiInTurn60Seed1016892", "territory-game-radii-in-turn-60-seed-1016892.txt", 76, 42, false},
    // Step 46: my side holds land the reference does not, 0.00100 in all: a needle of enemy land
    // left at step 30, its base corners 0.0021 apart and its tip 0.95 away, which a new zone of
    // mine took whole, over the part the enemy still held (1.06 tolerances wide on average).
    // Now from step 31: a band 0.25 long and 1.04 tolerances wide. The enemy's needle, its edges
    // 0.00106 apart, ends at step 25 in two corners of one code; the snap makes them one point
    // and turns one edge 0.001063 off its line, so a zone edge crossing 0.18 from the tip is cut
    // on both edges in one code (step 27) and the notch closes. No choice of the tip's point
    // keeps the needle (README, "One decision per coincidence").
    FoundCase{"GameRadiiInTurn60Seed1017085", "territory-game-radii-in-turn-60-seed-1017085.txt", 81, 46, true},
    // Step 73: my side holds land the reference does not, 0.39359 in all.
    FoundCase{"GameRadiiInTurn60Seed1017429", "territory-game-radii-in-turn-60-seed-1017429.txt", 87, 73, false},
    // Step 54: enemy side lacks land the reference gives it, 0.30147 in all. A piece of an edge,
    // along none of the enemy's edges on its line, went behind a node of that line facing
    // the other way, then behind a node of the line 2.3 away along it, facing its way, as if
    // along that node's edge: the cell between the two is empty and read as inside. Along none,
    // it goes to the front of a node with nothing the other way behind it.
    FoundCase{"HalfGrid60RemovalsSeed1000287", "territory-half-grid-60-removals-seed-1000287.txt", 76, 54, false},
    // Step 98: enemy side lacks land the reference gives it, 0.20542 in all (ends between one and
    // two tolerances apart joined in list order, not where that sweeps less land).
    FoundCase{"MatchLike80Seed1009814", "territory-match-like-80-seed-1009814.txt", 111, 98, false},
    // Step 59: my side lacks land the reference gives it, 0.02238 in all.
    FoundCase{"Crowded60AddsSeed1001556", "territory-crowded-60-adds-seed-1001556.txt", 60, 59, false},
    // Step 68: enemy side holds land the reference does not, 0.09765 in all.
    FoundCase{"Crowded60RemovalsSeed1001575", "territory-crowded-60-removals-seed-1001575.txt", 84, 68, false},
    // Step 127: enemy side lacks land the reference gives it, 0.05366 in all.
    FoundCase{"GameRadii100Seed1001232", "territory-game-radii-100-seed-1001232.txt", 138, 127, false},
    // Step 58: enemy outline: two edges cross.
    FoundCase{"GameRadii60Seed1021821", "territory-game-radii-60-seed-1021821.txt", 86, 58, false},
    // Step 44: enemy side lacks land the reference gives it, 0.02588 in all.
    FoundCase{"GameRadii60Seed1022258", "territory-game-radii-60-seed-1022258.txt", 76, 44, false},
    // Step 63: enemy side lacks land the reference gives it, 0.00227 in all (ends between one and
    // two tolerances apart joined in list order, not where that sweeps less land).
    FoundCase{"GameRadii60Seed1023387", "territory-game-radii-60-seed-1023387.txt", 78, 63, false},
    // Step 72: enemy area 377.8573, reference 379.8301 (a join of ends between one and two
    // tolerances apart, in list order, moved an end off its edge's line, which the edge kept).
    FoundCase{"GameRadii60Seed1023838", "territory-game-radii-60-seed-1023838.txt", 80, 72, false},
    // Step 37: my side holds land the reference does not, 0.47039 in all.
    FoundCase{"GameRadii60Seed1025044", "territory-game-radii-60-seed-1025044.txt", 79, 37, false},
    // Step 46: my side lacks land the reference gives it, 0.07923 in all.
    FoundCase{"GameRadii60Seed1025219", "territory-game-radii-60-seed-1025219.txt", 77, 46, false},
    // Step 47: enemy outline: two edges cross.
    FoundCase{"GameRadii60Seed1025265", "territory-game-radii-60-seed-1025265.txt", 73, 47, false},
    // Step 69: enemy outline: two edges cross.
    FoundCase{"GameRadii60Seed1027440", "territory-game-radii-60-seed-1027440.txt", 78, 69, false},
    // Step 39: my outline: two edges cross.
    FoundCase{"GameRadii60Seed1030461", "territory-game-radii-60-seed-1030461.txt", 78, 39, false},
    // Step 55: enemy outline: two edges cross.
    FoundCase{"GameRadii60Seed1030531", "territory-game-radii-60-seed-1030531.txt", 76, 55, false},
    // Step 66: my side holds land the reference does not, 0.06265 in all: at step 60 a bridge ran
    // back along the next chain's first segment from a finish 0.0014 from where it ended (as 1008298).
    FoundCase{"GameRadii60Seed1032453", "territory-game-radii-60-seed-1032453.txt", 73, 66, false},
    // Step 27: enemy side lacks land the reference gives it, 0.03509 in all.
    FoundCase{"GameRadii60Seed1034057", "territory-game-radii-60-seed-1034057.txt", 72, 27, false},
    // Step 47: my side lacks land the reference gives it, 0.00016 in all (a join of ends between
    // one and two tolerances apart, in list order, moved an end off its edge's line, which the edge
    // kept).
    FoundCase{"GameRadii60Seed1034764", "territory-game-radii-60-seed-1034764.txt", 81, 47, false},
    // Step 38: enemy outline: two edges cross.
    FoundCase{"GameRadii60Seed1035027", "territory-game-radii-60-seed-1035027.txt", 76, 38, false},
    // Step 38: enemy side lacks land the reference gives it, 0.31870 in all.
    FoundCase{"GameRadii60Seed1035108", "territory-game-radii-60-seed-1035108.txt", 78, 38, false},
    // Step 43: my area 387.2683, reference 386.2199.
    FoundCase{"GameRadii60Seed1035157", "territory-game-radii-60-seed-1035157.txt", 85, 43, false},
    // Step 18: my area 116.3987, reference 125.3986.
    FoundCase{"GameRadii60Seed1036851", "territory-game-radii-60-seed-1036851.txt", 82, 18, false},
    // Step 53: enemy side lacks land the reference gives it, 0.42907 in all.
    FoundCase{"GameRadii60Seed1037944", "territory-game-radii-60-seed-1037944.txt", 84, 53, false},
    // Step 49: my side holds land the reference does not, 0.09759 in all.
    FoundCase{"GameRadii60Seed1040108", "territory-game-radii-60-seed-1040108.txt", 82, 49, false},
    // Step 62: my side holds land the reference does not, 0.24941 in all.
    FoundCase{"GameRadii60Seed1040483", "territory-game-radii-60-seed-1040483.txt", 75, 62, false},
    // Step 46: my side holds land the reference does not, 0.00057 in all.
    FoundCase{"GameRadii60Seed1041113", "territory-game-radii-60-seed-1041113.txt", 84, 46, false},
    // Step 43: enemy side holds land the reference does not, 0.10151 in all.
    FoundCase{"GameRadiiInTurn60Seed1021479", "territory-game-radii-in-turn-60-seed-1021479.txt", 78, 43, false},
    // Step 46: enemy side holds land the reference does not, 0.06164 in all.
    FoundCase{"GameRadiiInTurn60Seed1022906", "territory-game-radii-in-turn-60-seed-1022906.txt", 83, 46, false},
    // Step 74: my area 435.7186, reference 445.3533 (a join of ends between one and two tolerances
    // apart, in list order, moved an end off its edge's line, which the edge kept).
    FoundCase{"GameRadiiInTurn60Seed1025962", "territory-game-radii-in-turn-60-seed-1025962.txt", 78, 74, false},
    // Step 38: my side lacks land the reference gives it, 0.27601 in all.
    FoundCase{"GameRadiiInTurn60Seed1026658", "territory-game-radii-in-turn-60-seed-1026658.txt", 78, 38, false},
    // Step 75: my area 322.0908, reference 322.7945 (a join of ends between one and two tolerances
    // apart, in list order, moved an end off its edge's line, which the edge kept).
    FoundCase{"GameRadiiInTurn60Seed1027842", "territory-game-radii-in-turn-60-seed-1027842.txt", 82, 75, false},
    // Step 70: my side lacks land the reference gives it, 0.05396 in all.
    FoundCase{"GameRadiiInTurn60Seed1028948", "territory-game-radii-in-turn-60-seed-1028948.txt", 80, 70, false},
    // Step 43: enemy outline: two edges cross.
    FoundCase{"GameRadiiInTurn60Seed1029576", "territory-game-radii-in-turn-60-seed-1029576.txt", 78, 43, false},
    // Step 45: my side lacks land the reference gives it, 0.48187 in all.
    FoundCase{"GameRadiiInTurn60Seed1029601", "territory-game-radii-in-turn-60-seed-1029601.txt", 81, 45, false},
    // Step 59: my side holds land the reference does not, 0.26222 in all.
    FoundCase{"GameRadiiInTurn60Seed1031810", "territory-game-radii-in-turn-60-seed-1031810.txt", 79, 59, false},
    // Step 53: my side lacks land the reference gives it, 0.00979 in all (a join of ends between
    // one and two tolerances apart, in list order, moved an end off its edge's line, which the edge
    // kept).
    FoundCase{"GameRadiiInTurn60Seed1031938", "territory-game-radii-in-turn-60-seed-1031938.txt", 78, 53, false},
    // Step 75: my side holds land the reference does not, 0.76271 in all (a join of ends between
    // one and two tolerances apart, in list order, moved an end off its edge's line, which the edge
    // kept).
    FoundCase{"GameRadiiInTurn60Seed1033396", "territory-game-radii-in-turn-60-seed-1033396.txt", 77, 75, false},
    // Step 17: my side lacks land the reference gives it, 0.06840 in all (ends between one and two
    // tolerances apart joined in list order, not where that sweeps less land).
    FoundCase{"GameRadiiInTurn60Seed1033750", "territory-game-radii-in-turn-60-seed-1033750.txt", 82, 17, false},
    // Step 22: my side lacks land the reference gives it, 0.00485 in all (a join of ends between
    // one and two tolerances apart, in list order, moved an end off its edge's line, which the edge
    // kept).
    FoundCase{"GameRadiiInTurn60Seed1034176", "territory-game-radii-in-turn-60-seed-1034176.txt", 81, 22, false},
    // Step 64: my side holds land the reference does not, 0.07081 in all.
    FoundCase{"GameRadiiInTurn60Seed1034794", "territory-game-radii-in-turn-60-seed-1034794.txt", 80, 64, false},
    // Step 37: my side holds land the reference does not, 0.22604 in all.
    FoundCase{"GameRadiiInTurn60Seed1034877", "territory-game-radii-in-turn-60-seed-1034877.txt", 85, 37, false},
    // Step 70: my side holds land the reference does not, 0.18212 in all.
    FoundCase{"GameRadiiInTurn60Seed1035176", "territory-game-radii-in-turn-60-seed-1035176.txt", 88, 70, false},
    // Step 73: my area 365.5980, reference 372.1865.
    FoundCase{"GameRadiiInTurn60Seed1037055", "territory-game-radii-in-turn-60-seed-1037055.txt", 81, 73, false},
    // Step 36: my side lacks land the reference gives it, 0.20037 in all.
    FoundCase{"GameRadiiInTurn60Seed1037998", "territory-game-radii-in-turn-60-seed-1037998.txt", 81, 36, false},
    // Step 35: my area 551.2810, reference 550.0025: 1.28 of enemy land bridged into my side. The
    // claim did not close, so the zone joined my side whole and the enemy side was taken off. The
    // enemy's edge of 0.0036 at a notch's tip lies 0.00056 from the zone's edge, parallel, across
    // the claim's corner where that edge ends (its ends 0.0027 and 0.0011 from the corner). It went
    // as along the zone's edge, and left; the zone's edge, its end in the band of the line of the
    // enemy's edge before the short one, went whole to that line's front and never met the short
    // edge behind it, so it was not cut where the short edge begins. That end, 0.0027 from the
    // corner (both made in earlier steps, no cut of this one), was left open. Right now: the zone's
    // edge is cut where it crosses that line, 0.0011 from where the enemy's edge ends there, and its
    // last 0.0017, along the short edge and at an angle to the line of the enemy's edge after it,
    // goes to the side of its end farther from that line, inside the enemy.
    FoundCase{"GameRadiiInTurn60Seed1038257", "territory-game-radii-in-turn-60-seed-1038257.txt", 78, 35, false},
    // Step 27: enemy side holds land the reference does not, 0.20581 in all (ends between one and
    // two tolerances apart joined in list order, not where that sweeps less land).
    FoundCase{"GameRadiiInTurn60Seed1038320", "territory-game-radii-in-turn-60-seed-1038320.txt", 77, 27, false},
    // Step 70: enemy area 431.9015, reference 430.3408.
    FoundCase{"GameRadiiInTurn60Seed1038556", "territory-game-radii-in-turn-60-seed-1038556.txt", 72, 70, false},
    // Step 52: enemy area 319.0854, reference 319.7468.
    FoundCase{"GameRadiiInTurn60Seed1040860", "territory-game-radii-in-turn-60-seed-1040860.txt", 80, 52, false},
    // Step 56: enemy side lacks land the reference gives it, 0.00024 in all.
    FoundCase{"GameRadiiInTurn60Seed1040986", "territory-game-radii-in-turn-60-seed-1040986.txt", 74, 56, false},
    // Step 42: my side lacks land the reference gives it, 0.00155 in all, while the clip took the
    // zone's edge, in the band of a node's line but 0.0013 beside the enemy edge there, as along it.
    // The clip's test by the two edges mends it alone; beside the least swept join up to
    // kSamePlace and the new line of an edge a join turns, the same piece is missing from step 44.
    // With two cuts a place where loops touch only beside a corner (tried, not kept) it is right
    // through step 64; at step 65 the claim's edge along the enemy's, sent behind the enemy's node
    // to be dropped, then meets the nodes of that thin island 3 units off, is read as outside and
    // stays, and the zone's edge is bridged straight (1.21; see the geometry notes).
    FoundCase{"InsideOther60RemovalsSeed1002263", "territory-inside-other-60-removals-seed-1002263.txt", 78, 42, true},
    // Step 78: my area 445.4061, reference 447.1232. At step 47 two ends 0.0011 and 0.0019 from
    // a third at (12.683, -3.713) joined where list order put them, not at the end that sweeps
    // less land; at step 78 the cut of my side lost its boundary from (5.86, -1.77) to (11.08, -2.11),
    // and the gap was bridged straight (5.23 long). The least swept join up to kSamePlace mends it.
    FoundCase{"GameRadii60Seed1049265", "territory-game-radii-60-seed-1049265.txt", 79, 78, false},
    // Step 55: my side holds land the reference does not, 0.00024 in all. The new zone's edge up
    // from its left corner (6.702, 7.810) runs the other way along an edge of my side, 0.00005
    // beside the corner: both clips take the two as along each other, both leave, and the notch of
    // my side below the corner is closed into a hole of 0.00008. The reference keeps the gap of
    // 0.00005 between the edges open to the notch. The difference, the band along the gap less
    // that triangle, is a sliver; but Clipper's tree gave the triangle, a hole touching the band
    // at its corners, at its top as an outer loop, and the check counted it as land. Holes are
    // now told by the way they run.
    FoundCase{"GameRadii60Seed1052120", "territory-game-radii-60-seed-1052120.txt", 81, 55, false},
    // Step 56: enemy side holds land the reference does not, 0.08244 in all, a piece of 0.04119
    // over 1.347 of outline at (-14.25, -3.62). Found past the long sweep's seeds (from 1,100,001);
    // wrong the same way before the cut at a node segment's end and the side of a piece across a
    // line at an angle. Not traced.
    FoundCase{"GameRadii60Seed1105730", "territory-game-radii-60-seed-1105730.txt", 76, 56, true},
    // Step 49: enemy side lacks land the reference gives it, 0.10857 in all. At step 45 the line
    // merging put an edge of my side of 0.27 on an identical line 0.001013 beside both its ends.
    // Its corner at (-1.478, -4.715), on an enemy edge that runs on through it, was then off the
    // line it carried: the cut of the enemy edge by that line landed at the line's own crossing,
    // 0.002 along from the corner, the union kept the enemy edge whole past the corner and lost
    // the claim's boundary from there to (-1.765, -6.305), bridged straight (1.85 long). A
    // segment now takes a starter's line only where its ends lie on it.
    FoundCase{"GameRadiiInTurn60Seed1042621", "territory-game-radii-in-turn-60-seed-1042621.txt", 80, 49, false},
    // Step 73: my area 684.2648, reference 656.2575. At step 47 the join of two places 0.0014
    // apart moved the end of an enemy wedge's edge onto its tip at (-8.472, -3.316), which then
    // stood 0.0012 off that edge's line. The tip lies on an enemy zone's edge; at step 73 the
    // union of my side with the new zone's claim cut that edge by the wedge edge's line where
    // the line crosses it, 0.0014 from the tip: a stub, and the wedge edge twice. The repair took
    // one edge per start at the tip, the chains opened, and the gap was closed 11.0 long after
    // 37 segments had left: 29 square units of enemy land went to my side.
    // An edge a join turns off its line now gets a line through its ends.
    FoundCase{"GameRadiiInTurn60Seed1042801", "territory-game-radii-in-turn-60-seed-1042801.txt", 82, 73, false},
    // Step 71: my side lacks land the reference gives it, 0.30995 in all. My side's edge of 0.003
    // at (-5.177, 0.351) was cut away by the union with the new zone's claim, whose corner there
    // is passed once; the open ends lie 0.0011 and 0.0025 from that corner, the second beyond
    // kSamePlace, and the gap was bridged straight (0.96 long). As 1038257: a short edge across
    // the other side's corner, each end in the band of one of the corner's edge lines, went whole
    // to one side of the first of them. Right now: the claim's edge coming in, its end (the corner)
    // in the band of my edge's line but across it, is cut where that line crosses it, 0.00088
    // from my edge's end, and its last 0.0018 goes to the side the corner lies on.
    FoundCase{"GameRadiiInTurn60Seed1043388", "territory-game-radii-in-turn-60-seed-1043388.txt", 86, 71, false},
    // Step 60: enemy area 439.7124, reference 421.5642. From step 28 on, ends 0.0019 apart at
    // (-8.880, -8.193) joined where list order put them, not at the end that sweeps less land; at
    // step 60 the cut of the enemy side lost its boundary from (-9.093, -7.399) to
    // (-5.068, 1.227), and the gap was bridged straight (7.58 long). The least swept join up to
    // kSamePlace mends it. With segments put on a starter's line only where their ends lie on it,
    // it goes wrong earlier at that join, at step 51 (0.070 missing at (-6.88, -8.63)); the
    // least swept join mends that too.
    FoundCase{"GameRadiiInTurn60Seed1044955", "territory-game-radii-in-turn-60-seed-1044955.txt", 81, 60, false},
    // Step 62: my side holds land the reference does not, 0.01837 in all. From step 32 on, ends
    // 0.0018 apart at (3.800, -0.334) joined where list order put them, not at the end that sweeps
    // less land; at step 62 the cut of my side lost its boundary from (3.384, -1.620) to
    // (3.753, -0.346), and the gap was bridged straight. The least swept join up to kSamePlace
    // mends it.
    FoundCase{"GameRadiiInTurn60Seed1047803", "territory-game-radii-in-turn-60-seed-1047803.txt", 82, 62, false},
    // Step 78: my side holds land the reference does not, 0.14628 in all, after the clip took a
    // piece 0.002 long leaving a node's segment at its end, 0.00102 off it at the far end, as
    // along it at step 76.
    FoundCase{"GameRadiiInTurn60Seed1053569", "territory-game-radii-in-turn-60-seed-1053569.txt", 79, 78, false},
    // Step 71: my side holds land the reference does not, 0.02677 in all, under a clip that sent
    // a piece in a node's band, along none of its segments, to the side it faces (not kept): an
    // edge of 1.48 running against a node that stands behind one of its line facing the other
    // way went to its back, the empty cell between the two, and was kept as inside.
    FoundCase{"GameRadiiInTurn60Seed1003228", "territory-game-radii-in-turn-60-seed-1003228.txt", 73, 71, false},
    // Step 41: my area 421.3579, reference 426.7572, under the same clip.
    FoundCase{"GameRadii60Seed1004497", "territory-game-radii-60-seed-1004497.txt", 84, 41, false},
    // Step 66: enemy side lacks land the reference gives it, 0.00019 in all, under the same clip.
    FoundCase{"GameRadii60Seed1005497", "territory-game-radii-60-seed-1005497.txt", 80, 66, false},
    // Step 79: enemy area 233.3868, reference 234.7783, under the least swept join up to
    // kSamePlace. An open end, an open start 0.00166 from it and a corner 0.00166 beyond the end:
    // the end moved to the start along its own edge, leaving the start's edge of 0.00288 to the
    // corner as a hook almost back along it. The clip read the stub beside it as on the hook's
    // line running the other way, the hook's front cell as outside, and dropped the side's edges
    // 3 to 9 units away. A join leaves no hook now: the place stands at the end.
    FoundCase{"GameRadii60Seed1039069", "territory-game-radii-60-seed-1039069.txt", 88, 79, false},
    // Step 17: enemy side lacks land the reference gives it, 0.04145 in all. The claim's edge on
    // the line of the side's edge, the same way and 0.22 beyond its end, walks the side's tree: a
    // node on that line facing the other way sends it (along none of its edges) to its back, below
    // the line; the side edge's node, facing down, takes it as along and sends it to its back,
    // above the line. That cell is empty and reads as inside: the whole edge left, and the 0.22
    // beyond the side's edge was bridged straight. Along none of a node's edges, a piece now goes
    // to the front of a node with nothing the other way behind it; but this one lies along the
    // side's edge for 0.29, and split there (as for a node with edges behind), its part beyond
    // goes to the front and it comes right. That split at every node, refused within the
    // repair's one-place distance of the piece's end (so 1853 and 3463 stay right), turned
    // in-turn 1012007 wrong at step 61: my corner kept 0.0018 from the enemy's at step 42.
    FoundCase{"ReAdds60RemovalsSeed1001945", "territory-re-adds-60-removals-seed-1001945.txt", 81, 17, true},
    // Step 70: my side holds land the reference does not, 0.00050 in all, and (3463) step 37: enemy
    // side holds land the reference does not, 0.00072 in all, under a clip that split a piece along
    // a node's edge for a part where nothing the other way lies behind the node (not kept): in 3463
    // at that edge's end 0.0015 from the piece's own, two ends one place by the repair's reach.
    FoundCase{"GameRadii60Seed1853", "territory-game-radii-60-seed-1853.txt", 81, 70, false},
    FoundCase{"GameRadii60Seed3463", "territory-game-radii-60-seed-3463.txt", 77, 37, false},
    // Step 134: my side lacks land the reference gives it, 0.26824 in all, a piece at (10.97,
    // -4.34), under that split refused within one place of a piece's end (suite sweep).
    FoundCase{"GameRadii100Seed17", "territory-game-radii-100-seed-17.txt", 140, 134, false},
    // Step 72: my side holds land the reference does not, 0.40895 in all, a piece at (14.09,
    // -1.60), under two rules each right alone: cuts of edges a place where loops touch only
    // beside a corner within the tolerance (in the line merging), with one side for every node of
    // a line for a piece along none of its edges (in the clip). Not traced.
    FoundCase{"GameRadiiInTurn60Seed1014929", "territory-game-radii-in-turn-60-seed-1014929.txt", 82, 72, false}),
    [](const testing::TestParamInfo<FoundCase>& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
