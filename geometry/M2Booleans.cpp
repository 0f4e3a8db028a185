#include "geometry/M2Booleans.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "geometry/M2FlatMap.h"

namespace zonehold {

namespace {

M2PointRef RefTo(M2Point* p) { return M2PointRef(p); }

void Append(M2SegmentList& to, const M2SegmentList& from) { to.insert(to.end(), from.begin(), from.end()); }

}  // namespace

// ---- rings ----

void UtilitieM2SegmentS_fromPointS::WasCreate(M2SegmentList& list, bool wrap) {
  const size_t n = list.size();
  if (n == 0) return;
  const size_t last = wrap ? n : n - 1;
  for (size_t k = 0; k < last; ++k) {
    M2Segment& a = *list[k];
    M2Segment& b = *list[(k + 1) % n];
    a.m2Line->Add_pointCross(*b.m2Line, a.point2);
    b.m2Line->Add_pointCross(*a.m2Line, a.point2);
  }
}

void UtilitieM2SegmentS_fromPointS::Create_listM2Segment_easy(const std::vector<M2PointRef>& points,
                                                              M2SegmentList& out) {
  out.clear();
  const size_t n = points.size();
  for (size_t i = 0; i < n; ++i) {
    const M2PointRef& p = points[i];
    const M2PointRef& q = points[(i + 1) % n];
    if (p->kod == q->kod) continue;
    out.push_back(MakeSegmentOnNewLine(p, q));
  }
  WasCreate(out, true);
}

void UtilitieM2SegmentS_fromPointS::Create_listM2Segment_easy_WithoutLast(
    const std::vector<M2PointRef>& points, M2SegmentList& out) {
  out.clear();
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    if (points[i]->kod == points[i + 1]->kod) continue;
    out.push_back(MakeSegmentOnNewLine(points[i], points[i + 1]));
  }
  WasCreate(out, false);
}

void UtilitieM2SegmentS_fromPointS::Add_listM2Segment_easy(const std::vector<M2PointRef>& points,
                                                           M2SegmentList& out) {
  const size_t n = points.size();
  for (size_t i = 0; i < n; ++i) {
    const M2PointRef& p = points[i];
    const M2PointRef& q = points[(i + 1) % n];
    if (p == q) continue;
    out.push_back(MakeSegmentOnNewLine(p, q));
  }
  WasCreate(out, true);
}

void UtilitieM2SegmentS_fromPointS::Create_listM2Segment_smart(const std::vector<M2PointRef>& points,
                                                               M2SegmentList& out) {
  out.clear();
  std::vector<M2LineRef> made;
  const size_t n = points.size();
  for (size_t i = 0; i < n; ++i) {
    const M2PointRef& p = points[i];
    const M2PointRef& q = points[(i + 1) % n];
    if (p == q) continue;
    M2LineRef line = M2LineRef::Make(p, q);
    bool shared = false;
    for (const M2LineRef& m : made) {
      if (m->IsIdentityM2Line(*line)) {
        line = m;
        shared = true;
        break;
      }
    }
    if (!shared) made.push_back(line);
    out.push_back(M2SegmentRef::Make(p, q, line));
  }
  WasCreate(out, true);
}

// ---- classification and cutting ----

namespace {

// A segment end as a walk down a tree sees it, read once for the whole walk: where it lies and
// what tells whether a line holds it (the point itself with its filter bit, or the line it was
// cut on). None of this changes while the segment is not cut.
struct PointProbe {
  DVector2 pos;
  const M2Point* point;
  uint64_t bit;
  const void* cutOn;
};

// How a cut sees the two lines: which points lie on the cutting line without a test, the
// crossing already made between the lines, and where a new crossing is registered. The plain
// view reads and writes the lines themselves.
struct PlainLines {
  static DVector2 Pos(const M2Point& p) { return p.pos2d; }
  static PointProbe Probe(const M2Point& p) { return {p.pos2d, &p, p.SetBit(), nullptr}; }
  static bool OnLine(const M2Line& L, const PointProbe& q) {
    return (L.listDVector2.Filter() & q.bit) != 0 && L.listDVector2.ContainsFiltered(q.point);
  }
  /// Normal and offset of the cutting line L, normal of the piece's line M.
  static const DVector2& NormalL(const M2Line& L) { return L.dNormal; }
  static double DwL(const M2Line& L) { return L.dw; }
  static const DVector2& NormalM(const M2Line& M) { return M.dNormal; }
  static bool OnLine(const M2Line& L, const M2Point& p) { return L.listDVector2.Contains(&p); }
  static M2Point* Known(const M2Line& L, const M2Line& M) { return L.CrossWith(M); }
  static void Register(M2Line& L, M2Line& M, const M2PointRef& cut) {
    L.Add_pointCross(M, cut);
    M.Add_pointCross(L, cut);
  }
};

// The class of a point off the line's point set by its signed offset.
inline UtilitieM2_SplitSegment::EPolygonType ClassOfOffset(double s) {
  if (s < -Config::d_Epsilon) return UtilitieM2_SplitSegment::Back;
  if (s > Config::d_Epsilon) return UtilitieM2_SplitSegment::Front;
  return UtilitieM2_SplitSegment::Coplanar;
}

// ClassifyIn for a probed end, the line's normal and offset given.
template <class View>
inline UtilitieM2_SplitSegment::EPolygonType ClassifyProbe(const View& view, const M2Line& line, const DVector2& n,
                                                          double dw, const PointProbe& q) {
  if (view.OnLine(line, q)) return UtilitieM2_SplitSegment::Coplanar;
  return ClassOfOffset(DVector2::Dot(n, q.pos) - dw);
}

template <class View>
inline UtilitieM2_SplitSegment::EPolygonType ClassifyIn(const View& view, const M2Line& line, const M2Point& p) {
  if (view.OnLine(line, p)) return UtilitieM2_SplitSegment::Coplanar;
  return ClassOfOffset(DVector2::Dot(view.NormalL(line), view.Pos(p)) - view.DwL(line));
}

// Where a split sends pieces: a list, or back over the range of a buffer being split (writing
// never overtakes reading there, as each segment read gives at most one piece of each kind).
struct Sink {
  M2SegmentList* list = nullptr;
  M2SegmentRef* at = nullptr;
  static Sink To(M2SegmentList& l) { return {&l, nullptr}; }
  static Sink Over(M2SegmentRef* first) { return {nullptr, first}; }
  void push_back(M2SegmentRef&& s) {
    if (list) list->push_back(std::move(s));
    else *at++ = std::move(s);
  }
  void push_back(const M2SegmentRef& s) {
    if (list) list->push_back(s);
    else *at++ = s;
  }
};

// The cut of a segment on M whose ends lie on either side of L (t1 the class of its start).
// Both pieces are made before either is handed on (handing on may overwrite the segment).
template <class View, class Front, class Back>
[[gnu::noinline]] void CutSegment(View& view, M2Line& L, M2Line& M, const M2SegmentRef& seg,
                                  UtilitieM2_SplitSegment::EPolygonType t1, Front& front, Back& back) {
  M2PointRef cut;
  if (M2Point* known = view.Known(L, M)) {
    cut = RefTo(known);
  } else {
    const DVector2 p1 = view.Pos(*seg->point1), p2 = view.Pos(*seg->point2);
    const DVector2& n = view.NormalL(L);
    double t = (view.DwL(L) - DVector2::Dot(n, p1)) / DVector2::Dot(n, p2 - p1);
    if (std::isnan(t)) {
      engine::Log::Error("!!!!!!!!!!!!!!!!!!!!!!!!!!!! float.IsNaN(t)");
      t = 0;
    }
    t = DVector2::Clamp01(t);
    cut = M2PointRef::Make(p1 + (p2 - p1) * t);
    view.Register(L, M, cut);
  }
  M2LineRef on(&M);
  M2SegmentRef a = M2SegmentRef::Make(seg->point1, cut, on);
  M2SegmentRef b = M2SegmentRef::Make(cut, seg->point2, std::move(on));
  if (t1 == UtilitieM2_SplitSegment::Front) {
    front.push_back(std::move(a));
    back.push_back(std::move(b));
  } else {
    back.push_back(std::move(a));
    front.push_back(std::move(b));
  }
}

// The class of the last end met while one list is split by one line. Boundary lists run end to
// start, so the next segment usually begins where the last ended and its start need not be
// classified again. A point's class against the line cannot change during the split (cuts only
// add new points to the line's set), and the point stays alive (a piece or the list holds it).
struct EndMemo {
  const M2Point* point = nullptr;
  UtilitieM2_SplitSegment::EPolygonType type = UtilitieM2_SplitSegment::Coplanar;
};

// SplitSegment for a segment the caller hands over (`Seg` a reference the lists may copy, or a
// list entry they may take), taken to lie on M.
template <class View, class Seg, class CF, class CB, class Front, class Back>
inline void SplitOn(View& view, M2Line& L, M2Line& M, Seg&& seg, CF& coplanarFront,
                                     CB& coplanarBack, Front& front, Back& back) {
  using T = UtilitieM2_SplitSegment;
  if (&M == &L) {
    coplanarFront.push_back(std::forward<Seg>(seg));
    return;
  }
  const T::EPolygonType t1 = ClassifyIn(view, L, *seg->point1);
  const T::EPolygonType t2 = ClassifyIn(view, L, *seg->point2);
  switch (t1 | t2) {
    case T::Coplanar:
      if (DVector2::Dot(view.NormalL(L), view.NormalM(M)) > 0) coplanarFront.push_back(std::forward<Seg>(seg));
      else coplanarBack.push_back(std::forward<Seg>(seg));
      return;
    case T::Front:
      front.push_back(std::forward<Seg>(seg));
      return;
    case T::Back:
      back.push_back(std::forward<Seg>(seg));
      return;
    default:
      CutSegment(view, L, M, seg, t1, front, back);
  }
}

template <class Seg, class CF, class CB, class Front, class Back>
inline void SplitInto(M2Line& L, Seg&& seg, CF& coplanarFront, CB& coplanarBack, Front& front, Back& back) {
  PlainLines view;
  M2Line& M = *seg->m2Line;
  SplitOn(view, L, M, std::forward<Seg>(seg), coplanarFront, coplanarBack, front, back);
}

}  // namespace

