/*
 * Pins down the small building blocks that the region code rests on: points and their integer
 * codes, directed lines with the points known to lie on them, bounding boxes, vector arithmetic
 * and the guard that ends a runaway loop. Many inputs sit just either side of a threshold, so a
 * changed tolerance or rounding rule shows up here first. Points on a line are told apart by
 * object and not by place, which is why several tests make two points at the same coordinates. The
 * tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>

#include "engine/core/Log.h"
#include "support/LoggedErrors.h"
#include "tests/geometry/GeometryFixtures.h"

namespace {

using namespace zonehold;

// Codes count thousandths, and a tie goes to the even neighbour: 0.0015 is 1.5 thousandths and
// 0.0025 is 2.5, and both become 2. Rounding halves away from zero would turn 0.0025 into 3 and
// 0.0005 into 1.
TEST(M2Point, IdentityCodesAreTrueDivisionsRoundedToEven) {
  struct Case {
    double x;
    int32_t code;
  } cases[] = {{0.0005, 0},  {0.0025, 2},  {0.0015, 2},       {1.0005, 1000},
               {-0.0005, 0}, {-0.0015, -2}, {500.0, 500000}, {999.9994, 999999}};
  for (const Case& c : cases) {
    M2Point p(c.x, c.x);
    EXPECT_EQ(p.kod.x, c.code) << c.x;
    EXPECT_EQ(p.kod.y, c.code) << c.x;
  }
  // Setting the position later keeps the code.
  M2Point p(1.0, 2.0);
  p.pos2d = {5, 5};
  EXPECT_EQ(p.kod, (M2Kod{1000, 2000}));
}

TEST(M2Point, CoordinatesThatCannotBeCodedAreRejected) {
  // A coordinate of 3e6 would need the code 3e9, past the 32-bit limit of 2147483647, while 2.1e6
  // needs 2.1e9 and fits. One bad coordinate is enough for the constructor to throw.
  for (double bad : {double(NAN), double(INFINITY), -double(INFINITY), 3e6, -3e6}) {
    EXPECT_FALSE(M2Point::CanCode({bad, 1.0})) << bad;
    EXPECT_THROW(M2Point(bad, 1.0), std::invalid_argument) << bad;
    EXPECT_THROW(M2Point(1.0, bad), std::invalid_argument) << bad;
  }
  EXPECT_TRUE(M2Point::CanCode({2.1e6, -2.1e6}));  // still inside 32 bits
}

TEST(M2Line, NormalOffsetAndSides) {
  auto a = M2PointRef::Make(0.0, 0.0), b = M2PointRef::Make(0.0, 1.0);
  M2Line line(a, b);
  // The direction (0, 1) turned left gives the normal (-1, 0), so the offset is positive on the
  // left: (-1, 0.5) stands at +1 and (1, 0.5) at -1.
  EXPECT_DOUBLE_EQ(line.dNormal.x, -1.0);
  EXPECT_DOUBLE_EQ(line.dNormal.y, 0.0);
  EXPECT_DOUBLE_EQ(line.dw, 0.0);
  EXPECT_GT(line.Offset({-1, 0.5}), 0);  // in front: left of the direction
  EXPECT_LT(line.Offset({1, 0.5}), 0);
  EXPECT_TRUE(line.listDVector2.Contains(a.get()));
  EXPECT_TRUE(line.listDVector2.Contains(b.get()));
}

TEST(M2Line, IdentityNeedsTheSameOrientationWithinTheWindows) {
  auto line = [](DVector2 a, DVector2 b) { return M2Line(M2PointRef::Make(a), M2PointRef::Make(b)); };
  const M2Line base = line({0, 0}, {10, 0});
  struct Case {
    DVector2 a, b;
    bool identical;
  } cases[] = {
      {{10, 0}, {0, 0}, false},               // opposite direction
      {{0, 0.0005}, {10, 0.0005}, true},      // offset inside the window
      {{0, 0.002}, {10, 0.002}, false},       // offset outside
      {{20, 0}, {30, 0}, true},               // elsewhere on the same line
      {{0, 0}, {10, 0.001}, false},           // normal turned by 1e-4
  };
  for (const Case& c : cases) EXPECT_EQ(base.IsIdentityM2Line(line(c.a, c.b)), c.identical) << c.a << c.b;
}

TEST(M2Line, ZeroNormalIsLoggedAndTheLineStillMade) {
  testing_support::ExpectLoggedError zeroNormal("!!!!!!!!2222!!!!!normal = Vector2.zero");
  // Ends 1e-6 apart are too close to give a direction, so the normal stays zero and the offset
  // with it. Callers have to ask HasZeroNormal, because making the line does not fail.
  M2Line l(M2PointRef::Make(1.0, 1.0), M2PointRef::Make(1.0 + 1e-6, 1.0));
  EXPECT_TRUE(l.HasZeroNormal());
  EXPECT_EQ(l.dw, 0.0);
  EXPECT_EQ(zeroNormal.Count(), 1u);
}

TEST(M2Line, TheFirstCrossingPointRegisteredWins) {
  auto l1 = M2LineRef::Make(M2PointRef::Make(0.0, 0.0), M2PointRef::Make(10.0, 0.0));
  auto l2 = M2LineRef::Make(M2PointRef::Make(5.0, -5.0), M2PointRef::Make(5.0, 5.0));
  // Both points have the same coordinates, so only comparing the pointers shows which one
  // CrossWith returns.
  auto first = M2PointRef::Make(5.0, 0.0), second = M2PointRef::Make(5.0, 0.0);
  for (auto [a, b] : {std::pair{l1, l2}, std::pair{l2, l1}}) {
    a->Add_pointCross(*b, first);
    a->Add_pointCross(*b, second);
    EXPECT_EQ(a->CrossWith(*b), first.get());
    EXPECT_TRUE(a->listDVector2.Contains(second.get()));  // still on the line
  }
}

TEST(M2PointSet, MembersPastTheIndexAndCopiesOfTheFirstPoints) {
  std::vector<M2PointRef> points;
  for (int i = 0; i < 200; ++i) points.push_back(M2PointRef::Make(i * 0.5, 0.0));
  // The line takes its two end points into the set itself, so adding points[0] and points[1] again
  // in the loop must leave the set as it is.
  auto line = M2LineRef::Make(points[0], points[1]);
  for (const M2PointRef& p : points) line->listDVector2.Add(p);
  EXPECT_FALSE(line->listDVector2.Add(points[150]));
  // A point where a member lies is still another point.
  EXPECT_FALSE(line->listDVector2.Contains(M2PointRef::Make(1.0, 0.0).get()));
  for (size_t n : {size_t{2}, size_t{6}, size_t{7}, size_t{40}, size_t{200}}) {
    SCOPED_TRACE(n);
    const M2LineRef copy = M2Line::CopyOf(*line, n);
    ASSERT_EQ(copy->listDVector2.size(), n);
    for (size_t i = 0; i < points.size(); ++i) {
      EXPECT_TRUE(line->listDVector2.Contains(points[i].get()));
      // The copy holds the first n points in their order and must not find later ones, even though
      // the line it came from does.
      EXPECT_EQ(copy->listDVector2.Contains(points[i].get()), i < n) << i;
      if (i < n) {
        EXPECT_EQ(copy->listDVector2.Items()[i], points[i]);
      }
    }
    // Adding to a copy must keep its lookup working at each size; with n = 200 the point is
    // already a member.
    copy->listDVector2.Add(points[199]);
    EXPECT_TRUE(copy->listDVector2.Contains(points[199].get()));
  }
}

TEST(M2MinMax, BoxesThatShareAnEdgeCross) {
  const M2MinMax a({0, 0}, {1, 1}), b({1, 0}, {2, 1}), c({1.0001, 0}, {2, 1});
  EXPECT_TRUE(M2MinMax::Cross_M2MinMax(a, b));
  EXPECT_FALSE(M2MinMax::Cross_M2MinMax(a, c));
  const M2MinMax grown({0, 0}, {1, 1}, true);
  EXPECT_EQ(grown.Min_X, -1.0);
  EXPECT_EQ(grown.Max_Y, 2.0);
  // A segment's grown box is the same box, signed zeros included.
  for (auto [p, q] : {std::pair{DVector2(-0.0, 3.0), DVector2(0.0, -0.0)},
                      std::pair{DVector2(2, 1), DVector2(-1, 5)}}) {
    auto seg = MakeSegmentOnNewLine(M2PointRef::Make(p), M2PointRef::Make(q));
    // Compared byte by byte because == treats 0.0 and -0.0 as equal and would miss a difference in
    // sign.
    const M2MinMax a1 = seg->Get_M2MinMax_m1(), a2(p, q, true);
    EXPECT_TRUE(std::memcmp(&a1, &a2, sizeof(M2MinMax)) == 0);
  }
}

TEST(M2Model, BoxesOfEmptyAndFilledRegions) {
  M2Model empty;
  engine::RandomStreams streams(1);
  // An empty region draws its box from this generator, so it is set before the first request.
  empty.SetRand(zonehold::Rand(streams));
  std::set<double> drawn;
  for (int i = 0; i < 40; ++i) {
    const M2MinMax b = empty.Get_M2MinMax_M0();
    // The box of an empty region is a single point (v, v) with v a whole number from 1001 to 5000.
    ASSERT_TRUE(b.Min_X == b.Max_X && b.Min_X == b.Min_Y && b.Min_X == b.Max_Y);
    ASSERT_GE(b.Min_X, 1001);
    ASSERT_LE(b.Min_X, 5000);
    ASSERT_EQ(b.Min_X, std::floor(b.Min_X));
    drawn.insert(b.Min_X);
  }
  EXPECT_GT(drawn.size(), 1u);  // drawn anew on every request

  M2Model square = geometry_fixtures::Tree(geometry_fixtures::Square(2, 3, 4));
  // M0 is the tight box, 2 to 6 by 3 to 7 for this square, and M1 is the same box grown by 1 on
  // each side.
  const M2MinMax m0 = square.Get_M2MinMax_M0(), m1 = square.Get_M2MinMax_M1();
  EXPECT_EQ(m0.Min_X, 2);
  EXPECT_EQ(m0.Max_X, 6);
  EXPECT_EQ(m0.Min_Y, 3);
  EXPECT_EQ(m0.Max_Y, 7);
  EXPECT_EQ(m1.Min_X, 1);
  EXPECT_EQ(m1.Max_Y, 8);
}

TEST(DVector2, Operations) {
  DVector2 v(3, 4);
  EXPECT_DOUBLE_EQ(v.magnitude(), 5);
  EXPECT_DOUBLE_EQ(v.normalized().x, 0.6);
  DVector2 tiny(5e-6, 5e-6);
  tiny.Normalize();
  EXPECT_TRUE(tiny.Equals(DVector2::zero()));  // not longer than the floor
  // Operator == allows a small difference, 5e-6 but not 2e-5, while Equals rejects even 5e-6. The
  // Equals checks below are therefore the strict ones.
  EXPECT_TRUE(DVector2(1, 1) == DVector2(1 + 5e-6, 1));
  EXPECT_FALSE(DVector2(1, 1) == DVector2(1 + 2e-5, 1));
  EXPECT_FALSE(DVector2(1, 1).Equals(DVector2(1 + 5e-6, 1)));
  EXPECT_NEAR(DVector2::Angle({1, 0}, {0, 1}), 90, 1e-4);
  EXPECT_NEAR(DVector2::SignedAngle({1, 0}, {0, -1}), -90, 1e-4);
  // A zero vector has no direction; the angle comes back as 0 and not as NaN.
  EXPECT_EQ(DVector2::Angle({0, 0}, {0, 1}), 0);
  EXPECT_TRUE(DVector2::MoveTowards({0, 0}, {10, 0}, 3).Equals({3, 0}));
  // A step longer than the way left stops at the target instead of passing it.
  EXPECT_TRUE(DVector2::MoveTowards({0, 0}, {1, 0}, 3).Equals({1, 0}));
  EXPECT_TRUE(DVector2::Reflect({1, -1}, {0, 1}).Equals({1, 1}));
  EXPECT_EQ(DVector2::Sign(0), 1);
  try {
    (void)v[2];
    // Reached only if index 2 did not throw.
    ADD_FAILURE();
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "Invalid DVector2 index!");
  }
}

}  // namespace

namespace {

TEST(M2StepGuard, StopsAtItsLimitWithTheLoopsDiagnosticLine) {
  engine::LogCapture log;
  zonehold::M2StepGuard guard(3, "ERRRROOORRR-1 {}");
  int passes = 0;
  std::vector<int> waiting(10);
  while (!waiting.empty()) {
    // The guard is asked before each pass: three calls let the loop go on, and the fourth stops it
    // with 10 - 3 = 7 items waiting, the number that fills the {} in the logged line.
    if (guard.Stop(waiting.size())) break;
    waiting.pop_back();
    ++passes;
  }
  EXPECT_EQ(passes, 3);
  EXPECT_TRUE(log.Contains("ERRRROOORRR-1 7", engine::LogLevel::Info));
}

}  // namespace
