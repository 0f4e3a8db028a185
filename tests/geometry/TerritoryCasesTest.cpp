// Territory edits where zones share edges, nest or touch, held against the same rules on Clipper
// after every step: each side's area, no overlap between the sides, sound outlines.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "engine/core/Log.h"
#include "support/LoggedErrors.h"
#include "tests/geometry/ZoneFamilies.h"

namespace {

using namespace zone_history;

Step Add(uint64_t owner, bool isMy, float x, float y, float r) {
  Step s;
  s.owner = owner;
  s.isMy = isMy;
  s.center = {x, y};
  s.radius = r;
  return s;
}
Step Remove(uint64_t owner, bool isMy) {
  Step s;
  s.owner = owner;
  s.isMy = isMy;
  s.add = false;
  return s;
}

constexpr bool kMy = true, kEnemy = false;

TEST(TerritoryCases, SmallEditsWhereZonesShareEdgesNestOrTouch) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  struct Case {
    const char* name;
    std::vector<Step> steps;
  } cases[] = {
      // A zone of mine over land I hold and land the opponent holds keeps what I hold.
      {"a side keeps its land", {Add(1, kMy, 0, 0, 3), Add(2, kEnemy, 1, 0, 3), Add(3, kMy, 1, 0, 3)}},
      {"a side keeps its land inside the other's",
       {Add(1, kMy, 0, 0, 3), Add(2, kEnemy, 0, 0, 20), Add(3, kMy, 2, 0, 3)}},
      // The opponent's zone inside my ring, then the opponent's zone over my ring.
      {"the other side keeps its land inside a ring",
       {Add(1, kEnemy, 0, 0, 3), Add(2, kMy, 0, 0, 5), Add(3, kEnemy, 0, 0, 5)}},
      {"two zones touching at a corner", {Add(1, kMy, 0, 0, 3), Add(2, kMy, 0, 6, 3)}},
      {"zones on a half-unit grid touching at a corner",
       {Add(1, kEnemy, 5, 0.5f, 3), Add(2, kEnemy, 13.5f, 0.5f, 5.5f)}},
      {"giving back a zone that touches at a corner",
       {Add(1, kMy, 0, 0, 3), Add(2, kMy, 0, 6, 3), Add(3, kEnemy, 3, 3, 2), Remove(1, kMy)}},
      {"re-adding at one centre",
       {Add(1, kMy, 0, 0, 3), Add(2, kEnemy, 0, 0, 3), Add(3, kMy, 0, 0, 3), Remove(1, kMy), Add(4, kEnemy, 0, 0, 4),
        Remove(2, kEnemy), Add(5, kMy, 0, 0, 2)}},
      // Zones far from every edge of a side: inside its land, inside a hole of it, or apart.
      {"zones inside a side's land or a hole of it, away from its edges",
       {Add(1, kMy, 0, 0, 8), Add(2, kEnemy, 0, 0, 20), Add(3, kEnemy, 0, 0, 2), Add(4, kMy, 0, 0, 2),
        Add(5, kMy, 14, 0, 2), Add(6, kEnemy, 14, 0, 2), Remove(1, kMy), Add(7, kMy, 0, 0, 3)}},
      {"zones apart from both sides, then given back",
       {Add(1, kMy, -30, 0, 3), Add(2, kMy, 30, 0, 3), Add(3, kEnemy, 0, 30, 3), Add(4, kEnemy, -30, 2, 3),
        Remove(2, kMy), Remove(1, kMy), Add(5, kMy, 0, 30, 3)}},
      {"giving back a zone hands the overlap to the other side",
       {Add(1, kMy, 0, 0, 3), Add(2, kEnemy, 2, 0, 3), Remove(1, kMy)}},
  };
  for (const Case& c : cases) EXPECT_EQ(FirstFault(c.steps), "") << c.name;
}

