#include "geometry/M2Repair.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>
#include <tuple>
#include <utility>

#include "engine/core/Log.h"
#include "geometry/M2FlatMap.h"
#include "geometry/M2NearIndex.h"
#include "geometry/M2SimpleLoops.h"
#include "geometry/UtilitieMath2D.h"

namespace zonehold {

namespace {

template <class T>
using WorkArray = M2WorkArray<T>;
using KeyIndex = M2KeyIndex;

// Is p on the line by the tolerance (in its band)? The one test of "on a line" the line merging
// and the joins make of a segment's ends.
bool InBand(const M2Line& line, DVector2 p) { return std::fabs(line.Offset(p)) <= Config::d_Epsilon; }

}  // namespace

// ---- line merging ----

namespace {

// One join pass over a group of pieces of one line; true when it joined (or cancelled) a pair.
// Pieces do not join at a place where loops touch (`touching` its code): the joined piece would
// pass the other loop's corner there within the tolerance, on either side of it.
template <class Touching>
bool Obedinit2(M2SegmentList& group, const M2LineRef& line, Touching& touching) {
  for (size_t i = 0; i < group.size(); ++i) {
    for (size_t j = i + 1; j < group.size(); ++j) {
      const M2SegmentRef& a = group[i];
      const M2SegmentRef& b = group[j];
      M2PointRef from, to;
      const M2Point* at = nullptr;
      if (b->point2->kod == a->point1->kod) {
        from = b->point1;
        to = a->point2;
        at = a->point1.get();
      } else if (b->point1->kod == a->point2->kod) {
        from = a->point1;
        to = b->point2;
        at = a->point2.get();
      } else {
        continue;
      }
      // Two pieces running back over each other would join into nothing: they cancel.
      const bool cancels = from->kod == to->kod;
      if (!cancels && touching(*at)) continue;
      group.erase(group.begin() + static_cast<std::ptrdiff_t>(j));
      group[i] = group.back();
      group.pop_back();
      if (!cancels) group.push_back(M2SegmentRef::Make(from, to, line));
      return true;
    }
  }
  return false;
}

template <class Touching>
void Obedinit1(M2SegmentList& group, const M2LineRef& line, Touching& touching) {
  for (int pass = 0; pass < 100; ++pass)
    if (!Obedinit2(group, line, touching)) return;
}

// A segment's part in line merging: alone on its line, the starter of a group, or a later member.
constexpr uint8_t kAlone = 0, kStarter = 1, kMember = 2;

}  // namespace

void UtilitieM2SegmentS_OptimLine::UniteLine_M2Segment(M2SegmentList& list) {
  if (list.empty()) return;
  const size_t n = list.size();
  // Each segment joins the earliest group whose starter lies on its line (the same line, or an
  // identical one, which the starter's line then absorbs); otherwise it starts a group. Lines
  // are marked with their group for this call; starters are found by their offset. The members
  // of a group are linked in list order from its starter.
  struct Group {
    M2Line* line;
    int32_t head, tail;  // first and last member so far
    int32_t nextInBucket;
  };
  WorkArray<Group> groups(n);
  size_t groupCount = 0;
  WorkArray<int32_t> nextMember(n);  // set as each member joins
  M2Vector<uint8_t> role(n, kAlone);
  // Starters by offset bucket, twice the identity window wide; each bucket keeps its starters as
  // a linked list through the groups' `nextInBucket`. A line looks at its own bucket and at the
  // neighbour on the side its offset lies nearer to (both when it lies near the middle, so that
  // rounding cannot hide a starter): the identity window reaches no farther.
  KeyIndex buckets(n);
  WorkArray<int32_t> bucketHead(n);
  constexpr double kPerBucket = 0.5 / Config::d_Epsilon;
  const uint64_t stamp = M2Scratch::NewStamp();
  bool joined = false;
  for (size_t i = 0; i < n; ++i) {
    // The segments and their lines lie all over memory: ask for them a few places on.
    if (i + kPrefetchRecordsAhead < n) __builtin_prefetch(list[i + kPrefetchRecordsAhead].get());
    if (i + kPrefetchEndsAhead < n) __builtin_prefetch(list[i + kPrefetchEndsAhead]->m2Line.get());
    M2Line& l = *list[i]->m2Line;
    int32_t g;
    if (l.scratch.Current(stamp)) {
      g = static_cast<int32_t>(l.scratch.value);
    } else {
      g = -1;
      // An identical line is one by its offset and normal, both measured at the origin, so two
      // such lines can stand farther apart than the tolerance where the segment lies (a normal
      // off by 2e-5 moves a line by up to 0.02 at the playing field, 700 from the origin). The
      // segment takes the starter's line only where both its ends lie on that line by the
      // tolerance: put on a line 0.001013 beside its ends, the cut of a neighbouring edge by that
      // line landed at its crossing, 0.002 along from the corner, and the union lost the boundary
      // beyond (0.11 square units). The first segment met on a line decides for the line.
      const M2Segment& seg = *list[i];
      auto onStarterLine = [&](const M2Line& starter) {
        return InBand(starter, seg.point1->pos2d) && InBand(starter, seg.point2->pos2d);
      };
      auto scan = [&](int32_t cand) {
        for (; cand >= 0; cand = groups[static_cast<size_t>(cand)].nextInBucket) {
          const M2Line& starter = *groups[static_cast<size_t>(cand)].line;
          if ((g < 0 || cand < g) && starter.IsIdentityM2Line(l) && onStarterLine(starter)) g = cand;
        }
      };
      const double q = l.dw * kPerBucket;
      int64_t own = static_cast<int64_t>(q);  // floor of q (offsets are far inside 64 bits)
      if (static_cast<double>(own) > q) --own;
      const double within = q - static_cast<double>(own);  // in [0, 1], to far less than the margins below
      const size_t before = buckets.size();
      const int32_t at = buckets.Add(static_cast<uint64_t>(own));
      int32_t& head = bucketHead[static_cast<size_t>(at)];
      if (buckets.size() != before) head = -1;
      scan(head);
      auto scanBucket = [&](int64_t k) {
        const int32_t other = buckets.Find(static_cast<uint64_t>(k));
        if (other >= 0) scan(bucketHead[static_cast<size_t>(other)]);
      };
      if (within < 0.51) scanBucket(own - 1);
      if (within > 0.49) scanBucket(own + 1);
      if (g >= 0) {
        groups[static_cast<size_t>(g)].line->UnionLine(l);
      } else {
        g = static_cast<int32_t>(groupCount++);
        groups[static_cast<size_t>(g)] = {&l, static_cast<int32_t>(i), static_cast<int32_t>(i), head};
        nextMember[i] = -1;
        head = g;
        l.scratch.Set(stamp, g);
        continue;
      }
      l.scratch.Set(stamp, g);
    }
    // A later member of group g.
    Group& group = groups[static_cast<size_t>(g)];
    nextMember[static_cast<size_t>(group.tail)] = static_cast<int32_t>(i);
    nextMember[i] = -1;
    group.tail = static_cast<int32_t>(i);
    role[static_cast<size_t>(group.head)] = kStarter;
    role[i] = kMember;
    joined = true;
  }
  // Every group a single segment on its own line: the list stands as it is.
  if (!joined) return;
  // Places where loops touch: more than one piece starts at the code.
  M2CodeCounts startsAt(n);
  for (const M2SegmentRef& s : list) {
    PrefetchListAhead(list, s);
    startsAt.Count(s->point1->kod.Key());
  }
  auto touching = [&](const M2Point& p) { return startsAt.Of(p.kod.Key()) > 1; };
  // The groups in order of their starters, each in list order, its pieces joined.
  M2SegmentList out;
  out.reserve(n);
  M2SegmentList group;
  group.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    if (role[i] == kAlone) {
      out.push_back(std::move(list[i]));
    } else if (role[i] == kStarter) {
      M2Line* line = list[i]->m2Line.get();
      group.clear();
      for (int32_t j = static_cast<int32_t>(i); j >= 0; j = nextMember[static_cast<size_t>(j)]) {
        M2SegmentRef& s = list[static_cast<size_t>(j)];
        if (s->m2Line.get() != line) s->Set_M2Line(M2LineRef(line));
        group.push_back(std::move(s));
      }
      Obedinit1(group, M2LineRef(line), touching);
      for (M2SegmentRef& s : group) out.push_back(std::move(s));
    }
  }
  list.swap(out);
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

// The identity codes of the boundary's ends. Each code has one entry: the one point that stands
// for it, and the segments registered as starting and as ending there (places in the work list,
// -1 for none). Every point met carries its entry as a mark of the repair, so once the ends are
// snapped a look-up by code is a look-up on the point, and the hashing is done once per point.
class Ends {
 public:
  struct Entry {
    M2Point* point;
    int32_t begin;
    int32_t end;
  };

