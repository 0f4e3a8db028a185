/*
 * Wires the button of a pre-battle window to a handler that closes this window and opens the
 * find-opponent one, and subscribes a separate component to two scene state events.
 */
#include "meta/menu/M_Wind_CheckBeforBattle.h"

#include "engine/core/Container.h"
#include "engine/core/Object.h"
#include "framework/flow/ISceneState.h"
#include "framework/windows/IWindManager.h"

namespace zonehold {

void M_Wind_CheckBeforBattle::Inject(engine::Container& c) {
  AbstractWind::Inject(c);
  windManager = &c.Resolve<IWindManager>();
}

void M_Wind_CheckBeforBattle::OnCreate() {
  if (engine::Button* b = ButtonPVP.Get()) b->onClick.AddListener([this] { ClickButtonPVP(); });
  M_CheckS = object().FindAllInChildren<M_Check>(true);
}

void M_Wind_CheckBeforBattle::ClickButtonPVP() {
  // Closes by typeWind, which the constructor sets, so the window must be registered under that
  // same type.
  windManager->CloseWind(typeWind, 0);
  windManager->OpenWind(TypeWind::Meta_FindOpponent);
}

void M_ControllSet::Inject(engine::Container& c) { sceneState = &c.Resolve<ISceneState>(); }

void M_ControllSet::OnEnable() {
  AbstractBehaviour::OnEnable();
  Observe<IOnStateActivate>(sceneState->OnActivate());
  // Both subscriptions end in empty Do overloads: the plain one and the one taking an int.
  Observe<IOnStateSortingOrderChanged>(sceneState->OnSortingOrderChanged());
}

}  // namespace zonehold
