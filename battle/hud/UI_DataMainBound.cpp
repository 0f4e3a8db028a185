/*
 * Brings one key's value to Show, from a change notice or by reading it in Refresh. Inject must
 * come before OnEnable, which already uses the manager.
 */
#include "battle/hud/UI_DataMainBound.h"

#include "engine/core/Container.h"

namespace zonehold {

void UI_DataMainBound::Inject(engine::Container& container) {
  dataMainManager = &container.Resolve<IDataMainManager>();
}

void UI_DataMainBound::OnEnable() {
  AbstractBehaviour::OnEnable();
  Observe<IOnChangeDataMain>(dataMainManager->OnChangeDataMain());
  if (showOnEnable_) Refresh();
}

void UI_DataMainBound::Refresh() { Show(dataMainManager->GetDataMain(dataMainPeremen)); }

void UI_DataMainBound::Do(DataMainPeremen key, const BoxedValue&, const BoxedValue& newValue) {
  // Notices carry their key, and those for other keys are dropped.
  if (key == dataMainPeremen) Show(newValue);
}

}  // namespace zonehold