  Ends(size_t maxCodes, uint64_t stamp) : stamp_(stamp), codes_(maxCodes), entries_(maxCodes) {}

  // The entry of p's code; a new code gets p as its point. At most `maxCodes` codes.
  [[gnu::always_inline]] int32_t Of(M2Point* p) {
    if (p->scratch.Current(stamp_)) return static_cast<int32_t>(p->scratch.value);
    const int32_t e = codes_.Add(p->kod.Key());
    if (static_cast<size_t>(e) == size_) entries_[size_++] = {p, -1, -1};
    p->scratch.stamp = stamp_;
    p->scratch.value = e;
    return e;
  }
  // The entry of a point met before (every end, once snapped).
  static int32_t At(const M2Point* p) { return static_cast<int32_t>(p->scratch.value); }

  Entry& operator[](int32_t e) { return entries_[static_cast<size_t>(e)]; }
  Entry* data() { return entries_.data(); }
  void ClearSegments() {
    for (size_t e = 0; e < size_; ++e) entries_[e].begin = entries_[e].end = -1;
  }

 private:
  uint64_t stamp_;
  KeyIndex codes_;
  WorkArray<Entry> entries_;
  size_t size_ = 0;
};

// The boundary being repaired: the caller's list with removals left as holes until the end, so
// that list order (which several steps follow) is kept and removal costs nothing. Each segment
// carries its place as a mark of this repair; beside the list are its ends' code entries.
class Work {
 public:
  struct SegEnds {
    int32_t begin, end;
  };

  Work(M2SegmentList& list, uint64_t stamp) : list_(list), ends_(list.size()), stamp_(stamp) {
    removed_.reserve(8);
  }

  size_t size() const { return list_.size(); }
  size_t LiveCount() const { return live_; }
  bool Live(int32_t i) const { return list_[static_cast<size_t>(i)] != nullptr; }
  const M2SegmentRef& At(int32_t i) const { return list_[static_cast<size_t>(i)]; }
  const SegEnds& EndsOf(int32_t i) const { return ends_[static_cast<size_t>(i)]; }
  static int32_t IndexOf(const M2Segment& s) { return static_cast<int32_t>(s.scratch.value); }

  // The first pass: segment i (already in the list) takes its place and its ends' entries.
  void Place(size_t i, int32_t begin, int32_t end) {
    M2Scratch& mark = list_[i]->scratch;
    mark.stamp = stamp_;
    mark.value = static_cast<int64_t>(i);
    ends_[i] = {begin, end};
    ++live_;
  }
  /// Segment i now ends at the place of entry `end`.
  void SetEnd(int32_t i, int32_t end) { ends_[static_cast<size_t>(i)].end = end; }
  int32_t Add(const M2SegmentRef& s) {
    const int32_t i = static_cast<int32_t>(list_.size());
    s->scratch.Set(stamp_, i);
    ends_.push_back({Ends::At(s->point1.get()), Ends::At(s->point2.get())});
    list_.push_back(s);
    ++live_;
    return i;
  }
  void Remove(int32_t i) {
    // Kept alive to the end of the repair: chains and loops may still name it.
    if (!list_[static_cast<size_t>(i)]) return;
    removed_.push_back(std::move(list_[static_cast<size_t>(i)]));
    --live_;
  }
  void Remove(const M2Segment* s) {
    if (list_[static_cast<size_t>(IndexOf(*s))].get() == s) Remove(IndexOf(*s));
  }
  void Remove(const M2SegmentRef& s) { Remove(s.get()); }
  /// The live segments in list order.
  template <class F>
  void ForEach(F&& f) const {
    for (size_t i = 0; i < list_.size(); ++i)
      if (list_[i]) f(list_[i]);
  }
  void Compact() {
    if (live_ == list_.size()) return;  // no holes
    list_.erase(std::remove_if(list_.begin(), list_.end(), [](const M2SegmentRef& s) { return !s; }),
                list_.end());
  }

 private:
  M2SegmentList& list_;
  M2Vector<SegEnds> ends_;
  M2SegmentList removed_;
  size_t live_ = 0;
  const uint64_t stamp_;
};

// Does the bridge f-s meet the edge a-b? As UtilitieMath2D::LineCross, except that a crossing
// within the tolerance of either one's end counts as at that end by the tolerance measured along
// that one: LineCross measures both along the first, and for a bridge a few tolerances long that
// takes a crossing of the edge's line well beyond the edge's end (0.19 past an edge of 1.5 for a
// bridge of 0.0022) as on the edge, and the chains lost their ends and 1.3 square units of land.
bool BridgeMeets(DVector2 f, DVector2 s, DVector2 a, DVector2 b) {
  const double k = static_cast<double>(Config::k_Epsilon);
  const double kSqr = static_cast<double>(Config::k_Epsilon_sqr);
  const double len = DVector2::Distance(f, s);
  DVector2 d = s - f;
  d.Normalize();
  const double ta = DVector2::Dot(a - f, d), tb = DVector2::Dot(b - f, d);
  if (DVector2::SqrMagnitude(a - (f + d * ta)) <= kSqr && DVector2::SqrMagnitude(b - (f + d * tb)) <= kSqr)
    return !((ta < -k && tb < -k) || (ta > len + k && tb > len + k));
  const double D = (s.x - f.x) * (b.y - a.y) - (s.y - f.y) * (b.x - a.x);
  if (-kSqr < D && D < kSqr) return false;
  const double ua = ((f.y - a.y) * (b.x - a.x) - (f.x - a.x) * (b.y - a.y)) / D;
  const double ub = ((s.x - f.x) * (f.y - a.y) - (s.y - f.y) * (f.x - a.x)) / D;
  auto within = [](double u, double r) { return -r < u && u < 1 + r; };
  return within(ua, k / len) && within(ub, k / DVector2::Distance(a, b));
}

struct Repair {
  Work& work;
  Ends& ends;
  Ends::Entry* const entries = ends.data();

  int32_t& BeginAt(int32_t entry) { return entries[entry].begin; }
  int32_t& EndAt(int32_t entry) { return entries[entry].end; }

  // Registers every live segment by its start and end codes, first come first served.
  void Reindex() {
    ends.ClearSegments();
    for (int32_t i = 0; i < static_cast<int32_t>(work.size()); ++i) {
      if (!work.Live(i)) continue;
      const Work::SegEnds& e = work.EndsOf(i);
      if (BeginAt(e.begin) < 0) BeginAt(e.begin) = i;
      if (EndAt(e.end) < 0) EndAt(e.end) = i;
    }
  }

  void Delete(const M2SegmentRef& s) {
    const int32_t i = Work::IndexOf(*s);
    work.Remove(s);
    const Work::SegEnds& e = work.EndsOf(i);
    if (BeginAt(e.begin) == i) BeginAt(e.begin) = -1;
    if (EndAt(e.end) == i) EndAt(e.end) = -1;
  }

  // Does the bridge from f to s cross a boundary segment (other than the two it joins)?
  bool BridgeCrosses(DVector2 f, DVector2 s, const M2SegmentRef& ex1, const M2SegmentRef& ex2) {
    const M2MinMax box(f, s);
    bool crosses = false;
    work.ForEach([&](const M2SegmentRef& seg) {
      if (crosses || seg == ex1 || seg == ex2) return;
      if (!M2MinMax::Cross_M2MinMax(seg->Get_M2MinMax_m1(), box)) return;
      if (BridgeMeets(f, s, seg->point1->pos2d, seg->point2->pos2d)) crosses = true;
    });
    return crosses;
  }

  M2SegmentRef AddBridge(const M2PointRef& from, const M2PointRef& to) {
    M2SegmentRef bridge = MakeSegmentOnNewLine(from, to);
    const int32_t i = work.Add(bridge);
    BeginAt(Ends::At(from.get())) = i;
    EndAt(Ends::At(to.get())) = i;
    return bridge;
  }

