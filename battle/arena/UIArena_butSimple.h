/*
 * Declares the hero button that costs food alone and adds its one label to the references the base
 * needs.
 */
#pragma once
#include "battle/arena/UIArena_but.h"

namespace zonehold {

/// Buys a simple hero for food.
class UIArena_butSimple : public UIArena_but {
 public:
  // Must be set before the button starts, as WritePrices paints it then.
  engine::Label* txt_priceFood = nullptr;
  void Press() override;
  void References(engine::DataReferences& refs) const override {
    UIArena_but::References(refs);
    refs.Field("txt_priceFood", txt_priceFood);
  }

 protected:
  bool Shows(DataMainPeremen key) const override;
  bool Refresh() override;
  void WritePrices() override;
};

}  // namespace zonehold
