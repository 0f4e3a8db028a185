#include "engine/core/Handle.h"

#include <atomic>
#include <mutex>
#include <stdexcept>

namespace engine {

namespace handle_detail {
// A world takes a number whose entry is free, so two live worlds never share an entry; numbers are
// not reused while the process runs.
std::atomic<HandleTable*> g_directory[kDirectorySize] = {};
}  // namespace handle_detail

namespace {
using handle_detail::g_directory;
using handle_detail::kDirectorySize;
std::mutex g_directoryLock;
uint32_t g_nextWorld = 1;
}  // namespace

HandleTable::HandleTable() {
  std::lock_guard<std::mutex> lock(g_directoryLock);
  for (uint32_t tries = 0; tries < kDirectorySize; ++tries) {
    uint32_t n = g_nextWorld++;
    if (n == 0) n = g_nextWorld++;
    if (g_directory[n % kDirectorySize].load(std::memory_order_relaxed)) continue;
    world_ = n;
    g_directory[n % kDirectorySize].store(this, std::memory_order_release);
    return;
  }
  throw std::runtime_error("too many worlds alive at once");
}

HandleTable::~HandleTable() {
  std::lock_guard<std::mutex> lock(g_directoryLock);
  g_directory[world_ % kDirectorySize].store(nullptr, std::memory_order_release);
}

HandleId HandleTable::Add(Tracked* t) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.push_back({});
  }
  slots_[index].ptr = t;
  ++live_;
  return {index, slots_[index].generation, world_};
}

void HandleTable::Remove(HandleId id) {
  Slot& s = slots_[id.index];
  s.ptr = nullptr;
  if (++s.generation == 0) s.generation = 1;  // never hand out the null generation
  free_.push_back(id.index);
  --live_;
}

void Tracked::Track(HandleTable& table) {
  if (!id_.IsNull()) return;
  id_ = table.Add(this);
}

Tracked::~Tracked() {
  if (id_.IsNull()) return;
  if (HandleTable* t = g_directory[id_.world % kDirectorySize].load(std::memory_order_acquire); t && t->World() == id_.world)
    t->Remove(id_);
}

}  // namespace engine
