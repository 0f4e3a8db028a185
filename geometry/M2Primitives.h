#pragma once
// Records of the region geometry: identified points, oriented lines, directed boundary segments,
// boxes, tree nodes, regions, outline loops and convex cells.
//
// Frame and orientation: coordinates are doubles in a y-up plane; the working square is
// [0, 1000] x [0, 1000] (game points add 500 to x and y). A line through a then b has the unit
// left normal; a point's signed offset s = n.p - dw is positive in front (left) of the line. A
// region lies behind (right of) each of its directed boundary segments, so outer loops run
// clockwise and holes anticlockwise. In a tree a missing front child means outside, a missing
// back child inside.
//
// Points, lines and segments form a shared object graph (a point is held by segments, lines'
// point sets and crossing maps). They are reference counted (without atomics: the records of one
// region are used by one thread at a time) and carry a stable id: every set and map compares and
// orders them by that id, never by address.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/util/Rand.h"
#include "geometry/DVector2.h"
#include "geometry/M2Alloc.h"
#include "geometry/M2FlatMap.h"
#include "geometry/M2SmallList.h"

namespace zonehold {

/// Tolerances of the region geometry.
struct Config {
  static constexpr double d_Epsilon = 0.001;
  /// Ends at most this far apart are one place: a corner within the tolerance of an edge is on
  /// it, so cuts of one crossing by lines within the tolerance of each other land up to twice
  /// that apart.
  static constexpr double d_SamePlace = 2 * d_Epsilon;
  static constexpr double d_EpsilonNormal = 2e-5;
  static constexpr float k_Epsilon = 0.001f;
  static constexpr float k_Epsilon_sqr = 0.00001f;
  static constexpr float k_EpsilonNormal = 0.00002f;
  static constexpr float KOF_POGRESH_THSNIZ = 0.1f;
  static constexpr float KOF_POGRESH_THSNIZ_sqr = 0.01f;
  /// Margin of the grown boxes of segments and models.
  static constexpr double kBoxMargin = 1.0;
  static constexpr int PIXEL_THS = 1000;
  static constexpr int PIXEL_THS_HALF = 500;
};

/// Per-call marks that the geometry's utilities leave on records instead of keeping maps keyed
/// by identity: a mark counts only while its stamp is the stamp of the running call. Stamps are
/// unique in the process, so calls on different threads (on different regions) never mistake
/// each other's marks.
struct M2Scratch {
  uint64_t stamp = 0;
  void* ptr = nullptr;
  int32_t value = 0;  // small codes and list positions
  bool Current(uint64_t s) const { return stamp == s; }
  void Set(uint64_t s, int64_t v, void* p = nullptr) {
    stamp = s;
    value = static_cast<int32_t>(v);
    ptr = p;
  }
  /// A stamp no mark carries yet.
  static uint64_t NewStamp();
};

/// Bounds a work loop: each Stop() counts a pass; at the limit it writes the loop's diagnostic
/// line (`message`, with the number of entries still waiting) and tells the loop to stop there,
/// keeping what it has done.
class M2StepGuard {
 public:
  M2StepGuard(int limit, const char* message) : limit_(limit), message_(message) {}
  bool Stop(size_t waiting) {
    if (count_ >= limit_) return Report(waiting);
    ++count_;
    return false;
  }
  /// Passes Stop() would still let through (a loop may count them itself and Add them after).
  int Left() const { return limit_ - count_; }
  /// Counts `passes` passes made without Stop() (at most Left()).
  void Add(int passes) { count_ += passes; }

 private:
  bool Report(size_t waiting);
  int limit_;
  int count_ = 0;
  const char* message_;
};

/// Base of the shared records: a reference count and a stable identity.
class M2Shared {
 public:
  /// Work marks of the running utility call (see M2Scratch). The reference count sits in the
  /// marks' tail padding, so that a point fills one 64-byte cache line.
  [[no_unique_address]] mutable M2Scratch scratch;
  static void* operator new(size_t size) { return M2Alloc::Take(size); }
  static void operator delete(void* p, size_t size) noexcept { M2Alloc::Give(p, size); }

