#include "geometry/M2Repair.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "geometry/M2FlatMap.h"

#include "engine/core/Log.h"
#include "geometry/UtilitieMath2D.h"

namespace zonehold {

namespace {

uint64_t K(const M2PointRef& p) { return p->kod.Key(); }

}  // namespace

// ---- line merging ----

namespace {

// One join pass over a group of pieces of one line; true when it joined (or cancelled) a pair.
bool Obedinit2(M2SegmentList& group, const M2LineRef& line) {
  for (size_t i = 0; i < group.size(); ++i) {
    for (size_t j = i + 1; j < group.size(); ++j) {
      const M2SegmentRef& a = group[i];
      const M2SegmentRef& b = group[j];
      M2PointRef from, to;
      if (b->point2->kod == a->point1->kod) {
        from = b->point1;
        to = a->point2;
      } else if (b->point1->kod == a->point2->kod) {
        from = a->point1;
        to = b->point2;
      } else {
        continue;
      }
      // Two pieces running back over each other would join into nothing: they cancel.
      const bool cancels = from->kod == to->kod;
      group.erase(group.begin() + static_cast<std::ptrdiff_t>(j));
      group[i] = group.back();
      group.pop_back();
      if (!cancels) group.push_back(M2SegmentRef::Make(from, to, line));
      return true;
    }
  }
  return false;
}

void Obedinit1(M2SegmentList& group, const M2LineRef& line) {
  for (int pass = 0; pass < 100; ++pass)
    if (!Obedinit2(group, line)) return;
}

}  // namespace

void UtilitieM2SegmentS_OptimLine::UniteLine_M2Segment(M2SegmentList& list) {
  if (list.empty()) return;
  // Each segment joins the earliest group whose starter lies on its line (the same line, or an
  // identical one, which the starter's line then absorbs); otherwise it starts a group. Lines
  // are marked with their group for this call; starters are found by their offset.
  M2Vector<M2Line*> groupLine;
  M2Vector<int> groupOf(list.size());
  // Starters by offset bucket (the identity window's width), so a line looks at three buckets;
  // each bucket keeps its starters as a linked list through `nextInBucket`.
  M2FlatMap<int> bucketHead(list.size());
  M2Vector<int> nextInBucket;
  auto bucket = [](double dw) { return static_cast<int64_t>(std::floor(dw / Config::d_Epsilon)); };
  const uint64_t stamp = M2Scratch::NewStamp();
  for (size_t i = 0; i < list.size(); ++i) {
    const M2SegmentRef& s = list[i];
    M2Line& l = *s->m2Line;
    int g;
    if (l.scratch.Current(stamp)) {
      g = static_cast<int>(l.scratch.value);
    } else {
      g = -1;
      const int64_t b = bucket(l.dw);
      for (int64_t k = b - 1; k <= b + 1; ++k) {
        const int* head = bucketHead.find(static_cast<uint64_t>(k));
        for (int cand = head ? *head : -1; cand >= 0; cand = nextInBucket[static_cast<size_t>(cand)])
          if ((g < 0 || cand < g) && groupLine[static_cast<size_t>(cand)]->IsIdentityM2Line(l)) g = cand;
      }
      if (g < 0) {
        g = static_cast<int>(groupLine.size());
        groupLine.push_back(&l);
        auto [head, isNew] = bucketHead.try_emplace(static_cast<uint64_t>(b), g);
        nextInBucket.push_back(isNew ? -1 : *head);
        *head = g;
      } else {
        groupLine[static_cast<size_t>(g)]->UnionLine(l);
      }
      l.scratch.Set(stamp, g);
    }
    groupOf[i] = g;
  }
  // The segments grouped, groups in order of their starters, each in list order.
  const size_t groups = groupLine.size();
  M2Vector<int> begin(groups + 1, 0);
  for (int g : groupOf) ++begin[static_cast<size_t>(g) + 1];
  for (size_t g = 0; g < groups; ++g) begin[g + 1] += begin[g];
  M2SegmentList sorted(list.size());
  {
    M2Vector<int> at(begin.begin(), begin.end() - 1);
    for (size_t i = 0; i < list.size(); ++i) {
      M2SegmentRef& s = list[i];
      const size_t g = static_cast<size_t>(groupOf[i]);
      if (s->m2Line.get() != groupLine[g]) s->Set_M2Line(M2LineRef(groupLine[g]));
      sorted[static_cast<size_t>(at[g]++)] = std::move(s);
    }
  }
  list.clear();
  M2SegmentList group;
  for (size_t g = 0; g < groups; ++g) {
    const auto first = sorted.begin() + begin[g], last = sorted.begin() + begin[g + 1];
    if (last - first == 1) {
      list.push_back(std::move(*first));
      continue;
    }
    group.assign(std::make_move_iterator(first), std::make_move_iterator(last));
    Obedinit1(group, M2LineRef(groupLine[g]));
    list.insert(list.end(), group.begin(), group.end());
  }
}

// ---- repair ----

namespace {

struct Half {
  M2SegmentList m2SegmentS_all;
  double dis_all = 0;
  DVector2 Get_pos_start() const { return m2SegmentS_all.front()->point1->pos2d; }
  DVector2 Get_pos_finish() const { return m2SegmentS_all.back()->point2->pos2d; }
  size_t Get_count_m2SegmentS() const { return m2SegmentS_all.size(); }
};

using Krug = UtilitieM2SegmentS_SetCorrect::Krug;

// The boundary being repaired: the caller's list with removals left as holes until the end, so
// that list order (which several steps follow) is kept and removal costs nothing.
class Work {
 public:
  // Each live segment carries its place in the list as a mark of this repair.
  explicit Work(M2SegmentList& list) : list_(list) {
    for (size_t i = 0; i < list_.size(); ++i) Mark(*list_[i], i);
  }
  bool Has(const M2Segment* s) const { return s && s->scratch.Current(stamp_) && s->scratch.value >= 0; }
  bool Has(const M2SegmentRef& s) const { return Has(s.get()); }
  /// Loop tracing: live and not yet put in a loop.
  bool Untraced(const M2SegmentRef& s) const { return Has(s) && s->scratch.ptr == nullptr; }
  void Traced(const M2SegmentRef& s) { s->scratch.ptr = s.get(); }
  void Add(const M2SegmentRef& s) {
    Mark(*s, list_.size());
    list_.push_back(s);
  }
  void Remove(const M2SegmentRef& s) {
    if (!Has(s)) return;
    // Kept alive to the end of the repair: the code maps may still name it.
    removed_.push_back(std::move(list_[static_cast<size_t>(s->scratch.value)]));
    s->scratch.Set(stamp_, -1);
  }
  /// The live segments in list order.
  template <class F>
  void ForEach(F&& f) const {
    for (size_t i = 0; i < list_.size(); ++i)
      if (list_[i]) f(list_[i]);
  }
  /// The same from the last to the first; `f` may remove the segment it is given.
  template <class F>
  void ForEachBackwards(F&& f) const {
    for (size_t i = list_.size(); i-- > 0;)
      if (list_[i]) f(M2SegmentRef(list_[i]));
  }
  M2SegmentList Live() const {
    M2SegmentList out;
    out.reserve(list_.size());
    ForEach([&](const M2SegmentRef& s) { out.push_back(s); });
    return out;
  }
  void Compact() {
    list_.erase(std::remove_if(list_.begin(), list_.end(), [](const M2SegmentRef& s) { return !s; }),
                list_.end());
    for (size_t i = 0; i < list_.size(); ++i) Mark(*list_[i], i);
  }

