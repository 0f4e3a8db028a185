// A side's difference reads the other side's tree without copying it. It must cut exactly as a
// difference with a copy of that tree does, and leave the other tree as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "geometry/M2Booleans.h"
#include "tests/geometry/GeometryFixtures.h"
#include "tests/geometry/ZoneHistory.h"

namespace {

using namespace zone_history;
using namespace zonehold;

// Everything a later cut could read from a tree: segment ends, lines, their points and crossings.
std::string Describe(const M2Model& m) {
  std::string out;
  auto num = [&](double v) { out += std::to_string(v) + ","; };
  std::vector<const M2Node*> stack{m.Root()};
  while (!stack.empty() && stack.back()) {
    const M2Node* n = stack.back();
    stack.pop_back();
    const M2Line& l = *n->m2Line;
    num(l.dw);
    out += std::to_string(l.listDVector2.size()) + "/" + std::to_string(l.pointCrossOtherLine.size()) + ":";
    for (const auto& s : n->listM2SegmentCoplanar) {
      num(s->point1->pos2d.x), num(s->point1->pos2d.y), num(s->point2->pos2d.x), num(s->point2->pos2d.y);
      out += std::to_string(s->m2Line->listDVector2.size()) + ";";
    }
    out += "|";
    if (n->m2NodeFront) stack.push_back(n->m2NodeFront.get());
    if (n->m2NodeBack) stack.push_back(n->m2NodeBack.get());
  }
  return out;
}

// Compares both ways of cutting `other` out of `boundary`; false when there was nothing to cut.
bool ExpectSameCut(const M2SegmentList& boundary, const M2Model& other, const std::string& where) {
  if (!other.isM2NodeMain() || boundary.empty()) return false;
  const std::string before = Describe(other);
  // Two equal starting points: copies of the boundary and their trees.
  const M2SegmentList a = M2SideDraw::CopyBoundary(boundary), b = M2SideDraw::CopyBoundary(boundary);
  M2Model treeA, treeB, copy;
  UtilitieM2Model_fromSegmentS::Get_M2Model(a, treeA);
  UtilitieM2Model_fromSegmentS::Get_M2Model(b, treeB);
  UtilitieM2Model_Clone::CloneM2Model(other, copy);
  M2SegmentList withCopy, reading;
  UtilitieM2_Minus::Minus_easy(treeA, copy, withCopy);
  UtilitieM2_Minus::Minus_readOther(treeB, other, reading);
  EXPECT_EQ(withCopy.size(), reading.size()) << where;
  for (size_t i = 0; i < std::min(reading.size(), withCopy.size()); ++i) {
    const M2Segment& x = *withCopy[i];
    const M2Segment& y = *reading[i];
    EXPECT_TRUE(x.point1->pos2d.Equals(y.point1->pos2d) && x.point2->pos2d.Equals(y.point2->pos2d) &&
                x.point1->kod == y.point1->kod && x.point2->kod == y.point2->kod &&
                x.m2Line->dNormal.Equals(y.m2Line->dNormal) && x.m2Line->dw == y.m2Line->dw &&
                x.m2Line->listDVector2.size() == y.m2Line->listDVector2.size())
        << where << " segment " << i;
    // Pieces share their end points as they do after a copy.
    if (i > 0) {
      EXPECT_EQ(withCopy[i - 1]->point2 == x.point1, reading[i - 1]->point2 == y.point1) << where << " " << i;
    }
  }
  EXPECT_EQ(Describe(other), before) << where;
  return true;
}

TEST(DifferenceReadingTheOther, CutsAsWithACopyAndLeavesTheOtherTreeAsItWas) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  int compared = 0;
  // Crowded maps, where the two sides meet often. Before each step the side it changes is
  // united as the step will unite it (with the new zone, or from its remaining zones), and the
  // other side is cut out of that union both ways.
  for (uint64_t seed : {20260u, 20290u, 3u}) {
    M2Territory t;
    const int zones = seed == 3u ? 40 : static_cast<int>(seed - 20240u);
    std::vector<std::pair<uint64_t, std::shared_ptr<M2Model>>> listed[2];
    for (const Step& s : MakeHistory(seed, zones, 8.0f * std::sqrt(float(zones)), 3)) {
      auto& mine = listed[s.isMy ? 0 : 1];
      M2SideDraw united;
      if (s.add) {
        mine.push_back({s.owner, std::make_shared<M2Model>(M2ZonePolygon::Create(s.center, s.radius))});
        united.SetBoundary(M2SideDraw::CopyBoundary(t.Side(s.isMy).listM2Segment()));
        united.Add_m2Model(*mine.back().second);
      } else {
        for (auto it = mine.begin(); it != mine.end(); ++it) {
          if (it->first == s.owner) {
            mine.erase(it);
            break;
          }
        }
        for (const auto& z : mine) united.Add_m2Model(*z.second);
      }
      const std::string where = "seed " + std::to_string(seed) + " owner " + std::to_string(s.owner);
      compared += ExpectSameCut(united.listM2Segment(), t.Side(!s.isMy).Get_M2Model(), where) ? 1 : 0;
      Replay(t, s);
    }
  }
  EXPECT_GT(compared, 60);
}