  M2Shared() : id_(NextId()) {}
  M2Shared(const M2Shared&) = delete;
  M2Shared& operator=(const M2Shared&) = delete;
  /// Unique for the life of the process (on every thread); identity of the record.
  uint64_t Id() const { return id_; }
  /// An identity no record has or will have, for a stand-in of a record within one call.
  static uint64_t FreshId() { return NextId(); }

 private:
  template <class T>
  friend class Ref;
  static uint64_t NextId();
  uint32_t refs_ = 0;
  const uint64_t id_;
};

/// An owning reference to a shared record (like shared_ptr, without atomics or a control block).
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  explicit Ref(T* p) : p_(p) { Acquire(); }
  Ref(const Ref& o) : p_(o.p_) { Acquire(); }
  Ref(Ref&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
  [[gnu::always_inline]] ~Ref() { Release(); }
  Ref& operator=(const Ref& o) {
    if (p_ != o.p_) {
      T* old = p_;
      p_ = o.p_;
      Acquire();
      if (old && --static_cast<M2Shared*>(old)->refs_ == 0) Destroy(old);
    }
    return *this;
  }
  // Inlined: the tree build moves references from slot to slot in its inner loop.
  [[gnu::always_inline]] Ref& operator=(Ref&& o) noexcept {
    if (this != &o) {
      Release();
      p_ = o.p_;
      o.p_ = nullptr;
    }
    return *this;
  }
  template <class... A>
  static Ref Make(A&&... a) {
    return Ref(new T(std::forward<A>(a)...));
  }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  /// Identity comparison (same record).
  bool operator==(const Ref& o) const { return p_ == o.p_; }

 private:
  // Dropping a reference is inlined everywhere; freeing the record (rarer, and a chain of
  // further releases) is not.
  [[gnu::always_inline]] void Acquire() {
    if (p_) ++static_cast<M2Shared*>(p_)->refs_;
  }
  [[gnu::always_inline]] void Release() {
    if (p_ && --static_cast<M2Shared*>(p_)->refs_ == 0) Destroy(p_);
    p_ = nullptr;
  }
  [[gnu::noinline]] static void Destroy(T* p) { delete p; }
  T* p_ = nullptr;
};

/// Identity code of a place: coordinates in steps of 0.001, ties to even.
struct M2Kod {
  int32_t x = 0, y = 0;
  bool operator==(const M2Kod&) const = default;
  /// One integer for hashing and maps.
  uint64_t Key() const {
    return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
  }
};

class M2Point : public M2Shared {
 public:
  /// Throws std::invalid_argument for a coordinate that is not a number or whose code would leave
  /// the 32-bit range (see CanCode).
  M2Point(double x, double y) : M2Point(DVector2(x, y)) {}
  explicit M2Point(DVector2 pos);
  /// Takes both unchanged (copies of points).
  M2Point(DVector2 pos, M2Kod kod) : pos2d(pos), kod(kod) {}

  /// True when both coordinates are numbers whose codes fit in 32 bits.
  static bool CanCode(DVector2 pos);
  /// The code of one coordinate (c / 0.001, nearest, ties to even); the caller checks CanCode.
  static int32_t CodeOf(double c);

  DVector2 pos2d;
  M2Kod kod;
  /// The point's bit in the quick filter of point sets (from its identity).
  uint64_t SetBit() const { return SetBitOf(Id()); }
  /// Tags of the first two point sets that took the point (the second one kOverflowTag once a
  /// third took it; 0 while free): a set whose tag is not here does not hold the point.
  mutable uint32_t setTags[2] = {0, 0};
  static constexpr uint32_t kOverflowTag = ~uint32_t{0};

  static uint64_t SetBitOf(uint64_t id) { return uint64_t{1} << ((id * 0x9E3779B97F4A7C15ull) >> 58); }
};
using M2PointRef = Ref<M2Point>;

/// Points known to lie on a line, in insertion order, each once (by identity). A set only ever
/// grows: its first n points stay what they were when it held n.
class M2PointSet {
 public:
  M2PointSet() = default;
  M2PointSet(const M2PointSet&) = delete;
  M2PointSet& operator=(const M2PointSet&) = delete;
  ~M2PointSet() {
    if (index_) M2Alloc::Give(index_, BlockBytes(indexMask_ + 1));
    delete firsts_;
  }

