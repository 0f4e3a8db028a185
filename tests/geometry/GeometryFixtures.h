#pragma once
// Small regions for the region tests: rings of points as segment lists and trees.
#include <vector>

#include "geometry/M2Booleans.h"
#include "geometry/M2Primitives.h"

namespace geometry_fixtures {

using namespace zonehold;

inline std::vector<M2PointRef> Points(std::initializer_list<DVector2> pts) {
  std::vector<M2PointRef> out;
  for (const DVector2& p : pts) out.push_back(M2PointRef::Make(p));
  return out;
}

/// A closed ring through the points (each edge on a line of its own).
inline M2SegmentList Ring(std::initializer_list<DVector2> pts) {
  M2SegmentList out;
  UtilitieM2SegmentS_fromPointS::Create_listM2Segment_easy(Points(pts), out);
  return out;
}

/// A clockwise axis-aligned square (a region) with corner (x, y) and side `s`.
inline M2SegmentList Square(double x, double y, double s) {
  return Ring({{x, y}, {x, y + s}, {x + s, y + s}, {x + s, y}});
}

inline M2Model Tree(const M2SegmentList& list) {
  M2Model m;
  UtilitieM2Model_fromSegmentS::Get_M2Model(list, m);
  return m;
}

inline double TotalLength(const M2SegmentList& list) {
  double d = 0;
  for (const auto& s : list) d += DVector2::Distance(s->point1->pos2d, s->point2->pos2d);
  return d;
}

/// Signed area of a loop of points (anticlockwise positive).
inline double SignedArea(const std::vector<M2PointRef>& pts) {
  double a = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    const DVector2 p = pts[i]->pos2d, q = pts[(i + 1) % pts.size()]->pos2d;
    a += p.x * q.y - q.x * p.y;
  }
  return a / 2;
}

/// Signed area enclosed by directed segments (anticlockwise positive).
inline double SignedArea(const M2SegmentList& list) {
  double a = 0;
  for (const auto& s : list) {
    const DVector2 p = s->point1->pos2d, q = s->point2->pos2d;
    a += p.x * q.y - q.x * p.y;
  }
  return a / 2;
}

}  // namespace geometry_fixtures