  // Conflicts at one kind of end (starts when `atStart`): of two segments registered at one
  // code, one leaves the boundary.
  void ResolveConflicts(const M2Vector<int32_t>& conflicts, bool atStart) {
    auto mine = [&](int32_t seg) -> int32_t& {
      const Work::SegEnds& e = work.EndsOf(seg);
      return atStart ? BeginAt(e.begin) : EndAt(e.end);
    };
    auto others = [&](int32_t seg) -> int32_t& {
      const Work::SegEnds& e = work.EndsOf(seg);
      return atStart ? EndAt(e.end) : BeginAt(e.begin);
    };
    for (const int32_t s : conflicts) {
      if (!work.Live(s)) continue;  // already gone
      const int32_t o = mine(s);
      if (o < 0 || !work.Live(o)) {
        mine(s) = s;
        continue;
      }
      if (o == s) continue;
      const bool es = others(s) >= 0;
      const bool eo = others(o) >= 0;
      if (es == eo) {
        const bool sWins = work.At(s)->Get_Dist() > work.At(o)->Get_Dist();
        const int32_t loser = sWins ? o : s;
        if (es) others(loser) = -1;
        work.Remove(loser);
        if (sWins) mine(s) = s;
      } else if (es) {
        mine(s) = s;
        work.Remove(o);
      } else {
        work.Remove(s);
      }
    }
  }
};

// Does the loop run clockwise? The sign of the land it bounds says: twice its signed area, each
// corner taken from the first so the products stay small. The turning sum says the same of a
// loop that does not cross itself, but a hairpin (a bridge closing a chain that runs back along
// the chain's own first edge, its end a hair beyond that edge's line) makes the loop cross itself
// by a sliver, and the turns then add up to zero: the hairpin's half turn counts the wrong way
// round, and a loop of 80 square units was turned round by the rounding of a zero sum.
bool TurnsClockwise(const Krug& k) {
  const DVector2 o = k.m2SegmentS_all[0]->point1->pos2d;
  double twice = 0;
  for (const M2Segment* s : k.m2SegmentS_all) {
    const DVector2 p = s->point1->pos2d - o, q = s->point2->pos2d - o;
    twice += p.x * q.y - q.x * p.y;
  }
  return twice < 0;
}

// A sure "no" of UtilitieMath2D::IsPointToCenter(p1, p2, q) without its root and division: q lies
// farther than twice the tolerance from the line (the rounding of either form is far smaller).
bool FarOffLine(DVector2 p1, DVector2 p2, DVector2 q) {
  const double cross = (p2.x - p1.x) * (q.y - p1.y) - (p2.y - p1.y) * (q.x - p1.x);
  const double lengthSqr = DVector2::SqrMagnitude(p2 - p1);
  const double reach = 2.0 * static_cast<double>(Config::k_Epsilon);
  return lengthSqr > 1e-100 && cross * cross > reach * reach * lengthSqr;
}

// One collinear merge in the loop; false when there is none. A corner where loops touch
// (`touching` its code) stays: merged away, the loop's edge would pass the other loop's corner
// there within the tolerance, on either side of it, and the outline's edges would cross.
template <class Touching>
bool CheckKRUG(Krug& k, Work& work, Touching&& touching) {
  M2Vector<M2Segment*>& segs = k.m2SegmentS_all;
  const size_t n = segs.size();
  if (n < 2) return false;
  for (size_t i = 0; i < n; ++i) {
    const bool wrap = i + 1 == n;
    const M2Segment& sa = *segs[i];
    const M2Segment& sb = *segs[wrap ? 0 : i + 1];
    const DVector2 p1 = sa.point1->pos2d, p2 = sa.point2->pos2d, q = sb.point2->pos2d;
    if (FarOffLine(p1, p2, q) || !UtilitieMath2D::IsPointToCenter(p1, p2, q)) continue;
    if (touching(*sa.point2)) continue;
    // Both stay alive among the removed segments while the loop is rebuilt.
    const M2Segment* a = segs[i];
    const M2Segment* b = segs[wrap ? 0 : i + 1];
    work.Remove(a);
    work.Remove(b);
    // A spike that runs out and straight back merges into nothing, never a zero-length piece.
    const bool spike = a->point1->kod == b->point2->kod;
    M2SegmentRef merged = spike ? nullptr : MakeSegmentOnNewLine(a->point1, b->point2);
    if (wrap) {
      segs.pop_back();
      if (spike) segs.erase(segs.begin());
      else segs[0] = merged.get();
    } else {
      segs.erase(segs.begin() + static_cast<std::ptrdiff_t>(i) + 1);
      if (spike) segs.erase(segs.begin() + static_cast<std::ptrdiff_t>(i));
      else segs[i] = merged.get();
    }
    if (!spike) work.Add(merged);
    return true;
  }
  return false;
}

int CountCross(DVector2 a, DVector2 b, Krug& k) {
  const M2MinMax box(a, b, true);
  int count = 0;
  for (M2Segment* s : k.m2SegmentS_all)
    if (M2MinMax::Cross_M2MinMax(s->Get_M2MinMax_m1(), box) &&
        UtilitieMath2D::LineCrossTHIS(a, b, s->point1->pos2d, s->point2->pos2d))
      ++count;
  return count;
}

// The turn from direction a to direction b in radians, anticlockwise positive, in (-pi, pi];
// running straight back counts as the widest turn to the left.
double TurnAngle(DVector2 a, DVector2 b) {
  const double cross = a.x * b.y - a.y * b.x, dot = DVector2::Dot(a, b);
  if (cross == 0 && dot < 0) return 3.14159265358979323846;
  return std::atan2(cross, dot);
}

// Places where boundary loops touch (a corner of one on a corner of another): the codes where
// several segments start and as many end, the ones leaving going to different places and none of
// them straight back to where one arriving came from. At such a place each arriving segment is
// paired with the leaving one that turns farthest to the right from it (the region lies on the
// right), which keeps the touching loops apart; `successor` records the pairs, and the segments
// leave the conflict lists.
void PairTouchingLoops(Work& work, Ends& ends, M2Vector<int32_t>& conflictBegin, M2Vector<int32_t>& conflictEnd,
                       M2Vector<int32_t>& successor) {
  // The codes with more than one start and more than one end.
  M2Vector<int32_t> codes;
  for (const int32_t i : conflictBegin) codes.push_back(work.EndsOf(i).begin);
  std::sort(codes.begin(), codes.end());
  codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
  M2Vector<int32_t> endCodes;
  for (const int32_t i : conflictEnd) endCodes.push_back(work.EndsOf(i).end);
  std::sort(endCodes.begin(), endCodes.end());
  M2Vector<int32_t> both;
  for (const int32_t c : codes)
    if (std::binary_search(endCodes.begin(), endCodes.end(), c)) both.push_back(c);
  if (both.empty()) return;
  // Every live segment starting or ending at one of them.
  struct AtCode {
    int32_t code, seg;
    bool starts;
  };
  M2Vector<AtCode> at;
  for (int32_t i = 0; i < static_cast<int32_t>(work.size()); ++i) {
    if (!work.Live(i)) continue;
    const Work::SegEnds& e = work.EndsOf(i);
    if (std::binary_search(both.begin(), both.end(), e.begin)) at.push_back({e.begin, i, true});
    if (std::binary_search(both.begin(), both.end(), e.end)) at.push_back({e.end, i, false});
  }
  std::stable_sort(at.begin(), at.end(), [](const AtCode& a, const AtCode& b) { return a.code < b.code; });
  M2Vector<int32_t> paired;
  auto direction = [&](int32_t i) {
    const M2Segment& s = *work.At(i);
    return (s.point2->pos2d - s.point1->pos2d).normalized();
  };
  for (size_t from = 0; from < at.size();) {
    size_t to = from;
    while (to < at.size() && at[to].code == at[from].code) ++to;
    M2Vector<int32_t> in, out;
    for (size_t k = from; k < to; ++k) (at[k].starts ? out : in).push_back(at[k].seg);
    from = to;
    if (in.size() != out.size() || in.size() < 2) continue;
    bool sound = true;
    for (size_t a = 0; a < out.size() && sound; ++a) {
      for (size_t b = a + 1; b < out.size(); ++b)
        if (work.EndsOf(out[a]).end == work.EndsOf(out[b]).end) sound = false;
      for (size_t b = a + 1; b < in.size(); ++b)
        if (work.EndsOf(in[a]).begin == work.EndsOf(in[b]).begin) sound = false;
      for (const int32_t i : in)
        if (work.EndsOf(out[a]).end == work.EndsOf(i).begin) sound = false;
    }
    if (!sound) continue;
    if (successor.empty()) successor.assign(work.size(), -1);
    M2Vector<uint8_t> taken(out.size(), 0);
    for (const int32_t i : in) {
      const DVector2 d = direction(i);
      size_t best = out.size();
      double bestTurn = 0;
      for (size_t k = 0; k < out.size(); ++k) {
        if (taken[k]) continue;
        const double turn = TurnAngle(d, direction(out[k]));
        if (best == out.size() || turn < bestTurn) {
          best = k;
          bestTurn = turn;
        }
      }
      taken[best] = 1;
      successor[static_cast<size_t>(i)] = out[best];
    }
    for (const int32_t i : in) paired.push_back(i);
    for (const int32_t i : out) paired.push_back(i);
  }
  if (paired.empty()) return;
  std::sort(paired.begin(), paired.end());
  auto drop = [&](M2Vector<int32_t>& list) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](int32_t i) { return std::binary_search(paired.begin(), paired.end(), i); }),
               list.end());
  };
  drop(conflictBegin);
  drop(conflictEnd);
  (void)ends;
}

