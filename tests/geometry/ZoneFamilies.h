#pragma once
// Families of zone histories that stress the territory rules where zones share edges, nest or
// touch, and a check of both sides after a step against the same rules on Clipper. Shared by the
// region tests (short histories) and the region benchmark (long ones).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "tests/geometry/ZoneHistory.h"

namespace zone_history {

enum class Family {
  Spread,        // random centres and radii over a wide square
  Crowded,       // random centres packed close
  SharedEdges,   // equal zones whose centres sit an edge apart: neighbours share whole edges
  InsideOther,   // small zones of one side inside a large zone of the other
  Concentric,    // zones at one centre, radii growing and shrinking, both sides
  CornerTouch,   // equal zones whose corners meet
  HalfGrid,      // centres on a half-unit grid, radii in half units: edges on shared lines
  ReAdds,        // a few centres, each zone added again and again by both sides
  BigOverSmall,  // large zones laid over many small ones
};

inline const char* NameOf(Family f) {
  switch (f) {
    case Family::Spread: return "spread";
    case Family::Crowded: return "crowded";
    case Family::SharedEdges: return "shared-edges";
    case Family::InsideOther: return "inside-other";
    case Family::Concentric: return "concentric";
    case Family::CornerTouch: return "corner-touch";
    case Family::HalfGrid: return "half-grid";
    case Family::ReAdds: return "re-adds";
    case Family::BigOverSmall: return "big-over-small";
  }
  return "?";
}

/// `zones` additions of one family; with `removeEvery` > 0 about one removal of a listed zone
/// for every `removeEvery` additions.
inline std::vector<Step> MakeFamily(Family f, uint64_t seed, int zones, int removeEvery) {
  std::mt19937_64 gen(seed * 1000003 + static_cast<uint64_t>(f));
  auto uni = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(gen); };
  auto pick = [&](int n) { return static_cast<int>(gen() % static_cast<uint64_t>(n)); };
  std::vector<Step> steps, listed;
  uint64_t next = 1;
  const double pi = 3.14159265358979323846;
  const float side = 8.0f * std::sqrt(static_cast<float>(std::max(zones, 4)));
  for (int i = 0; i < zones; ++i) {
    Step s;
    s.owner = next++;
    s.isMy = gen() % 2 == 0;
    double x = 0, y = 0, r = 3;
    switch (f) {
      case Family::Spread:
        x = uni(-side, side), y = uni(-side, side), r = uni(2, 9);
        break;
      case Family::Crowded:
        x = uni(-side / 4, side / 4), y = uni(-side / 4, side / 4), r = uni(2, 9);
        break;
      case Family::SharedEdges: {
        // Neighbours at 2 r cos 15 degrees along an edge's normal share that edge.
        r = 3;
        const double step = 2 * r * std::cos(15 * pi / 180);
        const int a = pick(8) - 4, b = pick(8) - 4;
        const double u = 15 * pi / 180, v = 75 * pi / 180;
        x = step * (a * std::cos(u) + b * std::cos(v)), y = step * (a * std::sin(u) + b * std::sin(v));
        break;
      }
      case Family::InsideOther:
        if (i % 8 == 0) x = uni(-10, 10), y = uni(-10, 10), r = uni(12, 20);
        else x = uni(-12, 12), y = uni(-12, 12), r = uni(0.5, 4);
        break;
      case Family::Concentric:
        x = pick(2) * 0.5, y = 0, r = 1 + (i * 7 % 11) * 0.75;
        break;
      case Family::CornerTouch: {
        // Corners at 0, 90, 180 and 270 degrees: zones 2 r apart along the axes meet corner to corner.
        r = 3;
        x = 2 * r * (pick(7) - 3), y = 2 * r * (pick(7) - 3);
        break;
      }
      case Family::HalfGrid:
        x = 0.5 * (pick(40) - 20), y = 0.5 * (pick(40) - 20), r = 0.5 * (2 + pick(12));
        break;
      case Family::ReAdds:
        x = 2.0 * pick(3), y = 0, r = 2 + pick(3);
        break;
      case Family::BigOverSmall:
        if (i % 10 == 9) x = uni(-5, 5), y = uni(-5, 5), r = uni(10, 25);
        else x = uni(-15, 15), y = uni(-15, 15), r = uni(0.5, 2.5);
        break;
    }
    s.center = {static_cast<float>(x), static_cast<float>(y)};
    s.radius = static_cast<float>(r);
    AddStep(gen, s, removeEvery, steps, listed);
  }
  return steps;
}

