/*
 * Checks the plane geometry helpers on small hand-worked cases: side tests, crossings, a clamped
 * linear map, circles and rectangles. The tests share no state, so their order does not matter.
 * Several feed a table of cases through one loop and stream the input into each check, so a
 * failure names its row. Argument types choose the overload: Vec2 values reach the single
 * precision forms with wide tolerances, DVector2 values the double ones with much finer
 * tolerances.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/UtilitieMath2D.h"

namespace {

using namespace zonehold;
using engine::Vec2;
using M = UtilitieMath2D;

TEST(UtilitieMath2D, SinglePrecisionSideTestsUseTheirBands) {
  const Vec2 a{0, 0}, b{10, 0};  // left is +y
  // The probe sits at height y above the middle of a-b. Within the band (0.05) the plain side
  // tests both fail and the Center ones all pass; at 0.2 only the tests for the true side pass.
  struct Case {
    float y;
    bool left, leftCenter, right, rightCenter, center;
  } cases[] = {
      {0.05f, false, true, false, true, true},   {-0.05f, false, true, false, true, true},
      {0.2f, true, true, false, false, false},   {-0.2f, false, false, true, true, false},
  };
  for (const Case& c : cases) {
    const Vec2 q{5, c.y};
    EXPECT_EQ(M::IsPointToLeft(a, b, q), c.left) << c.y;
    EXPECT_EQ(M::IsPointToLeftCenter(a, b, q), c.leftCenter) << c.y;
    EXPECT_EQ(M::IsPointToRight(a, b, q), c.right) << c.y;
    EXPECT_EQ(M::IsPointToRightCenter(a, b, q), c.rightCenter) << c.y;
    EXPECT_EQ(M::IsPointToCenter(a, b, q), c.center) << c.y;
  }
  Vec2 foot;
  EXPECT_TRUE(M::IsPointToCenter(a, b, {5, 0.05f}, 0.1f, foot));
  EXPECT_FLOAT_EQ(foot.x, 5);
  // The point lies 0.2 past b, more than the 0.1 tolerance, so being exactly on the line is not
  // enough.
  EXPECT_FALSE(M::IsPointToCenter(a, b, {10.2f, 0}, 0.1f, foot));  // beyond the end
  EXPECT_TRUE(M::IsPointToTopCenter(a, b, {30, 0.05f}));          // no limit beyond p2
}

TEST(UtilitieMath2D, DoublePrecisionEdgeTests) {
  const DVector2 a{0, 10}, b{10, 10};  // a clockwise top edge: inside is below
  EXPECT_TRUE(M::IsPointToRightCenter(a, b, {5, 10}));
  EXPECT_TRUE(M::IsPointToRightCenter(a, b, {5, 10.001}));
  // The tolerance on the outer side ends between 0.001 and 0.0012.
  EXPECT_FALSE(M::IsPointToRightCenter(a, b, {5, 10.0012}));
  EXPECT_FALSE(M::IsPointToRightCenter(a, a, {5, 0}));  // zero-length edge: outside
  EXPECT_TRUE(M::IsPointInTriangle({0, 0}, {0, 10}, {10, 0}, {2, 2}));
  // 6 + 6 exceeds 10, so the point is past the slanted side.
  EXPECT_FALSE(M::IsPointInTriangle({0, 0}, {0, 10}, {10, 0}, {6, 6}));
  // x = 50 is far past b: only the distance to the endless line counts here.
  EXPECT_TRUE(M::IsPointToCenter(a, b, {50, 10.0009}));
  EXPECT_FALSE(M::IsPointToCenter(a, b, {50, 10.0011}));
  // A vertical segment accepts every point of its line; y is not compared.
  EXPECT_TRUE(M::IsPointBetweenTwoPoints({3, 100}, {3, 0}, {3, 1}));
  EXPECT_FALSE(M::IsPointBetweenTwoPoints({4, 0.5}, {3, 0}, {3, 1}));
  const DVector2 f = M::GetPointClosedLine({0, 0}, {10, 0}, {3, 4});
  EXPECT_DOUBLE_EQ(f.x, 3);
  EXPECT_DOUBLE_EQ(f.y, 0);
}

TEST(UtilitieMath2D, CrossingTests) {
  // The first segment is the same in each row, so printing p3 and p4 identifies the row. crossThis
  // is stricter than cross: it takes a touch at p3 but not at p4, and refuses collinear segments
  // that merely meet.
  struct Case {
    DVector2 p1, p2, p3, p4;
    bool cross, crossThis;
  } cases[] = {
      {{0, 0}, {10, 0}, {5, -5}, {5, 5}, true, true},        // proper crossing
      {{0, 0}, {10, 0}, {5, 1}, {5, 5}, false, false},        // apart
      {{0, 0}, {10, 0}, {5, 0}, {5, 5}, true, true},          // touches at the other's start
      {{0, 0}, {10, 0}, {5, 5}, {5, 0}, true, false},         // touches at the other's end
      {{0, 0}, {10, 0}, {10.0005, 0}, {20, 0}, true, false},  // collinear, end to end
      {{0, 0}, {10, 0}, {11, 0}, {20, 0}, false, false},      // collinear, apart
      {{0, 0}, {10, 0}, {0, 1}, {10, 1}, false, false},       // parallel
  };
  for (const Case& c : cases) {
    EXPECT_EQ(M::LineCross(c.p1, c.p2, c.p3, c.p4), c.cross) << c.p3 << c.p4;
    EXPECT_EQ(M::LineCrossTHIS(c.p1, c.p2, c.p3, c.p4), c.crossThis) << c.p3 << c.p4;
  }
  // Single precision: collinear segments overlapping end to end within 0.1 cross.
  EXPECT_TRUE(M::LineCross(Vec2{0, 0}, Vec2{10, 0}, Vec2{10.05f, 0}, Vec2{20, 0}));
  EXPECT_FALSE(M::LineCross(Vec2{0, 0}, Vec2{10, 0}, Vec2{10.2f, 0}, Vec2{20, 0}));
  Math2DLineCross r;
  ASSERT_TRUE(M::LineCross(Vec2{0, 0}, Vec2{10, 0}, Vec2{5, -5}, Vec2{5, 5}, r, 0.1f, 0.01f));
  EXPECT_TRUE(r.isStandart);
  EXPECT_FLOAT_EQ(r.kofLine1, 0.5f);
  EXPECT_FLOAT_EQ(r.kofLine2, 0.5f);
  // The second segment runs backwards along the first. Both factors are measured on the first one:
  // its start x = 10 gives 1 and its end x = 2 gives 0.2.
  ASSERT_TRUE(M::LineCross(Vec2{0, 0}, Vec2{10, 0}, Vec2{10, 0}, Vec2{2, 0}, r, 0.1f, 0.01f));
  EXPECT_TRUE(r.isParal && r.isOnPoint && !r.isParal_sameDirection);
  EXPECT_FLOAT_EQ(r.kofLine1, 1);
  EXPECT_FLOAT_EQ(r.kofLine2, 0.2f);
}

TEST(UtilitieMath, LinearMapAndCircles) {
  EXPECT_EQ(UtilitieMath::Get_Y2(5.0, 3.0, 1.0, 7.0, 9.0), 7.0);  // X2 <= X1, even with X3 < X1
  // The second argument is the value mapped; 12 lies past 10, so the result stops at 9.
  EXPECT_EQ(UtilitieMath::Get_Y2(0.0, 12.0, 10.0, 7.0, 9.0), 9.0);
  EXPECT_EQ(UtilitieMath::Get_Y2(0.0f, 5.0f, 10.0f, 100.0f, 200.0f), 150.0f);
  const Vec2 p = UtilitieMath::Get_posOnCirkl(2, 90);
  EXPECT_NEAR(p.x, 0, 1e-6);
  EXPECT_NEAR(p.y, 2, 1e-6);
  int x, y;
  // The fraction is dropped, not rounded: 2.9 gives 2.
  UtilitieMath::Get_posOnCirklInt(2.9f, 0, x, y);
  EXPECT_EQ(x, 2);
  EXPECT_EQ(y, 0);
  EXPECT_TRUE(M::IsPointInsideOval({0, 0}, 2, 1, {2, 0}));
  EXPECT_FALSE(M::IsPointInsideOval({0, 0}, 2, 1, {0, 1.1f}));
}

TEST(DRect2, EdgesOverlapsAndEquality) {
  const DRect2 r(0, 0, 10, 5);
  EXPECT_TRUE(r.Contains({0, 0}));
  EXPECT_FALSE(r.Contains({10, 2}));  // right edge
  EXPECT_FALSE(r.Contains({2, 5}));   // bottom (high y) edge
  EXPECT_FALSE(r.Overlaps(DRect2(10, 0, 5, 5)));  // touching only
  EXPECT_TRUE(r.Overlaps(DRect2(9.9, 0, 5, 5)));
  // A width of -3 from x = 12 spans 9 to 12, which meets r only when inverted rectangles are
  // allowed.
  EXPECT_TRUE(r.Overlaps(DRect2(12, 0, -3, 5), true));
  EXPECT_FALSE(r.Overlaps(DRect2(12, 0, -3, 5), false));
  DRect2 m = r;
  // Moving the left edge keeps the right one at 10, so the width shrinks to 8 and centring on 0
  // then puts x at -4.
  m.set_xMin(2);
  EXPECT_EQ(m.width(), 8);
  m.set_center({0, 0});
  EXPECT_EQ(m.x(), -4);
  EXPECT_TRUE(DRect2::MinMaxRect(1, 2, 4, 6) == DRect2(1, 2, 3, 4));
  // Equals matches NaN with NaN, while == follows the floating point rule that NaN differs from
  // itself.
  EXPECT_TRUE(DRect2(NAN, 0, 1, 1).Equals(DRect2(NAN, 0, 1, 1)));
  EXPECT_FALSE(DRect2(NAN, 0, 1, 1) == DRect2(NAN, 0, 1, 1));
}

}  // namespace
