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
  if (!CanvasGroup) CanvasGroup = object().GetComponent<engine::CanvasGroup>();
  if (!Canvas || !CanvasGroup)
    engine::Log::Error("{}: no canvas or canvas group; the state's canvas is not controlled", Path());
  if (CanvasGroup) {
    CanvasGroup->SetBlocksRaycasts(false);
    CanvasGroup->SetAlpha(0);
  }
  if (EditorCamera) {
    // Our canvases have no camera of their own: a world canvas is the one drawn through a camera.
    if (Canvas && Canvas->GetRenderMode() == engine::RenderMode::World)
      Canvas->SetRenderMode(engine::RenderMode::ScreenOverlay);
    if (DisableEditorCamera) EditorCamera->SetEnabled(false);
    else EditorCamera->Destroy();
    EditorCamera = nullptr;
  }
}

void CanvasController::OnEnable() {
  AbstractBehaviour::OnEnable();
  ISceneState* s = state.Get();
  if (!s) return;
  ObserverHandleManager& obs = Observers();
  obs.Observe(s->OnBecomeTopmost(), onBecomeTopmost);
  obs.Observe(s->OnResignTopmost(), onResignTopmost);
  obs.Observe(s->OnActivate(), onActivate);
  obs.Observe(s->OnDeactivate(), onDeactivate);
  obs.Observe(s->OnSortingOrderChanged(), onSortingOrderChanged);
}

void CanvasController::Activate() {
  if (!CanvasGroup) return;
  CanvasGroup->SetBlocksRaycasts(true);
  if (ICanvasAnimator* a = animator.Get(); a && Canvas) a->AnimateAppear(*Canvas, *CanvasGroup);
  else CanvasGroup->SetAlpha(1);
}

void CanvasController::Deactivate() {
  if (!CanvasGroup) return;
  CanvasGroup->SetBlocksRaycasts(false);
  if (ICanvasAnimator* a = animator.Get(); a && Canvas) a->AnimateDisappear(*Canvas, *CanvasGroup);
  else CanvasGroup->SetAlpha(0);
}

void CanvasController::BecomeTopmost() {
  if (CanvasGroup) CanvasGroup->SetInteractable(true);
}

void CanvasController::SortingOrderChanged(int order) {
  if (Canvas) Canvas->SetSortingOrder(order);
}

}  // namespace zonehold
