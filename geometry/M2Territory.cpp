#include "geometry/M2Territory.h"

#include <cfloat>
#include <cmath>

#include "engine/core/Log.h"
#include "geometry/M2Booleans.h"
#include "geometry/M2FlatMap.h"
#include "geometry/M2Repair.h"

namespace zonehold {

namespace {

// Does a raw boundary close by itself: each identity code the start of exactly one piece and
// the end of exactly one?
bool ClosesByItself(const M2SegmentList& raw) {
  M2FlatMap<int> balance(raw.size() * 2);
  for (const M2SegmentRef& s : raw) {
    if (s->point1->kod.Key() == s->point2->kod.Key()) return false;
    auto [start, isNewStart] = balance.try_emplace(s->point1->kod.Key(), 0);
    *start += 1;
    if (*start > 1) return false;
    auto [end, isNewEnd] = balance.try_emplace(s->point2->kod.Key(), 0);
    *end -= 1;
    if (*end < -1) return false;
  }
  for (const M2SegmentRef& s : raw)
    if (*balance.find(s->point1->kod.Key()) != 0) return false;
  return true;
}


// Where a region stands against a zone that none of its boundary comes near.
enum class Apart { Near, Outside, Inside };

// Does any segment of `boundary` come within 1.0 of the box (its grown box crossing the box)?
// When none does, a corner of the zone is told inside or outside by the parity of the boundary's
// crossings with a ray from it towards +x: every segment is a unit or more away, so no
// tolerance enters.
Apart ApartFrom(const M2SegmentList& boundary, const M2MinMax& box, DVector2 q) {
  if (boundary.empty()) return Apart::Outside;
  const double m = Config::kBoxMargin;
  bool inside = false;
  for (const M2SegmentRef& s : boundary) {
    const DVector2 a = s->point1->pos2d, b = s->point2->pos2d;
    if (std::max(a.x, b.x) + m >= box.Min_X && std::min(a.x, b.x) - m <= box.Max_X &&
        std::max(a.y, b.y) + m >= box.Min_Y && std::min(a.y, b.y) - m <= box.Max_Y)
      return Apart::Near;
    if ((a.y <= q.y) != (b.y <= q.y) && a.x + (q.y - a.y) / (b.y - a.y) * (b.x - a.x) > q.x) inside = !inside;
  }
  return inside ? Apart::Inside : Apart::Outside;
}

M2MinMax BoxOf(const M2SegmentList& list) {
  M2MinMax box(DBL_MAX, -DBL_MAX, DBL_MAX, -DBL_MAX);
  for (const M2SegmentRef& s : list)
    for (const M2Point* p : {s->point1.get(), s->point2.get()}) {
      box.Min_X = std::min(box.Min_X, p->pos2d.x);
      box.Max_X = std::max(box.Max_X, p->pos2d.x);
      box.Min_Y = std::min(box.Min_Y, p->pos2d.y);
      box.Max_Y = std::max(box.Max_Y, p->pos2d.y);
    }
  return box;
}

// A region's own segments (new points and lines, as a union takes them from its argument).
M2SegmentList SegmentsOf(const M2Model& model) {
  M2Model copy;
  UtilitieM2Model_Clone::CloneM2Model(model, copy);
  M2SegmentList out;
  UtilitieM2SegmentS_fromModel::Add_M2Segment(copy, out);
  return out;
}

// Lays a piece of land that no segment of the side comes near beside the side's boundary (its
// segments made by `segments` only then), or, when it lies inside the side, changes nothing.
// False when the piece is near the boundary: the union must be taken.
template <class Segments>
bool UniteApart(M2SideDraw& side, const M2MinMax& box, DVector2 corner, Segments&& segments) {
  switch (ApartFrom(side.listM2Segment(), box, corner)) {
    case Apart::Inside:
      return true;
    case Apart::Outside: {
      M2SegmentList both = side.listM2Segment();
      const M2SegmentList piece = segments();
      both.insert(both.end(), piece.begin(), piece.end());
      side.SetBoundary(std::move(both));
      return true;
    }
    case Apart::Near:
      break;
  }
  return false;
}

DVector2 CornerOf(const M2Model& model) { return model.Root()->listM2SegmentCoplanar[0]->point1->pos2d; }

// Unites a zone (or any region's tree) with a side, laying it beside the boundary when apart.
void UniteModel(M2SideDraw& side, const M2Model& model) {
  if (!model.isM2NodeMain()) return;
  if (!UniteApart(side, model.GatherBox(), CornerOf(model), [&] { return SegmentsOf(model); }))
    side.Add_m2Model(model);
}

}  // namespace

bool M2ZonePolygon::Corners(engine::Vec2 center, double radiusZona, std::vector<DVector2>& out) {
  out.clear();
  if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(radiusZona)) return false;
  const float half = static_cast<float>(Config::PIXEL_THS_HALF);
  const double cx = static_cast<double>(center.x + half);
  const double cy = static_cast<double>(center.y + half);
  for (int n = 0; n > -12; --n) {
    const double angle = n * 30.0 * 0.01745329238474369;
    const DVector2 p(cx + std::cos(angle) * radiusZona, cy + std::sin(angle) * radiusZona);
    if (!M2Point::CanCode(p)) return false;
    out.push_back(p);
  }
  return true;
}

