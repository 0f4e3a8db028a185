#pragma once
// Recycling of the region geometry's memory blocks. Records and work lists are made and dropped
// by the thousand in every boolean and repair; their blocks go back to a free list per size class
// instead of to the heap, and the next call takes them from there.
#include <cstddef>
#include <vector>

namespace zonehold {

struct M2Alloc {
  static void* Take(size_t size);
  static void Give(void* p, size_t size) noexcept;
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
