#pragma once
// The subscriptions one owner holds, so that they can all end at once (a component's disable hook).
// Re-entrancy: disposing a handle calls back into its list only, never into this manager, so the
// manager may be cleared from inside a walk of any list (the walk still calls the observers
// ahead in its snapshot, as every list's rule says).
#include <type_traits>
#include <vector>

#include "framework/core/ObserverList.h"

namespace zonehold {

class ObserverHandleManager {
 public:
  ObserverHandleManager() = default;
  ObserverHandleManager(const ObserverHandleManager&) = delete;
  ObserverHandleManager& operator=(const ObserverHandleManager&) = delete;
  /// Ends every subscription still held, so that no list keeps an observer whose owner is gone.
  ~ObserverHandleManager() { Clear(); }

  /// A new detached handle, held by the manager.
  ObserverHandle Alloc();
  /// Holds `handle` (appended; the same handle may be held twice).
  void Add(const ObserverHandle& handle) { handles_.push_back(handle); }

  /// Subscribes `observer` to `observable` with a new handle, holds it and returns it.
  template <class T>
  ObserverHandle Observe(ObserverList<T>& observable, std::type_identity_t<T>& observer) {
    ObserverHandle h;
    Observe(h, observable, observer);
    return h;
  }
  /// Subscribes through the caller's variable (made when empty) and holds the handle.
  template <class T>
  void Observe(ObserverHandle& handle, ObserverList<T>& observable, std::type_identity_t<T>& observer) {
    observable.Add(handle, observer);
    handles_.push_back(handle);
  }

  /// Disposes `handle` and forgets its first occurrence; an empty handle does nothing.
  void Unobserve(const ObserverHandle& handle);
  /// Disposes every held handle in the order obtained, then forgets them all.
  void Clear();

  int Count() const { return static_cast<int>(handles_.size()); }

 private:
  std::vector<ObserverHandle> handles_;
};

}  // namespace zonehold