  bool Contains(const M2Point* p) const { return (bloom_ & p->SetBit()) != 0 && MayHold(p) && Holds(p); }
  /// The quick filter: a point whose bit is not in it is not a member.
  uint64_t Filter() const { return bloom_; }
  /// Contains for a point whose bit is in the filter.
  bool ContainsFiltered(const M2Point* p) const { return MayHold(p) && Holds(p); }
  /// Adds `p` unless present; returns whether it was added.
  bool Add(const M2PointRef& p);
  const M2SmallList<M2PointRef, 6>& Items() const { return items_; }
  /// The members' identity codes (M2Kod::Key), in the order of Items(): read without touching
  /// the points themselves.
  const M2SmallList<uint64_t, 6>& Codes() const { return codes_; }
  size_t size() const { return items_.size(); }
  /// For each code among the members, the first member with it (code, point), in the order of
  /// Items(). Brought up to date on each call: a set only grows, so only new members are looked at.
  const M2Vector<std::pair<uint64_t, const M2Point*>>& FirstsOfCodes() const;
  /// Makes this (empty) set hold the first `count` points of `other` (at most its size), in the
  /// same order.
  void CopyFrom(const M2PointSet& other, size_t count);

 private:
  bool Holds(const M2Point* p) const;
  // False when the point's tags tell that this set never took it (read from the point itself,
  // which the caller has at hand, rather than from the set's index).
  bool MayHold(const M2Point* p) const {
    return tag_ == 0 || p->setTags[1] == M2Point::kOverflowTag || p->setTags[0] == tag_ || p->setTags[1] == tag_;
  }
  void Tag(const M2Point* p) const {
    if (tag_ == 0) return;
    if (p->setTags[0] == 0) p->setTags[0] = tag_;
    else if (p->setTags[1] == 0) p->setTags[1] = tag_;
    else p->setTags[1] = M2Point::kOverflowTag;
  }
  static uint32_t TagOf(uint64_t id) {
    const uint32_t t = static_cast<uint32_t>((id * 0x9E3779B97F4A7C15ull) >> 32);
    return t == 0 || t == M2Point::kOverflowTag ? 1 : t;
  }
  // 0 for a copy of another set: its points, which the other set already holds, are not tagged
  // again (a copy reads none of them), and it is asked through its index alone.
  uint32_t tag_ = TagOf(M2Shared::FreshId());
  // The index: an open-addressing table of the members (linear probing, null is free), at most
  // half full, placed by the points' identities.
  size_t Home(const M2Point* p) const {
    return static_cast<size_t>((p->Id() * 0x9E3779B97F4A7C15ull) >> 32) & indexMask_;
  }
  void Place(const M2Point* p);
  // Beside the index, a wide filter of four bits per slot (one per member, placed by another
  // mix of the identity): with many members the quick filter has all its bits set, and most
  // points asked about are still told apart without probing the index.
  static size_t BlockBytes(size_t capacity) { return capacity * sizeof(const M2Point*) + capacity / 2; }
  uint64_t* Wide() const { return reinterpret_cast<uint64_t*>(index_ + indexMask_ + 1); }
  size_t WideBit(const M2Point* p) const {
    return static_cast<size_t>((p->Id() * 0xD6E8FEB86659FD93ull) >> 32) & (4 * indexMask_ + 3);
  }
  void Reindex(size_t capacity);
  static size_t CapacityFor(size_t n) {
    size_t c = 32;
    while (c < 2 * n) c *= 2;
    return c;
  }
  static constexpr size_t kIndexFrom = 6;
  uint64_t bloom_ = 0;  // one bit per member id: most points asked about are not members
  M2SmallList<M2PointRef, 6> items_;
  M2SmallList<uint64_t, 6> codes_;
  const M2Point** index_ = nullptr;  // there exactly while the set holds more than kIndexFrom
  size_t indexMask_ = 0;
  struct Firsts {
    M2FlatMap<uint8_t> seen;
    M2Vector<std::pair<uint64_t, const M2Point*>> list;
    size_t upTo = 0;  // members looked at
  };
  mutable Firsts* firsts_ = nullptr;  // made on the first FirstsOfCodes
};

class M2Line : public M2Shared {
 public:
  /// The line through a then b. A zero normal (a and b closer than the length floor) is logged;
  /// the line is still made, with normal (0, 0) and dw 0.
  M2Line(const M2PointRef& a, const M2PointRef& b);
  /// A new line with the geometry and defining points of `other` and the first `points` points
  /// of its set (no crossings). A line's set only grows, so that is the set as it stood when it
  /// held that many.
  static Ref<M2Line> CopyOf(const M2Line& other, size_t points);
  /// The unit left normal and the offset of the line through a then b, as the constructor makes
  /// them (normal zero under the length floor).
  static void NormalOf(DVector2 a, DVector2 b, DVector2& normal, double& dw) {
    normal = DVector2(-(b.y - a.y), b.x - a.x).normalized();
    dw = DVector2::Dot(normal, a);
  }