UtilitieM2_SplitSegment::EPolygonType UtilitieM2_SplitSegment::Classify(const M2Line& line,
                                                                       const M2Point& p) {
  return ClassifyIn(PlainLines(), line, p);
}

void UtilitieM2_SplitSegment::SplitSegment(M2Line& L, const M2SegmentRef& seg,
                                           M2SegmentList& coplanarFront, M2SegmentList& coplanarBack,
                                           M2SegmentList& front, M2SegmentList& back) {
  SplitInto(L, seg, coplanarFront, coplanarBack, front, back);
}

// ---- tree building ----

namespace {

// Moves the first segment in [first, last) that can split (its line has a normal) to the front;
// false when there is none.
bool BringSplitterFirst(M2SegmentRef* first, M2SegmentRef* last) {
  for (M2SegmentRef* it = first; it != last; ++it) {
    if (!(*it)->m2Line->HasZeroNormal()) {
      if (it != first) std::swap(*first, *it);
      return true;
    }
  }
  return false;
}

// The segment lists waiting on a last-in-first-out work stack, as ranges of one buffer. A list
// taken off is split where it lies: the pieces for the back are written back over it in order
// and stay there as the next list, the front ones are appended to the buffer. So a piece that
// goes on to the back is not moved, and no list is allocated per entry. The buffer is emptied
// when the stack is.
// Waiting lists as ranges [begin, end) of a buffer, each naming what it goes to.
template <class Target>
struct RangeStack {
  struct Entry {
    Target* target;
    size_t begin, end;
  };
  M2SmallList<Entry, 64> entries;

  bool empty() const { return entries.empty(); }
  size_t size() const { return entries.size(); }
  Entry Pop() {
    const Entry e = entries.back();
    entries.pop_back();
    return e;
  }
  void Push(Target* target, size_t begin, size_t end) { entries.emplace_back(Entry{target, begin, end}); }
};

template <class Target>
struct StackedRanges : RangeStack<Target> {
  M2SegmentList buffer;

  /// Appends a list's pieces (the list is left empty) as a new range; returns its start.
  size_t Append(M2SegmentList& list) {
    const size_t begin = buffer.size();
    buffer.insert(buffer.end(), std::make_move_iterator(list.begin()), std::make_move_iterator(list.end()));
    list.clear();
    return begin;
  }
  /// Drops what is left of a range that was split.
  void Release(size_t begin, size_t end) {
    if (end == buffer.size()) {
      buffer.resize(begin);
      return;
    }
    for (size_t i = begin; i < end; ++i) buffer[i] = nullptr;
  }
  void Clear() {
    this->entries.clear();
    buffer.clear();
  }
};

// A segment whose ends both lie within the tolerance of a node's line but whose own line M
// crosses it at an angle does not lie along it: it is a short piece (under twice the tolerance
// across the line) beside it or across it. One that runs against the line, taken as lying on it,
// would go behind it with a way that is not its own, and its line would then split the land
// behind on the wrong side of the node: a whole cell of the tree would be told wrongly. It goes
// to the side of its end farther from the line (`s1`, `s2` the ends' offsets, 0 for an end in the
// line's point set). (One that runs the line's way joins the node: see SplitForNode.)
// Coplanar for a segment along the line (the boundary's lines run in a few directions, so lines
// that cross do so at a wide angle) and for one whose ends both lie on it exactly.
inline UtilitieM2_SplitSegment::EPolygonType AcrossLine(const DVector2& n, const DVector2& m, double s1, double s2) {
  constexpr double kAcross = 0.1;  // the sine of the smallest angle counted as crossing
  if (std::fabs(n.x * m.y - n.y * m.x) <= kAcross) return UtilitieM2_SplitSegment::Coplanar;
  const double s = std::fabs(s1) > std::fabs(s2) ? s1 : s2;
  if (s > 0) return UtilitieM2_SplitSegment::Front;
  if (s < 0) return UtilitieM2_SplitSegment::Back;
  return UtilitieM2_SplitSegment::Coplanar;
}

// A node's split of its waiting list [from, to) (SplitSegment on each, in order: pieces on the
// node's line join the node, the back ones go over the list, the front ones to `front`), with
// the line's figures held locally and the start of a segment that begins where the last ended
// taken from that end.
void SplitForNode(M2Node& node, M2SegmentRef* from, M2SegmentRef* to, Sink& back, Sink& front) {
  using T = UtilitieM2_SplitSegment;
  M2Line& L = *node.m2Line;
  const DVector2 n = L.dNormal;
  const double dw = L.dw;
  uint64_t filter = L.listDVector2.Filter();  // grows only when a cut adds a point
  auto onLine = [&](const M2Point& p) { return (filter & p.SetBit()) != 0 && L.listDVector2.ContainsFiltered(&p); };
  auto offset = [&](const M2Point& p) { return onLine(p) ? 0.0 : DVector2::Dot(n, p.pos2d) - dw; };
  auto classify = [&](const M2Point& p) {
    if (onLine(p)) return T::Coplanar;
    const double s = DVector2::Dot(n, p.pos2d) - dw;
    if (s < -Config::d_Epsilon) return T::Back;
    if (s > Config::d_Epsilon) return T::Front;
    return T::Coplanar;
  };
  M2NodeSegments& onNode = node.listM2SegmentCoplanar;
  const M2Point* lastEnd = nullptr;
  T::EPolygonType lastType = T::Coplanar;
  for (M2SegmentRef* it = from; it != to; ++it) {
    PrefetchSegmentsAhead(it, to);
    M2Segment& seg = **it;
    M2Line& M = *seg.m2Line;
    if (&M == &L) {
      onNode.push_back(std::move(*it));
      continue;
    }
    const M2Point& p1 = *seg.point1;
    const M2Point& p2 = *seg.point2;
    const T::EPolygonType t1 = &p1 == lastEnd ? lastType : classify(p1);
    const T::EPolygonType t2 = classify(p2);
    lastEnd = &p2;
    lastType = t2;
    switch (t1 | t2) {
      case T::Coplanar:
        if (DVector2::Dot(n, M.dNormal) > 0) {
          // Along the line, or a short piece across it that runs its way: the node's line stands
          // for it within the tolerance, and its own line splits nothing. Sent to a side, that
          // line would be alone there to bound the land beyond it, whichever side it took: at a
          // corner of a side's land, a piece between the node's own segment and an edge going on
          // in front, its far end just behind the line, went behind and told a wedge of the land
          // there as outside.
          onNode.push_back(std::move(*it));
        } else if (const T::EPolygonType across = AcrossLine(n, M.dNormal, offset(p1), offset(p2)); across != T::Coplanar) {
          if (across == T::Front) {
            front.push_back(std::move(*it));
          } else {
            if (back.at != it) *back.at = std::move(*it);
            ++back.at;
          }
        } else {
          node.oppositeBehind = true;
          back.push_back(std::move(*it));
        }
        break;
      case T::Front:
        front.push_back(std::move(*it));
        break;
      case T::Back:
        if (back.at != it) *back.at = std::move(*it);
        ++back.at;
        break;
      default: {
        PlainLines view;
        CutSegment(view, L, M, *it, t1, front, back);
        filter = L.listDVector2.Filter();
      }
    }
  }
}

// Each waiting list names the link its node goes to. A node is made when its list is taken off
// the stack, so the model holds the nodes in the tree's walk order (node, back subtree, front
// subtree); its line is that of the list's first segment.
M2Node& MakeNode(M2Model& model, M2NodeLink& link, const M2SegmentRef& first) {
  link = model.NewNode(first->m2Line);
  return *link;
}

// The tree builder's waiting lists, as ranges of one buffer of slots; the slots from `tail` on
// are empty. A list taken off is split where it lies (the back pieces written over it) and its
// front pieces are written straight into the empty slots after the tail, so no piece passes
// through a list of its own.
struct BuildStack : RangeStack<M2NodeLink> {
  M2SegmentList slots;
  size_t tail = 0;

