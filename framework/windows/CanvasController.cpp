/*
 * Drives a canvas and its UI group from the notices of a scene state. Creation leaves the group
 * hidden, enabling subscribes the relays, and from then on the state's notices switch hit-testing,
 * visibility, interactability and sorting order. With an animator present the alpha change is
 * handed to it; otherwise it is set directly.
 */
#include "framework/windows/CanvasController.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace zonehold {

CanvasController::CanvasController()
    : onBecomeTopmost([this] { BecomeTopmost(); }),
      onResignTopmost([] {}),  // resigning leaves the group interactable
      onActivate([this] { Activate(); }),
      onDeactivate([this] { Deactivate(); }),
      onSortingOrderChanged([this](int order) { SortingOrderChanged(order); }) {}

void CanvasController::Inject(engine::Container& container) {
  state = container.Resolve<ISceneState>();
  animator = container.TryResolve<ICanvasAnimator>();
}

void CanvasController::OnCreate() {
  if (!Canvas) Canvas = object().GetComponent<engine::Canvas>();
  if (!UiGroup) UiGroup = object().GetComponent<engine::UiGroup>();
  if (!Canvas || !UiGroup)
    engine::Log::Error("{}: no canvas or UI group; the state's canvas is not controlled", Path());
  // Starts hidden and lets clicks through, so nothing shows or catches input before Activate.
  if (UiGroup) {
    UiGroup->SetBlocksRaycasts(false);
    UiGroup->SetAlpha(0);
  }
  if (EditorCamera) {
    // Our canvases have no camera of their own: a world canvas is the one drawn through a camera.
    if (Canvas && Canvas->GetRenderMode() == engine::RenderMode::World)
      Canvas->SetRenderMode(engine::RenderMode::ScreenOverlay);
    if (DisableEditorCamera) EditorCamera->SetEnabled(false);
    else EditorCamera->Destroy();
    // Cleared in both cases, as the camera may just have been destroyed.
    EditorCamera = nullptr;
  }
}

void CanvasController::OnEnable() {
  AbstractBehaviour::OnEnable();
  ISceneState* s = state.Get();
  // Without a state there is nothing to observe, and the group keeps its hidden start.
  if (!s) return;
  ObserverHandleManager& obs = Observers();
  obs.Observe(s->OnBecomeTopmost(), onBecomeTopmost);
  obs.Observe(s->OnResignTopmost(), onResignTopmost);
  obs.Observe(s->OnActivate(), onActivate);
  obs.Observe(s->OnDeactivate(), onDeactivate);
  obs.Observe(s->OnSortingOrderChanged(), onSortingOrderChanged);
}

void CanvasController::Activate() {
  if (!UiGroup) return;
  // Set before the animation, so the canvas already catches clicks while it is still appearing.
  UiGroup->SetBlocksRaycasts(true);
  if (ICanvasAnimator* a = animator.Get(); a && Canvas) a->AnimateAppear(*Canvas, *UiGroup);
  else UiGroup->SetAlpha(1);
}

void CanvasController::Deactivate() {
  if (!UiGroup) return;
  // Cleared before the animation, so a canvas that is still fading out no longer catches clicks
  // meant for what lies beneath.
  UiGroup->SetBlocksRaycasts(false);
  if (ICanvasAnimator* a = animator.Get(); a && Canvas) a->AnimateDisappear(*Canvas, *UiGroup);
  else UiGroup->SetAlpha(0);
}

void CanvasController::BecomeTopmost() {
  if (UiGroup) UiGroup->SetInteractable(true);
}

void CanvasController::SortingOrderChanged(int order) {
  if (Canvas) Canvas->SetSortingOrder(order);
}

}  // namespace zonehold