TEST(TerritoryCases, ATinyZoneGivesATinyRegion) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  for (const engine::Vec2 centre : {engine::Vec2{-430.05f, -232.15f}, engine::Vec2{0, 0}, engine::Vec2{12.3f, -7.7f}}) {
    zonehold::M2Territory t;
    t.Add_Zona(1, true, centre, 0.001f);
    zonehold::M2SideDraw& side = t.Side(true);
    double cells = 0;
    for (const auto& cell : side.Get_listM2Polygon()) {
      const auto& c = cell.listPointTHSNIZ;
      for (size_t i = 0; i < c.size(); ++i) {
        const auto p = c[i]->pos2d, q = c[(i + 1) % c.size()]->pos2d;
        cells -= (p.x * q.y - q.x * p.y) / 2;
      }
    }
    EXPECT_LT(cells, 1e-4) << centre.x << "," << centre.y;
    EXPECT_FALSE(side.IS_pointInSide({centre.x + 1, centre.y})) << centre.x << "," << centre.y;
    EXPECT_FALSE(side.IS_pointInSide({centre.x - 100, centre.y + 50})) << centre.x << "," << centre.y;
    EXPECT_LT(Area(side), 1e-4);
  }
}

TEST(TerritoryCases, ZonesReachingPastTheWorkingSquareAreRefused) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  testing_support::ExpectLoggedError past("reaches past the map's square; no zone made");
  testing_support::ExpectLoggedError outside("is outside the map's range; no zone made");
  zonehold::M2Territory t;
  t.Add_Zona(1, true, {498, 0}, 3);     // reaches past x = 500
  t.Add_Zona(2, false, {0, -499}, 2);   // past y = -500
  t.Add_Zona(3, true, {1e9f, 0}, 3);    // far outside
  EXPECT_EQ(t.ZoneCount(true), 0u);
  EXPECT_EQ(t.ZoneCount(false), 0u);
  EXPECT_TRUE(t.Side(true).listM2Segment().empty());
  t.Add_Zona(4, true, {496, 496}, 3);  // inside, to the edge's neighbourhood
  EXPECT_EQ(t.ZoneCount(true), 1u);
  EXPECT_NEAR(Area(t.Side(true)), 27.0, 1e-6);
}

// Families of histories, each checked after every step; short enough for every test run (the
// long ones run in the benchmark).
TEST(TerritoryCases, FamiliesOfHistoriesAgreeWithClipper) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  const Family families[] = {Family::Spread,      Family::Crowded,  Family::SharedEdges,
                             Family::InsideOther, Family::Concentric, Family::CornerTouch,
                             Family::HalfGrid,    Family::ReAdds,   Family::BigOverSmall};
  for (const Family f : families) {
    for (uint64_t seed = 1; seed <= 3; ++seed) {
      for (const int removeEvery : {0, 3}) {
        const std::vector<Step> steps = MakeFamily(f, seed, 30, removeEvery);
        EXPECT_EQ(FirstFault(steps), "") << NameOf(f) << " seed " << seed << " removeEvery " << removeEvery;
      }
    }
  }
}

TEST(TerritoryCases, LongHistoriesWithRemovalsAgreeWithClipper) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  // Crowded zones (in the second, two cuts of one crossing land a little apart); equal zones
  // sharing edges, where small holes sit among the shared lines; a half-unit grid, where a piece
  // runs on past a corner along a line that boundary runs along the other way elsewhere.
  const std::tuple<Family, uint64_t, int> histories[] = {
      {Family::Crowded, 7, 160}, {Family::Crowded, 2, 160}, {Family::SharedEdges, 2, 160}, {Family::HalfGrid, 5, 50}};
  for (const auto& [f, seed, zones] : histories) {
    std::vector<Step> steps = MakeFamily(f, seed, zones, 3);
    steps.resize(std::min<size_t>(steps.size(), 200));
    EXPECT_EQ(FirstFault(steps), "") << NameOf(f) << " seed " << seed;
  }
}

}  // namespace
