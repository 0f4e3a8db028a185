#pragma once
// A numbering of some of a mesh's vertices: old vertex index -> new vertex index. Entries keep the
// order they were added in, and entry n always maps its old vertex to n, so the map cannot have gaps.
#include <cstddef>
#include <unordered_map>
#include <vector>

namespace zonehold {

class VerticesOldNew {
 public:
  /// Numbers `oldIndex` next (returns its new index) unless it is numbered already (returns that).
  int Add(int oldIndex) {
    auto [it, added] = newOf_.try_emplace(oldIndex, static_cast<int>(oldOf_.size()));
    if (added) oldOf_.push_back(oldIndex);
    return it->second;
  }
  bool Contains(int oldIndex) const { return newOf_.count(oldIndex) != 0; }
  /// The new index of `oldIndex`, or -1.
  int NewOf(int oldIndex) const {
    auto it = newOf_.find(oldIndex);
    return it == newOf_.end() ? -1 : it->second;
  }
  /// The old index numbered `newIndex` (entry `newIndex`).
  int OldOf(int newIndex) const { return oldOf_[static_cast<size_t>(newIndex)]; }
  int Count() const { return static_cast<int>(oldOf_.size()); }
  bool Empty() const { return oldOf_.empty(); }
  /// The old indices in entry order.
  const std::vector<int>& OldIndices() const { return oldOf_; }

 private:
  std::vector<int> oldOf_;
  std::unordered_map<int, int> newOf_;
};

}  // namespace zonehold