 private:
  void Mark(const M2Segment& s, size_t at) { s.scratch.Set(stamp_, static_cast<int64_t>(at)); }
  M2SegmentList& list_;
  M2SegmentList removed_;
  const uint64_t stamp_ = M2Scratch::NewStamp();
};

// Code to segment; the segments are held by the repair's list (or its removed ones) meanwhile.
using KodMap = M2FlatMap<M2Segment*>;

struct Repair {
  Work& work;
  KodMap kodBegin, kodEnd;

  // Registers every live segment by its start and end codes, first come first served.
  void Reindex() {
    kodBegin.clear();
    kodEnd.clear();
    work.ForEach([&](const M2SegmentRef& s) {
      kodBegin.try_emplace(K(s->point1), s.get());
      kodEnd.try_emplace(K(s->point2), s.get());
    });
  }

  void Delete(const M2SegmentRef& s) {
    work.Remove(s);
    if (M2Segment** b = kodBegin.find(K(s->point1)); b && *b == s.get()) kodBegin.erase(K(s->point1));
    if (M2Segment** e = kodEnd.find(K(s->point2)); e && *e == s.get()) kodEnd.erase(K(s->point2));
  }

  // Does the bridge from f to s cross a boundary segment (other than the two it joins)?
  bool BridgeCrosses(DVector2 f, DVector2 s, const M2SegmentRef& ex1, const M2SegmentRef& ex2) {
    const M2MinMax box(f, s);
    bool crosses = false;
    work.ForEach([&](const M2SegmentRef& seg) {
      if (crosses || seg == ex1 || seg == ex2) return;
      if (!M2MinMax::Cross_M2MinMax(seg->Get_M2MinMax_m1(), box)) return;
      if (UtilitieMath2D::LineCross(f, s, seg->point1->pos2d, seg->point2->pos2d)) crosses = true;
    });
    return crosses;
  }

