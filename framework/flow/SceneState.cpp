/*
 * Each method returns early when nothing would change, so a repeated call notifies no one. The new
 * value is stored before the observers run, so one that reads the state back sees it.
 */
#include "framework/flow/SceneState.h"

namespace zonehold {

void SceneState::InternalBecomeTopmost() {
  if (isTopmost) return;
  isTopmost = true;
  for (IOnStateBecomeTopmost& o : onBecomeTopmost.Enumerate()) o.Do();
}

void SceneState::InternalResignTopmost() {
  if (!isTopmost) return;
  isTopmost = false;
  for (IOnStateResignTopmost& o : onResignTopmost.Enumerate()) o.Do();
}

void SceneState::InternalActivate() {
  if (isVisible) return;
  isVisible = true;
  for (IOnStateActivate& o : onActivate.Enumerate()) o.Do();
}

void SceneState::InternalDeactivate() {
  if (!isVisible) return;
  isVisible = false;
  for (IOnStateDeactivate& o : onDeactivate.Enumerate()) o.Do();
}

void SceneState::InternalSetSortingOrder(int order) {
  // The order starts at 0, so a new state placed at the bottom is not notified.
  if (order == sortingOrder) return;
  sortingOrder = order;
  for (IOnStateSortingOrderChanged& o : onSortingOrderChanged.Enumerate()) o.Do(order);
}

}  // namespace zonehold