  void Empty(size_t begin, size_t end) {
    for (size_t i = begin; i < end; ++i) M2SegmentRef dropped = std::move(slots[i]);
  }
};

constexpr size_t kLinesAskedFor = 4;
// GatherBox reads the nodes in the order they were made up to this many (beyond, in the walk):
// a box gathered while a tree is made is the same up to there.
constexpr size_t kBoxFromMadeNodes = 100000;

// `box` is widened by the node's segments once they are all on it (see M2Model::SetMadeBox).
void CreateNode(M2Model& model, BuildStack& stack, M2MinMax& box) {
  const auto [target, begin, end] = stack.Pop();
  // Each segment of the list gives at most one front piece.
  const size_t need = stack.tail + (end - begin);
  if (need > stack.slots.size()) stack.slots.resize(std::max(need, stack.slots.size() * 2));
  M2SegmentRef* const base = stack.slots.data();
  M2Node& node = MakeNode(model, *target, base[begin]);  // lists waiting are never empty
  M2SegmentRef* const first = base + begin;
  node.listM2SegmentCoplanar.push_back(std::move(*first));
  const size_t tail = stack.tail;
  Sink toFront = Sink::Over(base + tail), toBack = Sink::Over(first);
  // The split reads a segment's line only where it lies along the node's; the lists it leaves
  // then look for a line to split by from their first segments on, which mostly come from the
  // first few of this one.
  for (size_t i = begin + 1; i < end && i <= begin + kLinesAskedFor; ++i) __builtin_prefetch(&base[i]->m2Line->dNormal);
  SplitForNode(node, first + 1, base + end, toBack, toFront);
  M2Model::WidenBox(box, node.listM2SegmentCoplanar);
  const size_t backEnd = static_cast<size_t>(toBack.at - base);
  const size_t frontEnd = static_cast<size_t>(toFront.at - base);
  // A list whose segments all lie on lines without a normal cannot be split further; such
  // segments are shorter than the length floor and bound nothing.
  const bool back = backEnd > begin && BringSplitterFirst(first, toBack.at);
  const size_t kept = back ? backEnd : begin;
  stack.Empty(kept, end);
  // A list that ended the buffer gives up its unused slots: its front pieces move down to them.
  size_t at = end == tail ? kept : tail;
  if (frontEnd > tail && BringSplitterFirst(base + tail, base + frontEnd)) {
    if (at != tail)
      for (size_t i = tail; i < frontEnd; ++i) base[at + (i - tail)] = std::move(base[i]);
    stack.Push(&node.m2NodeFront, at, at + (frontEnd - tail));
    at += frontEnd - tail;
  } else {
    stack.Empty(tail, frontEnd);
  }
  stack.tail = at;
  if (back) stack.Push(&node.m2NodeBack, begin, backEnd);
}

}  // namespace

void UtilitieM2Model_fromSegmentS::Get_M2Model(const M2SegmentList& list, M2Model& model) {
  model.Clear();
  if (list.empty()) return;
  BuildStack stack;
  stack.slots.reserve(list.size() * 2);
  stack.slots.assign(list.begin(), list.end());
  if (!BringSplitterFirst(stack.slots.data(), stack.slots.data() + stack.slots.size())) return;
  stack.tail = list.size();
  stack.slots.resize(list.size() * 2);
  // Nearly every node ends up holding one segment: room for about one node per segment.
  model.ReserveNodes(list.size() + list.size() / 8 + 8);
  M2NodeLink root;
  stack.Push(&root, 0, list.size());
  M2StepGuard guard(100001, "ERRRROOORRR-33 {}");
  bool stopped = false;
  // The box of the segment ends, gathered while the ends are at hand: the union and the
  // difference take it before they clip.
  M2MinMax box = M2Model::EmptyBox();
  while (!stack.empty()) {
    if (guard.Stop(stack.size())) {
      stopped = true;
      break;
    }
    CreateNode(model, stack, box);
  }
  // Lists the guard left waiting still get their (empty) nodes.
  while (!stack.empty()) {
    const auto [target, begin, end] = stack.Pop();
    MakeNode(model, *target, stack.slots[begin]);
  }
  model.SetM2NodeMain(root.get());
  if (!stopped) {
    model.SetMadeInWalkOrder();
    if (model.NodeCount() <= kBoxFromMadeNodes) model.SetMadeBox(box);
  }
}

// ---- reading back ----

namespace {

// Appends the tree's segments in its walk order (node, back subtree, front subtree). With `take`
// they are moved out of the nodes, each keeping the reference its node held (the caller holds the
// model as changeable and drops the tree next); otherwise they are copied.
[[gnu::flatten]] void CollectSegments(const M2Model& model, M2SegmentList& out, bool take) {
  if (!model.isM2NodeMain()) return;
  auto hand = [&](const M2NodeSegments& list) {
    if (take) {
      for (M2SegmentRef& s : const_cast<M2NodeSegments&>(list)) out.push_back(std::move(s));
    } else {
      for (const M2SegmentRef& s : list) out.push_back(s);
    }
  };
  constexpr size_t kLimit = 100001;
  out.reserve(out.size() + model.NodeCount());
  if (model.MadeInWalkOrder() && model.NodeCount() <= kLimit) {
    // The walk below would meet the nodes in the order they were made.
    model.ForEachNode([&](const M2Node& n) { hand(n.listM2SegmentCoplanar); });
    return;
  }
  M2Vector<const M2Node*> stack{model.Root()};
  M2StepGuard guard(kLimit, "ERRRROOORRR-11 {}");
  while (!stack.empty()) {
    if (guard.Stop(stack.size())) return;
    const M2Node* n = stack.back();
    stack.pop_back();
    hand(n->listM2SegmentCoplanar);
    if (n->m2NodeFront) stack.push_back(n->m2NodeFront.get());
    if (n->m2NodeBack) stack.push_back(n->m2NodeBack.get());
  }
}

// Moves the tree's segments out in walk order and frees the tree: neither the move nor the
// freeing touches a segment's count.
void TakeSegments(M2Model& model, M2SegmentList& out) {
  CollectSegments(model, out, true);
  model.Clear();
}

}  // namespace

void UtilitieM2SegmentS_fromModel::Add_M2Segment(const M2Model& model, M2SegmentList& out) {
  CollectSegments(model, out, false);
}

// ---- deep copy ----

namespace {

class Cloner {
 public:
  // A record met again is answered from the mark its first copy left on it; the maps decide the
  // first meeting (points by code, so points sharing a code become one).
  M2PointRef Point(const M2Point& old) {
    if (old.scratch.Current(stamp_)) return M2PointRef(static_cast<M2Point*>(old.scratch.ptr));
    auto [at, isNew] = points_.try_emplace(old.kod.Key(), M2PointRef());
    if (isNew) *at = M2PointRef::Make(old.pos2d, old.kod);
    old.scratch.Set(stamp_, 0, at->get());
    return *at;
  }
  M2LineRef Line(const M2Line& old) {
    if (old.scratch.Current(stamp_)) return M2LineRef(static_cast<M2Line*>(old.scratch.ptr));
    M2LineRef line = M2LineRef::Make(Point(*old.startPiontA), Point(*old.startPiontB));
    for (const M2PointRef& p : old.listDVector2.Items()) line->listDVector2.Add(Point(*p));
    lines_.push_back(line);
    old.scratch.Set(stamp_, 0, line.get());
    return line;
  }
  M2Node* Node(M2Model& into, const M2Node& old) {
    M2LineRef line = Line(*old.m2Line);
    M2Node* node = into.NewNode(line);
    node->oppositeBehind = old.oppositeBehind;
    node->listM2SegmentCoplanar.reserve(old.listM2SegmentCoplanar.size());
    for (const M2SegmentRef& s : old.listM2SegmentCoplanar)
      node->listM2SegmentCoplanar.push_back(M2SegmentRef::Make(Point(*s->point1), Point(*s->point2), line));
    M2Model::WidenBox(box_, node->listM2SegmentCoplanar);
    return node;
  }
  /// The box of the copy's segment ends, over the nodes made so far, in that order.
  const M2MinMax& Box() const { return box_; }

 private:
  const uint64_t stamp_ = M2Scratch::NewStamp();
  M2FlatMap<M2PointRef> points_{32};
  M2Vector<M2LineRef> lines_;  // keeps the copies the marks point at alive
  M2MinMax box_ = M2Model::EmptyBox();
};

}  // namespace

void UtilitieM2Model_Clone::CloneM2Model(const M2Model& source, M2Model& target) {
  target.Clear();
  if (!source.isM2NodeMain()) return;
  Cloner c;
  target.ReserveNodes(source.NodeCount());
  M2Node* root = c.Node(target, *source.Root());
  M2Vector<std::pair<const M2Node*, M2Node*>> stack{{source.Root(), root}};
  M2StepGuard guard(100001, "ERRRROOORRR-11 {}");
  bool stopped = false;
  while (!stack.empty()) {
    if (guard.Stop(stack.size())) {
      stopped = true;
      break;
    }
    auto [oldNode, newNode] = stack.back();
    stack.pop_back();
    if (oldNode->m2NodeBack) {
      newNode->m2NodeBack = c.Node(target, *oldNode->m2NodeBack);
      stack.emplace_back(oldNode->m2NodeBack.get(), newNode->m2NodeBack.get());
    }
    if (oldNode->m2NodeFront) {
      newNode->m2NodeFront = c.Node(target, *oldNode->m2NodeFront);
      stack.emplace_back(oldNode->m2NodeFront.get(), newNode->m2NodeFront.get());
    }
  }
  target.SetM2NodeMain(root);
  if (!stopped && target.NodeCount() <= kBoxFromMadeNodes) target.SetMadeBox(c.Box());
}

