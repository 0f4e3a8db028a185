/*
 * Writes the stored level into the label on its own object at start and does not follow later
 * changes.
 */
#include "meta/menu/UI_nLevel.h"

#include <algorithm>
#include <string>

#include "engine/core/Container.h"
#include "engine/core/Object.h"
#include "framework/saves/IDataMainManager.h"

namespace zonehold {

void UI_nLevel::Inject(engine::Container& c) { dataMainManager = &c.Resolve<IDataMainManager>(); }

void UI_nLevel::OnCreate() { tmpText = object().GetComponent<engine::Label>(); }

void UI_nLevel::OnStart() {
  engine::Label* label = tmpText.Get();
  if (!label) return;
  // The floor applies to the text alone: a stored 0 shows "1 Level" and stays 0 in the store.
  int32_t level = std::max<int32_t>(1, dataMainManager->Get<int32_t>(DataMainPeremen::nLevel));
  label->SetText(std::to_string(level) + " Level");
}

}  // namespace zonehold
