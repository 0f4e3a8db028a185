#pragma once
// Any main-data value as its plain text (the first text among its children): whole numbers as
// digits, "True"/"False", texts as they are, floats in their general form.
#include <string>

#include "battle/hud/UI_DataMainBound.h"

namespace engine {
class Label;
}

namespace zonehold {

class UI_tmp : public UI_DataMainBound {
 public:
  engine::Label* textCoin = nullptr;

  UI_tmp() : UI_DataMainBound(DataMainPeremen::not_, false) {}
  static std::string PlainText(const BoxedValue& value);

 protected:
  void OnCreate() override;
  void Show(const BoxedValue& value) override;
};

}  // namespace zonehold
