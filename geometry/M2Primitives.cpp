#include "geometry/M2Primitives.h"

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>
#include <new>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "framework/util/NumberFormat.h"
#include "framework/util/Rand.h"

namespace zonehold {

namespace {
// Large classes: powers of two from 512 bytes up to 1 MiB (work lists and maps); larger blocks
// come from the heap and go back to it. Small blocks are cut from chunks of 64 KiB, one chunk
// at a time per class. All of it is per thread.
constexpr size_t kLargestShift = 20;
constexpr size_t kLargeClasses = kLargestShift - 8;
constexpr size_t kChunk = size_t{64} << 10;
struct FreeBlock {
  FreeBlock* next;
};
thread_local FreeBlock* t_large[kLargeClasses] = {};
thread_local char* t_chunkNext[17] = {};
thread_local char* t_chunkEnd[17] = {};
thread_local bool t_joined = false;

// The large class of a block of `size` bytes and the bytes it really holds; false when too large.
bool LargeClassOf(size_t size, size_t& c, size_t& bytes) {
  size_t shift = 9;
  while ((size_t{1} << shift) < size) ++shift;
  if (shift > kLargestShift) return false;
  c = shift - 9;
  bytes = size_t{1} << shift;
  return true;
}

// Appends the list starting at `from` to the list whose head is `to`.
template <class B>
void Splice(B*& to, B* from) {
  if (!from) return;
  B* tail = from;
  while (tail->next) tail = tail->next;
  tail->next = to;
  to = from;
}
}  // namespace

// A thread's hold on the recycler: on its first slow take it takes up what ended threads left,
// and when it ends it leaves its free blocks (and the unused rest of its chunks, as free blocks)
// to the next thread.
struct M2AllocThread {
  struct Left {
    M2Alloc::Block* small[M2Alloc::kSmallClasses];
    FreeBlock* large[kLargeClasses];
  };
  static std::mutex& Mutex() {
    static std::mutex* m = new std::mutex;  // never destroyed: threads may end after static teardown
    return *m;
  }
  static std::vector<Left>& Pool() {
    static std::vector<Left>* p = new std::vector<Left>;
    return *p;
  }
  static void Join();
  void Touch() {}
  ~M2AllocThread() { Leave(); }
  static void Leave();
};

namespace {
thread_local M2AllocThread t_thread;
}  // namespace

void M2AllocThread::Join() {
  if (t_joined) return;
  t_joined = true;
  t_thread.Touch();  // its end now leaves this thread's blocks behind
  std::lock_guard<std::mutex> lock(Mutex());
  for (const Left& l : Pool()) {
    for (size_t c = 0; c < M2Alloc::kSmallClasses; ++c) Splice(M2Alloc::free_[c], l.small[c]);
    for (size_t c = 0; c < kLargeClasses; ++c) Splice(t_large[c], l.large[c]);
  }
  Pool().clear();
}

void M2AllocThread::Leave() {
  Left l{};
  for (size_t c = 1; c < M2Alloc::kSmallClasses; ++c) {
    const size_t bytes = c * M2Alloc::kStep;
    for (char* p = t_chunkNext[c]; p && static_cast<size_t>(t_chunkEnd[c] - p) >= bytes; p += bytes) {
      auto* b = reinterpret_cast<M2Alloc::Block*>(p);
      b->next = M2Alloc::free_[c];
      M2Alloc::free_[c] = b;
    }
    t_chunkNext[c] = t_chunkEnd[c] = nullptr;
  }
  bool any = false;
  for (size_t c = 0; c < M2Alloc::kSmallClasses; ++c) {
    l.small[c] = std::exchange(M2Alloc::free_[c], nullptr);
    any = any || l.small[c];
  }
  for (size_t c = 0; c < kLargeClasses; ++c) {
    l.large[c] = std::exchange(t_large[c], nullptr);
    any = any || l.large[c];
  }
  if (!any) return;
  std::lock_guard<std::mutex> lock(Mutex());
  Pool().push_back(l);
}

void* M2Alloc::Carve(size_t c) {
  // Each class cuts its own chunks, aligned to cache lines: records of one kind made one after
  // another lie side by side, and a record of 64 bytes fills one line.
  static_assert(sizeof(t_chunkNext) / sizeof(t_chunkNext[0]) == kSmallClasses);
  if (!t_joined) {
    M2AllocThread::Join();
    if (Block* b = free_[c]) {
      free_[c] = b->next;
      return b;
    }
  }
  const size_t bytes = c * kStep;
  char*& next = t_chunkNext[c];
  if (static_cast<size_t>(t_chunkEnd[c] - next) < bytes) {
    next = static_cast<char*>(::operator new(kChunk, std::align_val_t{64}));
    t_chunkEnd[c] = next + kChunk;
  }
  void* p = next;
  next += bytes;
  return p;
}

void* M2Alloc::TakeLarge(size_t size) {
  size_t c, bytes;
  if (!kRecycle || !LargeClassOf(size, c, bytes)) return ::operator new(size);
  if (!t_joined) M2AllocThread::Join();
  if (FreeBlock* b = t_large[c]) {
    t_large[c] = b->next;
    return b;
  }
  // Aligned to cache lines, as the chunks of small blocks are: a line record (a large block)
  // then starts a line, and what a pass reads of it lies in as few lines as its layout says.
  // Recycled blocks never go back to the heap.
  return ::operator new(bytes, std::align_val_t{64});
}

void M2Alloc::GiveLarge(void* p, size_t size) noexcept {
  if (!p) return;
  size_t c, bytes;
  if (!kRecycle || !LargeClassOf(size, c, bytes)) {
    ::operator delete(p);
    return;
  }
  FreeBlock* b = static_cast<FreeBlock*>(p);
  b->next = t_large[c];
  t_large[c] = b;
}

bool M2StepGuard::Report(size_t waiting) {
  engine::Log::Info(message_, waiting);
  return true;
}

namespace {
// Ids and stamps are unique in the process. Each thread takes them in runs from one shared
// counter, so that taking one is a plain increment; on one thread they count 1, 2, 3, ...
constexpr uint64_t kRun = 4096;
uint64_t Next(std::atomic<uint64_t>& shared, uint64_t& next, uint64_t& end) {
  if (next == end) {
    next = shared.fetch_add(kRun, std::memory_order_relaxed);
    end = next + kRun;
  }
  return ++next;
}
std::atomic<uint64_t> g_stamps{0}, g_ids{0};
thread_local uint64_t t_stampNext = 0, t_stampEnd = 0, t_idNext = 0, t_idEnd = 0;
}  // namespace

uint64_t M2Scratch::NewStamp() { return Next(g_stamps, t_stampNext, t_stampEnd); }

uint64_t M2Shared::NextId() { return Next(g_ids, t_idNext, t_idEnd); }

// ---- points ----

int32_t M2Point::CodeOf(double c) {
  // A true division by the quantum (not a multiplication by 1000), nearest, ties to even.
  return static_cast<int32_t>(zonehold::NumberFormat::RoundHalfToEven(c / Config::d_Epsilon));
}

bool M2Point::CanCode(DVector2 pos) {
  auto ok = [](double c) {
    if (!std::isfinite(c)) return false;
    const double q = zonehold::NumberFormat::RoundHalfToEven(c / Config::d_Epsilon);
    return q >= static_cast<double>(std::numeric_limits<int32_t>::min()) &&
           q <= static_cast<double>(std::numeric_limits<int32_t>::max());
  };
  return ok(pos.x) && ok(pos.y);
}

M2Point::M2Point(DVector2 pos) : pos2d(pos) {
  if (!CanCode(pos))
    throw std::invalid_argument(engine::Format("M2Point: coordinate {} cannot be coded", pos));
  kod = {CodeOf(pos.x), CodeOf(pos.y)};
}

bool M2PointSet::Holds(const M2Point* p) const {
  // The size sits beside the filter and the first members; the index only further on.
  if (items_.size() > kIndexFrom) {
    const size_t bit = WideBit(p);
    if ((Wide()[bit >> 6] & (uint64_t{1} << (bit & 63))) == 0) return false;
    for (size_t i = Home(p);; i = (i + 1) & indexMask_) {
      if (index_[i] == p) return true;
      if (!index_[i]) return false;
    }
  }
  for (const M2PointRef& q : items_)
    if (q.get() == p) return true;
  return false;
}

void M2PointSet::Place(const M2Point* p) {
  size_t i = Home(p);
  while (index_[i]) i = (i + 1) & indexMask_;
  index_[i] = p;
  const size_t bit = WideBit(p);
  Wide()[bit >> 6] |= uint64_t{1} << (bit & 63);
}

void M2PointSet::Reindex(size_t capacity) {
  if (index_) M2Alloc::Give(index_, BlockBytes(indexMask_ + 1));
  index_ = static_cast<const M2Point**>(M2Alloc::Take(BlockBytes(capacity)));
  std::fill(index_, index_ + capacity, nullptr);
  indexMask_ = capacity - 1;
  std::fill(Wide(), Wide() + capacity / 16, uint64_t{0});
  for (const M2PointRef& q : items_) Place(q.get());
}

bool M2PointSet::Add(const M2PointRef& p) {
  if (Contains(p.get())) return false;
  bloom_ |= p->SetBit();
  Tag(p.get());
  items_.push_back(p);
  codes_.push_back(p->kod.Key());
  if (index_) {
    if (items_.size() * 2 > indexMask_ + 1) Reindex((indexMask_ + 1) * 2);
    else Place(p.get());
  } else if (items_.size() > kIndexFrom) {
    Reindex(CapacityFor(items_.size()));
  }
  return true;
}

const M2Vector<std::pair<uint64_t, const M2Point*>>& M2PointSet::FirstsOfCodes() const {
  if (!firsts_) firsts_ = new Firsts{M2FlatMap<uint8_t>(items_.size()), {}, 0};
  Firsts& f = *firsts_;
  for (; f.upTo < items_.size(); ++f.upTo)
    if (f.seen.try_emplace(codes_[f.upTo], 1).second) f.list.emplace_back(codes_[f.upTo], items_[f.upTo].get());
  return f.list;
}

void M2PointSet::CopyFrom(const M2PointSet& other, size_t count) {
  tag_ = 0;
  if (count >= other.size()) {
    bloom_ = other.bloom_;
    for (const M2PointRef& p : other.items_) items_.push_back(p);
    for (const uint64_t c : other.codes_) codes_.push_back(c);
    if (other.index_) {
      const size_t capacity = other.indexMask_ + 1;
      index_ = static_cast<const M2Point**>(M2Alloc::Take(BlockBytes(capacity)));
      std::memcpy(static_cast<void*>(index_), other.index_, BlockBytes(capacity));
      indexMask_ = other.indexMask_;
    }
    return;
  }
  for (size_t i = 0; i < count; ++i) {
    const M2PointRef& p = other.items_[i];
    bloom_ |= p->SetBit();
    items_.push_back(p);
    codes_.push_back(other.codes_[i]);
  }
  if (count > kIndexFrom) Reindex(CapacityFor(count));
}

// ---- lines ----

Ref<M2Line> M2Line::CopyOf(const M2Line& other, size_t points) {
  return Ref<M2Line>(new M2Line(CopyTag{}, other, points));
}

M2Line::M2Line(CopyTag, const M2Line& other, size_t points)
    : dNormal(other.dNormal), dw(other.dw), startPiontA(other.startPiontA), startPiontB(other.startPiontB),
      dPontStart(other.dPontStart) {
  listDVector2.CopyFrom(other.listDVector2, points);
}

M2Line::M2Line(const M2PointRef& a, const M2PointRef& b) : startPiontA(a), startPiontB(b) {
  const DVector2 pa = a->pos2d, pb = b->pos2d;
  NormalOf(pa, pb, dNormal, dw);
  dPontStart = dNormal * dw;
  if (HasZeroNormal())
    engine::Log::Error("!!!!!!!!2222!!!!!normal = Vector2.zero .. a={} .. b={} . .. {}", pa, pb,
                       pb - pa);
  listDVector2.Add(a);
  listDVector2.Add(b);
}

void M2Line::Add_pointCross(const M2Line& other, const M2PointRef& point) { Add_pointCrossId(other.Id(), point); }

void M2Line::Add_pointCrossId(uint64_t otherId, const M2PointRef& point) {
  listDVector2.Add(point);
  if (CrossWithId(otherId) == nullptr) pointCrossOtherLine.emplace_back(otherId, point);
}

void M2Line::UnionLine(const M2Line& other) {
  if (&other == this) return;
  for (const auto& [lineId, point] : other.pointCrossOtherLine) {
    bool have = false;
    for (const auto& mine : pointCrossOtherLine)
      if (mine.first == lineId) have = true;
    if (!have) pointCrossOtherLine.emplace_back(lineId, point);
  }
  for (const M2PointRef& p : other.listDVector2.Items()) listDVector2.Add(p);
}

bool M2Line::IsIdentityM2Line(const M2Line& o) const {
  const double e = Config::d_Epsilon, en = Config::d_EpsilonNormal;
  return o.dw - e < dw && dw < o.dw + e && o.dNormal.x - en < dNormal.x &&
         dNormal.x < o.dNormal.x + en && o.dNormal.y - en < dNormal.y && dNormal.y < o.dNormal.y + en;
}

// ---- boxes ----

M2MinMax::M2MinMax(DVector2 p1, DVector2 p2)
    : Min_X(std::fmin(p1.x, p2.x)), Max_X(std::fmax(p1.x, p2.x)),
      Min_Y(std::fmin(p1.y, p2.y)), Max_Y(std::fmax(p1.y, p2.y)) {}

M2MinMax::M2MinMax(DVector2 p1, DVector2 p2, bool) : M2MinMax(p1, p2) {
  Min_X -= Config::kBoxMargin;
  Max_X += Config::kBoxMargin;
  Min_Y -= Config::kBoxMargin;
  Max_Y += Config::kBoxMargin;
}

bool M2MinMax::Cross_M2MinMax(const M2MinMax& a, const M2MinMax& b) {
  return !(a.Max_Y < b.Min_Y || a.Max_X < b.Min_X || b.Max_X < a.Min_X || b.Max_Y < a.Min_Y);
}

// ---- segments ----

void M2Segment::FlipEasy(M2LineRef line) {
  m2Line = std::move(line);
  std::swap(point1, point2);
}

M2SegmentRef MakeSegmentOnNewLine(const M2PointRef& p1, const M2PointRef& p2) {
  return M2SegmentRef::Make(p1, p2, M2LineRef::Make(p1, p2));
}

// ---- nodes and models ----

void M2Node::LogZeroNormal() const {
  engine::Log::Error("!!!!!!!!55!!!!!!!!!!!! LogError gPlane.normal == {}  {}  {}", m2Line->dNormal, m2Line->dw,
                     m2Line->dPontStart);
}

void M2Model::ReserveNodes(size_t n) {
  if (!last_ || last_->cap - last_->used < n) AddBlock(n);
}

void M2Model::AddBlock(size_t n) {
  // Blocks are sized to the recycler's classes (powers of two past 256 bytes).
  size_t bytes = 256;
  while (bytes < Block::kHeader + n * sizeof(M2Node)) bytes *= 2;
  Block* b = static_cast<Block*>(M2Alloc::Take(bytes));
  b->next = nullptr;
  b->bytes = bytes;
  b->used = 0;
  b->cap = (bytes - Block::kHeader) / sizeof(M2Node);
  (last_ ? last_->next : first_) = b;
  last_ = b;
}

void M2Model::Clear() {
  root_ = nullptr;
  while (Block* b = first_) {
    first_ = b->next;
    M2Node* nodes = b->Nodes();
    for (size_t i = 0; i < b->used; ++i) {
      // Dropping a node drops its segments' and line's references, and the last one frees them.
      PrefetchNodesAhead(nodes, i, b->used);
      nodes[i].~M2Node();
    }
    M2Alloc::Give(b, b->bytes);
  }
  last_ = nullptr;
  count_ = 0;
  inWalkOrder_ = false;
  isM2MinMax_M0 = isM2MinMax_M1 = false;
  hasMadeBox_ = false;
}

void M2Model::Take(M2Model& o) noexcept {
  first_ = std::exchange(o.first_, nullptr);
  last_ = std::exchange(o.last_, nullptr);
  count_ = std::exchange(o.count_, 0);
  root_ = std::exchange(o.root_, nullptr);
  inWalkOrder_ = std::exchange(o.inWalkOrder_, false);
  rand_ = o.rand_;
  isM2MinMax_M0 = o.isM2MinMax_M0;
  isM2MinMax_M1 = o.isM2MinMax_M1;
  m2MinMax_M0 = o.m2MinMax_M0;
  m2MinMax_M1 = o.m2MinMax_M1;
  hasMadeBox_ = std::exchange(o.hasMadeBox_, false);
  madeBox_ = o.madeBox_;
}

void M2Model::SetM2NodeMain(M2Node* node) {
  root_ = node;
  isM2MinMax_M0 = isM2MinMax_M1 = false;
  hasMadeBox_ = false;
}

M2MinMax M2Model::Get_M2MinMax_M0() {
  if (!isM2MinMax_M0) Set_MyMinMax(true);
  return m2MinMax_M0;
}

M2MinMax M2Model::Get_M2MinMax_M1() {
  if (!isM2MinMax_M1) Set_MyMinMax(false);
  return m2MinMax_M1;
}

void M2Model::Set_MyMinMax(bool is_M0_M1) {
  if (!root_) {
    const double v = rand_ ? rand_->Int(1001, 5001) : 3001;
    (is_M0_M1 ? m2MinMax_M0 : m2MinMax_M1) = M2MinMax(v, v, v, v);
    return;
  }
  const M2MinMax box = GatherBox();
  if (is_M0_M1) {
    m2MinMax_M0 = box;
    isM2MinMax_M0 = true;
  } else {
    const double m = Config::kBoxMargin;
    m2MinMax_M1 = M2MinMax(box.Min_X - m, box.Max_X + m, box.Min_Y - m, box.Max_Y + m);
    isM2MinMax_M1 = true;
  }
}

M2MinMax M2Model::EmptyBox() { return M2MinMax(DBL_MAX, -DBL_MAX, DBL_MAX, -DBL_MAX); }

M2MinMax M2Model::GatherBox() const {
  if (hasMadeBox_) return madeBox_;
  M2MinMax box = EmptyBox();
  auto gather = [&](const M2Node& n) { WidenBox(box, n.listM2SegmentCoplanar); };
  constexpr size_t kLimit = 100000;
  if (count_ <= kLimit) {
    // Every node made is in the tree, and the walk would meet them all.
    ForEachNodeAhead(gather);
    return box;
  }
  M2Vector<const M2Node*> needObrabotka{root_};
  M2StepGuard guard(kLimit, "ERRRROOORRR-11 {}");
  while (!needObrabotka.empty()) {
    if (guard.Stop(needObrabotka.size())) break;
    const M2Node* n = needObrabotka.back();
    needObrabotka.pop_back();
    if (n->m2NodeBack) needObrabotka.push_back(n->m2NodeBack.get());
    if (n->m2NodeFront) needObrabotka.push_back(n->m2NodeFront.get());
    gather(*n);
  }
  return box;
}

}  // namespace zonehold