/// `zones` additions with the game's own zone radii (a tower's 3 three times in five, a base's 6
/// and a beacon's 6.5 once each, as data/tables/houses.json has them) in a square of side
/// `spread` around the origin, for both sides; with `removeEvery` > 0 about one removal for every
/// `removeEvery` additions.
inline std::vector<Step> MakeGameRadii(uint64_t seed, int zones, float spread, int removeEvery) {
  std::mt19937_64 gen(seed * 7777777 + 17);
  std::uniform_real_distribution<float> pos(-spread / 2, spread / 2);
  constexpr float kRadii[] = {3, 3, 3, 6, 6.5f};
  std::vector<Step> steps, listed;
  for (int i = 0; i < zones; ++i) {
    Step s;
    s.owner = static_cast<uint64_t>(i) + 1;
    s.isMy = gen() % 2 == 0;
    s.center.x = pos(gen);
    s.center.y = pos(gen);
    s.radius = kRadii[gen() % 5];
    AddStep(gen, s, removeEvery, steps, listed);
  }
  return steps;
}

/// A side's outline loops as Clipper paths.
inline ClipperLib::Paths PathsOf(zonehold::M2SideDraw& side) {
  ClipperLib::Paths out;
  for (const auto& loop : side.Get_listM2Perimetr()) {
    std::vector<zonehold::DVector2> pts;
    for (const auto& p : loop.listPointTHSNIZ) pts.push_back(p->pos2d);
    out.push_back(ToPath(pts));
  }
  return out;
}

/// Does segment ab cross segment cd away from their ends (a proper crossing)?
inline bool Crosses(zonehold::DVector2 a, zonehold::DVector2 b, zonehold::DVector2 c, zonehold::DVector2 d) {
  auto orient = [](zonehold::DVector2 p, zonehold::DVector2 q, zonehold::DVector2 r) {
    return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
  };
  const double d1 = orient(a, b, c), d2 = orient(a, b, d), d3 = orient(c, d, a), d4 = orient(c, d, b);
  const double eps = 1e-9;
  return ((d1 > eps && d2 < -eps) || (d1 < -eps && d2 > eps)) && ((d3 > eps && d4 < -eps) || (d3 < -eps && d4 > eps));
}

/// What is wrong with a side's outline: a loop that does not close, passes a place twice, has
/// fewer than three corners, or two edges of the side that cross. Empty when it is sound.
inline std::string OutlineFault(zonehold::M2SideDraw& side) {
  const auto& loops = side.Get_listM2Perimetr();
  const auto& boundary = side.listM2Segment();
  size_t traced = 0;
  struct Edge {
    zonehold::DVector2 a, b;
    size_t loop;
  };
  std::vector<Edge> edges;
  for (size_t l = 0; l < loops.size(); ++l) {
    const auto& pts = loops[l].listPointTHSNIZ;
    if (pts.size() < 3) return "a loop of " + std::to_string(pts.size()) + " corners";
    std::vector<uint64_t> codes;
    for (const auto& p : pts) codes.push_back(p->kod.Key());
    std::sort(codes.begin(), codes.end());
    if (std::adjacent_find(codes.begin(), codes.end()) != codes.end()) return "a loop passes a place twice";
    traced += pts.size();
    for (size_t i = 0; i < pts.size(); ++i) edges.push_back({pts[i]->pos2d, pts[(i + 1) % pts.size()]->pos2d, l});
  }
  if (traced != boundary.size()) return "an outline loop does not close";
  // Crossings, by a sweep over x.
  std::sort(edges.begin(), edges.end(), [](const Edge& p, const Edge& q) {
    return std::min(p.a.x, p.b.x) < std::min(q.a.x, q.b.x);
  });
  for (size_t i = 0; i < edges.size(); ++i) {
    const double maxX = std::max(edges[i].a.x, edges[i].b.x);
    for (size_t j = i + 1; j < edges.size() && std::min(edges[j].a.x, edges[j].b.x) <= maxX; ++j)
      if (Crosses(edges[i].a, edges[i].b, edges[j].a, edges[j].b)) return "two edges cross";
  }
  return {};
}

