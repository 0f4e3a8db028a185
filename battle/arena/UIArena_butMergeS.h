#pragma once
#include "battle/arena/UIArena_but.h"

namespace zonehold {

/// Pays gold for the best merge of simple heroes.
class UIArena_butMergeS : public UIArena_but {
 public:
  engine::Label* txt_priceGold = nullptr;
  void Press() override;

 protected:
  bool Shows(DataMainPeremen key) const override;
  bool Refresh() override;
  void WritePrices() override;
};

}  // namespace zonehold