M2ZonePolygon::Fit M2ZonePolygon::Check(const std::vector<DVector2>& corners) {
  // The map is authored inside the working square: a zone reaching past it is refused.
  const double side = Config::PIXEL_THS;
  for (const DVector2& c : corners)
    if (c.x < 0 || c.y < 0 || c.x > side || c.y > side) return Fit::Past;
  // Edges not much longer than the tolerance of the point and line tests bound nothing those
  // tests can tell apart: such a zone is no zone.
  for (size_t i = 0; i < corners.size(); ++i)
    if (DVector2::Distance(corners[i], corners[(i + 1) % corners.size()]) < kMinEdge) return Fit::TooSmall;
  return Fit::Ok;
}

M2Model M2ZonePolygon::Create(engine::Vec2 center, double radiusZona) {
  M2Model model;
  std::vector<DVector2> corners;
  if (!Corners(center, radiusZona, corners)) {
    engine::Log::Error("Zone at ({}, {}) with radius {} is outside the map's range; no zone made",
                       center.x, center.y, radiusZona);
    return model;
  }
  switch (Check(corners)) {
    case Fit::Past:
      engine::Log::Error("Zone at ({}, {}) with radius {} reaches past the map's square; no zone made",
                         center.x, center.y, radiusZona);
      return model;
    case Fit::TooSmall:
      engine::Log::Warning("Zone at ({}, {}) with radius {} is too small to hold land; no zone made",
                           center.x, center.y, radiusZona);
      return model;
    case Fit::Ok:
      break;
  }
  std::vector<M2PointRef> points;
  for (const DVector2& c : corners) points.push_back(M2PointRef::Make(c));
  M2SegmentList ring;
  UtilitieM2SegmentS_fromPointS::Create_listM2Segment_easy(points, ring);
  UtilitieM2Model_fromSegmentS::Get_M2Model(ring, model);
  return model;
}

void M2Territory::Add_Zona(uint64_t owner, bool isMy, engine::Vec2 center, float radiusZona) {
  if (radiusZona == 0) return;
  auto polygon = std::make_shared<M2Model>(M2ZonePolygon::Create(center, static_cast<double>(radiusZona)));
  // A zone refused (logged) is not listed: it holds no land to give back.
  if (!polygon->isM2NodeMain()) return;
  (isMy ? zonesMy_ : zonesEnemy_).push_back({owner, polygon, polygon->GatherBox()});
  AddZoneTo(Side(isMy), *polygon, Side(!isMy));
}

