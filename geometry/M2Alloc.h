#pragma once
// Recycling of the region geometry's memory blocks. Records and work lists are made and dropped
// by the thousand in every boolean and repair; their blocks go back to a free list per size class
// instead of to the heap, and the next call takes them from there.
//
// The free lists and chunks are per thread: worlds running on several threads never share one.
// A block may be given back on another thread than the one that took it; it then joins that
// thread's lists. When a thread ends, what its lists hold passes to the next thread that needs
// a new block.
#include <cstddef>
#include <vector>

namespace zonehold {

struct M2Alloc {
  /// A block of at least `size` bytes. Small blocks (the records and short lists) are taken
  /// inline from their class's free list, or cut from a chunk that blocks made one after another
  /// share; larger ones go through their class's list too, up to 1 MiB.
  static void* Take(size_t size) {
    if (kRecycle && size <= kSmallMax) {
      const size_t c = SmallClass(size);
      if (Block* b = free_[c]) {
        free_[c] = b->next;
        return b;
      }
      return Carve(c);
    }
    return TakeLarge(size);
  }
  /// Gives back a block taken for `size` bytes.
  static void Give(void* p, size_t size) noexcept {
    if (kRecycle && p && size <= kSmallMax) {
      const size_t c = SmallClass(size);
      Block* b = static_cast<Block*>(p);
      b->next = free_[c];
      free_[c] = b;
      return;
    }
    GiveLarge(p, size);
  }

 private:
  // Sanitizer builds hand every block straight back to the heap, so that a record used after it
  // was freed is caught rather than recycled.
#if defined(__SANITIZE_ADDRESS__)
  static constexpr bool kRecycle = false;
#else
  static constexpr bool kRecycle = true;
#endif
  struct Block {
    Block* next;
  };
  // Small classes: blocks of c * 16 bytes for c in 1..16 (a request for nothing takes 16).
  static constexpr size_t kStep = 16;
  static constexpr size_t kSmallClasses = 17;
  static constexpr size_t kSmallMax = (kSmallClasses - 1) * kStep;
  static size_t SmallClass(size_t size) { return size == 0 ? 1 : (size + kStep - 1) / kStep; }
  static void* Carve(size_t c);
  static void* TakeLarge(size_t size);
  static void GiveLarge(void* p, size_t size) noexcept;
  static inline thread_local Block* free_[kSmallClasses] = {};
  friend struct M2AllocThread;
};

/// Allocator of the geometry's lists and maps: their blocks are recycled like the records'.
template <class T>
struct M2Allocator {
  using value_type = T;
  M2Allocator() = default;
  template <class U>
  M2Allocator(const M2Allocator<U>&) {}
  T* allocate(size_t n) { return static_cast<T*>(M2Alloc::Take(n * sizeof(T))); }
  void deallocate(T* p, size_t n) noexcept { M2Alloc::Give(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const M2Allocator<U>&) const { return true; }
};

/// A vector whose blocks are recycled.
template <class T>
using M2Vector = std::vector<T, M2Allocator<T>>;

}  // namespace zonehold
