#include "geometry/M2Territory.h"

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
  (isMy ? zonesMy_ : zonesEnemy_).push_back({owner, polygon});
  AddZoneTo(Side(isMy), *polygon, Side(!isMy));
}

void M2Territory::AddZoneTo(M2SideDraw& mine, const M2Model& polygon, M2SideDraw& other) {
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
      M2Model claimed;
      UtilitieM2Model_fromSegmentS::Get_M2Model(claim, claimed);
      mine.Add_m2Model(claimed);
      return;
    }
  }
  mine.Add_m2Model(polygon);
  mine.Minus_m2Model(theirs);
}

void M2Territory::Rebuild(bool isMy) {
  M2SideDraw& side = Side(isMy);
  const std::vector<Zone>& zones = isMy ? zonesMy_ : zonesEnemy_;
  std::vector<Union>& unions = isMy ? unionsMy_ : unionsEnemy_;
  // Uniting the zones one by one depends only on the zones so far, so the union of a run of
  // zones that is still listed in the same order is taken up again as it was.
  size_t kept = 0;
  while (kept < unions.size() && kept < zones.size() && unions[kept].zone == zones[kept].polygon) ++kept;
  unions.resize(kept);
  if (kept == 0) side.Clear();
  else side.SetBoundary(unions[kept - 1].boundary.Make());
  for (size_t i = kept; i < zones.size(); ++i) {
    side.Add_m2Model(*zones[i].polygon);
    unions.push_back({zones[i].polygon, M2KeptBoundary(side.listM2Segment())});
  }
  side.Minus_m2Model(Side(!isMy).Get_M2Model());
}

void M2Territory::Minus_Zona(uint64_t owner, bool isMy) {
  std::vector<Zone>& zones = isMy ? zonesMy_ : zonesEnemy_;
  for (auto it = zones.begin(); it != zones.end(); ++it) {
    if (it->owner == owner) {
      zones.erase(it);
      Rebuild(isMy);
      Rebuild(!isMy);
      return;
    }
  }
}

}  // namespace zonehold
