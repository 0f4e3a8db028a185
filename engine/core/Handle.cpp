#include "engine/core/Handle.h"

#include <vector>

namespace engine {

namespace {
struct Slot {
  Tracked* ptr = nullptr;
  uint32_t generation = 1;
};
struct SlotTable {
  std::vector<Slot> slots;
  std::vector<uint32_t> free;
  size_t live = 0;
};
SlotTable& Table() {
  static SlotTable table;
  return table;
}
}  // namespace

Tracked::Tracked() {
  SlotTable& t = Table();
  uint32_t index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back({});
  }
  t.slots[index].ptr = this;
  id_ = {index, t.slots[index].generation};
  ++t.live;
}

Tracked::~Tracked() {
  SlotTable& t = Table();
  Slot& s = t.slots[id_.index];
  s.ptr = nullptr;
  if (++s.generation == 0) s.generation = 1;  // never hand out the null generation
  t.free.push_back(id_.index);
  --t.live;
}

Tracked* Tracked::Lookup(HandleId id) {
  if (id.IsNull()) return nullptr;
  SlotTable& t = Table();
  if (id.index >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[id.index];
  return s.generation == id.generation ? s.ptr : nullptr;
}

size_t Tracked::LiveCount() { return Table().live; }

}  // namespace engine