size_t MostSegmentsInANode(const M2Model& m) {
  size_t most = 0;
  std::vector<const M2Node*> stack{m.Root()};
  while (!stack.empty()) {
    const M2Node* n = stack.back();
    stack.pop_back();
    most = std::max(most, n->listM2SegmentCoplanar.size());
    if (n->m2NodeFront) stack.push_back(n->m2NodeFront.get());
    if (n->m2NodeBack) stack.push_back(n->m2NodeBack.get());
  }
  return most;
}

// A comb whose tooth tops share one line and whose gap floors share another (a clockwise ring
// through `at`), so that tree nodes hold several segments, some near the other region and some
// clear of it.
M2SegmentList Comb(DVector2 at) {
  std::vector<M2PointRef> pts;
  for (const DVector2 d : {DVector2(0, 0), DVector2(0, 40), DVector2(10, 40), DVector2(10, 10), DVector2(20, 10),
                           DVector2(20, 40), DVector2(30, 40), DVector2(30, 10), DVector2(40, 10), DVector2(40, 40),
                           DVector2(50, 40), DVector2(50, 0)})
    pts.push_back(M2PointRef::Make(at + d));
  M2SegmentList ring;
  UtilitieM2SegmentS_fromPointS::Create_listM2Segment_smart(pts, ring);
  return ring;
}

// The area of `ring`'s region less `cut`'s region, by Clipper.
double ClipperDifferenceArea(const M2SegmentList& ring, const M2SegmentList& cut) {
  auto path = [](const M2SegmentList& list) {
    std::vector<DVector2> pts;
    for (const auto& s : list) pts.push_back(s->point1->pos2d);
    return ToPath(pts);
  };
  double area = 0;
  for (const auto& p : Boolean(ClipperLib::ctDifference, {path(ring)}, {path(cut)})) area += ClipperLib::Area(p);
  return std::abs(area) / (kScale * kScale);
}

TEST(DifferenceReadingTheOther, NodesHoldingSeveralSegmentsCutAsWithACopy) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  const M2SegmentList comb = Comb({100, 100});
  ASSERT_GT(MostSegmentsInANode(geometry_fixtures::Tree(comb)), 1u);
  struct Case {
    const char* what;
    M2SegmentList other;
  };
  const Case cases[] = {
      {"over every tooth top", geometry_fixtures::Square(105, 130, 40)},
      {"over one tooth top", geometry_fixtures::Square(122, 135, 10)},
      {"across the gap floors", geometry_fixtures::Square(90, 105, 70)},
      {"inside one gap", geometry_fixtures::Square(112, 115, 6)},
      {"over the whole comb", geometry_fixtures::Square(80, 80, 100)},
      {"far away", geometry_fixtures::Square(400, 400, 10)},
      {"a comb offset from it", Comb({105, 115})},
      {"the same comb", Comb({100, 100})},
  };
  for (const Case& c : cases) {
    const M2Model other = geometry_fixtures::Tree(c.other);
    EXPECT_TRUE(ExpectSameCut(comb, other, c.what)) << c.what;
    // The raw boundary bounds the difference (outer loops clockwise, so its area is negative).
    M2Model tree = geometry_fixtures::Tree(M2SideDraw::CopyBoundary(comb));
    M2SegmentList raw;
    UtilitieM2_Minus::Minus_readOther(tree, other, raw);
    EXPECT_NEAR(-geometry_fixtures::SignedArea(raw), ClipperDifferenceArea(comb, c.other), 1e-3) << c.what;
  }
  EXPECT_GT(MostSegmentsInANode(geometry_fixtures::Tree(Comb({105, 115}))), 1u);
}

}  // namespace
