// The territory rules on our regions against the same rules on Clipper, over seeded random
// histories of zones added and given back by two sides.
#include <gtest/gtest.h>

#include <unordered_map>

#include "engine/core/Log.h"
#include "geometry/M2Booleans.h"
#include "tests/geometry/ZoneHistory.h"

namespace {

using namespace zone_history;
using zonehold::DVector2;
using zonehold::M2SideDraw;
using zonehold::M2Territory;

// Every loop closes without branching: each start code is the end of exactly one segment.
void ExpectClosedLoops(M2SideDraw& side, const char* name, size_t step) {
  std::unordered_map<uint64_t, int> starts, ends;
  for (const auto& s : side.listM2Segment()) {
    starts[s->point1->kod.Key()]++;
    ends[s->point2->kod.Key()]++;
  }
  for (const auto& [code, n] : starts) {
    ASSERT_EQ(n, 1) << name << " step " << step << ": branch at a start";
    ASSERT_EQ(ends[code], 1) << name << " step " << step << ": open end";
  }
  EXPECT_EQ(starts.size(), ends.size()) << name << " step " << step;
}

// Winding number (anticlockwise positive) of the side's outline loops around q. With outer
// loops clockwise and holes anticlockwise it is -1 inside the region and 0 outside.
int Winding(M2SideDraw& side, DVector2 q) {
  int w = 0;
  for (const auto& loop : side.Get_listM2Perimetr()) {
    const auto& pts = loop.listPointTHSNIZ;
    for (size_t i = 0; i < pts.size(); ++i) {
      const DVector2 a = pts[i]->pos2d, b = pts[(i + 1) % pts.size()]->pos2d;
      const double cross = (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
      if (a.y <= q.y && b.y > q.y && cross > 0) ++w;
      if (a.y > q.y && b.y <= q.y && cross < 0) --w;
    }
  }
  return w;
}

TEST(RegionOracle, RandomZoneHistoriesAgreeWithClipper) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  double worstArea = 0;
  int samples = 0, mismatches = 0;
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    const std::vector<Step> history = MakeHistory(seed, 40);
    M2Territory ours;
    ClipperTerritory ref;
    std::mt19937_64 gen(seed * 7919);
    std::uniform_real_distribution<double> coord(500 - 30, 500 + 30);
    for (size_t i = 0; i < history.size(); ++i) {
      Replay(ours, history[i]);
      ref.Apply(history[i]);
      for (bool isMy : {true, false}) {
        M2SideDraw& side = ours.Side(isMy);
        const ClipperLib::Paths& paths = isMy ? ref.my : ref.enemy;
        const double a = Area(side), b = Area(paths);
        const double err = std::fabs(a - b);
        worstArea = std::max(worstArea, err / std::max(b, 1.0));
        // Area within 0.2 % of the side's area, or 0.05 square units for tiny regions.
        ASSERT_LE(err, std::max(0.002 * b, 0.05))
            << "seed " << seed << " step " << i << (isMy ? " my" : " enemy") << " ours " << a << " clipper " << b;
        ExpectClosedLoops(side, isMy ? "my" : "enemy", i);
      }
      // Sample points more than 0.01 from either side's reference boundary.
      for (int k = 0; k < 60; ++k) {
        const DVector2 q(coord(gen), coord(gen));
        const engine::Vec2 g(float(q.x - 500), float(q.y - 500));
        const DVector2 back(double(g.x + 500.0f), double(g.y + 500.0f));
        if (DistanceToBoundary(ref.my, back) < 0.01 || DistanceToBoundary(ref.enemy, back) < 0.01) continue;
        const bool inMy = ours.Side(true).IS_pointInSide(g), inEnemy = ours.Side(false).IS_pointInSide(g);
        ++samples;
        if (inMy != Inside(ref.my, back) || inEnemy != Inside(ref.enemy, back)) ++mismatches;
        EXPECT_EQ(inMy, Inside(ref.my, back)) << "seed " << seed << " step " << i << " at " << back;
        EXPECT_EQ(inEnemy, Inside(ref.enemy, back)) << "seed " << seed << " step " << i << " at " << back;
        EXPECT_FALSE(inMy && inEnemy) << "both sides hold " << back;
        EXPECT_EQ(Winding(ours.Side(true), back), Inside(ref.my, back) ? -1 : 0) << "seed " << seed << " step " << i;
        EXPECT_EQ(Winding(ours.Side(false), back), Inside(ref.enemy, back) ? -1 : 0) << "seed " << seed << " step " << i;
      }
    }
    // The two sides never overlap.
    ClipperLib::Paths mine, theirs;
    for (bool isMy : {true, false}) {
      for (const auto& loop : ours.Side(isMy).Get_listM2Perimetr()) {
        std::vector<DVector2> pts;
        for (const auto& p : loop.listPointTHSNIZ) pts.push_back(p->pos2d);
        (isMy ? mine : theirs).push_back(ToPath(pts));
      }
    }
    EXPECT_LT(Area(Boolean(ClipperLib::ctIntersection, mine, theirs)), 0.01) << "seed " << seed;
  }
  RecordProperty("worst_relative_area_error", std::to_string(worstArea));
  std::printf("worst relative area error %.3g, %d samples, %d mismatches\n", worstArea, samples, mismatches);
}

}  // namespace