/// The widest a piece of overlap between the sides, or of difference between a side and the
/// reference, may be: the tolerance of the point and line tests (a corner that close to the other
/// side's edge counts as on it, see geometry/README.md), plus what the pieces' rounding to the
/// reference's integer grid can add: each corner moves by up to half a step in x and in y, so
/// each edge of a band by up to half a step's diagonal across it. Without it a band 0.998 of the
/// tolerance wide, left where two edges run along each other just inside it, measured 1.0004.
constexpr double kSliverWidth = zonehold::Config::d_Epsilon + 1.4142135623730951 / kScale;

/// One piece of a region: an outer loop with the holes inside it, in square units and units, and
/// the middle of its bounding box in game coordinates (to find it).
struct Piece {
  double area = 0, perimeter = 0;
  double x = 0, y = 0;
};

/// The pieces of the result of `op` on two sets of Clipper paths, each outer loop with its holes
/// (a thin ring around a zone is one thin piece, not a disc and a hole).
inline std::vector<Piece> PiecesOf(ClipperLib::ClipType op, const ClipperLib::Paths& a, const ClipperLib::Paths& b) {
  ClipperLib::Clipper c;
  c.AddPaths(a, ClipperLib::ptSubject, true);
  c.AddPaths(b, ClipperLib::ptClip, true);
  ClipperLib::PolyTree tree;
  c.Execute(op, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  auto length = [](const ClipperLib::Path& path) {
    double l = 0;
    for (size_t i = 0; i < path.size(); ++i) {
      const auto& p = path[i];
      const auto& q = path[(i + 1) % path.size()];
      l += std::hypot(static_cast<double>(q.X - p.X), static_cast<double>(q.Y - p.Y)) / kScale;
    }
    return l;
  };
  // Each hole belongs to the outer loop around it. Clipper's tree can hang a hole that touches
  // its outer loop at corners under another outer loop, even one far off: a thin ring of 0.00043
  // around a hole of 0.26 then counted as a piece of 0.26, and a speck of 6e-6 elsewhere as less
  // than nothing. A hole goes to the smallest outer loop around its middle (its corners may lie
  // on that loop, or a unit of the scale beyond it). A loop is a hole by the way it runs (Clipper's
  // outer loops have positive area, its holes negative), not by its level in the tree: a hole that
  // touches its outer loop at corners can come out at the top of the tree, as an outer loop. A
  // triangle of 0.00008 that both the side and the reference leave empty, inside a band of 0.00014
  // where the reference keeps a gap of 0.00005 between two edges and the side does not, then
  // counted as a piece of land the side holds (game_radii_60 1052120, steps 55 to 69).
  auto isHole = [](const ClipperLib::PolyNode* n) { return ClipperLib::Area(n->Contour) < 0; };
  std::vector<const ClipperLib::PolyNode*> outers;
  for (ClipperLib::PolyNode* n = tree.GetFirst(); n != nullptr; n = n->GetNext())
    if (!isHole(n)) outers.push_back(n);
  auto middle = [](const ClipperLib::Path& path) {
    double x = 0, y = 0;
    for (const auto& q : path) x += static_cast<double>(q.X), y += static_cast<double>(q.Y);
    const double n = static_cast<double>(path.size());
    return ClipperLib::IntPoint(static_cast<ClipperLib::cInt>(std::llround(x / n)),
                                static_cast<ClipperLib::cInt>(std::llround(y / n)));
  };
  std::map<const ClipperLib::PolyNode*, std::vector<const ClipperLib::PolyNode*>> holesOf;
  for (ClipperLib::PolyNode* n = tree.GetFirst(); n != nullptr; n = n->GetNext()) {
    if (!isHole(n)) continue;
    const ClipperLib::IntPoint m = middle(n->Contour);
    const ClipperLib::PolyNode* owner = n->Parent;
    if (owner->Contour.empty() || isHole(owner) || ClipperLib::PointInPolygon(m, owner->Contour) != 1) {
      double least = 0;
      for (const ClipperLib::PolyNode* o : outers) {
        const double area = std::fabs(ClipperLib::Area(o->Contour));
        if ((least == 0 || area < least) && ClipperLib::PointInPolygon(m, o->Contour) == 1) {
          least = area;
          owner = o;
        }
      }
    }
    holesOf[owner].push_back(n);
  }
  std::vector<Piece> out;
  for (const ClipperLib::PolyNode* n : outers) {
    Piece piece{std::fabs(ClipperLib::Area(n->Contour)), length(n->Contour)};
    ClipperLib::cInt lo[2] = {n->Contour[0].X, n->Contour[0].Y}, hi[2] = {lo[0], lo[1]};
    for (const auto& q : n->Contour) {
      lo[0] = std::min(lo[0], q.X), hi[0] = std::max(hi[0], q.X);
      lo[1] = std::min(lo[1], q.Y), hi[1] = std::max(hi[1], q.Y);
    }
    piece.x = static_cast<double>(lo[0] + hi[0]) / (2 * kScale) - 500;
    piece.y = static_cast<double>(lo[1] + hi[1]) / (2 * kScale) - 500;
    for (const ClipperLib::PolyNode* h : holesOf[n]) {
      piece.area -= std::fabs(ClipperLib::Area(h->Contour));
      piece.perimeter += length(h->Contour);
    }
    piece.area /= kScale * kScale;
    out.push_back(piece);
  }
  return out;
}

/// Is a piece a sliver no wider than the tolerance on average: its area at most kSliverWidth
/// times half its perimeter (a band w wide has area w times half its perimeter, a thin triangle of
/// height h half of that; a compact piece passes only while under about twice the tolerance across)?
inline bool IsSliver(const Piece& piece) { return piece.area <= kSliverWidth * piece.perimeter / 2; }

/// The first of `pieces` wider than a sliver, described as `what` is ("the sides overlap by"),
/// or nothing when every piece is a sliver.
inline std::string WidePiece(const std::vector<Piece>& pieces, const char* what) {
  double total = 0;
  for (const Piece& p : pieces) total += p.area;
  for (const Piece& p : pieces) {
    if (IsSliver(p)) continue;
    char buf[256];
    std::snprintf(buf, sizeof buf, "%s %.5f in all, a piece of %.5f over %.3f of outline at (%.2f, %.2f), wider than a sliver",
                  what, total, p.area, p.perimeter, p.x, p.y);
    return buf;
  }
  return {};
}

/// Compares both sides with the reference after a step; returns what is wrong, or nothing:
///  - each side's area within 0.2 % of the reference or 0.05 square units;
///  - (unless `outlines` is false) each outline sound (OutlineFault);
///  - every piece of land a side holds that the reference does not give it, and of land the
///    reference gives it that the side does not hold (land on the wrong side, or held by no zone)
///    is a sliver (IsSliver);
///  - the sides overlap by at most `overlapMax` in all, or else only in slivers.
inline std::string CheckStep(zonehold::M2Territory& ours, const ClipperTerritory& ref, double overlapMax = 1e-3,
                             bool outlines = true) {
  char buf[256];
  ClipperLib::Paths paths[2];
  for (bool isMy : {true, false}) {
    zonehold::M2SideDraw& side = ours.Side(isMy);
    const ClipperLib::Paths& reference = isMy ? ref.my : ref.enemy;
    const double a = Area(side), b = Area(reference);
    const char* name = isMy ? "my" : "enemy";
    if (std::fabs(a - b) > std::max(0.002 * b, 0.05)) {
      std::snprintf(buf, sizeof buf, "%s area %.4f, reference %.4f", name, a, b);
      return buf;
    }
    const std::string fault = outlines ? OutlineFault(side) : std::string();
    if (!fault.empty()) return std::string(name) + " outline: " + fault;
    paths[isMy] = PathsOf(side);
    std::string wide = WidePiece(PiecesOf(ClipperLib::ctDifference, paths[isMy], reference),
                                 "holds land the reference does not,");
    if (wide.empty())
      wide = WidePiece(PiecesOf(ClipperLib::ctDifference, reference, paths[isMy]), "lacks land the reference gives it,");
    if (wide.empty()) continue;
    return std::string(name) + " side " + wide;
  }
  const std::vector<Piece> both = PiecesOf(ClipperLib::ctIntersection, paths[1], paths[0]);
  double overlap = 0;
  for (const Piece& p : both) overlap += p.area;
  if (overlap <= overlapMax) return {};
  return WidePiece(both, "the sides overlap by");
}

/// Replays the steps on ours and on the reference and returns the first step that goes wrong,
/// with what went wrong ("step N: ..."), or nothing.
inline std::string FirstFault(const std::vector<Step>& steps, double overlapMax = 1e-3) {
  zonehold::M2Territory ours;
  ClipperTerritory ref;
  for (size_t i = 0; i < steps.size(); ++i) {
    Replay(ours, steps[i]);
    ref.Apply(steps[i]);
    const std::string fault = CheckStep(ours, ref, overlapMax);
    if (!fault.empty()) return "step " + std::to_string(i) + ": " + fault;
  }
  return {};
}

}  // namespace zone_history
