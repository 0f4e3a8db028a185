#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "geometry/M2NearIndex.h"

namespace {

using namespace zonehold;

int64_t Cell(double c) { return static_cast<int64_t>(std::floor(c / 2.0)); }

// The grid gives, for a point, exactly the segments whose grown boxes' cells hold the point's
// cell, latest first, however the list spreads (the blocks coarsen with the extent) and on both
// sides of zero.
TEST(SegmentGrid, GivesTheSegmentsCoveringThePointsCellLatestFirst) {
  struct Case {
    const char* name;
    double spread;      // the extent the segments' starts are drawn over
    double farOutlier;  // a segment this far away, or 0
  };
  const Case cases[] = {{"compact", 30, 0}, {"around zero", 8, 0}, {"one far segment", 30, 5000}};
  for (const Case& c : cases) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> at(-c.spread, c.spread), step(-3, 3);
    std::vector<std::pair<DVector2, DVector2>> segs;
    for (int i = 0; i < 300; ++i) {
      const DVector2 a{at(rng), at(rng)};
      segs.push_back({a, DVector2{a.x + step(rng), a.y + step(rng)}});
    }
    if (c.farOutlier != 0) segs.push_back({{c.farOutlier, -c.farOutlier}, {c.farOutlier + 1, -c.farOutlier}});
    const double grow = 0.002;
    const M2SegmentGrid grid(segs.size(), [&](size_t i) { return segs[i]; }, 2.0, grow);
    for (int probe = 0; probe < 2000; ++probe) {
      const DVector2 q{at(rng) * 1.1, at(rng) * 1.1};
      std::vector<size_t> expected, got;
      for (size_t k = segs.size(); k-- > 0;) {
        const auto [a, b] = segs[k];
        const bool holds = Cell(q.x) >= Cell(std::min(a.x, b.x) - grow) && Cell(q.x) <= Cell(std::max(a.x, b.x) + grow) &&
                           Cell(q.y) >= Cell(std::min(a.y, b.y) - grow) && Cell(q.y) <= Cell(std::max(a.y, b.y) + grow);
        if (holds) expected.push_back(k);
      }
      for (M2SegmentGrid::Walk near = grid.At(q); near.Next();) got.push_back(near.Segment());
      ASSERT_EQ(got, expected) << c.name << " at (" << q.x << ", " << q.y << ")";
    }
  }
}

// A place said to be alone has no other place within the reach; points with one code share
// their place.
TEST(NearPlaces, AloneOnlyWhereNoOtherPlaceIsWithinReach) {
  std::mt19937 rng(11);
  // Clusters of corners a few codes apart, on both sides of zero, among scattered ones.
  std::uniform_real_distribution<double> centre(-0.2, 0.2), jitter(-0.004, 0.004);
  std::vector<M2PointRef> points;
  for (int i = 0; i < 200; ++i) {
    const DVector2 c{centre(rng), centre(rng)};
    points.push_back(M2PointRef::Make(c));
    if (i % 3 == 0) points.push_back(M2PointRef::Make(DVector2{c.x + jitter(rng), c.y + jitter(rng)}));
    if (i % 5 == 0) points.push_back(M2PointRef::Make(c));  // another point of the same code
  }
  M2NearPlaces near(points.size());
  for (const M2PointRef& p : points) near.Of(p.get());
  int alone = 0;
  for (const M2PointRef& p : points) {
    const M2Kod k = p->kod;
    EXPECT_EQ(near.At(p.get()), near.Find(k));
    bool neighbour = false;
    for (const M2PointRef& o : points)
      neighbour = neighbour || (!(o->kod == k) && std::abs(o->kod.x - k.x) <= 2 && std::abs(o->kod.y - k.y) <= 2);
    if (near.Alone(k, 2)) {
      ++alone;
      EXPECT_FALSE(neighbour) << "code " << k.x << ", " << k.y;
    }
  }
  EXPECT_GT(alone, 50);  // the filter still spares most corners the full look-up
}

}  // namespace
