#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "geometry/M2SideDraw.h"
#include "geometry/M2Territory.h"
#include "support/LoggedErrors.h"
#include "tests/geometry/GeometryFixtures.h"

namespace {

using namespace zonehold;
using namespace geometry_fixtures;
using engine::Vec2;

// A side holding the game square [x, x + s] x [y, y + s].
void AddGameSquare(M2SideDraw& side, float x, float y, float s) {
  side.Add_m2Model(Tree(Square(x + 500.0, y + 500.0, s)));
}

TEST(M2SideDraw, AnEmptySideHoldsNothing) {
  M2SideDraw side;
  EXPECT_FALSE(side.IS_pointInSide({0, 0}));
  EXPECT_FALSE(side.IS_RadiusInSide({0, 0}, 100));
  EXPECT_TRUE(side.Get_listM2Perimetr().empty());
  EXPECT_FALSE(side.isDraw());
  side.Add_m2Model(M2Model());  // an empty region changes nothing
  EXPECT_FALSE(side.isDraw());
}

TEST(M2SideDraw, PointTestsCountEdgesAndATolerance) {
  M2SideDraw side;
  AddGameSquare(side, 0, 0, 10);
  struct Case {
    Vec2 p;
    bool inside;
  } cases[] = {
      {{5, 5}, true},        {{5, 0}, true},         {{5, -0.0009f}, true},
      {{5, -0.002f}, false}, {{-0.002f, 5}, false},  {{10.002f, 5}, false},
      {{5, 10}, true},       {{11, 11}, false},      {{0, 0}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(side.IS_pointInSide(c.p), c.inside) << c.p.x << "," << c.p.y;
  EXPECT_TRUE(side.isDraw());
}

TEST(M2SideDraw, TheGameOriginMapsIntoTheMiddleOfTheWorkingSquare) {
  M2SideDraw side;
  AddGameSquare(side, -500, -500, 5);  // the working square's corner
  EXPECT_TRUE(side.IS_pointInSide({-500, -500}));
  EXPECT_TRUE(side.IS_pointInSide({-497.5f, -497.5f}));
  EXPECT_FALSE(side.IS_pointInSide({-501, -498}));  // beyond the working square: no cells
}

TEST(M2SideDraw, CirclesAreSampledAtEightCompassPoints) {
  M2SideDraw side;
  AddGameSquare(side, 0, 0, 10);
  EXPECT_TRUE(side.IS_RadiusInSide({5, 5}, 0));
  EXPECT_FALSE(side.IS_RadiusInSide({-1, 5}, 0));
  EXPECT_TRUE(side.IS_RadiusInSide({-1, 5}, 1.5f));   // the 0-degree point reaches in
  EXPECT_TRUE(side.IS_RadiusInSide({-1, -1}, 2));     // only the 45-degree point reaches in
  EXPECT_FALSE(side.IS_RadiusInSide({-1, -1}, 1.2f));

  // A small square between the 0- and 45-degree directions of a circle that overlaps it.
  M2SideDraw off;
  AddGameSquare(off, 3, 1.2f, 0.2f);
  EXPECT_FALSE(off.IS_RadiusInSide({0, 0}, 3.5f));
  EXPECT_TRUE(off.IS_RadiusInSide({0, 0}, 0) == off.IS_pointInSide({0, 0}));
}

TEST(M2SideDraw, HolesAreOutsideAndTheirOutlineRunsAnticlockwise) {
  M2SideDraw side;
  AddGameSquare(side, 0, 0, 10);
  side.Minus_m2Model(Tree(Square(503, 503, 2)));
  EXPECT_FALSE(side.IS_pointInSide({4, 4}));
  EXPECT_TRUE(side.IS_pointInSide({1, 1}));
  const auto& loops = side.Get_listM2Perimetr();
  ASSERT_EQ(loops.size(), 2u);
  std::vector<double> areas{SignedArea(loops[0].listPointTHSNIZ), SignedArea(loops[1].listPointTHSNIZ)};
  std::sort(areas.begin(), areas.end());
  EXPECT_NEAR(areas[0], -100, 1e-6);
  EXPECT_NEAR(areas[1], 4, 1e-6);
}

TEST(M2SideDraw, EveryEditDropsTheCaches) {
  M2SideDraw side;
  AddGameSquare(side, 0, 0, 10);
  ASSERT_TRUE(side.Get_M2Model().isM2NodeMain());
  const M2SegmentRef cached = side.Get_M2Model().Root()->listM2SegmentCoplanar[0];
  ASSERT_FALSE(side.Get_listM2Polygon().empty());
  side.Minus_m2Model(M2Model());  // repaired again from a copy, caches rebuilt on demand
  for (const auto& s : side.listM2Segment()) EXPECT_FALSE(s == cached);
  EXPECT_FALSE(side.Get_M2Model().Root()->listM2SegmentCoplanar[0] == cached);
  EXPECT_TRUE(side.IS_pointInSide({5, 5}));
  // Answers asked before an edit are not the ones after it: the side grows, shrinks and empties.
  EXPECT_FALSE(side.IS_pointInSide({25, 5}));
  AddGameSquare(side, 20, 0, 10);
  EXPECT_TRUE(side.IS_pointInSide({25, 5}));
  side.Minus_m2Model(Tree(Square(520.0, 500.0, 10)));
  EXPECT_FALSE(side.IS_pointInSide({25, 5}));
  EXPECT_TRUE(side.IS_pointInSide({5, 5}));
  side.Clear();
  EXPECT_FALSE(side.IS_pointInSide({5, 5}));
  EXPECT_FALSE(side.Get_M2Model().isM2NodeMain());
  EXPECT_TRUE(side.Get_listM2Perimetr().empty());
}

TEST(ZonePolygon, TwelveCornersClockwiseFromPlusX) {
  std::vector<DVector2> c;
  ASSERT_TRUE(M2ZonePolygon::Corners({10, 20}, 3, c));
  ASSERT_EQ(c.size(), 12u);
  EXPECT_NEAR(c[0].x, 513, 1e-9);
  EXPECT_NEAR(c[0].y, 520, 1e-9);
  EXPECT_NEAR(c[3].x, 510, 1e-6);  // -90 degrees: straight down
  EXPECT_NEAR(c[3].y, 517, 1e-6);
  M2SideDraw side;
  side.Add_m2Model(M2ZonePolygon::Create({10, 20}, 3));
  EXPECT_TRUE(side.IS_pointInSide({10, 20}));
  EXPECT_TRUE(side.IS_pointInSide({12.5f, 20}));
  EXPECT_FALSE(side.IS_pointInSide({10, 23.01f}));
}

TEST(ZonePolygon, CentresAndRadiiThatAreNoNumbersOrOffTheMapGiveNoZone) {
  testing_support::ExpectLoggedError refused("is outside the map's range; no zone made");
  struct Case {
    Vec2 c;
    double r;
  } cases[] = {{{NAN, 0}, 3}, {{0, INFINITY}, 3}, {{0, 0}, NAN}, {{3e6f, 0}, 3}, {{0, 0}, 5e6}};
  for (const Case& c : cases) EXPECT_FALSE(M2ZonePolygon::Create(c.c, c.r).isM2NodeMain());
  EXPECT_EQ(refused.Count(), std::size(cases));
  M2Territory t;
  t.Add_Zona(1, true, {NAN, NAN}, 3);
  EXPECT_FALSE(t.Side(true).isDraw());
  EXPECT_FALSE(t.Side(true).IS_pointInSide({0, 0}));
}

TEST(Territory, HeldLandStaysAndFreedLandPasses) {
  M2Territory t;
  t.Add_Zona(1, true, {0, 0}, 3);
  t.Add_Zona(2, false, {2, 0}, 3);
  // The overlap stays with the side that held it first.
  EXPECT_TRUE(t.Side(true).IS_pointInSide({1, 0}));
  EXPECT_FALSE(t.Side(false).IS_pointInSide({1, 0}));
  EXPECT_TRUE(t.Side(false).IS_pointInSide({4, 0}));
  // Giving the first zone back hands the overlap to the other side.
  t.Minus_Zona(1, true);
  EXPECT_FALSE(t.Side(true).IS_pointInSide({1, 0}));
  EXPECT_TRUE(t.Side(false).IS_pointInSide({1, 0}));
  EXPECT_FALSE(t.Side(true).isDraw());
  // A zone listed twice stays after one give-back; an unlisted owner changes nothing.
  t.Add_Zona(3, true, {-10, 0}, 3);
  t.Add_Zona(3, true, {-10, 0}, 3);
  t.Minus_Zona(3, true);
  t.Minus_Zona(99, true);
  EXPECT_TRUE(t.Side(true).IS_pointInSide({-10, 0}));
  EXPECT_EQ(t.ZoneCount(true), 1u);
  t.Add_Zona(4, true, {20, 0}, 0);  // a kind without a zone
  EXPECT_EQ(t.ZoneCount(true), 1u);
}

}  // namespace

namespace {

TEST(M2SideDraw, AnOutlineTouchingItselfIsTracedAsSimpleLoops) {
  // A ring of four bars around a square hole; two bars meet the hole's corner (20, 20) only at
  // their corners, where the outer loop and the hole's loop touch.
  for (int order = 0; order < 2; ++order) {
    M2SideDraw side;
    const double bars[4][4] = {{0, 0, 30, 10}, {0, 10, 10, 30}, {20, 10, 30, 20}, {10, 20, 20, 30}};
    for (int k = 0; k < 4; ++k) {
      const double* b = bars[order == 0 ? k : 3 - k];
      side.Add_m2Model(Tree(Ring({{b[0], b[1]}, {b[0], b[3]}, {b[2], b[3]}, {b[2], b[1]}})));
    }
    double area = 0;
    for (const auto& loop : side.Get_listM2Perimetr()) {
      std::vector<uint64_t> codes;
      for (const auto& p : loop.listPointTHSNIZ) codes.push_back(p->kod.Key());
      std::sort(codes.begin(), codes.end());
      EXPECT_TRUE(std::adjacent_find(codes.begin(), codes.end()) == codes.end()) << "a loop passes a place twice";
      area += SignedArea(loop.listPointTHSNIZ);
    }
    EXPECT_EQ(side.Get_listM2Perimetr().size(), 2u) << order;
    EXPECT_NEAR(area, -700.0, 1e-9) << order;
  }
}

}  // namespace
