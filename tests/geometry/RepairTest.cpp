#include <gtest/gtest.h>

#include <cmath>
#include <unordered_map>

#include "engine/core/Log.h"
#include "geometry/M2Repair.h"
#include "geometry/M2SideDraw.h"
#include "tests/geometry/GeometryFixtures.h"

namespace {

using namespace zonehold;
using namespace geometry_fixtures;
using Optim = UtilitieM2SegmentS_OptimLine;
using Correct = UtilitieM2SegmentS_SetCorrect;

M2SegmentRef Seg(const M2PointRef& a, const M2PointRef& b) { return MakeSegmentOnNewLine(a, b); }
M2SegmentRef Seg(DVector2 a, DVector2 b) { return Seg(M2PointRef::Make(a), M2PointRef::Make(b)); }

// Every segment is in exactly one closed loop: each place where a segment starts is where
// exactly one segment ends, and no segment has zero length.
void ExpectClosed(const M2SegmentList& list) {
  std::unordered_map<uint64_t, int> starts, ends;
  for (const auto& s : list) {
    EXPECT_FALSE(s->point1->kod == s->point2->kod) << "zero-length segment";
    starts[s->point1->kod.Key()]++;
    ends[s->point2->kod.Key()]++;
  }
  EXPECT_EQ(starts, ends);
  for (const auto& [k, n] : starts) EXPECT_EQ(n, 1);
}

TEST(LineMerging, PiecesMeetingEndToStartBecomeOne) {
  auto a = M2PointRef::Make(0.0, 0.0), b = M2PointRef::Make(1.0, 0.0), c = M2PointRef::Make(2.0, 0.0),
       d = M2PointRef::Make(3.0, 0.0);
  auto line = M2LineRef::Make(a, d);
  // b->c then a->b join into a->c; c->d joins next; an overlapping piece stays apart.
  M2SegmentList list{M2SegmentRef::Make(b, c, line), M2SegmentRef::Make(a, b, line),
                     M2SegmentRef::Make(c, d, line)};
  Optim::UniteLine_M2Segment(list);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]->point1, a);
  EXPECT_EQ(list[0]->point2, d);
  EXPECT_EQ(list[0]->m2Line, line);

  // Identical lines (another line object a little off) join the same group.
  auto e = M2PointRef::Make(3.0, 0.0004), f = M2PointRef::Make(4.0, 0.0004);
  list.push_back(M2SegmentRef::Make(d, f, M2LineRef::Make(e, f)));
  list.push_back(M2SegmentRef::Make(M2PointRef::Make(0.5, 0.0), M2PointRef::Make(2.5, 0.0), line));
  Optim::UniteLine_M2Segment(list);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->m2Line, line);
  EXPECT_EQ(list[1]->m2Line, line);
}

TEST(LineMerging, IdenticalLinesJoinWhateverTheirOffsets) {
  // A piece on a second line object, offset from the first by less than the identity window,
  // joins the piece it continues, wherever the two offsets fall (steps finer than the window,
  // around zero, negative and far from it).
  for (const double base : {-0.01, 0.0, 499.99, 1000.0}) {
    for (int step = 0; step < 70; ++step) {
      for (const double delta : {0.0008, -0.0008}) {
        const double y = base + 0.0003 * step;
        auto a = M2PointRef::Make(0.0, y), b = M2PointRef::Make(1.0, y), c = M2PointRef::Make(2.0, y + delta);
        M2SegmentList list{M2SegmentRef::Make(a, b, M2LineRef::Make(a, b)),
                           M2SegmentRef::Make(b, c, M2LineRef::Make(M2PointRef::Make(1.0, y + delta), c))};
        Optim::UniteLine_M2Segment(list);
        ASSERT_EQ(list.size(), 1u) << "offset " << y << " and " << y + delta;
        EXPECT_EQ(list[0]->point1, a);
        EXPECT_EQ(list[0]->point2, c);
      }
    }
  }
}

