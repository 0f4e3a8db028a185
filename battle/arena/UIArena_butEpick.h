#pragma once
#include "battle/arena/UIArena_but.h"

namespace zonehold {

/// Buys an epic hero for food and silk (the silk label keeps its authored text).
class UIArena_butEpick : public UIArena_but {
 public:
  engine::Label* txt_priceFood = nullptr;
  engine::Label* txt_priceSilk = nullptr;
  void Press() override;
  void References(engine::DataReferences& refs) const override {
    UIArena_but::References(refs);
    refs.Field("txt_priceFood", txt_priceFood);
    refs.Field("txt_priceSilk", txt_priceSilk);
  }

 protected:
  bool Shows(DataMainPeremen key) const override;
  bool Refresh() override;
  void WritePrices() override;
};

}  // namespace zonehold
