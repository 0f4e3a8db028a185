#pragma once
// Look-up structures of the boundary repair, built once per call: which places (identity codes)
// lie near a place, and which segments lie near a point. They only find candidates; every
// decision about a candidate stays with the pass that asks. Each keeps its work storage in the
// geometry's recycled blocks and stays compact, so that a call over a few thousand segments
// works in cache.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "geometry/M2Primitives.h"

namespace zonehold {

// A work array of plain records for one call, left uninitialised (each user writes an element
// before reading it), its block recycled like the geometry's lists.
template <class T>
class M2WorkArray {
 public:
  explicit M2WorkArray(size_t n) : p_(static_cast<T*>(M2Alloc::Take(n * sizeof(T)))), n_(n) {}
  ~M2WorkArray() { M2Alloc::Give(p_, n_ * sizeof(T)); }
  M2WorkArray(const M2WorkArray&) = delete;
  M2WorkArray& operator=(const M2WorkArray&) = delete;
  T& operator[](size_t i) { return p_[i]; }
  const T& operator[](size_t i) const { return p_[i]; }
  T* data() { return p_; }

 private:
  T* p_;
  size_t n_;
};

// Numbers 0, 1, 2, ... for 64-bit keys in order of arrival, by open addressing in a table sized
// once for at most `maxKeys` keys.
class M2KeyIndex {
 public:
  explicit M2KeyIndex(size_t maxKeys) : keys_(maxKeys) {
    size_t capacity = 16;
    while (capacity < maxKeys * 2) {
      capacity *= 2;
      --shift_;
    }
    slots_.assign(capacity, -1);
    mask_ = capacity - 1;
  }

  size_t size() const { return size_; }
  /// The key's number, or -1.
  int32_t Find(uint64_t key) const {
    for (size_t h = Home(key);; h = (h + 1) & mask_) {
      const int32_t e = slots_[h];
      if (e < 0 || keys_[static_cast<size_t>(e)] == key) return e;
    }
  }
  /// The key's number; a new key gets the next one (the number of keys before it).
  [[gnu::always_inline]] int32_t Add(uint64_t key) {
    size_t h = Home(key);
    int32_t e;
    while ((e = slots_[h]) >= 0 && keys_[static_cast<size_t>(e)] != key) h = (h + 1) & mask_;
    if (e < 0) {
      e = static_cast<int32_t>(size_++);
      slots_[h] = e;
      keys_[static_cast<size_t>(e)] = key;
    }
    return e;
  }

 private:
  size_t Home(uint64_t key) const { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_); }
  M2Vector<int32_t> slots_;
  M2WorkArray<uint64_t> keys_;
  size_t size_ = 0;
  size_t mask_ = 0;
  int shift_ = 60;
};

// How many times each identity code was counted, over at most `maxCounts` counts.
class M2CodeCounts {
 public:
  explicit M2CodeCounts(size_t maxCounts) : codes_(maxCounts), counts_(maxCounts) {}
  void Count(uint64_t key) {
    const size_t before = codes_.size();
    const int32_t e = codes_.Add(key);
    if (codes_.size() != before) counts_[static_cast<size_t>(e)] = 0;
    ++counts_[static_cast<size_t>(e)];
  }
  int32_t Of(uint64_t key) const {
    const int32_t e = codes_.Find(key);
    return e < 0 ? 0 : counts_[static_cast<size_t>(e)];
  }

 private:
  M2KeyIndex codes_;
  M2WorkArray<int32_t> counts_;
};

// The places of a boundary by identity code, numbered in order of arrival, and a coarse count of
// places per block of codes that says when a place has no other place within a few code steps.
// Each point met carries its place's number as a mark of this index, so a point's place is
// hashed once however many segments hold it.
class M2NearPlaces {
 public:
  /// At most `maxPlaces` codes.
  explicit M2NearPlaces(size_t maxPlaces)
      : stamp_(M2Scratch::NewStamp()), codes_(maxPlaces), blocks_(maxPlaces), perBlock_(maxPlaces) {}