  /// Records that this line meets `other` at `point`: the point joins this line's point set, and
  /// the crossing is kept unless one is already known (the first registration wins).
  void Add_pointCross(const M2Line& other, const M2PointRef& point);
  /// The crossing point with `other` already made, or null.
  M2Point* CrossWith(const M2Line& other) const { return CrossWithId(other.Id()); }
  M2Point* CrossWithId(uint64_t otherId) const {
    for (const auto& [lineId, point] : pointCrossOtherLine)
      if (lineId == otherId) return point.get();
    return nullptr;
  }
  /// Add_pointCross for the line of identity `otherId`.
  void Add_pointCrossId(uint64_t otherId, const M2PointRef& point);
  /// Takes over the other line's crossings (those this line lacks) and its points.
  void UnionLine(const M2Line& other);
  /// Same line, same orientation, within the identity windows (all strict).
  bool IsIdentityM2Line(const M2Line& other) const;
  bool HasZeroNormal() const { return dNormal == DVector2::zero(); }
  /// Signed offset of a position: positive in front.
  double Offset(DVector2 p) const { return DVector2::Dot(dNormal, p) - dw; }

  // What classifying a point against the line reads comes first (one cache line with the
  // record's count and identity, and the first defining point), then the other defining point
  // and the point set: reading another region's tree takes the marks, both defining points and
  // the set's short lists, all in the record's first four cache lines.
  DVector2 dNormal;
  double dw = 0;
  M2PointRef startPiontA, startPiontB;
  M2PointSet listDVector2;
  DVector2 dPontStart;
  /// The line's identifier: its stable id (fresh for each new line).
  uint64_t guidM2Line() const { return Id(); }
  /// Crossings with other lines (by the other line's id), in registration order; only ever
  /// added to, like the point set.
  M2SmallList<std::pair<uint64_t, M2PointRef>, 3> pointCrossOtherLine;

 private:
  struct CopyTag {};
  M2Line(CopyTag, const M2Line& other, size_t points);
};
using M2LineRef = Ref<M2Line>;

struct M2MinMax {
  double Min_X = 0, Max_X = 0, Min_Y = 0, Max_Y = 0;
  M2MinMax() = default;
  M2MinMax(double minX, double maxX, double minY, double maxY)
      : Min_X(minX), Max_X(maxX), Min_Y(minY), Max_Y(maxY) {}
  /// The two points' bounding box.
  M2MinMax(DVector2 p1, DVector2 p2);
  /// The same grown by 1.0 on every side (the flag is not looked at).
  M2MinMax(DVector2 p1, DVector2 p2, bool isM1);
  /// True unless one box lies strictly beyond the other on some axis (touching boxes cross).
  static bool Cross_M2MinMax(const M2MinMax& a, const M2MinMax& b);
};

class M2Segment : public M2Shared {
 public:
  M2Segment(M2PointRef p1, M2PointRef p2, M2LineRef line)
      : point1(std::move(p1)), point2(std::move(p2)), m2Line(std::move(line)) {}

