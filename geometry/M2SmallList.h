#pragma once
// A growable list that keeps its first N elements inside itself, for the short per-line lists of
// the geometry (points on a line, crossings with other lines, a tree node's segments): most never
// grow past a handful, and lines and nodes are made by the thousand. Longer lists live in
// recycled blocks.
#include <cstddef>
#include <memory>
#include <new>
#include <utility>

#include "geometry/M2Alloc.h"

namespace zonehold {

template <class T, size_t N>
class M2SmallList {
 public:
  M2SmallList() = default;
  M2SmallList(const M2SmallList&) = delete;
  M2SmallList& operator=(const M2SmallList&) = delete;
  ~M2SmallList() {
    clear();
    if (data_ != Inline()) M2Alloc::Give(data_, capacity_ * sizeof(T));
  }

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T* begin() { return data_; }
  T* end() { return data_ + size_; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + size_; }
  T& operator[](size_t i) { return data_[i]; }
  const T& operator[](size_t i) const { return data_[i]; }

  // Adding is inlined where it is used; growing, which is rare, is not.
  template <class... A>
  [[gnu::always_inline]] T& emplace_back(A&&... a) {
    if (size_ == capacity_) Grow();
    T* p = new (data_ + size_) T(std::forward<A>(a)...);
    ++size_;
    return *p;
  }
  void push_back(const T& t) { emplace_back(t); }
  void push_back(T&& t) { emplace_back(std::move(t)); }
  T& back() { return data_[size_ - 1]; }
  void pop_back() {
    --size_;
    data_[size_].~T();
  }

  void clear() {
    for (size_t i = 0; i < size_; ++i) data_[i].~T();
    size_ = 0;
  }
  void reserve(size_t n) {
    while (capacity_ < n) Grow();
  }
  /// Exchanges the contents with those of a growable list of the same elements.
  template <class List>
  void swap(List& other) {
    const size_t mine = size_, theirs = other.size();
    reserve(theirs);
    for (size_t i = 0; i < mine && i < theirs; ++i) std::swap(data_[i], other[i]);
    for (size_t i = theirs; i < mine; ++i) other.push_back(std::move(data_[i]));
    if (theirs < mine) {
      for (size_t i = theirs; i < mine; ++i) data_[i].~T();
    } else {
      for (size_t i = mine; i < theirs; ++i) new (data_ + i) T(std::move(other[i]));
      other.resize(mine);
    }
    size_ = theirs;
  }

 private:
  T* Inline() { return std::launder(reinterpret_cast<T*>(inline_)); }
  [[gnu::noinline]] void Grow() {
    const size_t cap = capacity_ * 2;
    T* bigger = static_cast<T*>(M2Alloc::Take(cap * sizeof(T)));
    for (size_t i = 0; i < size_; ++i) {
      new (bigger + i) T(std::move(data_[i]));
      data_[i].~T();
    }
    if (data_ != Inline()) M2Alloc::Give(data_, capacity_ * sizeof(T));
    data_ = bigger;
    capacity_ = cap;
  }

  T* data_ = Inline();
  size_t size_ = 0;
  size_t capacity_ = N;
  alignas(T) unsigned char inline_[N * sizeof(T)];
};

}  // namespace zonehold