  size_t size() const { return codes_.size(); }
  /// The number of p's place; a new code takes the next number.
  int32_t Of(M2Point* p) {
    if (p->scratch.Current(stamp_)) return p->scratch.value;
    const size_t before = codes_.size();
    const int32_t e = codes_.Add(p->kod.Key());
    if (codes_.size() != before) {
      const size_t before2 = blocks_.size();
      const int32_t b = blocks_.Add(M2Kod{BlockOf(p->kod.x), BlockOf(p->kod.y)}.Key());
      if (blocks_.size() != before2) perBlock_[static_cast<size_t>(b)] = 0;
      ++perBlock_[static_cast<size_t>(b)];
    }
    p->scratch.Set(stamp_, e);
    return e;
  }
  /// The number of a point met before (one of the boundary's ends).
  int32_t At(const M2Point* p) const { return p->scratch.value; }
  /// The number of the place with this code, or -1.
  int32_t Find(const M2Kod& k) const { return codes_.Find(k.Key()); }
  /// No other place lies within `reach` code steps of k on either axis (a sure answer; false
  /// may still mean none does).
  bool Alone(const M2Kod& k, int reach) const {
    int32_t n = 0;
    for (int32_t bx = BlockOf(k.x - reach); bx <= BlockOf(k.x + reach); ++bx)
      for (int32_t by = BlockOf(k.y - reach); by <= BlockOf(k.y + reach); ++by)
        if (const int32_t b = blocks_.Find(M2Kod{bx, by}.Key()); b >= 0) n += perBlock_[static_cast<size_t>(b)];
    return n <= 1;
  }

 private:
  // Blocks of eight codes by eight: a window of a few steps mostly lies in one or two per axis.
  static int32_t BlockOf(int32_t c) { return c >> 3; }
  uint64_t stamp_;
  M2KeyIndex codes_;
  M2KeyIndex blocks_;
  M2WorkArray<int32_t> perBlock_;
};

// The segments of a boundary by the square cells of side `cell` that their boxes, grown by `grow`,
// cover: for a point, the segments whose cells hold the point's cell, latest in the list first.
// The cells are counted into blocks of whole cells, a dense grid over the list's extent with
// at most a few blocks per segment, so the grid costs the same however far the list spreads;
// each segment keeps its range of cells beside, and a block's segments are passed on only where
// that range holds the point's cell.
class M2SegmentGrid {
 public:
  /// Segment i, for i below n, runs between the two ends that ends(i) gives.
  template <class Ends>
  M2SegmentGrid(size_t n, Ends&& ends, double cell, double grow)
      : cell_(cell), n_(n), ranges_(n), inverse_(1 / cell) {
    int exponent;
    exactInverse_ = std::frexp(cell, &exponent) == 0.5;
    if (n_ == 0) return;
    int64_t x0 = INT64_MAX, x1 = INT64_MIN, y0 = INT64_MAX, y1 = INT64_MIN;
    for (size_t i = 0; i < n_; ++i) {
      const auto [a, b] = ends(i);
      Range& r = ranges_[i];
      r.x0 = CellOf(std::min(a.x, b.x) - grow);
      r.x1 = CellOf(std::max(a.x, b.x) + grow);
      r.y0 = CellOf(std::min(a.y, b.y) - grow);
      r.y1 = CellOf(std::max(a.y, b.y) + grow);
      x0 = std::min(x0, r.x0);
      x1 = std::max(x1, r.x1);
      y0 = std::min(y0, r.y0);
      y1 = std::max(y1, r.y1);
    }
    // Cells per block side, a power of two: the smallest that keeps the blocks within
    // kBlocksPerSegment per segment.
    const double cells = static_cast<double>(x1 - x0 + 1) * static_cast<double>(y1 - y0 + 1);
    const double most = static_cast<double>(kBlocksPerSegment * n_ + 16);
    while (shift_ < 30 && cells > most * static_cast<double>(int64_t{1} << (2 * shift_))) ++shift_;
    bx0_ = x0 >> shift_;
    by0_ = y0 >> shift_;
    w_ = (x1 >> shift_) - bx0_ + 1;
    h_ = (y1 >> shift_) - by0_ + 1;
    // Block b's segments end up at [start_[b + 1], start_[b + 2]) of items_: each block's count
    // is summed into its end, and the segments, in list order, are written backwards from there.
    start_.assign(static_cast<size_t>(w_ * h_) + 2, 0);
    for (size_t i = 0; i < n_; ++i) ForBlocks(ranges_[i], [&](size_t b) { ++start_[b + 1]; });
    for (size_t b = 1; b < start_.size(); ++b) start_[b] += start_[b - 1];
    items_.resize(static_cast<size_t>(start_.back()));
    for (size_t i = 0; i < n_; ++i)
      ForBlocks(ranges_[i], [&](size_t b) { items_[static_cast<size_t>(--start_[b + 1])] = static_cast<int32_t>(i); });
  }