// ---- clipping ----

namespace {

// What ClipTo removes and where it sends on-line pieces, by type.
struct ClipRule {
  bool removeFront, sameToFront, oppositeToFront;
  explicit ClipRule(int t)
      : removeFront(t == UtilitieM2Node_ClipTo::Front_CoplanarFront || t == UtilitieM2Node_ClipTo::Front_CoplanarBack ||
                    t == UtilitieM2Node_ClipTo::Front || t == UtilitieM2Node_ClipTo::Front_Coplanar),
        sameToFront(t == UtilitieM2Node_ClipTo::Back_CoplanarBack || t == UtilitieM2Node_ClipTo::Front_CoplanarFront ||
                    t == UtilitieM2Node_ClipTo::Front_Coplanar),
        oppositeToFront(t == UtilitieM2Node_ClipTo::Front_CoplanarBack ||
                        t == UtilitieM2Node_ClipTo::Back_CoplanarFront || t == UtilitieM2Node_ClipTo::Front_Coplanar) {}
};

// Where a split sends one piece under a clip rule: on to the front or the back, or it is cut
// (`t1` then the class of its start), as SplitOn decides, or it is split where it stops lying
// along the node's segments (see AlongNode).
enum class PieceWay { Cut, Front, Back, Split };
inline PieceWay WayTo(bool front) { return front ? PieceWay::Front : PieceWay::Back; }
// How a piece on a node's line lies against the node's own segments.
enum class Along { No, Yes, Partly };
// The way given the classes of the piece's ends; `sameWay()` tells for a piece on L whether it
// runs the way L does, `along()` how it lies against the node's segments.
//
// A piece on L that lies along the node's segments runs along the other region's boundary, and
// the rule sends it by its way. Where the tree builder sent segments on L running the other way
// to the back, one that lies along the node's segments for a part only is split where that part
// ends, each part going its own way. `beside()` tells first whether a piece in the band lies
// beside the node's segments and along none of them (see BesideNode): it then goes to that side.
//
// A piece along none of the node's segments goes to one side for every node on its line: where
// the tree builder sent segments on L running the other way behind the node, to the back, where
// they are met; else to the front. A node with nothing the other way behind it may itself stand
// behind a node of its line facing the other way (its segments were those sent behind), and its
// back is then the empty cell between the two lines, which are one: sent there, a piece reads as
// inside. Its front is the side the node above sent the piece to. Taken as along the node's
// segments however far off it lay, an edge 2.3 along the line from the node's
// segment went first behind a node of that line facing the other way, then, by its way, behind
// the node it ran along: the edge left, and 0.30 of land went with it. Sent the way it faces
// (front where it runs the node's way, back where against), a piece running against a node that
// stands behind one facing the other way went to the empty cell as well.
// A piece that crosses the line at an angle (a short piece, in the band only for its length) is
// not on it: it goes to the side of its end farther from the line, as the tree build sends such
// a piece (AcrossLine). Sent to the front, a piece of 0.0017 at 30 degrees to a node's line,
// ending at one place with the start of the node's segment and 0.00085 behind the line at its
// other end, went outside the enemy, though it lay along an enemy edge behind the line.
template <class SameWay, class Across>
inline PieceWay WayAlong(Along along, bool oppositeBehind, const ClipRule& rule, SameWay&& sameWay, Across&& across) {
  switch (along) {
    case Along::No:
      if (const auto side = across(); side != UtilitieM2_SplitSegment::Coplanar)
        return WayTo(side == UtilitieM2_SplitSegment::Front);
      return WayTo(!oppositeBehind);
    case Along::Partly:
      if (oppositeBehind) return PieceWay::Split;
      break;
    case Along::Yes:
      break;
  }
  return WayTo(sameWay() ? rule.sameToFront : rule.oppositeToFront);
}

template <class SameWay, class AlongWay, class Beside, class Across>
inline PieceWay WayOfClasses(UtilitieM2_SplitSegment::EPolygonType t1, UtilitieM2_SplitSegment::EPolygonType t2,
                             bool oppositeBehind, const ClipRule& rule, SameWay&& sameWay, AlongWay&& along,
                             Beside&& beside, Across&& across) {
  using T = UtilitieM2_SplitSegment;
  switch (t1 | t2) {
    case T::Coplanar:
      switch (beside()) {
        case T::Front:
          return PieceWay::Front;
        case T::Back:
          return PieceWay::Back;
        default:
          break;
      }
      return WayAlong(along(), oppositeBehind, rule, sameWay, across);
    case T::Front:
      return PieceWay::Front;
    case T::Back:
      return PieceWay::Back;
    default:
      return PieceWay::Cut;
  }
}

// Does the piece from a to b lie along the node's segments (on their line L, overlapping one by
// more than the tolerance), and does it also reach beyond them? Edges of one region a hair apart
// in angle can both lie in the band of L: the node's own segment along part of the piece, and
// beyond its end one that runs the other way, which the tree builder sent behind. Sent whole by
// the way of the part along the node, the rest never meets that edge behind, and the boundary
// loses the length they share (0.46 of a side's edge in one history), which the repair then
// bridges straight across land. So the piece is split at the end of the node's segment that lies
// inside it (`split`, more than the tolerance from either of its ends), and the parts are judged
// again.
template <class View>
inline Along AlongNode(const View& view, const M2Line& L, const M2NodeSegments& onNode, DVector2 a, DVector2 b,
                       const M2Point** split) {
  const DVector2 n = view.NormalL(L);
  const DVector2 d(n.y, -n.x);  // along L
  const double ta = DVector2::Dot(a, d), tb = DVector2::Dot(b, d);
  const double lo = std::min(ta, tb), hi = std::max(ta, tb);
  constexpr double e = Config::d_Epsilon;
  bool along = false;
  const M2Point* inside = nullptr;
  for (const M2SegmentRef& s : onNode) {
    const double u = DVector2::Dot(view.Pos(*s->point1), d), v = DVector2::Dot(view.Pos(*s->point2), d);
    if (std::min(hi, std::max(u, v)) - std::max(lo, std::min(u, v)) <= e) continue;
    along = true;
    if (u > lo + e && u < hi - e) inside = s->point1.get();
    else if (v > lo + e && v < hi - e) inside = s->point2.get();
  }
  if (!along) return Along::No;
  // A node segment's end inside the piece where the next one goes on is no end of the part along.
  if (inside != nullptr) {
    const double t = DVector2::Dot(view.Pos(*inside), d);
    for (const M2SegmentRef& s : onNode) {
      const double u = DVector2::Dot(view.Pos(*s->point1), d), v = DVector2::Dot(view.Pos(*s->point2), d);
      if (std::min(u, v) < t - e && std::max(u, v) > t + e) return Along::Yes;
    }
    int meeting = 0;
    for (const M2SegmentRef& s : onNode)
      meeting += (s->point1->kod == inside->kod ? 1 : 0) + (s->point2->kod == inside->kod ? 1 : 0);
    if (meeting > 1) return Along::Yes;
    *split = inside;
    return Along::Partly;
  }
  return Along::Yes;
}

// Where a piece in the band of a node's line L lies against the node's own segments: Coplanar
// when it runs along one of them, or shares no length with any (WayAlong then sends it), else
// Front or Back, the side of the nearest one that it lies on. A segment joins a node when its
// ends lie within the tolerance of the node's line, so two edges both in that band may lie up
// to twice the tolerance apart, one on either side of it. Judged by the line alone, a
// zone's edge 0.0006 off it went as along an enemy edge 0.0007 off on its other side, while that
// edge, judged against the zone's own line, was across it: of two edges that do not meet one went
// as touching and the other stayed, and the band of 0.0013 between them went to no side. So a
// piece and a segment run along each other where, over the length they share (more than the
// tolerance, as AlongNode measures), they lie within the tolerance of each other at both of its
// ends: a test of the two edges alone, the same whichever of them is the piece. What was decided
// before is read, not measured again: a piece whose ends were both cut on the line lies on it by
// those cuts, as the node's segments do by the tree's split; and where an end of the piece lies
// within `d_SamePlace` of an end of the segment, the two are one place there, as the repair takes
// such ends, whatever lies between their points across the line. Measured there, an edge between
// the same two places as the node's segment went as beside it: with points of one code 0.0012
// apart, the land between them was lost; where two edges left one corner 0.0053 apart in angle
// and ended 0.0017 apart, the needle between them stayed as two edges of the outline, its base
// corners two places a hair apart, and a later zone's corner between them was cut off (0.025).
template <class View>
inline UtilitieM2_SplitSegment::EPolygonType BesideNode(const View& view, const M2Line& L, const M2NodeSegments& onNode,
                                                       DVector2 a, DVector2 b) {
  using T = UtilitieM2_SplitSegment;
  constexpr double e = Config::d_Epsilon;
  const DVector2 n = view.NormalL(L);
  const double dw = view.DwL(L);
  const DVector2 d(n.y, -n.x);  // along L
  // A segment as its offset from L along L: (t, s) at both ends.
  struct Run {
    double t1, s1, t2, s2;
    double At(double t) const { return s1 + (s2 - s1) * (t - t1) / (t2 - t1); }
  };
  auto runOf = [&](DVector2 p, DVector2 q) {
    return Run{DVector2::Dot(p, d), DVector2::Dot(p, n) - dw, DVector2::Dot(q, d), DVector2::Dot(q, n) - dw};
  };
  const Run piece = runOf(a, b);
  const double lo = std::min(piece.t1, piece.t2), hi = std::max(piece.t1, piece.t2);
  double nearest = DBL_MAX, side = 0;
  for (const M2SegmentRef& s : onNode) {
    const DVector2 p = view.Pos(*s->point1), q = view.Pos(*s->point2);
    const Run seg = runOf(p, q);
    const double from = std::max(lo, std::min(seg.t1, seg.t2)), to = std::min(hi, std::max(seg.t1, seg.t2));
    if (to - from <= e) continue;
    double g1 = piece.At(from) - seg.At(from), g2 = piece.At(to) - seg.At(to);
    // An end of the piece at one place with an end of the segment lies on it.
    for (const auto& [end, t] : {std::pair{a, piece.t1}, std::pair{b, piece.t2}}) {
      if (DVector2::Distance(end, p) > Config::d_SamePlace && DVector2::Distance(end, q) > Config::d_SamePlace) continue;
      (std::fabs(t - from) < std::fabs(t - to) ? g1 : g2) = 0;
    }
    const double gap = std::fabs(g1) > std::fabs(g2) ? g1 : g2;
    if (std::fabs(gap) <= e) return T::Coplanar;
    if (std::fabs(gap) < nearest) {
      nearest = std::fabs(gap);
      side = gap;
    }
  }
  if (side > 0) return T::Front;
  if (side < 0) return T::Back;
  return T::Coplanar;
}

// Does the piece from a to b (classes t1, t2 by the band of the node's line L) cross L at the
// place where one of the node's segments ends, with one end inside the band but across the line?
// The class counts that end as on L, so the whole piece goes to the side of its other end. Where
// the node's segment ends there and the piece's end lies beyond that place, the band is no
// segment's any more: the region's boundary turns there, and its next edge, which the piece may
// run along, went to the side where the piece's end really lies. Sent whole, the piece never met
// that edge, while the other clip, walking the next edge down this piece's tree, judged it along
// the piece and let it go: both edges of a shared length were lost and the open end was bridged.
// So the piece is cut at L where the crossing is one place (within `d_SamePlace`) with an end of
// a node segment that is not one place with the piece's end in the band, and the crossing lies
// more than the tolerance from that end; `t1` is then its start's class by the side it lies on.
// Where the piece's end is one place with the segment's end, the two meet there whatever the
// line says, and a cut would leave a piece between ends the repair takes as one (cut so, an edge
// of 2.3 ended 0.0018 from a node's corner, and 2.25 square units went missing 19 steps later).
// Called only for a piece with exactly one end in the band (kept out of line: the walk's step
// down stays small).
template <class View, class P>
[[gnu::noinline]] bool CrossesAtNodeEnd(const View& view, const M2Line& L, const M2NodeSegments& onNode, const P& p1,
                                        DVector2 a, const P& p2, DVector2 b, UtilitieM2_SplitSegment::EPolygonType& t1,
                                        UtilitieM2_SplitSegment::EPolygonType t2) {
  using T = UtilitieM2_SplitSegment;
  const bool startIn = t1 == T::Coplanar;
  const DVector2& n = view.NormalL(L);
  const double dw = view.DwL(L);
  const double sa = DVector2::Dot(n, a) - dw, sb = DVector2::Dot(n, b) - dw;
  const double sIn = startIn ? sa : sb;
  const T::EPolygonType other = startIn ? t2 : t1;
  if (other == T::Front ? sIn >= 0 : sIn <= 0) return false;
  const DVector2 x = a + (b - a) * (sa / (sa - sb)), e = startIn ? a : b;
  if (DVector2::Distance(x, e) <= Config::d_Epsilon) return false;
  for (const M2SegmentRef& s : onNode) {
    const DVector2 q1 = view.Pos(*s->point1), q2 = view.Pos(*s->point2);
    auto crossesAt = [&](DVector2 q) {
      return DVector2::Distance(q, x) <= Config::d_SamePlace && DVector2::Distance(q, e) > Config::d_SamePlace;
    };
    if (crossesAt(q1) || crossesAt(q2)) {
      if (view.OnLine(L, startIn ? p1 : p2)) return false;  // cut on the line: on it
      if (startIn) t1 = other == T::Front ? T::Back : T::Front;
      return true;
    }
  }
  return false;
}

// AcrossLine for a piece in the band of the node's line L that shares no length with the node's
// segments (see WayAlong).
template <class View, class P>
[[gnu::noinline]] UtilitieM2_SplitSegment::EPolygonType PieceAcross(const View& view, const M2Line& L, const M2Line& M,
                                                                   const P& p1, DVector2 a, const P& p2, DVector2 b) {
  const DVector2& n = view.NormalL(L);
  auto offset = [&](const P& p, DVector2 at) { return view.OnLine(L, p) ? 0.0 : DVector2::Dot(n, at) - view.DwL(L); };
  return AcrossLine(n, view.NormalM(M), offset(p1, a), offset(p2, b));
}

template <class View>
inline PieceWay WayOf(View& view, M2Line& L, M2Line& M, const M2NodeSegments& onNode, bool oppositeBehind,
                      const M2Segment& seg, const ClipRule& rule, UtilitieM2_SplitSegment::EPolygonType& t1,
                      const M2Point** split, EndMemo* memo = nullptr) {
  using T = UtilitieM2_SplitSegment;
  const M2Point& p1 = *seg.point1;
  const M2Point& p2 = *seg.point2;
  if (&M == &L) {
    const Along along = AlongNode(view, L, onNode, view.Pos(p1), view.Pos(p2), split);
    return WayAlong(along, oppositeBehind, rule, [] { return true; }, [] { return UtilitieM2_SplitSegment::Coplanar; });
  }
  t1 = memo && memo->point == &p1 ? memo->type : ClassifyIn(view, L, p1);
  const T::EPolygonType t2 = ClassifyIn(view, L, p2);
  if (memo) *memo = {&p2, t2};
  if ((t1 == T::Coplanar) != (t2 == T::Coplanar) &&
      CrossesAtNodeEnd(view, L, onNode, p1, view.Pos(p1), p2, view.Pos(p2), t1, t2))
    return PieceWay::Cut;
  return WayOfClasses(
      t1, t2, oppositeBehind, rule, [&] { return DVector2::Dot(view.NormalL(L), view.NormalM(M)) > 0; },
      [&] { return AlongNode(view, L, onNode, view.Pos(p1), view.Pos(p2), split); },
      [&] {
        if (view.OnLine(L, p1) && view.OnLine(L, p2)) return T::Coplanar;
        return BesideNode(view, L, onNode, view.Pos(p1), view.Pos(p2));
      },
      [&] { return PieceAcross(view, L, M, p1, view.Pos(p1), p2, view.Pos(p2)); });
}

// WayOf for a segment on M whose ends were probed.
template <class View>
[[gnu::always_inline]] inline PieceWay WayOfProbed(View& view, M2Line& L, M2Line& M, const M2NodeSegments& onNode, bool oppositeBehind,
                            const PointProbe& q1, const PointProbe& q2, const ClipRule& rule,
                            UtilitieM2_SplitSegment::EPolygonType& t1, const M2Point** split) {
  if (&M == &L) {
    const Along along = AlongNode(view, L, onNode, q1.pos, q2.pos, split);
    return WayAlong(along, oppositeBehind, rule, [] { return true; }, [] { return UtilitieM2_SplitSegment::Coplanar; });
  }
  const DVector2& n = view.NormalL(L);
  const double dw = view.DwL(L);
  t1 = ClassifyProbe(view, L, n, dw, q1);
  const UtilitieM2_SplitSegment::EPolygonType t2 = ClassifyProbe(view, L, n, dw, q2);
  if ((t1 == UtilitieM2_SplitSegment::Coplanar) != (t2 == UtilitieM2_SplitSegment::Coplanar) &&
      CrossesAtNodeEnd(view, L, onNode, q1, q1.pos, q2, q2.pos, t1, t2))
    return PieceWay::Cut;
  return WayOfClasses(
      t1, t2, oppositeBehind, rule, [&] { return DVector2::Dot(n, view.NormalM(M)) > 0; },
      [&] { return AlongNode(view, L, onNode, q1.pos, q2.pos, split); },
      [&] {
        if (view.OnLine(L, q1) && view.OnLine(L, q2)) return UtilitieM2_SplitSegment::Coplanar;
        return BesideNode(view, L, onNode, q1.pos, q2.pos);
      },
      [&] { return PieceAcross(view, L, M, q1, q1.pos, q2, q2.pos); });
}

// The two parts of a piece on M split at the place of `at` (a point of the node's segment; the
// parts meet in a new point of its code where it lies as the view sees it).
template <class View>
void SplitAt(const View& view, M2Line& M, const M2SegmentRef& piece, const M2Point& at, M2SegmentList& out) {
  M2PointRef mid = M2PointRef::Make(view.Pos(at), at.kod);
  M2LineRef on(&M);
  out.push_back(M2SegmentRef::Make(piece->point1, mid, on));
  out.push_back(M2SegmentRef::Make(mid, piece->point2, std::move(on)));
}

// The walk of ClipTo over the main tree's nodes (node, back subtree, front subtree). `Main`
// says where a node's segments come from and where its result goes: `Segments(node)` gives
// the list to clip (segments on `Line(node)`), `Keep(node, list)` takes the node's result when
// something was removed (the kept pieces; an empty list when all went) and `Untouched(node)`
// when nothing was. `otherBox` is the other region's exact box.
template <class View, class Main>
void ClipWalk(M2Node* mainRoot, M2Node* otherRoot, const M2MinMax& otherBox, const ClipRule& rule, View& view,
              Main& main) {
  // Pieces that lie clear of the other region's box end outside it whatever the tree's lines
  // say, so they skip the walk down the other tree (and a node all of whose segments are clear
  // is settled at once).
  const M2MinMax& box = otherBox;
  constexpr double kClear = 0.01;
  // The walk's helpers are forced inline: they run per segment and per step down, where a call
  // and reading the captured locals through the closure cost as much as their bodies.
  auto clearOfOther = [&](const M2Segment& s) __attribute__((always_inline)) {
    const DVector2 a = main.Pos(*s.point1), b = main.Pos(*s.point2);
    return std::max(a.x, b.x) < box.Min_X - kClear || std::min(a.x, b.x) > box.Max_X + kClear ||
           std::max(a.y, b.y) < box.Min_Y - kClear || std::min(a.y, b.y) > box.Max_Y + kClear;
  };
  M2Vector<M2Node*> stack{mainRoot};
  // The pieces of one main node waiting at nodes of the other tree.
  StackedRanges<M2Node> items;
  M2SegmentList K, F, first, again;
  M2StepGuard guard(60001, "ERRRROOORRR-1 {}");
  bool stopped = false;
  while (!stack.empty()) {
    if (!stopped && guard.Stop(stack.size())) stopped = true;
    M2Node& node = *stack.back();
    stack.pop_back();
    if (node.m2NodeFront) stack.push_back(node.m2NodeFront.get());
    if (node.m2NodeBack) stack.push_back(node.m2NodeBack.get());
    if (stopped) {
      // The guard ended the clipping: the remaining nodes stay as they are.
      main.Untouched(node);
      continue;
    }
    const auto& own = main.Segments(node);
    M2Line& onLine = main.Line(node);
    // Most nodes hold one segment: its test is made once.
    const bool single = own.size() == 1;
    size_t near = 0;
    if (single) near = clearOfOther(*own[0]) ? 0 : 1;
    else for (const M2SegmentRef& seg : own) near += clearOfOther(*seg) ? 0 : 1;
    if (near == 0) {
      // All outside: removed, or all kept.
      if (rule.removeFront) {
        K.clear();
        main.Keep(node, K);
      } else {
        main.Untouched(node);
      }
      continue;
    }
    K.clear();
    bool removed = false;
    first.clear();
    const M2SegmentRef* only = single ? &own[0] : nullptr;  // the one piece near the other region, if it is one
    if (!single) {
      for (const M2SegmentRef& seg : own) {
        if (!clearOfOther(*seg)) {
          if (near == 1) only = &seg;
          else first.push_back(seg);
        } else if (rule.removeFront) {
          removed = true;
        } else {
          K.push_back(seg);
        }
      }
    }
    M2StepGuard itemGuard(100001, "ERRRROOORRR-2 {}");
    bool guardStopped = false;
    // The front pieces of a split go on to the front child, or are settled.
    auto handFront = [&](M2Node* frontChild) __attribute__((always_inline)) {
      if (F.empty()) return;
      if (frontChild) {
        const size_t at = items.Append(F);
        items.Push(frontChild, at, items.buffer.size());
      } else if (rule.removeFront) {
        removed = true;
      } else {
        Append(K, F);
      }
    };
    // One piece walks down the other tree from `o` by itself for as long as it is not cut (the
    // stack would hand it straight back), and is settled where a child is missing. Its ends are
    // read once for the whole walk.
    auto walkPiece = [&](const M2SegmentRef& piece, M2Node* o) __attribute__((always_inline)) {
      M2Line& M = main.PieceLine(piece, onLine);
      const PointProbe q1 = view.Probe(*piece->point1), q2 = view.Probe(*piece->point2);
      const size_t waiting = items.size() + 1;  // as if the piece were on the stack
      // The steps down are counted here and handed to the guard when the walk ends.
      const int left = itemGuard.Left();
      int steps = 0;
      while (true) {
        M2Line& L = *o->m2Line;
        M2Node* frontChild = o->m2NodeFront.get();
        M2Node* backChild = o->m2NodeBack.get();
        UtilitieM2_SplitSegment::EPolygonType t1 = UtilitieM2_SplitSegment::Coplanar;
        const M2Point* split = nullptr;
        const PieceWay way =
            WayOfProbed(view, L, M, o->listM2SegmentCoplanar, o->oppositeBehind, q1, q2, rule, t1, &split);
        if (way == PieceWay::Split) {
          // Both parts wait at this node, to be judged again.
          itemGuard.Add(steps);
          F.clear();
          SplitAt(view, M, piece, *split, F);
          const size_t at = items.Append(F);
          items.Push(o, at, items.buffer.size());
          return;
        }
        if (way != PieceWay::Cut) {
          // Not cut: the piece itself goes on, or is settled.
          const bool front = way == PieceWay::Front;
          if (M2Node* child = front ? frontChild : backChild) {
            if (steps == left) {
              itemGuard.Add(steps);
              guardStopped = itemGuard.Stop(waiting);  // stops here, with its line written
              return;
            }
            ++steps;
            o = child;
            continue;
          }
          itemGuard.Add(steps);
          if (front == rule.removeFront) removed = true;
          else K.push_back(piece);
          return;
        }
        // Cut: both sides are handed on as for a list.
        itemGuard.Add(steps);
        M2SegmentRef frontPiece, backPiece;
        Sink toF = Sink::Over(&frontPiece), toB = Sink::Over(&backPiece);
        CutSegment(view, L, M, piece, t1, toF, toB);
        if (!backChild) {
          if (rule.removeFront) K.push_back(std::move(backPiece));
          else removed = true;
        }
        F.clear();
        F.push_back(std::move(frontPiece));
        handFront(frontChild);
        if (backChild) {
          items.buffer.push_back(std::move(backPiece));
          items.Push(backChild, items.buffer.size() - 1, items.buffer.size());
        }
        return;
      }
    };
    if (only) {
      // A lone piece starts its walk at once, as a list of one taken off the stack would.
      if (!itemGuard.Stop(1)) walkPiece(*only, otherRoot);
    } else {
      items.Append(first);
      items.Push(otherRoot, 0, items.buffer.size());
    }
    while (!items.empty() && !guardStopped) {
      if (itemGuard.Stop(items.size())) break;
      const auto [target, begin, end] = items.Pop();
      if (end - begin == 1) {
        M2SegmentRef piece = std::move(items.buffer[begin]);
        items.Release(begin, end);
        walkPiece(piece, target);
        continue;
      }
      M2Node& o = *target;
      F.clear();
      M2SegmentRef* const range = items.buffer.data() + begin;
      Sink toFront = Sink::To(F), toBack = Sink::Over(range);
      EndMemo memo;
      M2Line& L = *o.m2Line;
      for (size_t i = begin; i < end; ++i) {
        M2SegmentRef& seg = items.buffer[i];
        M2Line& M = main.PieceLine(seg, onLine);
        UtilitieM2_SplitSegment::EPolygonType t1 = UtilitieM2_SplitSegment::Coplanar;
        const M2Point* split = nullptr;
        switch (WayOf(view, L, M, o.listM2SegmentCoplanar, o.oppositeBehind, *seg, rule, t1, &split, &memo)) {
          case PieceWay::Split:
            SplitAt(view, M, seg, *split, again);
            break;
          case PieceWay::Front:
            toFront.push_back(std::move(seg));
            break;
          case PieceWay::Back:
            if (toBack.at != &seg) *toBack.at = std::move(seg);
            ++toBack.at;
            break;
          case PieceWay::Cut:
            CutSegment(view, L, M, seg, t1, toFront, toBack);
        }
      }
      const size_t backEnd = static_cast<size_t>(toBack.at - items.buffer.data());
      // The back pieces stay where they are for the back child; settled ones leave the buffer.
      const bool backOn = backEnd > begin && o.m2NodeBack;
      if (backEnd > begin && !o.m2NodeBack) {
        if (rule.removeFront) K.insert(K.end(), std::make_move_iterator(range), std::make_move_iterator(toBack.at));
        else removed = true;
      }
      items.Release(backOn ? backEnd : begin, end);
      handFront(o.m2NodeFront.get());
      if (backOn) items.Push(o.m2NodeBack.get(), begin, backEnd);
      if (!again.empty()) {
        // Split pieces wait at this node, to be judged again.
        const size_t at = items.Append(again);
        items.Push(&o, at, items.buffer.size());
      }
    }
    items.Clear();
    if (removed) main.Keep(node, K);
    else main.Untouched(node);
  }
}

// A main tree clipped where it stands: each node's list is replaced by its kept pieces. The
// replacing waits for Apply(), so that the tree can still serve, as it stood, as the other tree
// of a second clip (the boundary its nodes hold is what tells pieces along their lines apart).
struct ClipInPlace {
  static DVector2 Pos(const M2Point& p) { return p.pos2d; }
  const M2NodeSegments& Segments(M2Node& n) { return n.listM2SegmentCoplanar; }
  M2Line& Line(M2Node& n) { return *n.m2Line; }
  static M2Line& PieceLine(const M2SegmentRef& s, M2Line&) { return *s->m2Line; }
  void Keep(M2Node& n, M2SegmentList& kept) {
    pending.emplace_back(&n, std::move(kept));
    kept = M2SegmentList();
  }
  void Untouched(M2Node&) {}
  void Apply() {
    for (auto& [n, kept] : pending) n->listM2SegmentCoplanar.swap(kept);
    pending.clear();
  }
  M2Vector<std::pair<M2Node*, M2SegmentList>> pending;
};

}  // namespace

