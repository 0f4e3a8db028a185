#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "geometry/M2SideDraw.h"
#include "support/LoggedErrors.h"
#include "tests/geometry/GeometryFixtures.h"

namespace {

using namespace zonehold;
using namespace geometry_fixtures;
using Split = UtilitieM2_SplitSegment;

TEST(Rings, EdgesBetweenOneCodeAreSkippedAndCornersWrapAround) {
  std::vector<M2PointRef> pts;
  for (int i = 0; i < 12; ++i) {
    const double a = -i * 30.0 * 0.01745329238474369;
    pts.push_back(M2PointRef::Make(DVector2(500 + 3 * std::cos(a), 500 + 3 * std::sin(a))));
  }
  // A twelfth point that shares the identity code of the first.
  pts[11] = M2PointRef::Make(pts[0]->pos2d + DVector2(0.0001, 0));
  M2SegmentList ring;
  UtilitieM2SegmentS_fromPointS::Create_listM2Segment_easy(pts, ring);
  ASSERT_EQ(ring.size(), 11u);
  for (size_t k = 0; k < ring.size(); ++k) {
    const M2Segment& s = *ring[k];
    const M2Segment& next = *ring[(k + 1) % ring.size()];
    EXPECT_EQ(s.m2Line->CrossWith(*next.m2Line), s.point2.get()) << k;
    EXPECT_EQ(next.m2Line->CrossWith(*s.m2Line), s.point2.get()) << k;
  }
}

TEST(SplitSegment, ClassificationAndCutting) {
  auto L = M2LineRef::Make(M2PointRef::Make(0.0, 0.0), M2PointRef::Make(10.0, 0.0));  // front is +y
  auto seg = [](DVector2 a, DVector2 b) { return MakeSegmentOnNewLine(M2PointRef::Make(a), M2PointRef::Make(b)); };
  M2SegmentList cf, cb, f, b;
  auto reset = [&] { cf.clear(), cb.clear(), f.clear(), b.clear(); };

  // One end on the line (within 0.001), the other in front: front, uncut.
  M2SegmentRef s1 = seg({2, 0.0009}, {3, 5});
  Split::SplitSegment(*L, s1, cf, cb, f, b);
  ASSERT_EQ(f.size(), 1u);
  EXPECT_EQ(f[0], s1);

  // Ends held in the line's point set are on it, however far they lie.
  reset();
  auto far1 = M2PointRef::Make(4.0, 7.0), far2 = M2PointRef::Make(6.0, -7.0);
  L->listDVector2.Add(far1);
  L->listDVector2.Add(far2);
  M2SegmentRef s2 = M2SegmentRef::Make(far1, far2, M2LineRef::Make(far2, far1));
  Split::SplitSegment(*L, s2, cf, cb, f, b);
  EXPECT_EQ(cf.size() + cb.size(), 1u);
  EXPECT_TRUE(f.empty() && b.empty());

  // A spanning segment is cut in two; the cut is registered on both lines.
  reset();
  M2SegmentRef s3 = seg({5, -2}, {5, 2});
  Split::SplitSegment(*L, s3, cf, cb, f, b);
  ASSERT_EQ(f.size(), 1u);
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(b[0]->point1, s3->point1);
  EXPECT_EQ(b[0]->point2, f[0]->point1);
  EXPECT_NEAR(f[0]->point1->pos2d.y, 0, 1e-12);
  EXPECT_EQ(L->CrossWith(*s3->m2Line), f[0]->point1.get());
  EXPECT_EQ(s3->m2Line->CrossWith(*L), f[0]->point1.get());

  // A later cut between the same two lines reuses the cached point, even outside the segment.
  reset();
  M2SegmentRef s4 = M2SegmentRef::Make(M2PointRef::Make(5.0, 3.0), M2PointRef::Make(5.0, -1.0), s3->m2Line);
  Split::SplitSegment(*L, s4, cf, cb, f, b);
  ASSERT_EQ(f.size(), 1u);
  EXPECT_EQ(f[0]->point2.get(), s3->m2Line->CrossWith(*L));
}

TEST(Booleans, EmptyOperands) {
  const M2Model empty;
  const M2SegmentList sq = Square(0, 0, 1);
  const M2Model a = Tree(sq);
  M2SegmentList out;
  UtilitieM2_Union::Union_smart(a, empty, out);
  ASSERT_EQ(out.size(), 4u);
  for (const auto& s : out)
    for (const auto& o : sq) EXPECT_FALSE(s == o);  // copies, not the region's own segments
  EXPECT_NEAR(TotalLength(out), 4, 1e-12);
  UtilitieM2_Union::Union_smart(empty, a, out);
  EXPECT_EQ(out.size(), 4u);
  UtilitieM2_Minus::Minus_smart(empty, a, out);
  EXPECT_TRUE(out.empty());
  UtilitieM2_Minus::Minus_smart(a, empty, out);
  EXPECT_EQ(out.size(), 4u);
}

TEST(Booleans, SquaresSharingAnEdge) {
  const M2Model a = Tree(Square(0, 0, 1)), b = Tree(Square(1, 0, 1));
  M2SegmentList out;
  // The shared edge runs opposite ways in the two squares: the union drops both copies.
  UtilitieM2_Union::Union_smart(a, b, out);
  EXPECT_NEAR(TotalLength(out), 6, 1e-9);
  EXPECT_NEAR(SignedArea(out), -2, 1e-9);
  for (const auto& s : out) EXPECT_FALSE(s->point1->pos2d.x == 1 && s->point2->pos2d.x == 1);
  // Taking away a square that only touches leaves the first one whole.
  UtilitieM2_Minus::Minus_smart(a, b, out);
  EXPECT_NEAR(TotalLength(out), 4, 1e-9);
  EXPECT_NEAR(SignedArea(out), -1, 1e-9);
}

TEST(Booleans, OverlapsAndHoles) {
  const M2Model big = Tree(Square(0, 0, 10)), small = Tree(Square(3, 3, 2)), shifted = Tree(Square(5, 5, 10));
  M2SegmentList out;
  UtilitieM2_Union::Union_smart(big, shifted, out);
  EXPECT_NEAR(SignedArea(out), -(100 + 100 - 25), 1e-9);
  UtilitieM2_Minus::Minus_smart(big, shifted, out);
  EXPECT_NEAR(SignedArea(out), -75, 1e-9);
  UtilitieM2_Minus::Minus_smart(big, small, out);  // a hole, running anticlockwise
  EXPECT_NEAR(SignedArea(out), -96, 1e-9);
  UtilitieM2_Union::Union_smart(big, small, out);  // swallowed
  EXPECT_NEAR(SignedArea(out), -100, 1e-9);
}

// Two squares of one region with edges on one line, y = 0, facing opposite ways: the upper one's
// bottom edge first, so the tree's root lies on that line and the lower one's top edge, sent
// behind it, makes a node of the same line facing the other way, whose back is the empty cell
// between the two. A third square, clear of both, has an edge on that line between them (its top
// or its bottom edge), along none of theirs: it must stay whichever way it runs. Taken as along
// the second node's edge, or sent to the side it faces, it went to that empty cell, read as
// inside, and the boolean lost it.
TEST(Booleans, AnEdgeOnALineBetweenTwoNodesOfItStays) {
  const M2SegmentList lower = Square(0, -1, 1), upper = Square(2, 0, 1);
  const M2Model b = Tree({upper[3], lower[1], lower[0], lower[2], lower[3], upper[0], upper[1], upper[2]});
  for (const double y : {-0.6, 0.0}) {  // the third square's top edge on the line, then its bottom edge
    SCOPED_TRACE(y);
    const M2Model a = Tree(Square(1.2, y, 0.6));
    M2SegmentList out;
    UtilitieM2_Union::Union_smart(a, b, out);
    EXPECT_NEAR(TotalLength(out), 10.4, 1e-9);
    UtilitieM2_Union::Union_smart(b, a, out);
    EXPECT_NEAR(TotalLength(out), 10.4, 1e-9);
    EXPECT_NEAR(SignedArea(out), -2.36, 1e-9);
    UtilitieM2_Minus::Minus_smart(a, b, out);
    EXPECT_NEAR(TotalLength(out), 2.4, 1e-9);
    UtilitieM2_Minus::Minus_smart(b, a, out);
    EXPECT_NEAR(TotalLength(out), 8, 1e-9);
  }
}

TEST(ClipTo, KeepsTheSameSegmentObjectsWhereNothingIsRemovedAndChecksTheType) {
  M2Model a = Tree(Square(0, 0, 1)), far = Tree(Square(5, 5, 1));
  M2SegmentList before;
  UtilitieM2SegmentS_fromModel::Add_M2Segment(a, before);
  UtilitieM2Node_ClipTo::ClipTo(a, far, UtilitieM2Node_ClipTo::Back_CoplanarBack);
  M2SegmentList after;
  UtilitieM2SegmentS_fromModel::Add_M2Segment(a, after);
  EXPECT_EQ(before, after);
  EXPECT_THROW(UtilitieM2Node_ClipTo::ClipTo(a, far, 7), std::out_of_range);
  EXPECT_THROW(UtilitieM2Node_ClipTo::ClipTo(a, far, -1), std::out_of_range);
}

// A tree keeps the box of its ends from when it was built or copied, for the booleans; a tree
// clipped where it stands no longer has those ends.
TEST(TreeBuilding, TheBoxOfATreeIsThatOfItsEndsBuiltCopiedAndClipped) {
  auto boxOfEnds = [](const M2Model& m) {
    M2SegmentList list;
    UtilitieM2SegmentS_fromModel::Add_M2Segment(m, list);
    M2MinMax box = M2Model::EmptyBox();
    for (const auto& s : list)
      for (const DVector2 p : {s->point1->pos2d, s->point2->pos2d})
        box = M2MinMax(std::min(box.Min_X, p.x), std::max(box.Max_X, p.x), std::min(box.Min_Y, p.y),
                       std::max(box.Max_Y, p.y));
    return box;
  };
  auto expectBox = [](const M2MinMax& box, const M2MinMax& want) {
    EXPECT_EQ(box.Min_X, want.Min_X);
    EXPECT_EQ(box.Max_X, want.Max_X);
    EXPECT_EQ(box.Min_Y, want.Min_Y);
    EXPECT_EQ(box.Max_Y, want.Max_Y);
  };
  // Two overlapping squares in one list: the tree cuts edges of each on lines of the other.
  M2SegmentList both = Square(0, 0, 2);
  for (const auto& s : Square(1, 1, 2)) both.push_back(s);
  const M2Model built = Tree(both);
  expectBox(built.GatherBox(), boxOfEnds(built));
  M2Model a;
  UtilitieM2Model_Clone::CloneM2Model(Tree(Square(0, 0, 2)), a);
  expectBox(a.GatherBox(), M2MinMax(0, 2, 0, 2));
  // The right half of the square lies inside the other region and goes.
  M2Model right = Tree(Square(1, -1, 4));
  UtilitieM2Node_ClipTo::ClipTo(a, right, UtilitieM2Node_ClipTo::Back_CoplanarBack);
  expectBox(a.GatherBox(), boxOfEnds(a));
  EXPECT_EQ(a.GatherBox().Max_X, 1);
}

TEST(TreeBuilding, SegmentsOnLinesWithoutANormalNeverSplit) {
  engine::LogCapture log;
  // Ends 2e-7 apart with different identity codes: the segment's line has no normal. As the
  // first segment it would have split the whole square away.
  testing_support::ExpectLoggedError zeroNormal("normal = Vector2.zero");
  auto p = M2PointRef::Make(5.0004999, 5.0), q = M2PointRef::Make(5.0005001, 5.0);
  ASSERT_FALSE(p->kod == q->kod);
  M2SegmentList list{M2SegmentRef::Make(p, q, M2LineRef::Make(p, q))};
  for (const auto& s : Square(0, 0, 10)) list.push_back(s);
  const M2Model model = Tree(list);
  ASSERT_TRUE(model.isM2NodeMain());
  EXPECT_FALSE(model.Root()->m2Line->HasZeroNormal());
  std::vector<M2Polygon> cells;
  UtilitieM2PolygonS_fromModel::Create_ListM2Polygon(model, cells);
  bool inside = false;
  for (const auto& c : cells) inside |= c.Is_pointInM2Polygon({5, 5});
  EXPECT_TRUE(inside);
  EXPECT_FALSE(log.Contains("!!!!!!!!55!!!!!!!!!!!!"));  // no node was made on that line
}

// A corner of a region where an edge coming from in front of a node's line ends a hair behind it
// (0.0008, inside the tolerance) and a piece of 0.0011 crosses to the node's own segment, running
// the line's way. The line stands for the piece: sent behind on its own (the side of its end
// farther from the line), its line alone bounded the land behind the node and told a wedge of it
// (45 square units here) as outside; sent to the front with the edge, it would tell the corner cut
// out of the square as inside.
TEST(TreeBuilding, AShortPieceAcrossALineRunningItsWaySplitsNothing) {
  // Clockwise from D: the square [100, 120] x [100.5, 120] less its corner above y = 110 left of
  // x = 110, the edge A-B ending just past x = 110 and the piece B-C back to it.
  const DVector2 a(100, 109.9992), b(110.0008, 109.9992), c(110, 110), d(110, 120);
  const M2SegmentList ring = Ring({d, {120, 120}, {120, 100.5}, {100, 100.5}, a, b, c});
  ASSERT_EQ(ring.size(), 7u);  // DE, EF, FG, GA, AB, BC, CD
  // The bottom edge first, then C-D with the piece right after it: as the lists of a crowded
  // side came to the node that went wrong.
  const M2Model model = Tree({ring[2], ring[6], ring[5], ring[0], ring[1], ring[3], ring[4]});
  std::vector<M2Polygon> cells;
  UtilitieM2PolygonS_fromModel::Create_ListM2Polygon(model, cells);
  double area = 0;
  bool inWedge = false;
  for (const M2Polygon& cell : cells) {
    area -= SignedArea(cell.listPointTHSNIZ);  // cells run clockwise
    inWedge |= cell.Is_pointInM2Polygon({112, 105});
  }
  EXPECT_TRUE(inWedge);
  EXPECT_NEAR(area, -SignedArea(ring), 0.01);
}

TEST(Flip, ReversesOntoOneReversedLinePerLine) {
  M2SegmentList list = Square(0, 0, 1);
  auto shared = list[0]->m2Line;
  auto extra = M2SegmentRef::Make(M2PointRef::Make(0.0, 2.0), M2PointRef::Make(0.0, 3.0), shared);
  list.push_back(extra);
  const DVector2 start = list[0]->point1->pos2d;
  UtilitieM2SegmentS_Flip::Flip_easy(list);
  EXPECT_TRUE(list[0]->point2->pos2d.Equals(start));
  EXPECT_EQ(list[0]->m2Line, extra->m2Line);
  EXPECT_FALSE(list[0]->m2Line == shared);
  EXPECT_NEAR(list[0]->m2Line->dNormal.x, 1, 1e-12);  // the left normal of a downward line
  EXPECT_NEAR(SignedArea(M2SegmentList(list.begin(), list.begin() + 4)), 1, 1e-12);
}

}  // namespace
