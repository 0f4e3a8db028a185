/*
 * Merges a mesh's triangles into outline loops and tests whether two polygons share a stretch of
 * edge. The constructor derives the codes, the extents and the winding flag from the vertices. The
 * merge compares the integer codes, so corners that differ by float noise can still match, while
 * Touch and OneLine work on the float positions with a tolerance.
 */
#include "battle/arena/Figura.h"

#include <cmath>
#include <limits>
#include <set>
#include <utility>

namespace zonehold {

namespace {

// Both comparisons are strict, and a NaN on either side gives false.
bool Near(float f1, float f2, float p) { return f2 - p < f1 && f1 < f2 + p; }

int32_t CodeOf(float f) {
  float product = f * 100.0f;  // in single precision, as stored
  // For example 0.125 gives 12.5 and rounds to 12, while 0.375 gives 37.5 and rounds to 38.
  double r = std::nearbyint(static_cast<double>(product));  // halves to even
  constexpr double kMax = std::numeric_limits<int32_t>::max(), kMin = std::numeric_limits<int32_t>::min();
  // Just NaN differs from itself. It and the out-of-range values are handled before the cast,
  // which would be undefined for them.
  if (!(r == r)) return 0;
  if (r > kMax) return std::numeric_limits<int32_t>::max();
  if (r < kMin) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(r);
}

// A directed edge from a to b. The codes travel with the points, so matching uses the codes and
// the output keeps the exact positions.
struct Edge {
  engine::Vec2 a, b;
  FiguraCode ka, kb;
};

// Orders codes by x, then y, because std::set needs an ordering and FiguraCode defines equality
// alone.
struct CodeLess {
  bool operator()(const FiguraCode& l, const FiguraCode& r) const { return l.x != r.x ? l.x < r.x : l.y < r.y; }
};

}  // namespace

FiguraCode Figura::Code(engine::Vec2 v) { return {CodeOf(v.x), CodeOf(v.y)}; }

Figura::Figura(std::vector<engine::Vec2> _listVector2s, engine::Vec2 _center)
    : listVector2s(std::move(_listVector2s)), center(_center) {
  // Codes and extents are worked out here alone, so a changed vertex list needs a new Figura.
  Bounds();
  if (listVector2s.size() == 3) isTriangle = IsPointToRightCenter(listVector2s[0], listVector2s[1], listVector2s[2]);
}

Figura::Figura(engine::Vec2 v1, engine::Vec2 v2, engine::Vec2 v3, engine::Vec2 _center)
    : Figura(std::vector<engine::Vec2>{v1, v2, v3}, _center) {}

Figura::Figura(engine::Vec2 v1, engine::Vec2 v2, engine::Vec2 v3, engine::Vec2 v4, engine::Vec2 _center)
    : Figura(std::vector<engine::Vec2>{v1, v2, v3, v4}, _center) {}

void Figura::Bounds() {
  listVector2s_kod.clear();
  listVector2s_kod.reserve(listVector2s.size());
  for (size_t i = 0; i < listVector2s.size(); ++i) {
    engine::Vec2 v = listVector2s[i];
    listVector2s_kod.push_back(Code(v));
    // The first vertex seeds all four extents; otherwise a shape lying wholly in positive x would
    // keep 0 as its minimum. An empty list keeps the zeros.
    if (i == 0 || v.x < X_min) X_min = v.x;
    if (i == 0 || v.x > X_max) X_max = v.x;
    if (i == 0 || v.y < Y_min) Y_min = v.y;
    if (i == 0 || v.y > Y_max) Y_max = v.y;
  }
}

bool Figura::IsPointToRightCenter(engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 point) {
  engine::Vec2 d = p2 - p1, q = point - p1;
  float cross = d.x * q.y - d.y * q.x;  // positive to the left
  // Dividing by the length turns the cross product into a signed distance. From (0,0) to (0,2),
  // the point (1,1) gives -2 / 2 = -1 and passes; (-1,1) gives 1 and fails.
  return cross / d.Length() <= KOF_POGRESH_THSNIZ;
}

bool Figura::OneLine(engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 p3, engine::Vec2 p4) {
  const float e = KOF_POGRESH_THSNIZ;
  auto same = [e](engine::Vec2 a, engine::Vec2 b) { return Near(a.x, b.x, e) && Near(a.y, b.y, e); };
  // Edges with the same two ends match at once, in either direction.
  if ((same(p1, p4) && same(p2, p3)) || (same(p1, p3) && same(p2, p4))) return true;
  auto apart = [](float a1, float a2, float b1, float b2) {
    return std::max(a1, a2) < std::min(b1, b2) || std::max(b1, b2) < std::min(a1, a2);
  };
  if (apart(p1.x, p2.x, p3.x, p4.x) || apart(p1.y, p2.y, p3.y, p4.y)) return false;
  engine::Vec2 along = p2 - p1;
  float len = along.Length();
  // An edge of almost no length gets a zero direction instead of a division by zero. Both
  // projections below are then 0 and the result is false.
  engine::Vec2 d = len > 0.00001f ? along / len : engine::Vec2{};
  // b and c are the distances of p3 and p4 along p1p2, and both points must also lie close to its
  // line. With p1 (0,0) and p2 (2,0), the segment from (1,0) to (3,0) gives 1 and 3 and overlaps.
  // From (2,0) to (3,0) gives 2 and 3, both at the far end, so meeting at a corner does not count.
  float b = engine::Vec2::Dot(p3 - p1, d), c = engine::Vec2::Dot(p4 - p1, d);
  if ((p3 - (p1 + d * b)).SqrLength() > KOF_POGRESH_THSNIZ_sqr) return false;
  if ((p4 - (p1 + d * c)).SqrLength() > KOF_POGRESH_THSNIZ_sqr) return false;
  if (b < e && c < e) return false;
  if (b > len - e && c > len - e) return false;
  return true;
}

bool Figura::Touch(const Figura& f1, const Figura& f2) {
  const float e = KOF_POGRESH_THSNIZ;
  // Comparing the extents first spares distant figures the test of each edge pair. The tolerance
  // keeps figures that barely meet in play.
  if (f1.GetPosMir_X_max() < f2.GetPosMir_X_min() - e || f2.GetPosMir_X_max() < f1.GetPosMir_X_min() - e) return false;
  if (f1.GetPosMir_Y_max() < f2.GetPosMir_Y_min() - e || f2.GetPosMir_Y_max() < f1.GetPosMir_Y_min() - e) return false;
  const size_t n1 = f1.listVector2s.size(), n2 = f2.listVector2s.size();
  for (size_t i = 0; i < n1; ++i) {
    // The remainder joins the last vertex back to the first, so the closing edge is tested too.
    engine::Vec2 a1 = f1.center + f1.listVector2s[i], a2 = f1.center + f1.listVector2s[(i + 1) % n1];
    for (size_t j = 0; j < n2; ++j) {
      engine::Vec2 b1 = f2.center + f2.listVector2s[j], b2 = f2.center + f2.listVector2s[(j + 1) % n2];
      if (OneLine(a1, a2, b1, b2)) return true;
    }
  }
  return false;
}

// Cancels the edges that two triangles share and chains the rest. A square cut into
// (0,0),(0,1),(1,1) and (0,0),(1,1),(1,0) has six edges; the diagonal cancels, and the four left
// form one loop. Triangles must wind the same way, or their shared edge is not found as a reversed
// pair.
bool Figura::Optim_m3PolygonS(std::vector<Figura>& listFigura, engine::Vec2 pos2Center) {
  if (listFigura.size() < 2) return true;
  // Scratch state is local: merges may run anywhere, one inside another included.
  std::vector<Edge> edges;
  for (const Figura& f : listFigura) {
    const size_t n = f.listVector2s.size();
    if (n < 3) continue;
    for (size_t i = 0; i < n; ++i) {
      size_t j = (i + 1) % n;
      edges.push_back({f.listVector2s[i], f.listVector2s[j], f.listVector2s_kod[i], f.listVector2s_kod[j]});
    }
  }
  // The edges are copied by now, so the list can take the results. A later failure leaves in it
  // the loops finished so far.
  listFigura.clear();

  // An inner edge is walked once each way by the two triangles that share it.
  int examinations = 0;
  for (size_t i = 0; i < edges.size() && examinations < kMergeLimit; ++examinations) {
    // Zero can mean "none", because the search starts at i + 1 and so cannot return 0.
    size_t twin = 0;
    for (size_t j = i + 1; j < edges.size(); ++j)
      if (edges[j].ka == edges[i].kb && edges[j].kb == edges[i].ka) {
        twin = j;
        break;
      }
    if (twin == 0) {
      ++i;
      continue;
    }
    // The later edge goes first, so that i still points at its partner. i then stays put, as the
    // next unexamined edge has moved into its place.
    edges.erase(edges.begin() + static_cast<std::ptrdiff_t>(twin));
    edges.erase(edges.begin() + static_cast<std::ptrdiff_t>(i));
  }

  // Chain what is left into loops.
  std::set<FiguraCode, CodeLess> visited;
  for (int polygons = 0; !edges.empty() && polygons < kMergeLimit; ++polygons) {
    visited.clear();
    std::vector<engine::Vec2> points{edges[0].a, edges[0].b};
    FiguraCode first = edges[0].ka, current = edges[0].kb;
    edges.erase(edges.begin());
    bool closed = false;
    for (int followed = 0; followed < kMergeLimit && !closed; ++followed) {
      size_t next = edges.size();
      for (size_t k = 0; k < edges.size(); ++k)
        if (edges[k].ka == current) {
          next = k;
          break;
        }
      // No edge starts where the chain has arrived, so the outline is open and the partial chain
      // is dropped.
      if (next == edges.size()) return false;
      current = edges[next].kb;
      // The start's code is not entered beforehand, so coming back to it closes the loop, while
      // reaching another corner twice means the loop crosses itself and fails.
      if (!visited.insert(current).second) return false;
      if (current == first) closed = true;
      else points.push_back(edges[next].b);
      edges.erase(edges.begin() + static_cast<std::ptrdiff_t>(next));
    }
    if (closed && points.size() >= 3) listFigura.emplace_back(std::move(points), pos2Center);
  }
  // Edges left over after the polygon limit count as failure. If all edges cancelled, the result
  // is true with an empty list.
  return edges.empty();
}

}  // namespace zonehold
