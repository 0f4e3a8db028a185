/*
 * Set buttons that stay in step through the data store rather than by telling each other. A tap
 * only stores the button's set number; the store's change notice then reaches every enabled
 * button, and each compares its own number with the stored one and redraws itself.
 */
#include "meta/cards/M_ButSet.h"

#include "engine/core/Container.h"
#include "engine/core/Object.h"
#include "framework/flow/ISceneState.h"
#include "framework/saves/IDataMainManager.h"
#include "framework/saves/SaveOrWarn.h"

namespace zonehold {

using K = DataMainPeremen;

void SetButtonBase::Inject(engine::Container& c) {
  dataMainManager = &c.Resolve<IDataMainManager>();
  sceneState = &c.Resolve<ISceneState>();
}

void SetButtonBase::OnCreate() {
  button = object().GetComponentInParent<engine::Button>();
  if (button) button->onClick.AddListener([this] { ClickBut(); });
}

void SetButtonBase::OnEnable() {
  AbstractBehaviour::OnEnable();
  Observe<IOnChangeDataMain>(dataMainManager->OnChangeDataMain());
  Observe<IOnStateActivate>(sceneState->OnActivate());
}

// The store reports other keys here too, and those need no redraw.
void SetButtonBase::Do(DataMainPeremen key, const BoxedValue&, const BoxedValue&) {
  if (key == K::nomerSetActiv) UpdeteBut();
}

void SetButtonBase::ClickBut() {
  // The false leaves the write unsaved, so the next line saves the store and warns on failure.
  dataMainManager->SetDataMain(K::nomerSetActiv, int32_t{nomerSet}, false);
  SaveOrWarn(*dataMainManager);
}

bool SetButtonBase::IsActiveSet() const { return dataMainManager->Get<int32_t>(K::nomerSetActiv) == nomerSet; }

void M_ButSet::UpdeteBut() {
  if (engine::Image* img = ImageBG.Get()) img->SetColor(IsActiveSet() ? colorActiv : colorInActiv);
}

void M_ButSetFation::OnCreate() {
  // The base call binds the tap; without it the button would draw but not react.
  SetButtonBase::OnCreate();
  if (!myGroup.Get()) myGroup = object().GetComponentInParent<engine::UiGroup>();
}

void M_ButSetFation::UpdeteBut() {
  engine::UiGroup* g = myGroup.Get();
  if (!g) return;
  if (IsActiveSet()) {
    g->SetAlpha(1);
    g->SetInteractable(true);
  } else if (isOnlyOneBut) {
    // Fainter than the 0.3 below, because here the inactive set also stops taking taps.
    g->SetAlpha(0.17f);
    g->SetInteractable(false);
  } else {
    g->SetAlpha(0.3f);
    g->SetInteractable(true);
  }
}

}  // namespace zonehold
