#pragma once
#include "battle/arena/UIArena_but.h"

namespace zonehold {

/// Pays gold for the best merge of epic heroes.
class UIArena_butMergeE : public UIArena_but {
 public:
  engine::Label* txt_priceGold = nullptr;
  void Press() override;

 protected:
  bool Shows(DataMainPeremen key) const override;
  bool Refresh() override;
  void WritePrices() override;
};

}  // namespace zonehold