  M2SegmentRef AddBridge(const M2PointRef& from, const M2PointRef& to) {
    M2SegmentRef bridge = MakeSegmentOnNewLine(from, to);
    work.Add(bridge);
    kodBegin.set(K(from), bridge.get());
    kodEnd.set(K(to), bridge.get());
    return bridge;
  }

  // Conflicts at one kind of end (starts when `atStart`): of two segments registered at one
  // code, one leaves the boundary.
  void ResolveConflicts(const M2SegmentList& conflicts, bool atStart) {
    KodMap& mine = atStart ? kodBegin : kodEnd;
    KodMap& others = atStart ? kodEnd : kodBegin;
    auto myEnd = [&](const M2SegmentRef& s) { return atStart ? K(s->point1) : K(s->point2); };
    auto otherEnd = [&](const M2SegmentRef& s) { return atStart ? K(s->point2) : K(s->point1); };
    for (const M2SegmentRef& s : conflicts) {
      if (!work.Has(s)) continue;  // already gone
      M2Segment** at = mine.find(myEnd(s));
      if (!at || !work.Has(*at)) {
        mine.set(myEnd(s), s.get());
        continue;
      }
      const M2SegmentRef o(*at);
      if (o == s) continue;
      const bool es = others.count(otherEnd(s)) != 0;
      const bool eo = others.count(otherEnd(o)) != 0;
      if (es == eo) {
        const bool sWins = s->Get_Dist() > o->Get_Dist();
        const M2SegmentRef& loser = sWins ? o : s;
        if (es) others.erase(otherEnd(loser));
        work.Remove(loser);
        if (sWins) mine.set(myEnd(s), s.get());
      } else if (es) {
        mine.set(myEnd(s), s.get());
        work.Remove(o);
      } else {
        work.Remove(s);
      }
    }
  }
};

// Turning sum in degrees over the loop's corners (negative for a clockwise loop), each corner's
// unsigned angle taken by `angle`.
template <class Angle>
double TurningSum(Krug& k, Angle angle) {
  double sum = 0;
  const size_t n = k.m2SegmentS_all.size();
  for (size_t i = 0; i < n; ++i) {
    const DVector2 d1 = k.m2SegmentS_all[i]->Get_Direction();
    const DVector2 d2 = k.m2SegmentS_all[(i + 1) % n]->Get_Direction();
    double a = angle(d1, d2);
    if (d1.x * d2.y - d1.y * d2.x < 0) a = -a;
    sum += a;
  }
  return sum;
}

// DVector2::Angle within kQuickAngleError degrees: a cubic in x under sqrt(1 - x) for the arc
// cosine, whose error is at most 6.8e-5 radians (0.0039 degrees) over [0, 1].
constexpr double kQuickAngleError = 0.01;
double QuickAngle(DVector2 from, DVector2 to) {
  const double d = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (d < DVector2::kAngleFloor) return 0;
  const double c = DVector2::Clamp(DVector2::Dot(from, to) / d, -1.0, 1.0);
  const double x = std::fabs(c);
  double r = std::sqrt(1 - x) * (1.5707288 + x * (-0.2121144 + x * (0.0742610 - 0.0187293 * x)));
  if (c < 0) r = 3.14159265358979323846 - r;
  return r * 57.29578;
}

// Is the turning sum negative? The sum is taken with the quick angle first: each corner is off
// by at most kQuickAngleError, so a quick sum farther than that from zero has the sign of the
// exact one (a loop's sum is a multiple of 360 degrees, so this is the usual case); otherwise the
// exact sum decides.
bool TurnsClockwise(Krug& k) {
  const double quick = TurningSum(k, [](DVector2 a, DVector2 b) { return QuickAngle(a, b); });
  if (std::fabs(quick) > kQuickAngleError * static_cast<double>(k.m2SegmentS_all.size()) + 1e-6) return quick < 0;
  return TurningSum(k, [](DVector2 a, DVector2 b) { return DVector2::Angle(a, b); }) < 0;
}

// One collinear merge in the loop; false when there is none.
bool CheckKRUG(Krug& k, Work& work) {
  M2SegmentList& segs = k.m2SegmentS_all;
  const size_t n = segs.size();
  if (n < 2) return false;
  for (size_t i = 0; i < n; ++i) {
    const bool wrap = i + 1 == n;
    const M2SegmentRef a = segs[i];
    const M2SegmentRef b = segs[wrap ? 0 : i + 1];
    if (!UtilitieMath2D::IsPointToCenter(a->point1->pos2d, a->point2->pos2d, b->point2->pos2d)) continue;
    work.Remove(a);
    work.Remove(b);
    // A spike that runs out and straight back merges into nothing, never a zero-length piece.
    const bool spike = a->point1->kod == b->point2->kod;
    if (wrap) {
      segs.pop_back();
      if (spike) segs.erase(segs.begin());
      else segs[0] = MakeSegmentOnNewLine(a->point1, b->point2);
    } else {
      segs.erase(segs.begin() + static_cast<std::ptrdiff_t>(i) + 1);
      if (spike) segs.erase(segs.begin() + static_cast<std::ptrdiff_t>(i));
      else segs[i] = MakeSegmentOnNewLine(a->point1, b->point2);
    }
    if (!spike) work.Add(wrap ? segs[0] : segs[i]);
    return true;
  }
  return false;
}

int CountCross(DVector2 a, DVector2 b, Krug& k) {
  const M2MinMax box(a, b, true);
  int count = 0;
  for (const M2SegmentRef& s : k.m2SegmentS_all)
    if (M2MinMax::Cross_M2MinMax(s->Get_M2MinMax_m1(), box) &&
        UtilitieMath2D::LineCrossTHIS(a, b, s->point1->pos2d, s->point2->pos2d))
      ++count;
  return count;
}

}  // namespace

bool UtilitieM2SegmentS_SetCorrect::IS_krugMain_vnutri_krugOtger(Krug& main, Krug& other) {
  if (main.m2SegmentS_all.empty()) return false;
  bool last[4] = {};
  for (const M2SegmentRef& s : main.m2SegmentS_all) {
    const DVector2 v = s->point1->pos2d;
    last[0] = CountCross({v.x - 1000, v.y}, v, other) % 2 == 1;
    last[1] = CountCross(v, {v.x + 1000, v.y}, other) % 2 == 1;
    last[2] = CountCross({v.x, v.y - 1000}, v, other) % 2 == 1;
    last[3] = CountCross(v, {v.x, v.y + 1000}, other) % 2 == 1;
    if (last[0] == last[1] && last[2] == last[3] && last[0] == last[2]) return last[0];
  }
  return (last[0] + last[1] + last[2] + last[3]) >= 3;
}

void UtilitieM2SegmentS_SetCorrect::SetCorrect(M2SegmentList& list) {
  if (list.empty()) return;

  // 1. Snap: one point object per identity code.
  {
    // The first point of each code stays held by the segment that brought it.
    // A start that is the point the segment before ended on is that code's first point already.
    M2FlatMap<M2Point*> correct(list.size());
    const M2Point* lastEnd = nullptr;
    for (const M2SegmentRef& s : list) {
      if (s->point1.get() != lastEnd) {
        auto a = correct.try_emplace(K(s->point1), s->point1.get());
        if (!a.second && *a.first != s->point1.get()) s->Set_point1(M2PointRef(*a.first));
      }
      auto b = correct.try_emplace(K(s->point2), s->point2.get());
      if (!b.second && *b.first != s->point2.get()) s->Set_point2(M2PointRef(*b.first));
      lastEnd = s->point2.get();
    }
  }
  // 2. Zero-length segments go.
  list.erase(std::remove_if(list.begin(), list.end(),
                            [](const M2SegmentRef& s) { return s->point1 == s->point2; }),
             list.end());
  if (list.empty()) return;

  Work work(list);
  Repair r{work, KodMap(list.size()), KodMap(list.size())};

  // 3. Index starts and ends; later arrivals at a known code are conflicts.
  M2SegmentList conflictBegin, conflictEnd;
  for (const M2SegmentRef& s : list) {
    if (!r.kodBegin.try_emplace(K(s->point1), s.get()).second) conflictBegin.push_back(s);
    if (!r.kodEnd.try_emplace(K(s->point2), s.get()).second) conflictEnd.push_back(s);
  }
  // 4, 5. Branch points: one segment per start code, then one per end code.
  r.ResolveConflicts(conflictBegin, true);
  r.ResolveConflicts(conflictEnd, false);
  // The maps now name only live segments (a removed one may still have been registered); with
  // no conflict every code already names its one live segment.
  if (!conflictBegin.empty() || !conflictEnd.empty()) r.Reindex();

  // 6. Short pieces with nothing before and nothing after go.
  {
    bool removed = false;
    work.ForEachBackwards([&](const M2SegmentRef& s) {
      if (s->Get_Dist() <= 1.0 && !r.kodEnd.count(K(s->point1)) && !r.kodBegin.count(K(s->point2))) {
        work.Remove(s);
        removed = true;
      }
    });
    if (removed) r.Reindex();
  }

  // 7. Chain ends.
  M2SegmentList forStartFinish, forStart;
  M2FlatMap<char> forFinish;
  work.ForEach([&](const M2SegmentRef& s) {
    const bool noPred = !r.kodEnd.count(K(s->point1));
    const bool noSucc = !r.kodBegin.count(K(s->point2));
    if (noPred && noSucc) forStartFinish.push_back(s);
    else if (noPred) forStart.push_back(s);
    else if (noSucc) forFinish.set(s->Id(), 1);
  });

  // 8. Open chains.
  M2Vector<Half> halves;
  {
    M2FlatMap<char> used;
    for (const M2SegmentRef& s : forStartFinish) {
      halves.push_back({{s}, s->Get_Dist()});
      used.set(s->Id(), 1);
    }
    for (const M2SegmentRef& s : forStart) {
      Half h{{s}, s->Get_Dist()};
      used.set(s->Id(), 1);
      M2SegmentRef cur = s;
      for (int steps = 0; steps < 50000 && !forFinish.count(cur->Id()); ++steps) {
        M2Segment* const* it = r.kodBegin.find(K(cur->point2));
        if (!it) break;
        const M2SegmentRef next(*it);
        if (used.count(next->Id()) || !work.Has(next)) break;
        used.set(next->Id(), 1);
        h.m2SegmentS_all.push_back(next);
        h.dis_all += next->Get_Dist();
        cur = next;
      }
      halves.push_back(std::move(h));
    }
  }

  auto eraseHalf = [&](size_t i) { halves.erase(halves.begin() + static_cast<std::ptrdiff_t>(i)); };
  auto dropLast = [&](Half& h) {
    const M2SegmentRef s = h.m2SegmentS_all.back();
    h.m2SegmentS_all.pop_back();
    h.dis_all -= s->Get_Dist();
    r.Delete(s);
  };
  auto dropFirst = [&](Half& h) {
    const M2SegmentRef s = h.m2SegmentS_all.front();
    h.m2SegmentS_all.erase(h.m2SegmentS_all.begin());
    h.dis_all -= s->Get_Dist();
    r.Delete(s);
  };
  // Bridges chain i's finish to chain j's start: j joins i, or (i = j) the chain is closed and
  // leaves the open chains.
  auto bridgeChains = [&](size_t i, size_t j) {
    Half& h1 = halves[i];
    Half& h2 = halves[j];
    const M2SegmentRef bridge = r.AddBridge(h1.m2SegmentS_all.back()->point2, h2.m2SegmentS_all.front()->point1);
    if (i == j) {
      eraseHalf(i);
      return;
    }
    h1.m2SegmentS_all.push_back(bridge);
    h1.m2SegmentS_all.insert(h1.m2SegmentS_all.end(), h2.m2SegmentS_all.begin(), h2.m2SegmentS_all.end());
    h1.dis_all += bridge->Get_Dist() + h2.dis_all;
    eraseHalf(j);
  };

  // 9. Join chain ends that lie within 1.0 of a chain start.
  auto tryJoin = [&](size_t i, size_t j) -> bool {
    Half& h1 = halves[i];
    Half& h2 = halves[j];
    const DVector2 f = h1.Get_pos_finish(), s = h2.Get_pos_start();
    if (DVector2::Distance(f, s) > 1.0) return false;
    if (DVector2::SqrMagnitude(f - s) < DVector2::kEqualSqr) {
      dropLast(h1);
      if (h1.m2SegmentS_all.empty()) eraseHalf(i);  // emptied chains leave before the next pass
      return true;
    }
    if (i == j && h1.dis_all < 5.0) return false;
    if (r.BridgeCrosses(f, s, h1.m2SegmentS_all.back(), h2.m2SegmentS_all.front())) return false;
    bridgeChains(i, j);
    return true;
  };
  for (int pass = 0; pass < 50000; ++pass) {
    bool joined = false;
    for (size_t i = 0; i < halves.size() && !joined; ++i)
      for (size_t j = 0; j < halves.size() && !joined; ++j) joined = tryJoin(i, j);
    if (!joined) break;
  }

  // 10. Close the remaining gaps, longest chain first, to the nearest start.
  for (int pass = 0; pass < 50000; ++pass) {
    if (pass == 49998) engine::Log::Error("8888888");
    if (halves.empty()) break;
    if (halves.size() == 1 && halves[0].Get_count_m2SegmentS() == 1) {
      r.Delete(halves[0].m2SegmentS_all[0]);
      halves.clear();
      break;
    }
    size_t item = 0;
    for (size_t k = 1; k < halves.size(); ++k)
      if (halves[k].dis_all > halves[item].dis_all) item = k;
    size_t partner = item;
    if (halves.size() > 1) {
      double best = DBL_MAX;
      const DVector2 f = halves[item].Get_pos_finish();
      for (size_t k = 0; k < halves.size(); ++k) {
        if (k == item && halves[k].Get_count_m2SegmentS() == 1) continue;
        const double d = DVector2::Distance(f, halves[k].Get_pos_start());
        if (d < best) {
          best = d;
          partner = k;
        }
      }
    }
    Half& hi = halves[item];
    Half& hp = halves[partner];
    const DVector2 f = hi.Get_pos_finish(), s = hp.Get_pos_start();
    if (r.BridgeCrosses(f, s, hi.m2SegmentS_all.back(), hp.m2SegmentS_all.front())) {
      dropLast(hi);
      if (!hp.m2SegmentS_all.empty()) dropFirst(hp);
      // Emptied chains leave before the next pass.
      const bool emptyI = hi.m2SegmentS_all.empty();
      const bool emptyP = partner != item && hp.m2SegmentS_all.empty();
      if (emptyI && emptyP) {
        eraseHalf(std::max(item, partner));
        eraseHalf(std::min(item, partner));
      } else if (emptyI) {
        eraseHalf(item);
      } else if (emptyP) {
        eraseHalf(partner);
      }
    } else if (DVector2::SqrMagnitude(f - s) < DVector2::kEqualSqr) {
      dropFirst(hp);
      if (hp.m2SegmentS_all.empty()) eraseHalf(partner);
    } else {
      bridgeChains(item, partner);
    }
  }

  // 11. Trace the loops; each segment is used once, and a walk that does not come back to its
  // first segment is no loop: its segments leave the boundary.
  M2Vector<Krug> krugs;
  {
    const M2SegmentList order = work.Live();
    size_t remaining = order.size();
    size_t cursor = 0;
    for (int loops = 0; remaining > 0 && loops < 50000; ++loops) {
      while (!work.Untraced(order[cursor])) ++cursor;
      const M2SegmentRef first = order[cursor];
      work.Traced(first);
      --remaining;
      Krug k;
      k.m2SegmentS_all.push_back(first);
      bool closed = false;
      M2SegmentRef cur = first;
      for (int steps = 0; steps < 50000; ++steps) {
        M2Segment* const* it = r.kodBegin.find(K(cur->point2));
        if (!it) break;
        const M2SegmentRef next(*it);
        if (next == first) {
          closed = true;
          break;
        }
        if (!work.Untraced(next)) break;
        work.Traced(next);
        --remaining;
        k.m2SegmentS_all.push_back(next);
        cur = next;
      }
      if (closed) {
        krugs.push_back(std::move(k));
      } else {
        engine::Log::Info("Boundary repair: dropped an open chain of {} segments", k.m2SegmentS_all.size());
        for (const M2SegmentRef& s : k.m2SegmentS_all) work.Remove(s);
      }
    }
  }

  // 12. Merge collinear neighbours; loops left with fewer than three segments go.
  for (Krug& k : krugs) {
    for (int i = 0; i < 100; ++i)
      if (!CheckKRUG(k, work)) break;
    if (k.m2SegmentS_all.size() < 3) {
      for (const M2SegmentRef& s : k.m2SegmentS_all) work.Remove(s);
      k.m2SegmentS_all.clear();
    }
  }
  krugs.erase(std::remove_if(krugs.begin(), krugs.end(), [](const Krug& k) { return k.m2SegmentS_all.empty(); }),
              krugs.end());

  // 13. Boxes.
  for (Krug& k : krugs) {
    M2MinMax box(DBL_MAX, -DBL_MAX, DBL_MAX, -DBL_MAX);
    for (const M2SegmentRef& s : k.m2SegmentS_all) {
      const M2MinMax& b = s->Get_M2MinMax_m1();
      box.Min_X = std::min(box.Min_X, b.Min_X);
      box.Max_X = std::max(box.Max_X, b.Max_X);
      box.Min_Y = std::min(box.Min_Y, b.Min_Y);
      box.Max_Y = std::max(box.Max_Y, b.Max_Y);
    }
    k.m2MinMax = box;
  }

  // 14. Nesting depth.
  for (size_t m = 0; m < krugs.size(); ++m) {
    Krug& M = krugs[m];
    int count = 0;
    for (size_t c = krugs.size(); c-- > 0;) {
      if (c == m) continue;
      Krug& Kc = krugs[c];
      const bool encloses = M.m2MinMax.Min_X >= Kc.m2MinMax.Min_X && M.m2MinMax.Min_Y >= Kc.m2MinMax.Min_Y &&
                            M.m2MinMax.Max_X <= Kc.m2MinMax.Max_X && M.m2MinMax.Max_Y <= Kc.m2MinMax.Max_Y;
      if (encloses && IS_krugMain_vnutri_krugOtger(M, Kc)) ++count;
    }
    M.countParentKrug = count;
    M.isParentKrug = count != 0;
  }

  // 15. Orientation: outer loops clockwise, holes anticlockwise.
  for (Krug& k : krugs) {
    const bool odd = k.countParentKrug % 2 == 1;
    const bool negative = TurnsClockwise(k);
    if (odd != negative) continue;
    for (const M2SegmentRef& s : k.m2SegmentS_all) work.Remove(s);
    for (const M2SegmentRef& s : k.m2SegmentS_all) work.Add(MakeSegmentOnNewLine(s->point2, s->point1));
  }
  work.Compact();
}

}  // namespace zonehold

