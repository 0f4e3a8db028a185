/*
 * Holds what one layer of the stack knows about itself: whether it is topmost, whether it is
 * visible, its sorting order, and the observer lists for each event. SceneStateManager drives it
 * from outside, walking the update lists directly and calling the Internal methods when the stack
 * changes. Those methods notify the remaining lists.
 */
#pragma once
// A layer of the scene-state stack, bound as ISceneState in the container it installs into.
#include "framework/core/AbstractService.h"
#include "framework/flow/ISceneState.h"

namespace zonehold {

class SceneState : public AbstractService<ISceneState>, public ISceneState, public ISceneStateInternal {
 public:
  /// Editor data: false (the default) pauses the states below this one.
  bool updateParentState = false;

  bool IsTopmost() const override { return isTopmost; }
  bool IsVisible() const override { return isVisible; }
  int SortingOrder() const override { return sortingOrder; }
  bool UpdateParentState() const override { return updateParentState; }

  // This class only stores the five update lists; the manager's walks notify them and decide which
  // are reached.
  ObserverList<IOnUpdate>& OnUpdate() override { return onUpdate; }
  ObserverList<IOnUpdateDuringPause>& OnUpdateDuringPause() override { return onUpdateDuringPause; }
  ObserverList<IOnFixedUpdate>& OnFixedUpdate() override { return onFixedUpdate; }
  ObserverList<IOnLateUpdate>& OnLateUpdate() override { return onLateUpdate; }
  ObserverList<IOnRareUpdate>& OnRareUpdate() override { return onRareUpdate; }
  ObserverList<IOnStateActivate>& OnActivate() override { return onActivate; }
  ObserverList<IOnStateDeactivate>& OnDeactivate() override { return onDeactivate; }
  ObserverList<IOnStateBecomeTopmost>& OnBecomeTopmost() override { return onBecomeTopmost; }
  ObserverList<IOnStateResignTopmost>& OnResignTopmost() override { return onResignTopmost; }
  ObserverList<IOnStateSortingOrderChanged>& OnSortingOrderChanged() override { return onSortingOrderChanged; }

  // Activation happens inside the push itself, while becoming topmost and the sorting order wait
  // for the manager's next refresh. An observer of activation can therefore still read the old
  // order.
  void InternalBecomeTopmost() override;
  void InternalResignTopmost() override;
  void InternalActivate() override;
  void InternalDeactivate() override;
  void InternalSetSortingOrder(int order) override;

 private:
  // Independent of isVisible: a state just pushed is visible but not yet topmost.
  bool isTopmost = false;
  // Stays true while other states cover this one; the manager clears it on a pop.
  bool isVisible = false;
  int sortingOrder = 0;
  ObserverList<IOnUpdate> onUpdate;
  ObserverList<IOnUpdateDuringPause> onUpdateDuringPause;
  ObserverList<IOnFixedUpdate> onFixedUpdate;
  ObserverList<IOnLateUpdate> onLateUpdate;
  ObserverList<IOnRareUpdate> onRareUpdate;
  ObserverList<IOnStateActivate> onActivate;
  ObserverList<IOnStateDeactivate> onDeactivate;
  ObserverList<IOnStateBecomeTopmost> onBecomeTopmost;
  ObserverList<IOnStateResignTopmost> onResignTopmost;
  ObserverList<IOnStateSortingOrderChanged> onSortingOrderChanged;
};

}  // namespace zonehold
