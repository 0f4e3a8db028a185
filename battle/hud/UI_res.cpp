/*
 * Writes the bound value to the label without decimals; a value that is not a float leaves the old
 * text standing.
 */
#include "battle/hud/UI_res.h"

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "framework/util/NumberFormat.h"

namespace zonehold {

void UI_res::OnCreate() { textCoin = object().FindInChildren<engine::Label>(true); }

void UI_res::Show(const BoxedValue& value) {
  if (const float* f = std::get_if<float>(&value); f && textCoin) textCoin->SetText(NumberFormat::Fixed(*f, 0));
}

}  // namespace zonehold
