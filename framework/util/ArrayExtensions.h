#pragma once
// Fixed arrays edited by making a new array.
#include <algorithm>
#include <vector>

namespace zonehold {

struct ArrayExtensions {
  /// A new array: `target`'s elements, then `item`.
  template <class T>
  static std::vector<T> Add(const std::vector<T>& target, const T& item) {
    std::vector<T> out;
    out.reserve(target.size() + 1);
    out.insert(out.end(), target.begin(), target.end());
    out.push_back(item);
    return out;
  }

  /// A new array without the first element equal to `item` (an equal copy when there is none).
  template <class T>
  static std::vector<T> Remove(const std::vector<T>& target, const T& item) {
    std::vector<T> out(target);
    auto it = std::find(out.begin(), out.end(), item);
    if (it != out.end()) out.erase(it);
    return out;
  }
};

}  // namespace zonehold