// Ends at most this far apart are one place, whatever their codes.
// The repair decides it once, here, before any other pass, and every later pass (the snap, the
// pairing where loops touch, the joins of open chains, the merges of collinear neighbours, the
// placing of corners on edges) reads the code it left: none of them asks again whether two ends
// meet (the clip reads the same distance where a piece and a node's segment end: BesideNode).
constexpr double kSamePlace = Config::d_SamePlace;
// The codes within kSamePlace of a point's code: a code step is the tolerance, and a point may
// sit anywhere in its code's cell, so two steps either way.
constexpr int kReach = 2;

// Has a segment whose end a join moved left the band of its own line? Its edge turned about the
// far end, and the line it came with no longer holds that end: every later test reads the
// segment's line, and there the end lay across it. Joined 0.00125 apart, an edge's end stood
// 0.00108 off its line; a later cut along that line took the next edge a hair from the corner and
// left a sliver hole, and a tree built on it told a whole cell beyond it wrongly (a new zone's
// corner 2.7 away kept as outside the side, then closed into a hole of 0.014). Within the band
// the line still holds the end by every test, and the edge keeps the line it shares with its
// pieces elsewhere.
bool LeftItsLine(const M2Segment& s) {
  const M2Line& line = *s.m2Line;
  const DVector2 a = s.point1->pos2d, b = s.point2->pos2d;
  return DVector2::Distance(a, b) > DVector2::kLengthFloor && !(InBand(line, a) && InBand(line, b));
}

// Does a corner whose edges are `in` and `out` (either may be null), moved to `to`, stay in the
// band of both edges' lines?
bool StaysOnItsLines(const M2Segment* in, const M2Segment* out, DVector2 to) {
  for (const M2Segment* e : {in, out})
    if (e && !InBand(*e->m2Line, to)) return false;
  return true;
}

