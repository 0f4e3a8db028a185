#pragma once
// Slot tables of the task and tween managers: parallel vectors indexed by slot, with a list of
// freed slots that are handed out again before the tables grow.
#include <vector>

namespace engine::detail {

/// A freed slot if there is one, else a new slot at the end of every table.
template <class Index, class First, class... Rest>
Index TakeSlot(std::vector<Index>& freeSlots, First& first, Rest&... rest) {
  if (!freeSlots.empty()) {
    Index slot = freeSlots.back();
    freeSlots.pop_back();
    return slot;
  }
  Index slot = static_cast<Index>(first.size());
  first.emplace_back();
  (rest.emplace_back(), ...);
  return slot;
}

}  // namespace engine::detail
