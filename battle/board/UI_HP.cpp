#include "battle/board/UI_HP.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"

namespace zonehold {

void UI_HP::OnCreate() {
  myCanvasGroup = object().GetComponent<engine::CanvasGroup>();
  mySlider = object().GetComponentInChildren<engine::Slider>(true);
  HideHP();
}

void UI_HP::SetHP(float value) {
  if (myCanvasGroup) myCanvasGroup->SetAlpha(1);
  if (mySlider) mySlider->SetValue(value);
}

void UI_HP::HideHP() {
  if (myCanvasGroup) myCanvasGroup->SetAlpha(0);
}

bool UI_HP::IsShown() const { return myCanvasGroup && myCanvasGroup->Alpha() > 0; }

}  // namespace zonehold