// One place split over neighbouring codes: where cuts of several lines that meet within the
// tolerance land on either side of a code boundary, the ends that meet there carry codes a step
// apart. Joined by code, the segments branch at one code and stop at the other, and the branch
// resolution then cuts a whole piece out of the loop (where the player's land touched itself
// beside a corner of the opponent's, the opponent lost a wedge of 1.3 square units so); a chain
// that ends at one code while the next starts at the other is an open chain whose ends the
// joins may find crossing the edges beside them, and a small hole touching the boundary there
// was dropped whole (0.9 square units went to a side). A code whose starts and ends differ in
// number takes over the ends of a neighbouring code unbalanced the other way.
void JoinSplitPlaces(M2SegmentList& list) {
  struct Place {
    M2Point* point;
    int32_t starts, ends;
    M2Point* joined;  // the point of the code it joined, or null
    bool tookOpenEnds;  // took over open ends of another place
    const M2Segment* in;   // a segment ending there
    const M2Segment* out;  // a segment starting there
  };
  // Places by code, numbered as met; every end carries its place's number.
  M2NearPlaces near(2 * list.size());
  WorkArray<Place> places(2 * list.size());
  auto add = [&](M2Point* p) -> Place& {
    const size_t before = near.size();
    const int32_t e = near.Of(p);
    if (near.size() != before) places[static_cast<size_t>(e)] = Place{p, 0, 0, nullptr, false, nullptr, nullptr};
    return places[static_cast<size_t>(e)];
  };
  for (const M2SegmentRef& s : list) {
    PrefetchListAhead(list, s);
    Place& from = add(s->point1.get());
    from.starts += 1;
    from.out = s.get();
    Place& to = add(s->point2.get());
    to.ends += 1;
    to.in = s.get();
  }
  auto placeOf = [&](const M2Point* p) { return &places[static_cast<size_t>(near.At(p))]; };
  // The place at code k, or null.
  auto find = [&](const M2Kod& k) -> Place* {
    const int32_t e = near.Find(k);
    return e < 0 ? nullptr : &places[static_cast<size_t>(e)];
  };
  // The place an end now belongs to: its own, or the one its own joined (and so on, where that
  // one joined another later).
  auto ownerOf = [&](const M2Point* p) {
    const Place* at = placeOf(p);
    while (at->joined) at = placeOf(at->joined);
    return at;
  };
  // Where an end now stands: at the point of the place it belongs to.
  auto standsAt = [&](const M2Point* p) { return ownerOf(p)->point->pos2d; };
  // Does an edge at one place cross one at the other, away from their ends, as the ends stand?
  auto edgesCross = [&](const Place& a, const Place& b) {
    auto orient = [](DVector2 p, DVector2 q, DVector2 r) { return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x); };
    auto cross = [&](const M2Segment& e, const M2Segment& f) {
      const DVector2 p = standsAt(e.point1.get()), q = standsAt(e.point2.get());
      const DVector2 r = standsAt(f.point1.get()), t = standsAt(f.point2.get());
      const double d1 = orient(p, q, r), d2 = orient(p, q, t), d3 = orient(r, t, p), d4 = orient(r, t, q);
      return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
    };
    for (const M2Segment* e : {a.in, a.out})
      for (const M2Segment* f : {b.in, b.out})
        if (cross(*e, *f)) return true;
    return false;
  };
  // b's ends are a's from now on.
  auto join = [](Place& a, Place& b) {
    a.starts += b.starts;
    a.ends += b.ends;
    if (!a.in) a.in = b.in;
    if (!a.out) a.out = b.out;
    b.starts = b.ends = 0;
    b.joined = a.point;
  };
  auto alone = [&](const M2Kod& k) { return near.Alone(k, kReach); };
  // Twice the land a place's edges sweep as its corner moves to `to`, each edge turning about
  // its far end (for a place of at most one edge each way, which `in` and `out` then are).
  auto swept = [](const Place& a, DVector2 to) {
    const DVector2 p = a.point->pos2d, m = to - p;
    auto turn = [&](const M2Segment* e, bool arriving) {
      if (!e) return 0.0;
      const DVector2 far = (arriving ? e->point1 : e->point2)->pos2d;
      return std::fabs((far.x - p.x) * m.y - (far.y - p.y) * m.x);
    };
    return turn(a.in, true) + turn(a.out, false);
  };
  // Does another place lie within the tolerance of one of a and b and not of the other? Which
  // of the two stands for the place then also decides whether that one is the same place.
  auto straddled = [&](const Place& a, const Place& b) {
    const DVector2 pa = a.point->pos2d, pb = b.point->pos2d;
    for (int dx = -2 * kReach; dx <= 2 * kReach; ++dx) {
      for (int dy = -2 * kReach; dy <= 2 * kReach; ++dy) {
        const Place* o = find(M2Kod{a.point->kod.x + dx, a.point->kod.y + dy});
        if (!o || o == &a || o == &b) continue;
        const DVector2 q = o->point->pos2d;
        if ((DVector2::Distance(q, pa) <= Config::d_Epsilon) != (DVector2::Distance(q, pb) <= Config::d_Epsilon))
          return true;
      }
    }
    return false;
  };
  // Would two open ends, joined at `stays`, leave a hook: the edge of `stays` runs to a third
  // place within kSamePlace of `moves` and back along the edge `moves` brings, at less than a
  // right angle to it? That edge runs from the joined place back past where the other end stood,
  // within the tolerance of the place, and every later pass reads it as an edge of its own.
  auto leavesHook = [&](const Place& stays, const Place& moves) {
    const M2Segment* e = stays.in ? stays.in : stays.out;
    const M2Segment* f = moves.in ? moves.in : moves.out;
    const Place* third = ownerOf(stays.in ? e->point1.get() : e->point2.get());
    if (third == &moves || third == &stays || DVector2::Distance(third->point->pos2d, moves.point->pos2d) > kSamePlace)
      return false;
    const DVector2 at = stays.point->pos2d, far = (moves.in ? f->point1 : f->point2)->pos2d;
    return DVector2::Dot(third->point->pos2d - at, far - at) > 0;
  };
  // Joins two places into one. The place stands at the end whose taking sweeps less land, where
  // the other corner, moving there, stays in the band of its edges' lines: its edges turn about
  // their far ends by no more than the tolerance. Where one corner's edge runs on through the
  // other (the cut of one crossing landed a hair along it), that edge only grows and no land
  // changes hands; joined the other way, the other corner's edges moved sideways, and a piece
  // 0.001 across went to the wrong side along the player's new zone (pieces up to 0.009 for ends
  // up to kSamePlace apart, and stretches of boundary lost). A corner moved farther off its
  // lines left the other side's boundary, which it shared: 0.0017 off, the two sides' edges
  // from it stood apart as two lines, and a later cut between them left a band wider than a
  // sliver. Places of more edges, a place straddled, and a move off the lines keep list order;
  // an edge whose end that moves off its line gets a line through its ends (LeftItsLine).
  //
  // Nor may two open ends stand where they leave a hook: the edge of the end that stays runs to
  // a place within kSamePlace of the end that moves, back along the edge that end brings
  // (leavesHook). Three lines crossing within the tolerance left an open end, an open start
  // 0.00166 from it and a corner 0.00166 beyond the end: the end moved to the start along its own
  // edge (sweeping nothing), and the start's edge of 0.00288 to the corner stayed, running almost
  // back along the edge that now arrived; a clip read the stub beside it as on that hook's line
  // running the other way, the hook's front cell as outside, and most of the side's edges 3 to 9
  // units away were dropped. Standing at the end, the edge to the corner is within kSamePlace
  // long and lies on the corner's next edge. An edge to a place within reach that leaves away
  // from the other end's edge is no hook: the corner there is a bend of the boundary, and moving
  // the end onto it instead turned the long edge off the line the other side shares.
  auto joinLeastSwept = [&](Place& a, Place& b) -> Place& {
    const bool single = a.starts <= 1 && a.ends <= 1 && b.starts <= 1 && b.ends <= 1;
    const bool openEnds = a.starts + a.ends == 1 && b.starts + b.ends == 1;
    const DVector2 pa = a.point->pos2d, pb = b.point->pos2d;
    const bool hookAtB = openEnds && leavesHook(b, a), hookAtA = openEnds && leavesHook(a, b);
    // A hook on one side only decides; otherwise the land swept does.
    const bool bBetter = hookAtA != hookAtB ? hookAtA : single && swept(a, pb) < swept(b, pa);
    const bool bStands = bBetter && StaysOnItsLines(a.in, a.out, pb) && !straddled(a, b);
    if (bStands) {
      join(b, a);
      return b;
    }
    join(a, b);
    return a;
  };
  bool any = false;
  // Two places each passed once, within the tolerance, are one place where loops touch: kept
  // apart, the edges at one may cross those at the other (a new zone's corner beside a corner of
  // the side's land crossed its edge by 0.0002). Farther apart, within kSamePlace, they are one
  // only where an edge at one crosses an edge at the other: the loops then overlap by a hair
  // there (two corners 0.0011 apart, their edges crossing), and joined they touch. Where the
  // edges do not cross, the loops only pass each other, and joined, land went to the wrong side.
  // The open ends joined below make places passed once too: the same decision is taken again on
  // the places as those joins leave them.
  auto joinPlacesPassedOnce = [&] {
    for (const M2SegmentRef& s : list) {
      PrefetchListAhead(list, s);
      const M2Point* p = s->point2.get();
      Place* a = placeOf(p);
      if (a->joined || a->starts != 1 || a->ends != 1 || alone(p->kod)) continue;
      for (int dx = -kReach; dx <= kReach && a->starts == 1; ++dx) {
        for (int dy = -kReach; dy <= kReach && a->starts == 1; ++dy) {
          Place* b = find(M2Kod{p->kod.x + dx, p->kod.y + dy});
          if (!b || b == a || b->joined || b->starts != 1 || b->ends != 1) continue;
          const double apart = DVector2::Distance(a->point->pos2d, b->point->pos2d);
          if (apart > kSamePlace || (apart > Config::d_Epsilon && !edgesCross(*a, *b))) continue;
          // A corner as it came is the place, not open ends joined beside it (a cut's point
          // moved onto the corner, not the corner onto the cut).
          if (a->tookOpenEnds && !b->tookOpenEnds) join(*b, *a);
          else if (b->tookOpenEnds && !a->tookOpenEnds) join(*a, *b);
          else joinLeastSwept(*a, *b);
          any = true;
        }
      }
    }
  };
  joinPlacesPassedOnce();
  for (const M2SegmentRef& s : list) {
    PrefetchListAhead(list, s);
    const M2Point* p = s->point2.get();
    Place* a = placeOf(p);
    if (a->joined || a->starts == a->ends || alone(p->kod)) continue;
    for (int dx = -kReach; dx <= kReach && a->starts != a->ends; ++dx) {
      for (int dy = -kReach; dy <= kReach && a->starts != a->ends; ++dy) {
        if (dx == 0 && dy == 0) continue;
        Place* b = find(M2Kod{p->kod.x + dx, p->kod.y + dy});
        if (!b || b->joined || b == a || (b->starts - b->ends > 0) == (a->starts - a->ends > 0) ||
            b->starts == b->ends)
          continue;
        if (DVector2::Distance(a->point->pos2d, b->point->pos2d) > kSamePlace) continue;
        joinLeastSwept(*a, *b).tookOpenEnds = true;
        any = true;
      }
    }
  }
  // The cuts of one crossing may also land on both sides of a corner passed there: the open ends
  // lie farther apart than kSamePlace, but each within it of the corner. The corner is that
  // place, and takes over the ends unbalanced the other way that lie within reach of it.
  for (const M2SegmentRef& s : list) {
    PrefetchListAhead(list, s);
    const M2Point* p = s->point2.get();
    Place* c = placeOf(p);
    if (c->joined || c->starts != c->ends || alone(p->kod)) continue;
    Place* open[2] = {nullptr, nullptr};  // an end with more starts, one with more ends
    for (int dx = -kReach; dx <= kReach; ++dx) {
      for (int dy = -kReach; dy <= kReach; ++dy) {
        Place* b = find(M2Kod{p->kod.x + dx, p->kod.y + dy});
        if (!b || b == c || b->joined || b->starts == b->ends) continue;
        if (DVector2::Distance(c->point->pos2d, b->point->pos2d) > kSamePlace) continue;
        Place*& slot = open[b->starts > b->ends ? 0 : 1];
        if (!slot) slot = b;
      }
    }
    if (!open[0] || !open[1]) continue;
    for (Place* b : open) join(*c, *b);
    any = true;
  }
  if (!any) return;
  // Two open ends joined a hair beside a corner passed once are a place passed once there: kept
  // apart from the corner (0.001 to 0.0018 from it in six game-radius histories), the joined
  // end's edge crossed the corner's; joined with the corner at the joined ends' point, the next
  // cut of the side along the corner's edge lost a piece of it (0.48 square units).
  joinPlacesPassedOnce();
  // The ends' old points stay alive until every end has found its owner: a place that joined
  // another names that place's point, which only the ends held, and an owner is looked up
  // through it (a chain of joins read a freed point once its last end had moved on).
  M2Vector<M2PointRef> moved;
  for (const M2SegmentRef& s : list) {
    PrefetchListAhead(list, s);
    const bool from = placeOf(s->point1.get())->joined, to = placeOf(s->point2.get())->joined;
    if (from) {
      moved.push_back(s->point1);
      s->Set_point1(M2PointRef(ownerOf(s->point1.get())->point));
    }
    if (to) {
      moved.push_back(s->point2);
      s->Set_point2(M2PointRef(ownerOf(s->point2.get())->point));
    }
    if ((from || to) && LeftItsLine(*s)) s->Set_M2Line(M2LineRef::Make(s->point1, s->point2));
  }
}

}  // namespace