void M2Territory::AddZoneTo(M2SideDraw& mine, const M2Model& polygon, M2SideDraw& other) {
  // A zone that none of the other side's boundary comes near (as when it holds no land) is all
  // free land, or all theirs.
  switch (ApartFrom(other.listM2Segment(), polygon.GatherBox(), CornerOf(polygon))) {
    case Apart::Inside:
      return;
    case Apart::Outside:
      UniteModel(mine, polygon);
      return;
    case Apart::Near:
      break;
  }
  const M2Model& theirs = other.Get_M2Model();
  // The two sides never overlap, so (mine + zone) - theirs is mine + (zone - theirs): the zone is
  // cut on its own first, and only the free land it claims is united with the side, whose
  // boundary away from the zone is passed over by box. The claim is taken only when its raw
  // boundary closes by itself, code to code; where a corner of the other side sits at the edge
  // of the tests' tolerance from the zone's edge the cuts need not meet, and the edit is made
  // the long way, as the whole side's repair settles it.
  if (theirs.isM2NodeMain()) {
    M2Model zone;
    UtilitieM2Model_Clone::CloneM2Model(polygon, zone);
    M2SegmentList claim;
    UtilitieM2_Minus::Minus_readOther(zone, theirs, claim);
    if (ClosesByItself(claim)) {
      UtilitieM2SegmentS_OptimLine::UniteLine_M2Segment(claim);
      UtilitieM2SegmentS_SetCorrect::SetCorrect(claim);
      if (claim.empty()) return;  // all of the zone is the other side's land
      if (!UniteApart(mine, BoxOf(claim), claim.front()->point1->pos2d, [&] { return claim; })) {
        M2Model claimed;
        UtilitieM2Model_fromSegmentS::Get_M2Model(claim, claimed);
        mine.Add_m2Model(claimed);
      }
      return;
    }
  }
  mine.Add_m2Model(polygon);
  mine.Minus_m2Model(theirs);
}

size_t M2Territory::KeptUnions(bool isMy) const {
  const std::vector<Zone>& zones = isMy ? zonesMy_ : zonesEnemy_;
  const std::vector<Union>& unions = isMy ? unionsMy_ : unionsEnemy_;
  size_t kept = 0;
  while (kept < unions.size() && kept < zones.size() && unions[kept].zone == zones[kept].polygon) ++kept;
  return kept;
}

size_t M2Territory::ToUniteAgain(bool isMy) const { return (isMy ? zonesMy_ : zonesEnemy_).size() - KeptUnions(isMy); }

void M2Territory::Rebuild(bool isMy) {
  M2SideDraw& side = Side(isMy);
  const std::vector<Zone>& zones = isMy ? zonesMy_ : zonesEnemy_;
  std::vector<Union>& unions = isMy ? unionsMy_ : unionsEnemy_;
  // Uniting the zones one by one depends only on the zones so far, so the union of a run of
  // zones that is still listed in the same order is taken up again as it was.
  const size_t kept = KeptUnions(isMy);
  unions.resize(kept);
  if (kept == 0) side.Clear();
  else side.SetBoundary(unions[kept - 1].boundary.Make());
  for (size_t i = kept; i < zones.size(); ++i) {
    UniteModel(side, *zones[i].polygon);
    unions.push_back({zones[i].polygon, M2KeptBoundary(side.listM2Segment())});
  }
  side.Minus_m2Model(Side(!isMy).Get_M2Model());
}

namespace {

// a - b as a repaired boundary, when the raw result closes by itself (false otherwise).
bool CleanMinus(const M2SegmentList& a, const M2Model& b, M2SegmentList& out) {
  out.clear();
  if (a.empty()) return true;
  M2Model tree;
  UtilitieM2Model_fromSegmentS::Get_M2Model(a, tree);
  UtilitieM2_Minus::Minus_readOther(tree, b, out);
  if (!ClosesByItself(out)) return false;
  UtilitieM2SegmentS_OptimLine::UniteLine_M2Segment(out);
  UtilitieM2SegmentS_SetCorrect::SetCorrect(out);
  return true;
}

}  // namespace

