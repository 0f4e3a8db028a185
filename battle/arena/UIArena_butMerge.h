#pragma once
#include "battle/arena/UIArena_but.h"

namespace zonehold {

/// What the two merge buttons share: gold for the best merge of simple or of epic heroes.
class UIArena_butMerge : public UIArena_but {
 public:
  engine::Label* txt_priceGold = nullptr;
  void Press() override;
  void References(engine::DataReferences& refs) const override {
    UIArena_but::References(refs);
    refs.Field("txt_priceGold", txt_priceGold);
  }

 protected:
  explicit UIArena_butMerge(bool epic) : epic_(epic) {}
  bool Shows(DataMainPeremen key) const override { return key == DataMainPeremen::countGameRes_Gold_float; }
  bool Refresh() override;
  void WritePrices() override;

 private:
  float Price() const;
  bool epic_;
};

}  // namespace zonehold
