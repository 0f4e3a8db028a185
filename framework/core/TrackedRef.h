#pragma once
// A reference to something reached through an interface (a service, a scene state) that may be
// freed while the reference is kept. When the referent is an engine object or component, the
// reference remembers its handle and reads as null once it is gone, so a link kept across frames or
// used at scene teardown never touches freed memory. A referent that is not tracked by the engine
// (a plain object owned by code) is taken as alive.
#include "engine/core/Handle.h"

namespace zonehold {

template <class I>
class TrackedRef {
 public:
  TrackedRef() = default;
  TrackedRef(I* p) : ptr_(p) {  // NOLINT: implicit on purpose
    if (auto* t = dynamic_cast<engine::Tracked*>(p)) {
      id_ = t->Id();
      tracked_ = true;
    }
  }
  TrackedRef(I& p) : TrackedRef(&p) {}  // NOLINT

  /// The referent, or null when empty or freed.
  I* Get() const {
    if (!ptr_) return nullptr;
    if (tracked_ && !engine::Tracked::Lookup(id_)) return nullptr;
    return ptr_;
  }
  I* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  /// The pointer it was made from, alive or not: for identity comparisons only.
  I* Raw() const { return ptr_; }
  void Reset() { *this = TrackedRef(); }

 private:
  I* ptr_ = nullptr;
  engine::HandleId id_;
  bool tracked_ = false;
};

}  // namespace zonehold
