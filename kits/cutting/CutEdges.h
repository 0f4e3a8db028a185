#pragma once
// The edges a cut crossed: (kept corner, removed corner), both in the numbering before the cut, each
// with the vertex placed on the plane for it. Entries keep their order of insertion.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zonehold {

class CutEdges {
 public:
  struct Entry {
    int kept, removed, vertex;
  };
  /// Adds the edge unless it is there already; false then (the first vertex stays).
  bool Add(int kept, int removed, int vertex) {
    auto [it, added] = index_.try_emplace(Key(kept, removed), entries_.size());
    if (added) entries_.push_back({kept, removed, vertex});
    return added;
  }
  /// The vertex of the edge, or -1.
  int Find(int kept, int removed) const {
    auto it = index_.find(Key(kept, removed));
    return it == index_.end() ? -1 : entries_[it->second].vertex;
  }
  /// Points the edge at another vertex (it must be there).
  void Remap(size_t entry, int vertex) { entries_[entry].vertex = vertex; }
  const std::vector<Entry>& Entries() const { return entries_; }
  size_t Count() const { return entries_.size(); }
  bool Empty() const { return entries_.empty(); }

 private:
  static uint64_t Key(int a, int b) { return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b); }
  std::vector<Entry> entries_;
  std::unordered_map<uint64_t, size_t> index_;
};

}  // namespace zonehold
