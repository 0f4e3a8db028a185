#pragma once
#include "battle/arena/UIArena_but.h"

namespace zonehold {

/// Opens a cell next to the player's: wood and stone, each the next cell's price.
class UIArena_butAddCell : public UIArena_but {
 public:
  engine::Label* txt_priceWood = nullptr;
  engine::Label* txt_priceStone = nullptr;
  void Press() override;
  void References(engine::DataReferences& refs) const override {
    UIArena_but::References(refs);
    refs.Field("txt_priceWood", txt_priceWood);
    refs.Field("txt_priceStone", txt_priceStone);
  }

 protected:
  bool Shows(DataMainPeremen key) const override;
  bool Refresh() override;

};

}  // namespace zonehold
