#pragma once
// A manager's set of the objects it handed out. Del of a member removes it and returns it to its
// pool unless it already went back by itself; Del of anything else is logged and does nothing.
#include <unordered_set>

#include "engine/core/Log.h"

namespace zonehold {

template <class T>
class PooledSet {
 public:
  void Add(T& item) { items_.insert(&item); }
  bool Contains(const T* item) const { return items_.count(const_cast<T*>(item)) > 0; }
  size_t Size() const { return items_.size(); }
  /// Removes `item`; true when it was a member. A member still out of its pool is disposed.
  bool Del(T* item, const char* manager) {
    if (!item || items_.erase(item) == 0) {
      engine::Log::Debug("{}: Del of an object it does not hold; ignored", manager);
      return false;
    }
    if (item->IsOut()) item->Dispose();
    return true;
  }

 private:
  std::unordered_set<T*> items_;
};

}  // namespace zonehold
