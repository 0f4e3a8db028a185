/*
 * Disposal goes through the slot that all copies share, so disposing one detaches them all.
 */
#include "framework/core/ObserverList.h"

namespace zonehold {

ObserverHandle ObserverHandle::Make() {
  ObserverHandle h;
  h.slot_ = std::make_shared<Slot>();
  return h;
}

void ObserverHandle::Dispose() const {
  if (IObserverList* list = List()) list->Remove(*this);
}

}  // namespace zonehold
