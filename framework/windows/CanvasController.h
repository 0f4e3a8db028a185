#pragma once
// Makes a scene state's canvas follow the state: shown and hit-testable while the state is visible,
// interactable once it is topmost, drawn at the state's depth in the stack.
#include "engine/core/Container.h"
#include "framework/core/AbstractBehaviour.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "framework/windows/ICanvasAnimator.h"
#include "framework/flow/ISceneState.h"
#include "framework/core/TrackedRef.h"

namespace zonehold {

class CanvasController : public AbstractBehaviour {
 public:
  CanvasController();

  // Editor data. Canvas and UiGroup default to the ones on this object.
  engine::Canvas* Canvas = nullptr;
  engine::UiGroup* UiGroup = nullptr;
  /// A camera used only while editing the canvas, or null. A world canvas edited through it is
  /// made a screen overlay at creation.
  engine::Camera* EditorCamera = nullptr;
  /// Set: the editor camera is disabled at creation; clear: it is destroyed.
  bool DisableEditorCamera = true;

  void Inject(engine::Container& container) override;

 protected:
  void OnCreate() override;
  void OnEnable() override;

 private:
  void Activate();
  void Deactivate();
  void BecomeTopmost();
  void SortingOrderChanged(int order);

  TrackedRef<ISceneState> state;
  // Optional (no scene of the game binds one): without it the canvas shows and hides at once.
  // Tracked, as the animator may be freed first when the scene closes.
  TrackedRef<ICanvasAnimator> animator;
  // One Do() each: the four state notices without arguments share a signature.
  ObserverRelay<IOnStateBecomeTopmost> onBecomeTopmost;
  ObserverRelay<IOnStateResignTopmost> onResignTopmost;
  ObserverRelay<IOnStateActivate> onActivate;
  ObserverRelay<IOnStateDeactivate> onDeactivate;
  ObserverRelay<IOnStateSortingOrderChanged, int> onSortingOrderChanged;
};

}  // namespace zonehold
