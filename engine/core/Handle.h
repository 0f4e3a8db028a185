#pragma once
// Generational handles. Objects and components register in one slot table; a handle holds a slot
// index and the generation the slot had, so a handle to a freed object reads as invalid (never as a
// dangling pointer) even when the slot has been reused. Generation 0 is the null handle.
#include <cstdint>
#include <functional>

namespace engine {

struct HandleId {
  uint32_t index = 0;
  uint32_t generation = 0;
  constexpr bool IsNull() const { return generation == 0; }
  constexpr bool operator==(const HandleId&) const = default;
};

/// Base of everything a handle can refer to (objects and components).
class Tracked {
 public:
  Tracked();
  virtual ~Tracked();
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;

  HandleId Id() const { return id_; }
  /// The live object in that slot with that generation, or null.
  static Tracked* Lookup(HandleId id);
  /// Number of live tracked things (for tests and leak checks).
  static size_t LiveCount();

 private:
  HandleId id_;
};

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
  size_t operator()(HandleId h) const { return std::hash<uint64_t>()((uint64_t(h.generation) << 32) | h.index); }
};

}  // namespace engine
