#pragma once
// The player's wallet: the main data store's resource counters, changed unsaved.
#include "battle/rules/ISideWallet.h"
#include "framework/saves/DataMain.h"

namespace zonehold {

class IDataMainManager;

class PlayerWallet : public SideWalletService {
 public:
  /// The main data counter of a kind; std::out_of_range outside Wood..Silk.
  static DataMainPeremen Key(TypeRes typeRes);

  void Inject(engine::Container& container) override;
  float Count(TypeRes typeRes) const override;
  void Add(TypeRes typeRes, float amount) override;

 protected:
  void Take(TypeRes typeRes, float amount) override;

 private:
  IDataMainManager* dataMainManager = nullptr;
};

}  // namespace zonehold
