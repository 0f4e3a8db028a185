/*
 * Shows the stored name in an input field and, on a click, writes the edited text back to the main
 * data store and closes the window around it. Inject has to run before OnEnable and OnStart,
 * because the services it resolves are used there without a null check.
 */
#include "meta/profile/SetUserName.h"

#include "engine/core/Container.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "framework/flow/ISceneState.h"
#include "framework/saves/IDataMainManager.h"
#include "framework/saves/SaveOrWarn.h"
#include "framework/windows/AbstractWind.h"

namespace zonehold {

using K = DataMainPeremen;

void SetUserName::Inject(engine::Container& c) {
  dataMainManager = &c.Resolve<IDataMainManager>();
  sceneState = &c.Resolve<ISceneState>();
}

void SetUserName::OnEnable() {
  AbstractBehaviour::OnEnable();
  Observe<IOnStateActivate>(sceneState->OnActivate());
}

void SetUserName::OnStart() {
  // Stays null when no window stands above this object; ClickOK then still saves the name but has
  // nothing to close.
  abstractWind = object().GetComponentInParent<AbstractWind>();
  if (engine::InputField* f = myInputField.Get()) f->SetCharacterLimit(kMaxName);
  Do();
  if (engine::Button* b = myButton.Get()) b->onClick.AddListener([this] { ClickOK(); });
}

void SetUserName::Do() {
  if (engine::InputField* f = myInputField.Get()) f->SetTextWithoutNotify(dataMainManager->Get<std::string>(K::Meta_namePL));
}

std::string SetUserName::CleanName(const std::string& typed) { return DataMain::CleanName(typed); }

void SetUserName::ClickOK() {
  engine::InputField* f = myInputField.Get();
  if (!f) return;
  std::string name = CleanName(f->Text());
  if (name.empty()) return;
  dataMainManager->SetDataMain(K::Meta_namePL, name, false);
  SaveOrWarn(*dataMainManager);
  if (abstractWind) abstractWind->DoCloseWind();
}

}  // namespace zonehold
