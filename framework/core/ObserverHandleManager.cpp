/*
 * Ends subscriptions through their handles and drops those handles from the held list.
 */
#include "framework/core/ObserverHandleManager.h"

#include <algorithm>

namespace zonehold {

ObserverHandle ObserverHandleManager::Alloc() {
  ObserverHandle h = ObserverHandle::Make();
  handles_.push_back(h);
  return h;
}

void ObserverHandleManager::Unobserve(const ObserverHandle& handle) {
  if (!handle) return;
  ObserverHandle keep = handle;  // `handle` may refer into handles_
  keep.Dispose();
  // Disposal came first, so a handle not held here still ends its subscription.
  auto it = std::find(handles_.begin(), handles_.end(), keep);
  if (it != handles_.end()) handles_.erase(it);
}

void ObserverHandleManager::Clear() {
  std::vector<ObserverHandle> held;
  // Swapped out first, so handles_ is already empty while the loop runs.
  held.swap(handles_);
  for (const ObserverHandle& h : held) h.Dispose();
}

}  // namespace zonehold