namespace {

// A loop's edges by rows across y, for the rays of the nesting test: a ray at height y meets,
// and a point at height y lies within 1e-6 of, only edges whose heights (grown by kNear) take in
// y, and each such edge is in the row of every height it takes in. Both tests are the same edge
// by edge however the edges are visited (the crossings count by parity), so a row gives what the
// whole loop gives.
class EdgeRows {
 public:
  explicit EdgeRows(const Krug& k) {
    const M2Vector<M2Segment*>& edges = k.m2SegmentS_all;
    y0_ = k.m2MinMax.Min_Y;
    rows_ = std::clamp<size_t>(edges.size() / 4, 1, 4096);
    const double height = k.m2MinMax.Max_Y - y0_;
    perRow_ = height > 0 ? static_cast<double>(rows_) / height : 0;
    start_.assign(rows_ + 1, 0);
    auto span = [&](const M2Segment* e) {
      const double lo = std::min(e->point1->pos2d.y, e->point2->pos2d.y) - kNear;
      const double hi = std::max(e->point1->pos2d.y, e->point2->pos2d.y) + kNear;
      return std::pair(Row(lo), Row(hi));
    };
    // Each edge's rows are worked out once, from its ends, and kept for the second pass.
    WorkArray<std::pair<size_t, size_t>> spans(edges.size());
    for (size_t i = 0; i < edges.size(); ++i) {
      PrefetchListAhead(edges, edges[i]);
      const auto [from, to] = spans[i] = span(edges[i]);
      for (size_t r = from; r <= to; ++r) ++start_[r + 1];
    }
    for (size_t r = 0; r < rows_; ++r) start_[r + 1] += start_[r];
    edges_.resize(start_[rows_]);
    M2Vector<size_t> fill(start_.begin(), start_.end() - 1);
    for (size_t i = 0; i < edges.size(); ++i) {
      const auto [from, to] = spans[i];
      for (size_t r = from; r <= to; ++r) edges_[fill[r]++] = edges[i];
    }
  }
  /// The edges that may matter to a point at height y, in a range [first, last).
  std::pair<const M2Segment* const*, const M2Segment* const*> At(double y) const {
    const size_t r = Row(y);
    return {edges_.data() + start_[r], edges_.data() + start_[r + 1]};
  }

 private:
  static constexpr double kNear = 1e-5;  // beyond the 1e-6 of the test, and any rounding of it
  // The row of height y (rounding is monotonic, so a height within an edge's range gets a row
  // within the edge's rows); heights beyond the box, which no edge reaches, go to the end rows.
  size_t Row(double y) const {
    const double at = (y - y0_) * perRow_;
    if (!(at > 0)) return 0;
    if (at >= static_cast<double>(rows_)) return rows_ - 1;
    return static_cast<size_t>(at);
  }
  double y0_ = 0, perRow_ = 0;
  size_t rows_ = 1;
  M2Vector<size_t> start_;
  M2Vector<const M2Segment*> edges_;
};

// Whether loop `main`, which runs along `other` all round, lies inside it: by the rays from its
// corners.
bool InsideByCornerRays(Krug& main, Krug& other) {
  bool last[4] = {};
  for (const M2Segment* s : main.m2SegmentS_all) {
    const DVector2 v = s->point1->pos2d;
    last[0] = CountCross({v.x - 1000, v.y}, v, other) % 2 == 1;
    last[1] = CountCross(v, {v.x + 1000, v.y}, other) % 2 == 1;
    last[2] = CountCross({v.x, v.y - 1000}, v, other) % 2 == 1;
    last[3] = CountCross(v, {v.x, v.y + 1000}, other) % 2 == 1;
    if (last[0] == last[1] && last[2] == last[3] && last[0] == last[2]) return last[0];
  }
  return (last[0] + last[1] + last[2] + last[3]) >= 3;
}

// IS_krugMain_vnutri_krugOtger, other's edges read by rows where `rows` is given.
bool InsideOf(Krug& main, Krug& other, const EdgeRows* rows) {
  if (main.m2SegmentS_all.empty()) return false;
  // The middle of one of main's segments that lies off other's boundary is inside other exactly
  // when a ray from it crosses other's boundary an odd number of times. Each of other's edges
  // counts once where it spans the ray's height, its lower end included and its upper end not,
  // so a ray through a corner of other (common where loops sit on shared lines and grid
  // positions) is counted right.
  for (const M2Segment* s : main.m2SegmentS_all) {
    const DVector2 q = (s->point1->pos2d + s->point2->pos2d) * 0.5;
    bool onOther = false, inside = false;
    const M2Segment* const* first = other.m2SegmentS_all.data();
    const M2Segment* const* last = first + other.m2SegmentS_all.size();
    if (rows) std::tie(first, last) = rows->At(q.y);
    for (const M2Segment* const* at = first; at != last; ++at) {
      PrefetchSegmentsAhead(at, last);
      const M2Segment* e = *at;
      const DVector2 a = e->point1->pos2d, b = e->point2->pos2d;
      const DVector2 ab = b - a;
      const double len2 = ab.sqrMagnitude();
      double t = len2 > 0 ? DVector2::Dot(q - a, ab) / len2 : 0;
      t = t < 0 ? 0 : (t > 1 ? 1 : t);
      if (DVector2::SqrMagnitude(q - (a + ab * t)) < 1e-12) {
        onOther = true;
        break;
      }
      if ((a.y > q.y) != (b.y > q.y)) {
        const double x = a.x + (q.y - a.y) * (b.x - a.x) / (b.y - a.y);
        if (x > q.x) inside = !inside;
      }
    }
    if (!onOther) return inside;
  }
  // Every segment of main runs along other: the rays from its corners decide.
  return InsideByCornerRays(main, other);
}

}  // namespace

bool UtilitieM2SegmentS_SetCorrect::IS_krugMain_vnutri_krugOtger(Krug& main, Krug& other) {
  return InsideOf(main, other, nullptr);
}

// q lies farther than `reach` outside the box of segment ab (so farther than that from it).
bool FarFromBox(DVector2 a, DVector2 b, DVector2 q, double reach) {
  return q.x < std::min(a.x, b.x) - reach || q.x > std::max(a.x, b.x) + reach || q.y < std::min(a.y, b.y) - reach ||
         q.y > std::max(a.y, b.y) + reach;
}

// A corner of a loop that lies within the tolerance of another edge of the boundary, across it
// from its neighbours: the tests of points against lines took it as on the edge, but the drawn
// outline's edges cross there (a hole whose corner touched the side's outer edge poked through
// it by 0.0004). Such a corner is placed on the edge's line, a move within the tolerance; a
// corner where loops touch, or whose new place would take another place's code, stays.
void PlaceCornersOnEdges(M2SegmentList& list) {
  const size_t n = list.size();
  if (n < 4) return;
  constexpr double kCell = 2.0;
  const double tol = Config::d_Epsilon;
  // Each segment's ends, kept as the segments are replaced, so that edges far from a corner are
  // passed over without reading them; its end's point, the corner it leads to; its start's code.
  struct End {
    DVector2 from, to;
    const M2Point* corner;
    uint64_t startCode;
  };
  WorkArray<End> ends(n);
  // The segment starting at each place (-2 where several do), marked on the place's point: the
  // repair left one point per code. The codes themselves are looked up only for a corner's new
  // place, from the starts as they were.
  const uint64_t stamp = M2Scratch::NewStamp();
  for (size_t i = 0; i < n; ++i) {
    PrefetchListAhead(list, list[i]);
    const M2Segment& s = *list[i];
    M2Point& p = *s.point1;
    if (p.scratch.Current(stamp)) p.scratch.value = -2;
    else p.scratch.Set(stamp, static_cast<int64_t>(i));
    ends[i] = {p.pos2d, s.point2->pos2d, s.point2.get(), p.kod.Key()};
  }
  // The segments by the cells their boxes grown by twice the tolerance cover, as they lie now.
  const M2SegmentGrid grid(
      n, [&](size_t i) { return std::pair(ends[i].from, ends[i].to); }, kCell, 2 * tol);
  std::unique_ptr<M2FlatMap<int32_t>> startCodeSet;
  auto startsAtCode = [&](const M2Kod& k) {
    if (!startCodeSet) {
      startCodeSet = std::make_unique<M2FlatMap<int32_t>>(n);
      for (size_t i = 0; i < n; ++i) startCodeSet->try_emplace(ends[i].startCode, 0);
    }
    return startCodeSet->count(k.Key());
  };
  auto cross = [](DVector2 a, DVector2 b, DVector2 q) { return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x); };
  for (size_t i = 0; i < n; ++i) {
    if (i + kPrefetchEndsAhead < n) __builtin_prefetch(ends[i + kPrefetchEndsAhead].corner);
    const M2Point* v = ends[i].corner;  // list[i]'s end, which no replacement moves before i's turn
    if (!v->scratch.Current(stamp) || v->scratch.value < 0) continue;
    const size_t j = static_cast<size_t>(v->scratch.value);
    const DVector2 q = ends[i].to, u = ends[i].from, w = ends[j].to;
    for (M2SegmentGrid::Walk near = grid.At(q); near.Next();) {
      const size_t k = near.Segment();
      if (k == i || k == j) continue;
      if (FarFromBox(ends[k].from, ends[k].to, q, 2 * tol)) continue;
      const M2Segment& e = *list[k];
      if (e.point1->kod == v->kod || e.point2->kod == v->kod) continue;
      const DVector2 a = e.point1->pos2d, b = e.point2->pos2d;
      const double length = DVector2::Distance(a, b);
      if (length <= 2 * tol) continue;
      const double d = cross(a, b, q) / length;
      if (std::fabs(d) > tol) continue;
      const double t = DVector2::Dot(q - a, b - a) / (length * length);
      if (t * length <= tol || (1 - t) * length <= tol) continue;
      // A neighbour lies across only beyond the band on the other side: one within it (the
      // edge's own end, where the corner's next edge ends on it) lies on the line as every other
      // test takes it, and the corner is no crossing but a bend beside the edge.
      auto across = [&](DVector2 p) {
        const double o = cross(a, b, p) / length;
        return d > 0 ? o < -tol : o > tol;
      };
      const bool uAcross = across(u), wAcross = across(w);
      if (!uAcross && !wAcross) continue;
      const M2PointRef onEdge = M2PointRef::Make(a + (b - a) * t);
      if (onEdge->kod != v->kod && startsAtCode(onEdge->kod)) continue;
      list[i] = MakeSegmentOnNewLine(list[i]->point1, onEdge);
      list[j] = MakeSegmentOnNewLine(onEdge, list[j]->point2);
      ends[i].to = ends[j].from = onEdge->pos2d;
      break;
    }
  }
}