TEST(LineMerging, IdenticalLinesApartWhereTheSegmentLiesStayApart) {
  // Offset and normal are measured at the origin: a line turned by 3e-6 is identical to the
  // starter's there, but 500 along it stands 0.0015 off. A segment on it keeps its own line (put
  // on the starter's, its ends would lie off the line it carries); one within the tolerance of
  // the starter's line takes that line.
  auto a = M2PointRef::Make(499.0, 500.0), b = M2PointRef::Make(500.0, 500.0);
  auto starter = M2LineRef::Make(a, b);
  for (const auto& [off, joins] : {std::pair(0.0015, false), std::pair(0.0008, true)}) {
    // The line through c and d rises 3e-6 a unit: at x = 0 it stands off - 0.0015 from the starter's.
    auto c = M2PointRef::Make(500.5, 500.0 + off + 0.5 * 3e-6), d = M2PointRef::Make(501.5, 500.0 + off + 1.5 * 3e-6);
    auto own = M2LineRef::Make(c, d);
    ASSERT_TRUE(starter->IsIdentityM2Line(*own)) << "offset " << off;
    M2SegmentList list{M2SegmentRef::Make(a, b, starter), M2SegmentRef::Make(c, d, own)};
    Optim::UniteLine_M2Segment(list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1]->m2Line == starter, joins) << "offset " << off;
    EXPECT_LE(std::fabs(list[1]->m2Line->Offset(c->pos2d)), Config::d_Epsilon) << "offset " << off;
  }
}

TEST(LineMerging, PiecesRunningBackOverEachOtherCancelInsteadOfJoiningIntoNothing) {
  auto p = M2PointRef::Make(0.0, 0.0), q = M2PointRef::Make(4.0, 0.0);
  auto line = M2LineRef::Make(p, q);
  M2SegmentList list{M2SegmentRef::Make(p, q, line), M2SegmentRef::Make(q, p, line)};
  Optim::UniteLine_M2Segment(list);
  EXPECT_TRUE(list.empty());
}

