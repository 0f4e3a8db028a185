#pragma once
// List chores: order-free removal, last-element removal and an in-place shuffle on Rand's
// integer stream.
#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "framework/util/Rand.h"

namespace zonehold {

struct ListExtensions {
  /// Shuffles in place (Fisher-Yates from the back) with `rand`'s integer stream; fewer than two
  /// elements draw nothing.
  template <class T>
  static void Randomizer(std::vector<T>& list, const Rand& rand) {
    for (int i = static_cast<int>(list.size()) - 1; i >= 1; --i) {
      const int j = rand.Int(i + 1);
      std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
    }
  }

  /// Removes the element at `index` by moving the last element into its place; the order of
  /// the others is not kept. An index out of range throws std::out_of_range.
  template <class T>
  static void RemoveAtOptimized(std::vector<T>& list, size_t index) {
    if (index >= list.size()) throw std::out_of_range("RemoveAtOptimized: index out of range");
    if (index + 1 != list.size()) list[index] = std::move(list.back());
    list.pop_back();
  }

  /// The same at the first element equal to `t`; `t` must be in the list (else out_of_range).
  template <class T>
  static void RemoveAtOptimized(std::vector<T>& list, const T& t) {
    auto it = std::find(list.begin(), list.end(), t);
    if (it == list.end()) throw std::out_of_range("RemoveAtOptimized: item not in the list");
    RemoveAtOptimized(list, static_cast<size_t>(it - list.begin()));
  }

  /// Removes the last element; an empty list throws std::out_of_range.
  template <class T>
  static void RemoveLast(std::vector<T>& list) {
    if (list.empty()) throw std::out_of_range("RemoveLast of an empty list");
    list.pop_back();
  }

  /// Takes and returns the last element (a pop of a work stack); empty throws out_of_range.
  template <class T>
  static T TakeLast(std::vector<T>& list) {
    if (list.empty()) throw std::out_of_range("TakeLast of an empty list");
    T t = std::move(list.back());
    list.pop_back();
    return t;
  }
};

}  // namespace zonehold