void UtilitieM2Node_ClipTo::ClipTo(M2Model& main, M2Model& other, int typeClipTo) {
  if (typeClipTo < 0 || typeClipTo > 6)
    throw std::out_of_range("typeClipTo: " + std::to_string(typeClipTo));
  if (!main.isM2NodeMain() || !other.isM2NodeMain()) return;
  // The other tree may have been clipped already, so the box of its segments need not hold its
  // region: nothing is settled by a box here.
  const M2MinMax box(-DBL_MAX, DBL_MAX, -DBL_MAX, DBL_MAX);
  PlainLines view;
  ClipInPlace inPlace;
  ClipWalk(main.Root(), other.Root(), box, ClipRule(typeClipTo), view, inPlace);
  inPlace.Apply();
  main.ForgetMadeBox();  // the tree no longer stands as made
}

// ---- difference that only reads the other region ----

namespace {

// The other region's tree read as a fresh copy of it would be, without making one. A copy makes
// one point per identity code, placed where the first point of that code met in its walk lies,
// and new lines through the copied defining points (so a line's normal and offset are those of
// its copied points); its lines have no crossings, and their points are copies, which none of
// ours is (two regions never share point objects), so of points only those cut on a line in this
// call count as lying on it. Its segments count as lying on their node's line, as copied ones do.
// Each line of the tree stands for its copy under a fresh identity, under which our lines
// register their crossings with it. Marks on the tree's records hold all of this for the call.
class StandIns {
 public:
  explicit StandIns(const M2Model& other) {
    lines_.reserve(linesHint_);
    Read(other);
  }
  StandIns(const StandIns&) = delete;
  StandIns& operator=(const StandIns&) = delete;
  ~StandIns() {
    // The next call's tables start at this one's sizes (the other region changes a little per edit).
    codesHint_ = firstOfCode_.size();
    linesHint_ = lines_.size();
  }

