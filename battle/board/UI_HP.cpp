/*
 * Shows and hides the bar through its group's alpha without deactivating the object, so the slider
 * keeps its value while hidden; a missing group or slider is skipped.
 */
#include "battle/board/UI_HP.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"

namespace zonehold {

void UI_HP::OnCreate() {
  myUiGroup = object().GetComponent<engine::UiGroup>();
  mySlider = object().FindInChildren<engine::Slider>(true);
  HideHP();
}

void UI_HP::SetHP(float value) {
  if (myUiGroup) myUiGroup->SetAlpha(1);
  if (mySlider) mySlider->SetValue(value);
}

void UI_HP::HideHP() {
  if (myUiGroup) myUiGroup->SetAlpha(0);
}

bool UI_HP::IsShown() const { return myUiGroup && myUiGroup->Alpha() > 0; }

}  // namespace zonehold
