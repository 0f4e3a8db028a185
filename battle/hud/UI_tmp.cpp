/*
 * Turns whichever type a boxed value holds into text by visiting it with a set of overloads, and
 * shows the result in the label.
 */
#include "battle/hud/UI_tmp.h"

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "framework/util/NumberFormat.h"

namespace zonehold {

void UI_tmp::OnCreate() { textCoin = object().FindInChildren<engine::Label>(true); }

std::string UI_tmp::PlainText(const BoxedValue& value) {
  // A separate bool overload keeps flags from printing as numbers: true gives "True", while the
  // integer 1 gives "1".
  struct {
    std::string operator()(std::monostate) const { return ""; }
    std::string operator()(int32_t v) const { return std::to_string(v); }
    std::string operator()(bool v) const { return v ? "True" : "False"; }
    std::string operator()(const std::string& v) const { return v; }
    std::string operator()(float v) const { return NumberFormat::General(v); }
    std::string operator()(int64_t v) const { return std::to_string(v); }
  } text;
  return std::visit(text, value);
}

void UI_tmp::Show(const BoxedValue& value) {
  if (textCoin) textCoin->SetText(PlainText(value));
}

}  // namespace zonehold