  /// Where a point lies as the copy sees it (our points and cut points where they are).
  DVector2 Pos(const M2Point& p) const { return Copied(p) ? CopyPos(p) : p.pos2d; }
  /// Is the point one of the other region's own (standing for its copy)?
  bool Copied(const M2Point& p) const { return p.scratch.Current(stamp_) && p.scratch.value == kCopied; }
  /// Where the copy of one of the other region's own points lies.
  static DVector2 CopyPos(const M2Point& p) { return static_cast<const M2Point*>(p.scratch.ptr)->pos2d; }
  const DVector2& Normal(const M2Line& other) const { return Line(other).normal; }
  double Dw(const M2Line& other) const { return Line(other).dw; }
  uint64_t Id(const M2Line& other) const { return Line(other).id; }
  bool CutOn(const M2Line& other, const M2Point& p) const {
    return p.scratch.Current(stamp_) && p.scratch.value == kCut && p.scratch.ptr == static_cast<const void*>(&other);
  }
  /// The line of the other tree the point was cut on in this call, or null.
  const void* CutLine(const M2Point& p) const {
    return p.scratch.Current(stamp_) && p.scratch.value == kCut ? p.scratch.ptr : nullptr;
  }
  /// Was the point cut in this call (so shared by both regions' pieces, not the other's own)?
  bool MadeHere(const M2Point& p) const { return p.scratch.Current(stamp_) && p.scratch.value == kCut; }
  void MarkCut(const M2Line& other, const M2Point& p) { p.scratch.Set(stamp_, kCut, const_cast<M2Line*>(&other)); }
  /// The copy's exact box.
  const M2MinMax& Box() const { return box_; }