bool M2Territory::GiveBackNear(const Zone& given, bool isMy) {
  // The union of a side's zones that come near the zone given back (few, and small).
  auto nearUnion = [&](const std::vector<Zone>& zones, M2SideDraw& out) {
    for (const Zone& z : zones)
      if (M2MinMax::Cross_M2MinMax(z.box, given.box)) UniteModel(out, *z.polygon);
  };
  // The land only the zone covered among its side's zones: F = zone - (the side's other zones).
  M2SideDraw ownNear;
  nearUnion(isMy ? zonesMy_ : zonesEnemy_, ownNear);
  M2SegmentList freed = SegmentsOf(*given.polygon);
  if (!ownNear.listM2Segment().empty()) {
    M2SegmentList rest;
    if (!CleanMinus(freed, ownNear.Get_M2Model(), rest)) return false;
    freed = std::move(rest);
  }
  if (freed.empty()) return true;  // the side's other zones cover the whole zone: nothing changes
  M2Model freedTree;
  UtilitieM2Model_fromSegmentS::Get_M2Model(freed, freedTree);
  // The side keeps its land less F; the other side gains what of F its own zones cover:
  // G = F - (F - the other side's zones near).
  M2SegmentList mine;
  if (!CleanMinus(Side(isMy).listM2Segment(), freedTree, mine)) return false;
  M2SideDraw otherNear;
  nearUnion(isMy ? zonesEnemy_ : zonesMy_, otherNear);
  M2SegmentList gained;
  if (!otherNear.listM2Segment().empty()) {
    M2SegmentList uncovered;
    if (!CleanMinus(freed, otherNear.Get_M2Model(), uncovered)) return false;
    if (uncovered.empty()) {
      gained = M2SideDraw::CopyBoundary(freed);
    } else {
      M2Model uncoveredTree;
      UtilitieM2Model_fromSegmentS::Get_M2Model(uncovered, uncoveredTree);
      if (!CleanMinus(M2SideDraw::CopyBoundary(freed), uncoveredTree, gained)) return false;
    }
  }
  Side(isMy).SetBoundary(std::move(mine));
  if (!gained.empty()) {
    M2Model gainedTree;
    UtilitieM2Model_fromSegmentS::Get_M2Model(gained, gainedTree);
    UniteModel(Side(!isMy), gainedTree);
  }
  return true;
}

void M2Territory::Minus_Zona(uint64_t owner, bool isMy) {
  std::vector<Zone>& zones = isMy ? zonesMy_ : zonesEnemy_;
  for (auto it = zones.begin(); it != zones.end(); ++it) {
    if (it->owner == owner) {
      const Zone given = *it;
      zones.erase(it);
      // Giving a zone back only changes land inside it: both sides are mended there, from the
      // zones of both that come near it. Where those are more than a rebuild would unite again
      // (the zones after the union it takes up), or a step of the mending does not close by
      // itself, both sides are rebuilt from their zones.
      size_t near = 0;
      for (const std::vector<Zone>* list : {&zonesMy_, &zonesEnemy_})
        for (const Zone& z : *list) near += M2MinMax::Cross_M2MinMax(z.box, given.box) ? 1 : 0;
      // Mending unites the zones near (small regions) and takes six more booleans; a rebuild
      // unites the zones after each side's kept unions again (whole sides) and takes three.
      const size_t reunited = ToUniteAgain(true) + ToUniteAgain(false);
      if (near + 6 < reunited + 3 && GiveBackNear(given, isMy)) return;
      Rebuild(isMy);
      // The side giving the zone back only loses land, and only inside the zone: the other side
      // gains what of it its own zones cover. Where none of them comes near the zone it gains
      // nothing, and its rebuild would give it back as it stands.
      const std::vector<Zone>& others = isMy ? zonesEnemy_ : zonesMy_;
      for (const Zone& z : others) {
        if (M2MinMax::Cross_M2MinMax(z.box, given.box)) {
          Rebuild(!isMy);
          return;
        }
      }
      return;
    }
  }
}

}  // namespace zonehold
