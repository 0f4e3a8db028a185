#pragma once
// A set of handle ids kept by slot index, for the managers that must answer "did this owner ever
// start anything?" for every object freed. Marking, asking and taking read one entry of a table
// indexed like the world's handle table, so once the table has grown to the world's slot count
// they allocate nothing (a hash set allocates a node for every insert). An id whose slot holds
// another id (a different generation, or another world) goes to a short spill list, so the set
// holds exactly what was marked and not taken, as any set would.
#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {

class HandleMarks {
 public:
  /// Adds `id` (the null id too); marking a member again changes nothing.
  void Mark(HandleId id) {
    if (id.IsNull()) {
      nullMarked_ = true;
      return;
    }
    if (id.index >= bySlot_.size()) bySlot_.resize(std::max<size_t>(id.index + 1, bySlot_.size() * 2));
    HandleId& slot = bySlot_[id.index];
    if (slot == id) return;
    if (slot.IsNull()) {
      slot = id;
      return;
    }
    if (std::find(spill_.begin(), spill_.end(), id) == spill_.end()) spill_.push_back(id);
  }

  /// Removes `id`; true when it was a member.
  bool Take(HandleId id) {
    if (id.IsNull()) return std::exchange(nullMarked_, false);
    if (id.index < bySlot_.size() && bySlot_[id.index] == id) {
      bySlot_[id.index] = {};
      return true;
    }
    auto it = std::find(spill_.begin(), spill_.end(), id);
    if (it == spill_.end()) return false;
    *it = spill_.back();
    spill_.pop_back();
    return true;
  }

 private:
  std::vector<HandleId> bySlot_;  // the member whose slot index is the position, or null
  std::vector<HandleId> spill_;   // members whose slot entry holds another member
  bool nullMarked_ = false;
};

}  // namespace engine