  void Set_point1(M2PointRef p) { point1 = std::move(p); }
  void Set_point2(M2PointRef p) { point2 = std::move(p); }
  void Set_M2Line(M2LineRef line) { m2Line = std::move(line); }
  /// Puts the segment on `line` and swaps its ends.
  void FlipEasy(M2LineRef line);
  // Nothing is cached on a segment: its length, direction and box are worked out from its ends
  // on each request, which keeps the record within one cache line.

  double Get_Dist() const { return DVector2::Distance(point1->pos2d, point2->pos2d); }
  DVector2 Get_Direction() const { return (point2->pos2d - point1->pos2d).normalized(); }
  /// The ends' box grown by 1.0, as M2MinMax(p1, p2, true) makes it: the ends are numbers, and
  /// the margin leaves no signed zero whose sign fmin would choose.
  M2MinMax Get_M2MinMax_m1() const {
    const DVector2 a = point1->pos2d, b = point2->pos2d;
    const double m = Config::kBoxMargin;
    return M2MinMax(std::min(a.x, b.x) - m, std::max(a.x, b.x) + m, std::min(a.y, b.y) - m,
                    std::max(a.y, b.y) + m);
  }

  M2PointRef point1, point2;
  M2LineRef m2Line;
};
using M2SegmentRef = Ref<M2Segment>;
using M2SegmentList = M2Vector<M2SegmentRef>;

/// A new segment from p1 to p2 on a new line through them.
M2SegmentRef MakeSegmentOnNewLine(const M2PointRef& p1, const M2PointRef& p2);

class M2Node;

/// A node's link to a child. Nodes belong to their tree's model (M2Model), which frees them all
/// at once; a link only points.
class M2NodeLink {
 public:
  M2NodeLink() = default;
  M2NodeLink& operator=(M2Node* node) {
    p_ = node;
    return *this;
  }
  M2Node* get() const { return p_; }
  M2Node* operator->() const { return p_; }
  M2Node& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }

 private:
  M2Node* p_ = nullptr;
};

/// The segments on a node's line. Nearly every node of a built tree holds exactly one, so the
/// first is kept inside the node.
using M2NodeSegments = M2SmallList<M2SegmentRef, 1>;

class M2Node {
 public:
  /// A node on `line`. A line with a (nearly) zero normal is logged; the node is still made.
  /// Nodes are made by their model (M2Model::NewNode).
  explicit M2Node(M2LineRef line) : m2Line(std::move(line)) {
    if (DVector2::SqrMagnitude(m2Line->dNormal) < DVector2::kEqualSqr) LogZeroNormal();
  }
  M2Node(const M2Node&) = delete;
  M2Node& operator=(const M2Node&) = delete;

  bool isM2NodeFront() const { return static_cast<bool>(m2NodeFront); }
  bool isM2NodeBack() const { return static_cast<bool>(m2NodeBack); }

  M2NodeSegments listM2SegmentCoplanar;
  M2NodeLink m2NodeFront;
  M2NodeLink m2NodeBack;
  M2LineRef m2Line;
  /// Segments on this line running the other way were sent to the back subtree when the tree was
  /// built (they hold nodes of their own there).
  bool oppositeBehind = false;

 private:
  [[gnu::cold]] void LogZeroNormal() const;
};

