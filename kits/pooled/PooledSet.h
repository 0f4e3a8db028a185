#pragma once
// A manager's set of the objects it handed out. Members are held by handle: one freed by someone
// else (destroyed with the parent a caller put it under) is dropped, never touched. Del of a member
// removes it and returns it to its pool unless it already went back by itself; Del of anything
// else, a freed member included, is logged and does nothing.
#include "engine/core/HandleSet.h"
#include "engine/core/Log.h"

namespace zonehold {

template <class T>
class PooledSet {
 public:
  void Add(T& item) { items_.Add(item); }
  bool Contains(const T* item) const { return items_.Contains(item); }
  size_t Size() const { return items_.Size(); }
  /// Removes `item`; true when it was a live member. A member still out of its pool is disposed.
  bool Del(T* item, const char* manager) {
    if (!items_.Remove(item)) {
      engine::Log::Debug("{}: Del of an object it does not hold (or one already freed); ignored", manager);
      return false;
    }
    if (item->IsOut()) item->Dispose();
    return true;
  }

 private:
  engine::HandleSet<T> items_;
};

}  // namespace zonehold