 private:
  static constexpr int64_t kCopied = 1, kCut = 2;
  static constexpr size_t kFewPoints = 8;
  struct LineCopy {
    DVector2 normal;
    double dw;
    uint64_t id;
  };
  const LineCopy& Line(const M2Line& other) const {
    return lines_[static_cast<size_t>(other.scratch.value)];
  }
  // Meets a point as the copy's walk does: the first point of each code is where the code lies.
  void MeetOnly(const M2Point& p) {
    if (!p.scratch.Current(stamp_)) {
      auto [at, isNew] = firstOfCode_.try_emplace(p.kod.Key(), &p);
      p.scratch.Set(stamp_, kCopied, const_cast<M2Point*>(*at));
    }
  }
  DVector2 Meet(const M2Point& p) {
    MeetOnly(p);
    return CopyPos(p);
  }
  void MeetLine(const M2Line& l) {
    if (l.scratch.Current(stamp_)) return;
    const DVector2 a = Meet(*l.startPiontA), b = Meet(*l.startPiontB);
    // The set's points count only for which point of a code is met first: points that are not
    // ends of the tree's segments are never asked about, so they are not marked, and their codes
    // are read from the set (the points themselves, spread over memory, are not touched). Of a
    // large set, only the first member of each code can be first: the set keeps those.
    const M2PointSet& set = l.listDVector2;
    if (set.size() <= kFewPoints) {
      const auto& items = set.Items();
      const auto& codes = set.Codes();
      for (size_t i = 0; i < items.size(); ++i) firstOfCode_.try_emplace(codes[i], items[i].get());
    } else {
      for (const auto& [code, p] : set.FirstsOfCodes()) firstOfCode_.try_emplace(code, p);
    }
    LineCopy c;
    M2Line::NormalOf(a, b, c.normal, c.dw);
    c.id = M2Shared::FreshId();
    l.scratch.Set(stamp_, static_cast<int64_t>(lines_.size()));
    lines_.push_back(c);
  }
  void MeetNode(const M2Node& n) {
    MeetLine(*n.m2Line);
    for (const M2SegmentRef& s : n.listM2SegmentCoplanar) {
      for (const DVector2 q : {Meet(*s->point1), Meet(*s->point2)}) {
        box_.Min_X = std::min(box_.Min_X, q.x);
        box_.Max_X = std::max(box_.Max_X, q.x);
        box_.Min_Y = std::min(box_.Min_Y, q.y);
        box_.Max_Y = std::max(box_.Max_Y, q.y);
      }
    }
  }
  // The records of a node met soon, asked for ahead: its line's marks, defining points and
  // small point lists (the first four cache lines of the record) and its first segment.
  static void AskFor(const M2Node& n) {
    const char* line = reinterpret_cast<const char*>(n.m2Line.get());
    for (int k = 0; k < 4; ++k) __builtin_prefetch(line + 64 * k);
    if (!n.listM2SegmentCoplanar.empty()) __builtin_prefetch(n.listM2SegmentCoplanar[0].get());
  }
  // The copy's order: a node, then its back and its front child, the front one's subtree first.
  // The nodes are listed in that order first (they lie together), so that the records each
  // refers to, which lie all over memory, are asked for a few nodes ahead.
  void Read(const M2Model& other) {
    box_ = M2MinMax(DBL_MAX, -DBL_MAX, DBL_MAX, -DBL_MAX);
    M2Vector<const M2Node*> order;
    order.reserve(other.NodeCount());
    order.push_back(other.Root());
    M2Vector<const M2Node*> stack{other.Root()};
    while (!stack.empty()) {
      const M2Node* n = stack.back();
      stack.pop_back();
      for (const M2Node* child : {n->m2NodeBack.get(), n->m2NodeFront.get()}) {
        if (!child) continue;
        order.push_back(child);
        stack.push_back(child);
      }
    }
    const size_t count = order.size();
    for (size_t i = 0; i < count; ++i) {
      if (i + kPrefetchRecordsAhead < count) AskFor(*order[i + kPrefetchRecordsAhead]);
      if (i + kPrefetchEndsAhead < count) PrefetchNodeEnds(*order[i + kPrefetchEndsAhead]);
      MeetNode(*order[i]);
    }
  }

