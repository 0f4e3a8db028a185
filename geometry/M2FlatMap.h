#pragma once
// A small open-addressing hash map from 64-bit keys (ids and identity codes) to values, for the
// geometry's per-call work maps: no node allocations, linear probing, deletion by back-shifting.
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

#include "geometry/M2Alloc.h"

namespace zonehold {

template <class V>
class M2FlatMap {
 public:
  explicit M2FlatMap(size_t expected = 16) { Rehash(CapacityFor(expected)); }

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  void clear() {
    for (size_t i = 0; i < used_.size(); ++i)
      if (used_[i]) {
        used_[i] = 0;
        slots_[i].second = V();
      }
    size_ = 0;
  }

  V* find(uint64_t key) {
    size_t i = Home(key);
    while (used_[i]) {
      if (slots_[i].first == key) return &slots_[i].second;
      i = (i + 1) & mask_;
    }
    return nullptr;
  }
  const V* find(uint64_t key) const { return const_cast<M2FlatMap*>(this)->find(key); }
  bool count(uint64_t key) const { return find(key) != nullptr; }

  /// Inserts `value` unless the key is present; returns the stored value and whether it is new.
  // Inlined where it is used (growing, which is rare, is not).
  [[gnu::always_inline]] std::pair<V*, bool> try_emplace(uint64_t key, const V& value) {
    if ((size_ + 1) * 2 > slots_.size()) Rehash(slots_.size() * 2);
    size_t i = Home(key);
    while (used_[i]) {
      if (slots_[i].first == key) return {&slots_[i].second, false};
      i = (i + 1) & mask_;
    }
    used_[i] = 1;
    slots_[i] = {key, value};
    ++size_;
    return {&slots_[i].second, true};
  }
  V& operator[](uint64_t key) { return *try_emplace(key, V()).first; }
  void set(uint64_t key, const V& value) {
    auto [v, isNew] = try_emplace(key, value);
    if (!isNew) *v = value;
  }

  bool erase(uint64_t key) {
    size_t i = Home(key);
    while (used_[i] && slots_[i].first != key) i = (i + 1) & mask_;
    if (!used_[i]) return false;
    // Back-shift the entries that follow so probing stays unbroken.
    size_t j = i;
    while (true) {
      j = (j + 1) & mask_;
      if (!used_[j]) break;
      const size_t h = Home(slots_[j].first);
      const bool between = i <= j ? (i < h && h <= j) : (i < h || h <= j);
      if (between) continue;
      slots_[i] = std::move(slots_[j]);
      i = j;
    }
    used_[i] = 0;
    slots_[i].second = V();
    --size_;
    return true;
  }

 private:
  static size_t CapacityFor(size_t n) {
    size_t c = 16;
    while (c < n * 2) c *= 2;
    return c;
  }
  // Multiplicative hashing: the top bits of the key times 2^64 / phi (every key bit reaches them).
  size_t Home(uint64_t key) const { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_); }
  [[gnu::noinline]] void Rehash(size_t capacity) {
    Slots old = std::move(slots_);
    M2Vector<uint8_t> oldUsed = std::move(used_);
    slots_.clear();
    slots_.resize(capacity);
    used_.assign(capacity, 0);
    mask_ = capacity - 1;
    shift_ = 64;
    for (size_t c = capacity; c > 1; c >>= 1) --shift_;
    size_ = 0;
    for (size_t i = 0; i < old.size(); ++i)
      if (oldUsed[i]) try_emplace(old[i].first, old[i].second);
  }

  // A slot is read only while it is used: a free one is left as it was made, so a new table of
  // plain values costs no more than its used marks.
  struct Slot {
    uint64_t first;
    V second;
  };
  template <class T>
  struct SlotAllocator : M2Allocator<T> {
    template <class U>
    struct rebind {
      using other = SlotAllocator<U>;
    };
    SlotAllocator() = default;
    template <class U>
    SlotAllocator(const SlotAllocator<U>&) {}
    template <class U>
    void construct(U* p) {
      ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... A>
    void construct(U* p, A&&... a) {
      ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
    }
  };
  using Slots = std::vector<Slot, SlotAllocator<Slot>>;
  Slots slots_;
  M2Vector<uint8_t> used_;
  size_t mask_ = 0;
  int shift_ = 64;
  size_t size_ = 0;
};

}  // namespace zonehold
