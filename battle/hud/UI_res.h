#pragma once
// A match resource counter: "{0:F0}" of the key's float value (the first text among its children).
#include "battle/hud/UI_DataMainBound.h"

namespace engine {
class Label;
}

namespace zonehold {

class UI_res : public UI_DataMainBound {
 public:
  engine::Label* textCoin = nullptr;

  UI_res() : UI_DataMainBound(DataMainPeremen::countGameRes_Wood_float, false) {}

 protected:
  void OnCreate() override;
  void Show(const BoxedValue& value) override;
};

}  // namespace zonehold
