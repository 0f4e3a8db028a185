#pragma once
// The members of a registry in the order they joined (so searches break ties the same way every
// run), with the count notices the figure and enemy registries share.
#include <algorithm>
#include <vector>

namespace zonehold {

template <class T>
class Registry {
 public:
  /// False when already a member.
  bool Add(T* t) {
    if (Contains(t)) return false;
    items_.push_back(t);
    return true;
  }
  bool Remove(T* t) {
    auto it = std::find(items_.begin(), items_.end(), t);
    if (it == items_.end()) return false;
    items_.erase(it);
    return true;
  }
  bool Contains(const T* t) const { return std::find(items_.begin(), items_.end(), t) != items_.end(); }
  int Count() const { return static_cast<int>(items_.size()); }
  const std::vector<T*>& Items() const { return items_; }

 private:
  std::vector<T*> items_;
};

}  // namespace zonehold