// Passes over many nodes read records that lie all over memory; they ask for those of a node a
// few places on before they reach it: first the node's line and first segment, then, a little
// later (the segment's record asked for by then), its ends.
inline void PrefetchNodeRecords(const M2Node& n) {
  __builtin_prefetch(n.m2Line.get());
  if (!n.listM2SegmentCoplanar.empty()) __builtin_prefetch(n.listM2SegmentCoplanar[0].get());
}
inline void PrefetchNodeEnds(const M2Node& n) {
  // (A node whose segments were taken out holds empty references.)
  if (n.listM2SegmentCoplanar.empty() || !n.listM2SegmentCoplanar[0]) return;
  const M2Segment& s = *n.listM2SegmentCoplanar[0];
  __builtin_prefetch(s.point1.get());
  __builtin_prefetch(s.point2.get());
}
// How far on the passes over nodes and segments ask for records and for ends.
inline constexpr size_t kPrefetchRecordsAhead = 16, kPrefetchEndsAhead = 8;
// For a pass over `used` nodes lying together, at node i.
inline void PrefetchNodesAhead(const M2Node* nodes, size_t i, size_t used) {
  if (i + kPrefetchRecordsAhead < used) PrefetchNodeRecords(nodes[i + kPrefetchRecordsAhead]);
  if (i + kPrefetchEndsAhead < used) PrefetchNodeEnds(nodes[i + kPrefetchEndsAhead]);
}

// The same for a pass over a list of segments (references or plain pointers, empty ones
// allowed) at `at`, the list ending at `end`.
inline const M2Segment* SegmentOf(const M2SegmentRef& s) { return s.get(); }
inline const M2Segment* SegmentOf(const M2Segment* s) { return s; }
template <class T>
[[gnu::always_inline]] inline void PrefetchSegmentsAhead(const T* at, const T* end) {
  const size_t left = static_cast<size_t>(end - at);
  if (left > kPrefetchRecordsAhead) __builtin_prefetch(SegmentOf(at[kPrefetchRecordsAhead]));
  if (left > kPrefetchEndsAhead) {
    if (const M2Segment* s = SegmentOf(at[kPrefetchEndsAhead])) {
      __builtin_prefetch(s->point1.get());
      __builtin_prefetch(s->point2.get());
    }
  }
}
template <class List, class T>
[[gnu::always_inline]] inline void PrefetchListAhead(const List& list, const T& at) {
  PrefetchSegmentsAhead(&at, list.data() + list.size());
}

/// A region: a segment tree, or empty. The model owns the nodes of its tree: they are kept
/// together in blocks, in the order they were made, and freed together.
class M2Model {
 public:
  M2Model() = default;
  ~M2Model() { Clear(); }
  M2Model(const M2Model&) = delete;
  M2Model& operator=(const M2Model&) = delete;
  M2Model(M2Model&& o) noexcept { Take(o); }
  M2Model& operator=(M2Model&& o) noexcept {
    if (this != &o) {
      Clear();
      Take(o);
    }
    return *this;
  }

  bool isM2NodeMain() const { return root_ != nullptr; }
  M2Node* Root() const { return root_; }
  /// Frees every node; the region is empty.
  void Clear();
  /// A new node on `line`, owned by this model until the next Clear (link it into the tree).
  M2Node* NewNode(M2LineRef line) {
    if (!last_ || last_->used == last_->cap) AddBlock(count_ > kFirstNodes ? count_ : kFirstNodes);
    M2Node* node = new (last_->Nodes() + last_->used) M2Node(std::move(line));
    ++last_->used;
    ++count_;
    return node;
  }
  /// Room for `n` more nodes in one block (a hint, before a tree of about that size is made).
  void ReserveNodes(size_t n);
  /// The number of nodes made since the last Clear.
  size_t NodeCount() const { return count_; }
  /// The world's game Rand that an empty model draws its far-away box from; without one the box
  /// lies at a fixed far point (3001), which clips nothing either.
  void SetRand(const Rand& rand) { rand_ = rand; }
  /// Makes `node` (made by NewNode on this model, or null) the root of the tree.
  void SetM2NodeMain(M2Node* node);
  /// Records that the nodes were made in the tree's walk order (node, back subtree, front
  /// subtree), every node made being in the tree; until the next Clear.
  void SetMadeInWalkOrder() { inWalkOrder_ = true; }
  bool MadeInWalkOrder() const { return inWalkOrder_; }
  /// Calls `f(node)` for every node made, in the order they were made.
  template <class F>
  void ForEachNode(F&& f) const {
    for (const Block* b = first_; b; b = b->next) {
      const M2Node* nodes = b->Nodes();
      for (size_t i = 0; i < b->used; ++i) f(nodes[i]);
    }
  }
  /// The same, asking for each node's first segment and its ends a few nodes ahead (for passes
  /// that read them).
  template <class F>
  void ForEachNodeAhead(F&& f) const {
    for (const Block* b = first_; b; b = b->next) {
      const M2Node* nodes = b->Nodes();
      for (size_t i = 0; i < b->used; ++i) {
        PrefetchNodesAhead(nodes, i, b->used);
        f(nodes[i]);
      }
    }
  }

