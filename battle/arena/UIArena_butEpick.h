#pragma once
#include "battle/arena/UIArena_but.h"

namespace zonehold {

/// Buys an epic hero for food and silk (the silk label keeps its authored text).
class UIArena_butEpick : public UIArena_but {
 public:
  engine::Label* txt_priceFood = nullptr;
  engine::Label* txt_priceSilk = nullptr;
  void Press() override;

 protected:
  bool Shows(DataMainPeremen key) const override;
  bool Refresh() override;
  void WritePrices() override;
};

}  // namespace zonehold
