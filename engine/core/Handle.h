#pragma once
// Generational handles. Each world (Runtime) keeps the slot table of its objects and components; a
// handle holds the world's number, a slot index and the generation the slot had, so a handle to a
// freed object reads as invalid (never as a dangling pointer) even when the slot has been reused or
// its world is gone. Generation 0 is the null handle.
//
// Worlds are found by number in a small fixed directory (like the world ids of a physics library):
// a world enters it when it is made and leaves it when it is destroyed; lookups read it without a
// lock. A handle is only looked up on the thread that runs its world.
#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

struct HandleId {
  uint32_t index = 0;
  uint32_t generation = 0;
  uint32_t world = 0;
  constexpr bool IsNull() const { return generation == 0; }
  constexpr bool operator==(const HandleId&) const = default;
};

class Tracked;
class HandleTable;

namespace handle_detail {
// The directory of live worlds, by number modulo its size (Handle.cpp keeps it): read inline by
// every handle lookup.
constexpr uint32_t kDirectorySize = 1024;
extern std::atomic<HandleTable*> g_directory[kDirectorySize];
}  // namespace handle_detail

/// One world's slot table of tracked things.
class HandleTable {
 public:
  HandleTable();
  ~HandleTable();
  HandleTable(const HandleTable&) = delete;
  HandleTable& operator=(const HandleTable&) = delete;

  /// The world's number, unique among the worlds alive in the process, never 0.
  uint32_t World() const { return world_; }
  /// Number of live tracked things of this world (for tests and leak checks).
  size_t LiveCount() const { return live_; }
  Tracked* Find(HandleId id) const {
    if (id.IsNull() || id.world != world_ || id.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.index];
    return s.generation == id.generation ? s.ptr : nullptr;
  }

 private:
  friend class Tracked;
  struct Slot {
    Tracked* ptr = nullptr;
    uint32_t generation = 1;
  };
  HandleId Add(Tracked* t);
  void Remove(HandleId id);

  uint32_t world_ = 0;
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  size_t live_ = 0;
};

/// Base of everything a handle can refer to (objects and components). A tracked thing gets its id
/// when it joins a world (an object when it is made, a component when it is added to an object).
class Tracked {
 public:
  Tracked() = default;
  virtual ~Tracked();
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;

  HandleId Id() const { return id_; }
  /// The live thing in that world, slot and generation, or null.
  static Tracked* Lookup(HandleId id);
  /// Enters `table` (once; later calls do nothing). The world calls it.
  void Track(HandleTable& table);

 private:
  // The world's table is found again by the id's world number, which keeps tracked things small.
  HandleId id_;
};

inline Tracked* Tracked::Lookup(HandleId id) {
  if (id.IsNull()) return nullptr;
  const HandleTable* t = handle_detail::g_directory[id.world % handle_detail::kDirectorySize].load(std::memory_order_acquire);
  return t ? t->Find(id) : nullptr;
}

/// A typed handle to a tracked thing; Get() is null once it is gone.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(T* p) : id_(p ? static_cast<const Tracked*>(p)->Id() : HandleId{}) {}  // NOLINT: implicit on purpose
  Handle(T& p) : Handle(&p) {}                                                  // NOLINT
  T* Get() const { return static_cast<T*>(Tracked::Lookup(id_)); }
  T* operator->() const { return Get(); }
  bool IsValid() const { return Get() != nullptr; }
  explicit operator bool() const { return IsValid(); }
  HandleId Id() const { return id_; }
  bool operator==(const Handle& o) const { return id_ == o.id_; }
  void Reset() { id_ = {}; }

 private:
  HandleId id_;
};

struct HandleIdHash {
  size_t operator()(HandleId h) const {
    return std::hash<uint64_t>()((uint64_t(h.generation) << 32) | h.index) ^ (size_t(h.world) * 0x9E3779B97F4A7C15ull);
  }
};

}  // namespace engine
