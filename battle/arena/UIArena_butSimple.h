#pragma once
#include "battle/arena/UIArena_but.h"

namespace zonehold {

/// Buys a simple hero for food.
class UIArena_butSimple : public UIArena_but {
 public:
  engine::Label* txt_priceFood = nullptr;
  void Press() override;

 protected:
  bool Shows(DataMainPeremen key) const override;
  bool Refresh() override;
  void WritePrices() override;
};

}  // namespace zonehold