  /// The segments whose cells hold one point's cell, latest in the list first:
  /// `for (auto near = grid.At(q); near.Next();) use(near.Segment());`
  class Walk {
   public:
    bool Next() {
      while (at_ < end_) {
        const int32_t k = grid_->items_[static_cast<size_t>(at_++)];
        const Range& r = grid_->ranges_[static_cast<size_t>(k)];
        if (cx_ < r.x0 || cx_ > r.x1 || cy_ < r.y0 || cy_ > r.y1) continue;
        k_ = static_cast<size_t>(k);
        return true;
      }
      return false;
    }
    size_t Segment() const { return k_; }

   private:
    friend class M2SegmentGrid;
    const M2SegmentGrid* grid_ = nullptr;
    int64_t cx_ = 0, cy_ = 0;
    int32_t at_ = 0, end_ = 0;
    size_t k_ = 0;
  };
  Walk At(DVector2 q) const {
    Walk w;
    w.grid_ = this;
    if (n_ == 0) return w;
    w.cx_ = CellOf(q.x);
    w.cy_ = CellOf(q.y);
    const int64_t bx = (w.cx_ >> shift_) - bx0_, by = (w.cy_ >> shift_) - by0_;
    if (bx < 0 || by < 0 || bx >= w_ || by >= h_) return w;
    const size_t b = static_cast<size_t>(bx * h_ + by);
    w.at_ = start_[b + 1];
    w.end_ = start_[b + 2];
    return w;
  }

 private:
  static constexpr size_t kBlocksPerSegment = 8;
  struct Range {
    int64_t x0, x1, y0, y1;  // cells, inclusive
  };
  // floor(c / cell): a cell of a power of two divides exactly as its reciprocal multiplies.
  int64_t CellOf(double c) const {
    const double q = exactInverse_ ? c * inverse_ : c / cell_;
    int64_t f = static_cast<int64_t>(q);
    if (static_cast<double>(f) > q) --f;
    return f;
  }
  template <class F>
  void ForBlocks(const Range& r, F&& f) const {
    const int64_t bx1 = (r.x1 >> shift_) - bx0_, by1 = (r.y1 >> shift_) - by0_;
    for (int64_t bx = (r.x0 >> shift_) - bx0_; bx <= bx1; ++bx)
      for (int64_t by = (r.y0 >> shift_) - by0_; by <= by1; ++by) f(static_cast<size_t>(bx * h_ + by));
  }

  double cell_;
  size_t n_;
  M2WorkArray<Range> ranges_;
  double inverse_;
  bool exactInverse_;
  int shift_ = 0;  // a block is 2^shift_ cells a side
  int64_t bx0_ = 0, by0_ = 0, w_ = 0, h_ = 0;
  M2Vector<int32_t> start_;
  M2Vector<int32_t> items_;
};

}  // namespace zonehold