TEST(Repair, LoopsComeOutClockwiseOutsideAndAnticlockwiseForHoles) {
  // Outer square drawn anticlockwise, a square inside it drawn clockwise.
  M2SegmentList list = Ring({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  for (const auto& s : Square(3, 3, 2)) list.push_back(s);
  Correct::SetCorrect(list);
  ExpectClosed(list);
  ASSERT_EQ(list.size(), 8u);
  std::vector<M2Perimetr> loops;
  UtilitieM2PerimetrS_fromListM2Segment::Create_ListM2Perimetr(list, loops);
  ASSERT_EQ(loops.size(), 2u);
  std::vector<double> areas{SignedArea(loops[0].listPointTHSNIZ), SignedArea(loops[1].listPointTHSNIZ)};
  std::sort(areas.begin(), areas.end());
  EXPECT_NEAR(areas[0], -100, 1e-9);
  EXPECT_NEAR(areas[1], 4, 1e-9);
}

TEST(Repair, CollinearNeighboursMergeAndDegenerateLoopsGo) {
  // The bottom edge of a clockwise square in three pieces, each on its own line.
  M2SegmentList list{Seg({0, 0}, {0, 10}), Seg({0, 10}, {10, 10}), Seg({10, 10}, {10, 0}),
                     Seg({10, 0}, {7, 0}), Seg({7, 0}, {3, 0}), Seg({3, 0}, {0, 0})};
  // A loop that runs out along a line and straight back, and a flat triangle.
  list.push_back(Seg({20, 0}, {30, 0}));
  list.push_back(Seg({30, 0}, {20, 0}));
  list.push_back(Seg({40, 0}, {50, 0}));
  list.push_back(Seg({50, 0}, {45, 0}));
  list.push_back(Seg({45, 0}, {40, 0}));
  Correct::SetCorrect(list);
  ExpectClosed(list);
  EXPECT_EQ(list.size(), 4u);
  EXPECT_NEAR(SignedArea(list), -100, 1e-9);
}

TEST(Repair, BranchPointsKeepTheLongerSegment) {
  // Two segments start at (0, 10): the longer one stays.
  M2SegmentList list = Square(0, 0, 10);
  const size_t before = list.size();
  list.push_back(Seg(list[1]->point1, M2PointRef::Make(3.0, 11.0)));
  Correct::SetCorrect(list);
  ExpectClosed(list);
  EXPECT_EQ(list.size(), before);
  EXPECT_NEAR(SignedArea(list), -100, 1e-9);
}

TEST(Repair, OpenChainsAreBridged) {
  struct Case {
    const char* name;
    M2SegmentList list;
    double area;
  };
  std::vector<Case> cases;
  // A square whose bottom edge stops 0.8 short: one chain, closed onto itself.
  cases.push_back({"gap 0.8", {Seg({0, 0}, {0, 10}), Seg({0, 10}, {10, 10}), Seg({10, 10}, {10, 0}),
                               Seg({10, 0}, {0.8, 0})}, -100});
  // Two chains whose ends are 1.2 apart: bridged by gap closing, the longer chain first.
  cases.push_back({"gap 1.2", {Seg({0, 0}, {0, 10}), Seg({0, 10}, {4.4, 10}),
                               Seg({5.6, 10}, {10, 10}), Seg({10, 10}, {10, 0}), Seg({10, 0}, {0, 0})}, -100});
  // A chain whose last segment ends a hair (but a code) short of the next chain's start: the two
  // ends are one place, so the chains run on through it and the spur before it stays in the
  // loop the bridge closes.
  cases.push_back({"split place", {Seg({3, -3}, {0.0004999, 0}), Seg({0.0005001, 0}, {0, 10}),
                                   Seg({0, 10}, {10, 10}), Seg({10, 10}, {10, 0})}, -115});
  // A chain that starts running back down the line its bridge comes up along, its finish a hair
  // beyond that line: the loop crosses itself by a sliver at the hairpin, and its turns add up to
  // nothing, but the land it bounds is the triangle's, clockwise.
  cases.push_back({"hairpin bridge", {Seg({0, 0.8}, {0, -5}), Seg({0, -5}, {-5, -5}), Seg({-5, -5}, {0.0015, 0.0015})},
                   -12.5});
  for (Case& c : cases) {
    Correct::SetCorrect(c.list);
    ExpectClosed(c.list);
    EXPECT_NEAR(SignedArea(c.list), c.area, 0.01) << c.name;
  }
}

TEST(Repair, EndsSplitAtACornerJoinWhereNoLandChangesHands) {
  // A square's corner at the origin cut twice, 0.0009 apart along one of its edges: the two ends
  // are one place, and it stands where that edge runs on through the other end, so the square
  // loses nothing (standing at the other end, the edge beside would lean 0.0009 over its length).
  struct Case {
    const char* name;
    DVector2 arrives, leaves;  // where the bottom edge ends and the left edge starts
  };
  for (const Case& c : {Case{"past along the arriving edge", {-0.0009, 0}, {0, 0}},
                        Case{"before along the leaving edge", {0, 0}, {0, -0.0009}}}) {
    M2SegmentList list{Seg(c.leaves, {0, 10}), Seg({0, 10}, {10, 10}), Seg({10, 10}, {10, 0}), Seg({10, 0}, c.arrives)};
    Correct::SetCorrect(list);
    ExpectClosed(list);
    EXPECT_NEAR(SignedArea(list), -100, 1e-9) << c.name;
    bool corner = false;
    for (const auto& s : list) corner = corner || s->point1->pos2d == DVector2(0, 0);
    EXPECT_TRUE(corner) << c.name;
  }
}

TEST(Repair, AJoinLeavesEveryEndOnItsEdgesLine) {
  // A short edge arrives 0.0016 or 0.0017 beside the start of the long left edge: one place.
  // Each segment's ends must lie in the band of its own line after the join: kept off it, the
  // line decided for every later test that the end lay across it (a tree built on such a line
  // cut the next edge a hair from the corner and told a whole cell beyond it wrongly).
  struct Case {
    const char* name;
    DVector2 arrives;
  };
  for (const Case& c : {// Moving the short edge's end would sweep less land but take it 0.0014 off its line:
                        // the left edge's start moves instead, 0.0005 across its own.
                        Case{"least swept leaves its line", {0.0005, 0.0015}},
                        // Either end moves 0.0012 or more across its edge: the edge that turns
                        // gets a line through its ends.
                        Case{"both leave their lines", {0.0012, 0.0012}}}) {
    M2SegmentList list{Seg({0, 0}, {0, 10}), Seg({0, 10}, {10, 10}), Seg({10, 10}, {10, -0.5}),
                       Seg({10, -0.5}, {0.5, -0.5}), Seg({0.5, -0.5}, c.arrives)};
    Correct::SetCorrect(list);
    ExpectClosed(list);
    EXPECT_NEAR(SignedArea(list), -104.875, 0.01) << c.name;
    for (const auto& s : list) {
      EXPECT_LE(std::fabs(s->m2Line->Offset(s->point1->pos2d)), Config::d_Epsilon) << c.name;
      EXPECT_LE(std::fabs(s->m2Line->Offset(s->point2->pos2d)), Config::d_Epsilon) << c.name;
    }
  }
}

TEST(Repair, AJoinLeavesNoHookBackAlongItsEdge) {
  // Three lines cross within the tolerance: an edge arrives up at A, the next starts at B, 0.00166
  // on along the same line, and runs 0.00288 down-left to the corner C, 0.00166 from A, where the
  // long edge on leaves along the line through A. Moving A to B sweeps nothing, but leaves the
  // edge B->C running almost back along the edge that arrives (a clip read a stub beside such a
  // hook as on its line running the other way and dropped a whole cell of the side). Standing at
  // A, the edge to C lies on the long edge's line and merges into it: three corners are left.
  const DVector2 a{5.3004, 4.2003}, up{0, 1}, on{-0.8660254, -0.5};
  const DVector2 x = a - up, b = a + up * 0.00166, c = a + on * 0.00166, z = a + on;
  for (const bool reversed : {false, true}) {
    M2SegmentList list;
    for (auto [p, q] : {std::pair{x, a}, {b, c}, {c, z}, {z, x}})
      list.push_back(reversed ? Seg(q, p) : Seg(p, q));
    Correct::SetCorrect(list);
    ExpectClosed(list);
    EXPECT_EQ(list.size(), 3u) << (reversed ? "reversed" : "as drawn");
    EXPECT_NEAR(std::fabs(SignedArea(list)), 0.4330127, 1e-5) << (reversed ? "reversed" : "as drawn");
    for (const auto& s : list)
      EXPECT_GT(DVector2::Distance(s->point1->pos2d, s->point2->pos2d), 0.5) << (reversed ? "reversed" : "as drawn");
  }
}

TEST(Repair, ShortIsolatedPiecesGo) {
  for (double len : {1.0, 1.01}) {
    M2SegmentList list = Square(0, 0, 10);
    list.push_back(Seg({20, 20}, {20 + len, 20}));
    Correct::SetCorrect(list);
    ExpectClosed(list);
    EXPECT_EQ(list.size(), 4u) << len;  // 1.01 survives the first cut but cannot be closed
  }
}

TEST(Repair, LoopsTouchingAtACornerEachUseEverySegmentOnce) {
  // Both squares stay whole (nothing bridges or drops at the shared corner), and the outline
  // traces them apart: two loops of four corners each.
  M2SegmentList list = Square(0, 0, 10);
  for (const auto& s : Square(10, 10, 10)) list.push_back(s);
  Correct::SetCorrect(list);
  ASSERT_EQ(list.size(), 8u);
  EXPECT_DOUBLE_EQ(SignedArea(list), -200.0);
  std::vector<M2Perimetr> loops;
  UtilitieM2PerimetrS_fromListM2Segment::Create_ListM2Perimetr(list, loops);
  ASSERT_EQ(loops.size(), 2u);
  for (const auto& l : loops) {
    EXPECT_EQ(l.listPointTHSNIZ.size(), 4u);
    EXPECT_DOUBLE_EQ(SignedArea(l.listPointTHSNIZ), -100.0);
  }
}

}  // namespace