  const uint64_t stamp_ = M2Scratch::NewStamp();
  static inline thread_local size_t codesHint_ = 128, linesHint_ = 64;
  M2FlatMap<const M2Point*> firstOfCode_{codesHint_};
  M2Vector<LineCopy> lines_;
  M2MinMax box_;
};

// Our pieces cut by the other tree's line L (M ours).
struct OursByOther {
  StandIns& s;
  DVector2 Pos(const M2Point& p) const { return s.Pos(p); }
  const DVector2& NormalL(const M2Line& L) const { return s.Normal(L); }
  double DwL(const M2Line& L) const { return s.Dw(L); }
  static const DVector2& NormalM(const M2Line& M) { return M.dNormal; }
  bool OnLine(const M2Line& L, const M2Point& p) const { return s.CutOn(L, p); }
  PointProbe Probe(const M2Point& p) const { return {s.Pos(p), &p, 0, s.CutLine(p)}; }
  static bool OnLine(const M2Line& L, const PointProbe& q) { return q.cutOn == &L; }
  M2Point* Known(const M2Line& L, const M2Line& M) const { return M.CrossWithId(s.Id(L)); }
  void Register(M2Line& L, M2Line& M, const M2PointRef& cut) const {
    s.MarkCut(L, *cut);
    M.Add_pointCrossId(s.Id(L), cut);
  }
};

// The other tree's pieces (on its line M) cut by our line L. Of their ends only those cut in
// this call can be in L's point set: the other region's own stand for copies, new to every line.
struct OtherByOurs {
  StandIns& s;
  DVector2 Pos(const M2Point& p) const { return s.Pos(p); }
  static const DVector2& NormalL(const M2Line& L) { return L.dNormal; }
  static double DwL(const M2Line& L) { return L.dw; }
  const DVector2& NormalM(const M2Line& M) const { return s.Normal(M); }
  bool OnLine(const M2Line& L, const M2Point& p) const { return !s.Copied(p) && L.listDVector2.Contains(&p); }
  PointProbe Probe(const M2Point& p) const {
    // An own point gets no filter bit, so no set is searched for it.
    if (s.Copied(p)) return {StandIns::CopyPos(p), &p, 0, nullptr};
    return {p.pos2d, &p, p.SetBit(), nullptr};
  }
  static bool OnLine(const M2Line& L, const PointProbe& q) { return PlainLines::OnLine(L, q); }
  M2Point* Known(const M2Line& L, const M2Line& M) const { return L.CrossWithId(s.Id(M)); }
  void Register(M2Line& L, M2Line& M, const M2PointRef& cut) const {
    L.Add_pointCrossId(s.Id(M), cut);
    s.MarkCut(M, *cut);
  }
};

// The other tree as the main one of a clip: it stays as it is; what each node keeps is written
// out reversed (each of its lines reversed once, through its own points) with new
// points, one per identity code, in place of the other region's own.
class OtherReversedOut {
 public:
  OtherReversedOut(StandIns& s, M2SegmentList& out) : s_(s), out_(out) {}
  DVector2 Pos(const M2Point& p) const { return s_.Pos(p); }
  const M2NodeSegments& Segments(M2Node& n) const { return n.listM2SegmentCoplanar; }
  M2Line& Line(M2Node& n) const { return *n.m2Line; }
  static M2Line& PieceLine(const M2SegmentRef&, M2Line& onLine) { return onLine; }
  void Keep(M2Node& n, const M2SegmentList& kept) { Emit(*n.m2Line, kept); }
  void Untouched(M2Node& n) { Emit(*n.m2Line, n.listM2SegmentCoplanar); }

 private:
  M2PointRef Copy(const M2PointRef& p) {
    if (s_.MadeHere(*p)) return p;
    auto [at, isNew] = copies_.try_emplace(p->kod.Key(), M2PointRef());
    if (isNew) *at = M2PointRef::Make(s_.Pos(*p), p->kod);
    return *at;
  }
  template <class List> void Emit(const M2Line& line, const List& kept) {
    for (const M2SegmentRef& seg : kept) {
      M2PointRef p1 = Copy(seg->point1), p2 = Copy(seg->point2);
      auto [at, isNew] = reversed_.try_emplace(line.Id(), M2LineRef());
      // Through the line's own points, as the copy's line runs: a piece's ends stand at the place
      // of their code, where the first point of that code met lies (up to 0.0007 off), and a line
      // through a short first piece would turn that much over the piece's length. Tilted so, it
      // took the far part of the same edge of ours as lying behind it (0.0027 off three units
      // on), both copies of that edge went from a union, and its repair bridged across the
      // opponent's land.
      if (isNew) *at = M2LineRef::Make(Copy(line.startPiontB), Copy(line.startPiontA));
      out_.push_back(M2SegmentRef::Make(std::move(p2), std::move(p1), *at));
    }
  }
  StandIns& s_;
  M2SegmentList& out_;
  M2FlatMap<M2PointRef> copies_{8};  // few of the other region's pieces lie inside ours
  M2FlatMap<M2LineRef> reversed_{8};
};

}  // namespace

void UtilitieM2_Minus::Minus_readOther(M2Model& a, const M2Model& b, M2SegmentList& out) {
  out.clear();
  if (!a.isM2NodeMain()) return;
  if (!b.isM2NodeMain()) {
    TakeSegments(a, out);
    return;
  }
  StandIns s(b);
  OursByOther ours{s};
  // The box of our region is taken before our tree is clipped: what the clip leaves of our
  // boundary may not reach where our region does.
  const M2MinMax ourBox = a.GatherBox();
  ClipInPlace inPlace;
  ClipWalk(a.Root(), b.Root(), s.Box(), ClipRule(UtilitieM2Node_ClipTo::Back_CoplanarFront), ours, inPlace);
  M2SegmentList reversed;
  OtherByOurs other{s};
  OtherReversedOut otherOut(s, reversed);
  ClipWalk(b.Root(), a.Root(), ourBox, ClipRule(UtilitieM2Node_ClipTo::Front_Coplanar), other, otherOut);
  inPlace.Apply();
  TakeSegments(a, out);
  Append(out, reversed);
}

// ---- reversal ----

namespace {

M2LineRef ReversedLine(M2Segment& s) {
  // Through the line's own defining points, reversed: the pieces on a line of a copy end where
  // the first point of their code lies, and a line through a short first piece would not run
  // along the rest of them (see OtherReversedOut).
  return M2LineRef::Make(s.m2Line->startPiontB, s.m2Line->startPiontA);
}

}  // namespace

void UtilitieM2SegmentS_Flip::Flip_easy(M2SegmentList& list) {
  M2FlatMap<M2LineRef> reversed(list.size());
  for (const M2SegmentRef& s : list) {
    auto [at, isNew] = reversed.try_emplace(s->m2Line->Id(), M2LineRef());
    if (isNew) *at = ReversedLine(*s);
    s->FlipEasy(*at);
  }
}

void UtilitieM2SegmentS_Flip::Flip_smart(const M2SegmentList& source, M2SegmentList& target) {
  M2FlatMap<M2LineRef> reversed(source.size());
  M2SegmentList made;
  made.reserve(source.size());
  for (const M2SegmentRef& s : source) {
    auto [at, isNew] = reversed.try_emplace(s->m2Line->Id(), M2LineRef());
    if (isNew) *at = ReversedLine(*s);
    made.push_back(M2SegmentRef::Make(s->point2, s->point1, *at));
  }
  target = std::move(made);
}

// ---- booleans ----

void UtilitieM2_Union::Union_smart(const M2Model& a, const M2Model& b, M2SegmentList& out) {
  out.clear();
  if (!a.isM2NodeMain() && !b.isM2NodeMain()) return;
  M2Model ca, cb;
  UtilitieM2Model_Clone::CloneM2Model(a, ca);
  UtilitieM2Model_Clone::CloneM2Model(b, cb);
  Union_easy(ca, cb, out);
}

void UtilitieM2_Union::Union_easy(M2Model& a, M2Model& b, M2SegmentList& out) {
  out.clear();
  if (a.isM2NodeMain() && b.isM2NodeMain()) {
    // The two clips of ClipTo, each settling pieces clear of the other region's box at once.
    // Both boxes are taken before either tree is clipped: what a clip leaves of a boundary may
    // not reach where its region does.
    PlainLines view;
    const M2MinMax boxA = a.GatherBox(), boxB = b.GatherBox();
    ClipInPlace clipA;
    ClipWalk(a.Root(), b.Root(), boxB, ClipRule(UtilitieM2Node_ClipTo::Back_CoplanarBack), view, clipA);
    ClipInPlace clipB;
    ClipWalk(b.Root(), a.Root(), boxA, ClipRule(UtilitieM2Node_ClipTo::Back_Coplanar), view, clipB);
    clipA.Apply();
    clipB.Apply();
  }
  TakeSegments(a, out);
  TakeSegments(b, out);
}

void UtilitieM2_Minus::Minus_smart(const M2Model& a, const M2Model& b, M2SegmentList& out) {
  out.clear();
  if (!a.isM2NodeMain()) return;
  M2Model ca, cb;
  UtilitieM2Model_Clone::CloneM2Model(a, ca);
  if (b.isM2NodeMain()) UtilitieM2Model_Clone::CloneM2Model(b, cb);
  Minus_easy(ca, cb, out);
}

void UtilitieM2_Minus::Minus_easy(M2Model& a, M2Model& b, M2SegmentList& out) {
  out.clear();
  if (!a.isM2NodeMain()) return;
  if (!b.isM2NodeMain()) {
    TakeSegments(a, out);
    return;
  }
  PlainLines view;
  const M2MinMax boxA = a.GatherBox(), boxB = b.GatherBox();
  ClipInPlace clipA, clipB;
  ClipWalk(a.Root(), b.Root(), boxB, ClipRule(UtilitieM2Node_ClipTo::Back_CoplanarFront), view, clipA);
  ClipWalk(b.Root(), a.Root(), boxA, ClipRule(UtilitieM2Node_ClipTo::Front_Coplanar), view, clipB);
  clipA.Apply();
  clipB.Apply();
  TakeSegments(a, out);
  M2SegmentList buf;
  TakeSegments(b, buf);
  UtilitieM2SegmentS_Flip::Flip_easy(buf);
  Append(out, buf);
}

}  // namespace zonehold