  /// Exact box of all segment ends; an empty region gives a degenerate random box in
  /// [1001, 5000], drawn anew on each request.
  M2MinMax Get_M2MinMax_M0();
  /// The same grown by 1.0.
  M2MinMax Get_M2MinMax_M1();
  /// The exact box of the segment ends (a non-empty region only), without touching the cache:
  /// the box its maker gathered on the way where the tree stands as made, else gathered anew.
  M2MinMax GatherBox() const;
  /// Records the box of the tree as made, gathered with WidenBox over its nodes in the order
  /// they were made (what GatherBox would find); valid until the next Clear or SetM2NodeMain,
  /// or ForgetMadeBox where the tree is changed in place.
  void SetMadeBox(const M2MinMax& box) {
    madeBox_ = box;
    hasMadeBox_ = true;
  }
  void ForgetMadeBox() { hasMadeBox_ = false; }
  /// Widens `box` by the ends of a node's segments (start with EmptyBox()).
  static void WidenBox(M2MinMax& box, const M2NodeSegments& segments) {
    for (const M2SegmentRef& s : segments) {
      for (const M2Point* p : {s->point1.get(), s->point2.get()}) {
        box.Min_X = std::min(box.Min_X, p->pos2d.x);
        box.Max_X = std::max(box.Max_X, p->pos2d.x);
        box.Min_Y = std::min(box.Min_Y, p->pos2d.y);
        box.Max_Y = std::max(box.Max_Y, p->pos2d.y);
      }
    }
  }
  static M2MinMax EmptyBox();

 private:
  // A block of nodes: this header, then room for `cap` nodes, of which the first `used` are made.
  struct Block {
    Block* next;  // the block made after this one
    size_t bytes;
    size_t used, cap;
    static constexpr size_t kHeader = (4 * sizeof(size_t) + alignof(M2Node) - 1) / alignof(M2Node) * alignof(M2Node);
    M2Node* Nodes() { return reinterpret_cast<M2Node*>(reinterpret_cast<unsigned char*>(this) + kHeader); }
    const M2Node* Nodes() const {
      return reinterpret_cast<const M2Node*>(reinterpret_cast<const unsigned char*>(this) + kHeader);
    }
  };
  static constexpr size_t kFirstNodes = 32;
  void AddBlock(size_t n);
  void Set_MyMinMax(bool is_M0_M1);
  void Take(M2Model& o) noexcept;
  std::optional<Rand> rand_;
  Block* first_ = nullptr;
  Block* last_ = nullptr;
  size_t count_ = 0;
  M2Node* root_ = nullptr;
  bool inWalkOrder_ = false;
  bool isM2MinMax_M0 = false;
  bool isM2MinMax_M1 = false;
  bool hasMadeBox_ = false;
  M2MinMax m2MinMax_M0;
  M2MinMax m2MinMax_M1;
  M2MinMax madeBox_;
};

/// One outline loop: points in boundary order, the first not repeated at the end.
struct M2Perimetr {
  M2Perimetr() = default;
  explicit M2Perimetr(std::vector<M2PointRef> points) : listPointTHSNIZ(std::move(points)) {}
  std::vector<M2PointRef> listPointTHSNIZ;
};

/// One convex cell, corners clockwise.
struct M2Polygon {
  M2Polygon() = default;
  explicit M2Polygon(std::vector<M2PointRef> points) : listPointTHSNIZ(std::move(points)) {}
  /// True when `q` is in one of the fan triangles (edges count as inside, to 0.001 beyond).
  bool Is_pointInM2Polygon(DVector2 q) const;
  std::vector<M2PointRef> listPointTHSNIZ;
};

}  // namespace zonehold