void UtilitieM2SegmentS_SetCorrect::SetCorrect(M2SegmentList& list) {
  if (list.empty()) return;

  JoinSplitPlaces(list);
  const uint64_t stamp = M2Scratch::NewStamp();
  Ends ends(2 * list.size(), stamp);
  Work work(list, stamp);
  Repair r{work, ends};

  // 1-3. In one pass: snap every end to the one point of its code (the first point met with that
  // code stays, held by the segment that brought it), drop the segments left with no length, and
  // register starts and ends; later arrivals at a known code are conflicts. A start that is the
  // point the segment before ended on is that code's point already.
  M2Vector<int32_t> conflictBegin, conflictEnd;
  {
    const M2Point* lastEnd = nullptr;
    int32_t lastEntry = -1;
    for (size_t i = 0; i < list.size(); ++i) {
      PrefetchListAhead(list, list[i]);
      M2Segment& s = *list[i];
      int32_t a = lastEntry;
      if (s.point1.get() != lastEnd) {
        a = ends.Of(s.point1.get());
        if (M2Point* p = ends[a].point; p != s.point1.get()) s.Set_point1(M2PointRef(p));
      }
      const int32_t b = ends.Of(s.point2.get());
      if (M2Point* p = ends[b].point; p != s.point2.get()) s.Set_point2(M2PointRef(p));
      lastEnd = s.point2.get();
      lastEntry = b;
      work.Place(i, a, b);
      const int32_t at = static_cast<int32_t>(i);
      if (a == b) {
        work.Remove(at);
        continue;
      }
      if (r.BeginAt(a) < 0) r.BeginAt(a) = at;
      else conflictBegin.push_back(at);
      if (r.EndAt(b) < 0) r.EndAt(b) = at;
      else conflictEnd.push_back(at);
    }
  }
  // Places where loops touch: as many segments start as end there, all going different ways.
  // Each segment arriving goes on along the one leaving that turns farthest to the right, so
  // touching loops stay apart; these are no conflicts.
  const int32_t count0 = static_cast<int32_t>(work.size());
  M2Vector<int32_t> successor;  // per segment: the one it goes on to at such a place, or -1
  if (!conflictBegin.empty() && !conflictEnd.empty())
    PairTouchingLoops(work, ends, conflictBegin, conflictEnd, successor);
  // 4, 5. Branch points: one segment per start code, then one per end code.
  r.ResolveConflicts(conflictBegin, true);
  r.ResolveConflicts(conflictEnd, false);
  // The entries now name only live segments (a removed one may still have been registered);
  // with no conflict every code already names its one live segment.
  if (!conflictBegin.empty() || !conflictEnd.empty()) r.Reindex();

  const int32_t count = count0;
  auto noPred = [&](int32_t i) { return r.EndAt(work.EndsOf(i).begin) < 0; };
  auto noSucc = [&](int32_t i) { return r.BeginAt(work.EndsOf(i).end) < 0; };
  // The segment that follows segment i.
  auto next = [&](int32_t i) {
    if (static_cast<size_t>(i) < successor.size() && successor[static_cast<size_t>(i)] >= 0 &&
        work.Live(successor[static_cast<size_t>(i)]))
      return successor[static_cast<size_t>(i)];
    return r.BeginAt(work.EndsOf(i).end);
  };

  // 6. Short pieces with nothing before and nothing after go.
  bool chainEnds = false;  // some segment has nothing before or nothing after it
  {
    bool removed = false;
    for (int32_t i = count; i-- > 0;) {
      if (!work.Live(i)) continue;
      const bool p = noPred(i), s = noSucc(i);
      chainEnds = chainEnds || p || s;
      if (p && s && work.At(i)->Get_Dist() <= 1.0) {
        work.Remove(i);
        removed = true;
      }
    }
    if (removed) r.Reindex();
    chainEnds = chainEnds || removed;
  }

  // 7, 8. Chain ends, and the open chains: single pieces first, then a chain from each start.
  M2Vector<Half> halves;
  if (chainEnds) {
    M2Vector<int32_t> forStart;
    M2Vector<uint8_t> state(static_cast<size_t>(count), 0);  // bit 1: a chain's finish; bit 2: used
    for (int32_t i = 0; i < count; ++i) {
      if (!work.Live(i)) continue;
      const bool p = noPred(i), s = noSucc(i);
      if (p && s) {
        halves.push_back({{work.At(i)}, work.At(i)->Get_Dist()});
        state[static_cast<size_t>(i)] |= 2;
      } else if (p) {
        forStart.push_back(i);
      } else if (s) {
        state[static_cast<size_t>(i)] |= 1;
      }
    }
    for (const int32_t start : forStart) {
      Half h{{work.At(start)}, work.At(start)->Get_Dist()};
      state[static_cast<size_t>(start)] |= 2;
      int32_t cur = start;
      for (int steps = 0; steps < 50000 && !(state[static_cast<size_t>(cur)] & 1); ++steps) {
        const int32_t after = next(cur);
        if (after < 0 || (state[static_cast<size_t>(after)] & 2) || !work.Live(after)) break;
        state[static_cast<size_t>(after)] |= 2;
        h.m2SegmentS_all.push_back(work.At(after));
        h.dis_all += work.At(after)->Get_Dist();
        cur = after;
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

  // A chain's finish that lies within two code steps of a chain start is that place. Where a
  // bridge between them would touch the segments meeting there (and so count as crossing them,
  // and the chains lose their ends), the finish is moved onto the start instead and the chains
  // join.
  auto snapChains = [&](size_t i, size_t j) {
    Half& h1 = halves[i];
    Half& h2 = halves[j];
    const M2SegmentRef& last = h1.m2SegmentS_all.back();
    const int32_t at = Work::IndexOf(*last);
    const int32_t old = work.EndsOf(at).end;
    if (r.EndAt(old) == at) r.EndAt(old) = -1;
    const M2PointRef& start = h2.m2SegmentS_all.front()->point1;
    last->Set_point2(start);
    const int32_t now = Ends::At(start.get());
    work.SetEnd(at, now);
    r.EndAt(now) = at;
    if (i == j) {
      eraseHalf(i);
      return;
    }
    h1.m2SegmentS_all.insert(h1.m2SegmentS_all.end(), h2.m2SegmentS_all.begin(), h2.m2SegmentS_all.end());
    h1.dis_all += h2.dis_all;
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
    // A bridge that would run back along the chain's last segment, to a start at one place with
    // that segment's own start (or along the next chain's first segment, from a finish at one
    // place with that segment's end), folds the boundary onto itself: the two make a needle of
    // no land whose base corners stand a hair apart as two places, which later passes take apart
    // (at a new zone's corner between them, a bridge cut off a triangle of 0.025). The folded
    // segment leaves instead, and the chains meet where it began. A needle's tip lies beyond
    // every place its base may be one with (more than two kSamePlace from the end beside it);
    // nearer, finish, start and segment are a knot of ends a few tolerances across, and taken
    // as a needle, segment after segment left the chains and a loop of 38 square units with them.
    if (DVector2::Distance(f, s) > 2 * kSamePlace) {
      if (h1.m2SegmentS_all.size() > 1 &&
          DVector2::Distance(h1.m2SegmentS_all.back()->point1->pos2d, s) <= kSamePlace) {
        dropLast(h1);
        return true;
      }
      if (h2.m2SegmentS_all.size() > 1 &&
          DVector2::Distance(h2.m2SegmentS_all.front()->point2->pos2d, f) <= kSamePlace) {
        dropFirst(h2);
        return true;
      }
    }
    if (r.BridgeCrosses(f, s, h1.m2SegmentS_all.back(), h2.m2SegmentS_all.front())) {
      if (DVector2::Distance(f, s) >= kSamePlace || (i == j && h1.m2SegmentS_all.size() <= 2)) return false;
      snapChains(i, j);
      return true;
    }
    bridgeChains(i, j);
    return true;
  };
  // Nearest pair first: where cuts of one crossing land a code or two apart on both sides of a
  // shared edge, a chain's finish waits a step from the next chain's start while its own start
  // lies across the edge; joined to that first, the chain would close over the edge by itself
  // and bound the land beyond it as outside.
  struct Pair {
    double d;
    size_t i, j;
  };
  M2Vector<Pair> pairs;
  for (int pass = 0; pass < 50000; ++pass) {
    pairs.clear();
    for (size_t i = 0; i < halves.size(); ++i)
      for (size_t j = 0; j < halves.size(); ++j) {
        const double d = DVector2::Distance(halves[i].Get_pos_finish(), halves[j].Get_pos_start());
        if (d <= 1.0) pairs.push_back({d, i, j});
      }
    std::stable_sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) { return a.d < b.d; });
    bool joined = false;
    for (size_t k = 0; k < pairs.size() && !joined; ++k) joined = tryJoin(pairs[k].i, pairs[k].j);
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
    const int32_t total = static_cast<int32_t>(work.size());
    M2Vector<uint8_t> traced(static_cast<size_t>(total), 0);
    size_t remaining = work.LiveCount();
    auto untraced = [&](int32_t i) { return work.Live(i) && !traced[static_cast<size_t>(i)]; };
    M2Vector<int32_t> path;
    int32_t cursor = 0;
    for (int loops = 0; remaining > 0 && loops < 50000; ++loops) {
      while (!untraced(cursor)) ++cursor;
      const int32_t first = cursor;
      traced[static_cast<size_t>(first)] = 1;
      --remaining;
      path.clear();
      path.push_back(first);
      bool closed = false;
      int32_t cur = first;
      for (int steps = 0; steps < 50000; ++steps) {
        const int32_t after = cur < count ? next(cur) : r.BeginAt(work.EndsOf(cur).end);
        if (after < 0) break;
        if (after == first) {
          closed = true;
          break;
        }
        if (!untraced(after)) break;
        traced[static_cast<size_t>(after)] = 1;
        --remaining;
        path.push_back(after);
        cur = after;
      }
      if (closed && !successor.empty()) {
        // Where loops touch, a loop may pass a place twice: it is split there into simple loops.
        std::vector<M2Segment*> walk(path.size());
        for (size_t j = 0; j < path.size(); ++j) walk[j] = work.At(path[j]).get();
        SplitIntoSimpleLoops(
            walk, [](const M2Segment* s) { return s->point1->kod.Key(); },
            [&](std::vector<M2Segment*>&& loop) {
              krugs.emplace_back().m2SegmentS_all.assign(loop.begin(), loop.end());
            });
      } else if (closed) {
        M2Vector<M2Segment*>& segs = krugs.emplace_back().m2SegmentS_all;
        segs.resize(path.size());
        for (size_t j = 0; j < path.size(); ++j) segs[j] = work.At(path[j]).get();
      } else {
        engine::Log::Info("Boundary repair: dropped an open chain of {} segments", path.size());
        for (const int32_t i : path) work.Remove(i);
      }
    }
  }

  // 12. Merge collinear neighbours; loops left with fewer than three segments go. Places where
  // loops touch (more than one segment starts at the code) keep their corners.
  size_t loopSegments = 0;
  for (const Krug& k : krugs) loopSegments += k.m2SegmentS_all.size();
  M2CodeCounts startsAt(loopSegments);
  for (const Krug& k : krugs)
    for (const M2Segment* s : k.m2SegmentS_all) startsAt.Count(s->point1->kod.Key());
  auto touching = [&](const M2Point& p) { return startsAt.Of(p.kod.Key()) > 1; };
  for (Krug& k : krugs) {
    for (int i = 0; i < 100; ++i)
      if (!CheckKRUG(k, work, touching)) break;
    if (k.m2SegmentS_all.size() < 3) {
      for (const M2Segment* s : k.m2SegmentS_all) work.Remove(s);
      k.m2SegmentS_all.clear();
    }
  }
  krugs.erase(std::remove_if(krugs.begin(), krugs.end(), [](const Krug& k) { return k.m2SegmentS_all.empty(); }),
              krugs.end());

  // 13. Boxes: the union of the segments' grown boxes, which is the box of their ends grown.
  for (Krug& k : krugs) {
    double minX = DBL_MAX, maxX = -DBL_MAX, minY = DBL_MAX, maxY = -DBL_MAX;
    for (const M2Segment* s : k.m2SegmentS_all) {
      // A loop is closed (each segment ends on the point the next one starts on), so its starts
      // are all its ends; coordinates are numbers, so plain comparisons give what fmin and fmax do.
      const DVector2 p = s->point1->pos2d;
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
    k.m2MinMax = M2MinMax(minX - Config::kBoxMargin, maxX + Config::kBoxMargin, minY - Config::kBoxMargin,
                          maxY + Config::kBoxMargin);
  }

  // 14. Nesting depth. A loop may enclose another whose box lies in its own grown by the
  // tolerance: a corner of a hole within the band of the outer loop's edge is on it, and may lie
  // a hair beyond it (6e-6 above the outer loop's top corner: the hole was taken for an outer
  // loop, turned round, and 0.82 square units went to the side).
  const double reach = Config::d_Epsilon;
  constexpr size_t kRowsFrom = 32;
  M2Vector<std::unique_ptr<EdgeRows>> rows(krugs.size());
  for (size_t m = 0; m < krugs.size(); ++m) {
    Krug& M = krugs[m];
    int depth = 0;
    for (size_t c = krugs.size(); c-- > 0;) {
      if (c == m) continue;
      Krug& Kc = krugs[c];
      const bool encloses =
          M.m2MinMax.Min_X >= Kc.m2MinMax.Min_X - reach && M.m2MinMax.Min_Y >= Kc.m2MinMax.Min_Y - reach &&
          M.m2MinMax.Max_X <= Kc.m2MinMax.Max_X + reach && M.m2MinMax.Max_Y <= Kc.m2MinMax.Max_Y + reach;
      if (!encloses) continue;
      // A loop that holds many others is asked about each: its edges are read by rows.
      if (Kc.m2SegmentS_all.size() >= kRowsFrom && !rows[c]) rows[c] = std::make_unique<EdgeRows>(Kc);
      if (InsideOf(M, Kc, rows[c].get())) ++depth;
    }
    M.countParentKrug = depth;
    M.isParentKrug = depth != 0;
  }

  // 15. Orientation: outer loops clockwise, holes anticlockwise.
  for (Krug& k : krugs) {
    const bool odd = k.countParentKrug % 2 == 1;
    const bool negative = TurnsClockwise(k);
    if (odd != negative) continue;
    for (const M2Segment* s : k.m2SegmentS_all) work.Remove(s);
    for (const M2Segment* s : k.m2SegmentS_all) work.Add(MakeSegmentOnNewLine(s->point2, s->point1));
  }
  work.Compact();
  PlaceCornersOnEdges(list);
}

}  // namespace zonehold
