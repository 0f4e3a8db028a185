#pragma once
// One layer of the scene-state stack. A component receives as its ISceneState the state installed
// in the nearest container that has one: the scene's main play state in the scene container, a
// window's or overlay's own state in its sub-container.
#include "framework/core/ObserverList.h"
#include "framework/flow/SceneStateObservers.h"

namespace zonehold {

class ISceneState {
 public:
  virtual ~ISceneState() = default;
  virtual bool IsTopmost() const = 0;
  virtual bool IsVisible() const = 0;
  /// The state's position from the bottom of the stack, as last told.
  virtual int SortingOrder() const = 0;
  /// False when the state pauses the states below it.
  virtual bool UpdateParentState() const = 0;

  // The ten lists. Re-entrancy: each follows the ObserverList rule (one snapshot per walk; a list
  // is never notified from inside its own observers); the manager notifies them only from its walks
  // and from Push, Pop and GoTop.
  virtual ObserverList<IOnUpdate>& OnUpdate() = 0;
  virtual ObserverList<IOnUpdateDuringPause>& OnUpdateDuringPause() = 0;
  virtual ObserverList<IOnFixedUpdate>& OnFixedUpdate() = 0;
  virtual ObserverList<IOnLateUpdate>& OnLateUpdate() = 0;
  virtual ObserverList<IOnRareUpdate>& OnRareUpdate() = 0;
  virtual ObserverList<IOnStateActivate>& OnActivate() = 0;
  virtual ObserverList<IOnStateDeactivate>& OnDeactivate() = 0;
  virtual ObserverList<IOnStateBecomeTopmost>& OnBecomeTopmost() = 0;
  virtual ObserverList<IOnStateResignTopmost>& OnResignTopmost() = 0;
  virtual ObserverList<IOnStateSortingOrderChanged>& OnSortingOrderChanged() = 0;
};

/// What only the stack's manager calls. Each flag changes before its notification, so an observer
/// reads the new value.
class ISceneStateInternal {
 public:
  virtual ~ISceneStateInternal() = default;
  /// Not topmost: becomes topmost, then notifies OnBecomeTopmost.
  virtual void InternalBecomeTopmost() = 0;
  /// Topmost: stops being topmost, then notifies OnResignTopmost.
  virtual void InternalResignTopmost() = 0;
  /// Not visible: becomes visible, then notifies OnActivate.
  virtual void InternalActivate() = 0;
  /// Visible: becomes invisible, then notifies OnDeactivate.
  virtual void InternalDeactivate() = 0;
  /// A different order: stores it, then notifies OnSortingOrderChanged with it.
  virtual void InternalSetSortingOrder(int order) = 0;
};

}  // namespace zonehold
