#include "geometry/M2SideDraw.h"

#include <cmath>
#include <cstring>
#include <unordered_map>

#include "engine/core/Log.h"
#include "framework/util/Matt.h"
#include "geometry/M2Booleans.h"
#include "geometry/M2FlatMap.h"
#include "geometry/M2Repair.h"
#include "geometry/M2SimpleLoops.h"

namespace zonehold {

// ---- cells ----

bool M2Polygon::Is_pointInM2Polygon(DVector2 q) const {
  const auto& c = listPointTHSNIZ;
  if (c.size() < 3) return false;
  for (size_t i = 1; i + 1 < c.size(); ++i)
    if (UtilitieMath2D::IsPointInTriangle(c[0]->pos2d, c[i]->pos2d, c[i + 1]->pos2d, q)) return true;
  return false;
}

M2Polygon UtilitieM2PolygonS_fromModel::Get_m2Polygon_bigSquare() {
  const double s = Config::PIXEL_THS;
  return M2Polygon({M2PointRef::Make(0.0, 0.0), M2PointRef::Make(0.0, s), M2PointRef::Make(s, s),
                    M2PointRef::Make(s, 0.0)});
}

namespace {

// Cells being cut, their corners in recycled lists (only the cells that come out are copied
// into cells of their own).
using Corners = M2Vector<M2PointRef>;
using PolygonList = M2Vector<Corners>;

enum PolyType { kCoplanar = 0, kFront = 1, kBack = 2 };

void SplitPolygon(M2Line& line, Corners&& corners, PolygonList& F, PolygonList& B, M2Vector<int>& types) {
  const size_t n = corners.size();
  int type = 0;
  types.resize(n);
  for (size_t i = 0; i < n; ++i) {
    int t = kCoplanar;
    if (!line.listDVector2.Contains(corners[i].get())) {
      const double s = line.Offset(corners[i]->pos2d);
      t = s < -Config::d_Epsilon ? kBack : (s > Config::d_Epsilon ? kFront : kCoplanar);
    }
    types[i] = t;
    type |= t;
  }
  if (type == kCoplanar) return;
  if (type == kFront) {
    F.push_back(std::move(corners));
    return;
  }
  if (type == kBack) {
    B.push_back(std::move(corners));
    return;
  }
  Corners front, back;
  front.reserve(n + 2);  // a convex cell is cut twice at most
  back.reserve(n + 2);
  for (size_t i = 0; i < n; ++i) {
    const size_t j = (i + 1) % n;
    if (types[i] != kBack) front.push_back(corners[i]);
    if (types[i] != kFront) back.push_back(corners[i]);
    if ((types[i] | types[j]) == (kFront | kBack)) {
      const DVector2 pi = corners[i]->pos2d, pj = corners[j]->pos2d;
      double t = (line.dw - DVector2::Dot(line.dNormal, pi)) / DVector2::Dot(line.dNormal, pj - pi);
      if (std::isnan(t)) {
        engine::Log::Error("!!!!!!!!!!!!!!!!!!!!!!!!!!!! float.IsNaN(t)");
        t = 0;
      }
      M2PointRef p = M2PointRef::Make(pi + (pj - pi) * DVector2::Clamp01(t));
      line.listDVector2.Add(p);
      front.push_back(p);
      back.push_back(p);
    }
  }
  if (front.size() > 2) F.push_back(std::move(front));
  if (back.size() >= 3) B.push_back(std::move(back));
}

}  // namespace

void UtilitieM2PolygonS_fromModel::Create_ListM2Polygon(const M2Model& model, std::vector<M2Polygon>& out) {
  out.clear();
  if (!model.isM2NodeMain()) return;
  struct ElementAdd {
    M2Node* node;
    PolygonList polygons;
  };
  M2Vector<ElementAdd> stack;
  PolygonList start;
  const M2Polygon square = Get_m2Polygon_bigSquare();
  start.emplace_back(square.listPointTHSNIZ.begin(), square.listPointTHSNIZ.end());
  stack.push_back({model.Root(), std::move(start)});
  M2Vector<int> types;
  M2StepGuard guard(100001, "ERRRROOORRR-33 {}");
  while (!stack.empty()) {
    if (guard.Stop(stack.size())) break;
    ElementAdd e = std::move(stack.back());
    stack.pop_back();
    if (e.polygons.empty()) continue;
    M2Node& node = *e.node;
    PolygonList F, B;
    F.reserve(e.polygons.size());
    B.reserve(e.polygons.size());
    for (Corners& p : e.polygons) SplitPolygon(*node.m2Line, std::move(p), F, B, types);
    // What lies in front of a node without a front child is outside: dropped.
    if (!F.empty() && node.m2NodeFront) stack.push_back({node.m2NodeFront.get(), std::move(F)});
    if (!B.empty()) {
      if (node.m2NodeBack) {
        stack.push_back({node.m2NodeBack.get(), std::move(B)});
      } else {
        for (const Corners& p : B) out.emplace_back(std::vector<M2PointRef>(p.begin(), p.end()));
      }
    }
  }
}

// ---- outlines ----

void UtilitieM2PerimetrS_fromListM2Segment::Create_ListM2Perimetr(const M2SegmentList& list,
                                                                  std::vector<M2Perimetr>& out) {
  out.clear();
  // Segments not yet traced, with the starts indexed by code; each code keeps its segments in
  // list order so the first remaining one is found at once.
  const size_t n = list.size();
  std::vector<bool> used(n, false);
  std::unordered_map<uint64_t, std::vector<size_t>> byStart;
  for (size_t i = 0; i < n; ++i) byStart[list[i]->point1->kod.Key()].push_back(i);
  bool touching = false;  // several segments start at one place
  for (const auto& [code, starts] : byStart) touching = touching || starts.size() > 1;
  std::unordered_map<uint64_t, size_t> firstFree;  // per code: index into byStart's vector
  auto direction = [&](size_t i) { return (list[i]->point2->pos2d - list[i]->point1->pos2d).normalized(); };
  // The remaining segment that goes on from segment `from` at `code`: the first in list order,
  // or, where loops touch and several start there, the one turning farthest to the right (the
  // region lies on the right), so that touching loops are traced apart.
  auto take = [&](uint64_t code, size_t from) -> long {
    auto it = byStart.find(code);
    if (it == byStart.end()) return -1;
    size_t& k = firstFree[code];
    while (k < it->second.size() && used[it->second[k]]) ++k;
    if (k == it->second.size()) return -1;
    long best = static_cast<long>(it->second[k]);
    double bestTurn = 0;
    bool several = false;
    const DVector2 d = direction(from);
    for (size_t j = k; j < it->second.size(); ++j) {
      const size_t cand = it->second[j];
      if (used[cand]) continue;
      const DVector2 e = direction(cand);
      const double cross = d.x * e.y - d.y * e.x, dot = DVector2::Dot(d, e);
      const double turn = cross == 0 && dot < 0 ? 3.14159265358979323846 : std::atan2(cross, dot);
      if (!several || turn < bestTurn) {
        if (several || j != k) best = static_cast<long>(cand);
        bestTurn = turn;
      }
      several = true;
    }
    return best;
  };
  size_t lastRemaining = n;
  std::vector<M2PointRef> points;
  while (true) {
    while (lastRemaining > 0 && used[lastRemaining - 1]) --lastRemaining;
    if (lastRemaining == 0) break;
    const size_t start = lastRemaining - 1;
    used[start] = true;
    points.clear();
    points.push_back(list[start]->point1);
    const M2Kod startKod = list[start]->point1->kod;
    M2Kod open = list[start]->point2->kod;
    size_t cur = start;
    for (int step = 0; step < 10000; ++step) {
      if (open == startKod) break;
      const long next = take(open.Key(), cur);
      if (next < 0) break;
      used[static_cast<size_t>(next)] = true;
      points.push_back(list[static_cast<size_t>(next)]->point1);
      open = list[static_cast<size_t>(next)]->point2->kod;
      cur = static_cast<size_t>(next);
    }
    if (touching) {
      // Where the boundary touches itself a loop may pass a place twice: split it there.
      SplitIntoSimpleLoops(
          points, [&](const M2PointRef& p) { return p->kod.Key(); },
          [&](std::vector<M2PointRef>&& loop) { out.emplace_back(std::move(loop)); });
    } else {
      out.emplace_back(points);
    }
  }
}

// ---- the side ----

void M2SideDraw::DropCaches() {
  listM2Perimetr_.clear();
  isListM2Perimetr_ = false;
  listM2Polygon_.clear();
  isListM2Polygon_ = false;
  pointAnswers_.clear();
  m2Model_.Clear();
  isM2Model_ = false;
}

void M2SideDraw::Repaired() {
  UtilitieM2SegmentS_OptimLine::UniteLine_M2Segment(listM2Segment_);
  UtilitieM2SegmentS_SetCorrect::SetCorrect(listM2Segment_);
  isDraw_ = !listM2Segment_.empty();
  DropCaches();
}

void M2SideDraw::Add_m2Model(const M2Model& model) {
  if (!model.isM2NodeMain()) return;
  // The side's own tree is dropped by this edit anyway, so it is clipped where it stands; only
  // the argument, which its owner keeps, is copied first.
  Get_M2Model();
  M2Model added;
  UtilitieM2Model_Clone::CloneM2Model(model, added);
  M2SegmentList result;
  UtilitieM2_Union::Union_easy(m2Model_, added, result);
  listM2Segment_.swap(result);
  Repaired();
}

void M2SideDraw::Add_m2Model(const M2Model& model, const DRect2&) { Add_m2Model(model); }

void M2SideDraw::Add_listM2Segment(const M2SegmentList& list) {
  if (list.empty()) return;
  UtilitieM2Model_fromSegmentS::Get_M2Model(list, m2ModelADD11_);
  Add_m2Model(m2ModelADD11_);
}

void M2SideDraw::Minus_m2Model(const M2Model& model) {
  M2SegmentList result;
  if (!model.isM2NodeMain()) {
    UtilitieM2_Minus::Minus_smart(Get_M2Model(), model, result);  // a repaired copy of the side
  } else {
    // As in a union, the side's own tree is clipped where it stands; the removed region's tree
    // is only read.
    Get_M2Model();
    UtilitieM2_Minus::Minus_readOther(m2Model_, model, result);
  }
  listM2Segment_.swap(result);
  Repaired();
}

M2KeptBoundary::M2KeptBoundary(const M2SegmentList& boundary) {
  // Each line is listed once, in the order the boundary first meets it; the record is marked with
  // its place for the call.
  const uint64_t stamp = M2Scratch::NewStamp();
  segments_.reserve(boundary.size());
  for (const M2SegmentRef& s : boundary) {
    PrefetchListAhead(boundary, s);
    M2Line& line = *s->m2Line;
    if (!line.scratch.Current(stamp)) {
      line.scratch.Set(stamp, static_cast<int64_t>(lines_.size()));
      lines_.push_back({s->m2Line, static_cast<uint32_t>(line.listDVector2.size()),
                        static_cast<uint32_t>(line.pointCrossOtherLine.size())});
    }
    segments_.push_back({s->point1, s->point2, static_cast<uint32_t>(line.scratch.value)});
  }
}

M2SegmentList M2KeptBoundary::Make() const {
  M2Vector<M2LineRef> copies;
  copies.reserve(lines_.size());
  M2FlatMap<uint64_t> copyId(lines_.size());
  for (const Line& l : lines_) {
    copies.push_back(M2Line::CopyOf(*l.line, l.points));
    copyId.try_emplace(l.line->Id(), copies.back()->Id());
  }
  // Crossings name the other line by id: lines of the boundary are renamed to their copies.
  for (size_t i = 0; i < lines_.size(); ++i) {
    const auto& crossings = lines_[i].line->pointCrossOtherLine;
    auto& out = copies[i]->pointCrossOtherLine;
    for (size_t k = 0; k < lines_[i].crossings; ++k) {
      const auto& [otherId, point] = crossings[k];
      const uint64_t* copy = copyId.find(otherId);
      out.emplace_back(copy ? *copy : otherId, point);
    }
  }
  M2SegmentList out;
  out.reserve(segments_.size());
  for (const Segment& s : segments_) out.push_back(M2SegmentRef::Make(s.point1, s.point2, copies[s.line]));
  return out;
}

M2SegmentList M2SideDraw::CopyBoundary(const M2SegmentList& boundary) { return M2KeptBoundary(boundary).Make(); }

void M2SideDraw::SetBoundary(M2SegmentList boundary) {
  listM2Segment_ = std::move(boundary);
  isDraw_ = !listM2Segment_.empty();
  DropCaches();
}

void M2SideDraw::Clear() {
  listM2Segment_.clear();
  isDraw_ = false;
  DropCaches();
}

const M2Model& M2SideDraw::Get_M2Model() {
  if (!isM2Model_) {
    UtilitieM2Model_fromSegmentS::Get_M2Model(listM2Segment_, m2Model_);
    isM2Model_ = true;
  }
  return m2Model_;
}

const std::vector<M2Perimetr>& M2SideDraw::Get_listM2Perimetr() {
  if (!isListM2Perimetr_) {
    UtilitieM2PerimetrS_fromListM2Segment::Create_ListM2Perimetr(listM2Segment_, listM2Perimetr_);
    isListM2Perimetr_ = true;
  }
  return listM2Perimetr_;
}

const std::vector<M2Polygon>& M2SideDraw::Get_listM2Polygon() {
  if (!isListM2Polygon_) {
    UtilitieM2PolygonS_fromModel::Create_ListM2Polygon(Get_M2Model(), listM2Polygon_);
    isListM2Polygon_ = true;
  }
  return listM2Polygon_;
}

bool M2SideDraw::IS_pointInSide(engine::Vec2 point) {
  // The same points are asked again and again while the side stays as it is (a player weighing
  // the same ways every decision): each answer is kept, by the point's bits, until the side changes.
  uint32_t x, y;
  std::memcpy(&x, &point.x, sizeof x);
  std::memcpy(&y, &point.y, sizeof y);
  const uint64_t key = uint64_t{x} << 32 | y;
  if (auto it = pointAnswers_.find(key); it != pointAnswers_.end()) return it->second;
  const float half = static_cast<float>(Config::PIXEL_THS_HALF);
  const DVector2 q(static_cast<double>(point.x + half), static_cast<double>(point.y + half));
  bool inside = false;
  for (const M2Polygon& cell : Get_listM2Polygon())
    if (cell.Is_pointInM2Polygon(q)) {
      inside = true;
      break;
    }
  if (pointAnswers_.size() >= kPointAnswers) pointAnswers_.clear();
  pointAnswers_.emplace(key, inside);
  return inside;
}

bool M2SideDraw::IS_RadiusInSide(engine::Vec2 point, float radius) {
  if (IS_pointInSide(point)) return true;
  static constexpr float kAngles[] = {0, 180, 90, 270, 45, 225, 135, 315};
  for (float a : kAngles)
    if (IS_pointInSide(point + Matt::Get_posOnCirkl(radius, a))) return true;
  return false;
}

}  // namespace zonehold
