#pragma once
// The opponent's wallet: the five counters of the opponent service on the same object. Income is
// raised by the opponent's income factor (PLUS_GameRes); what it spends is taken as priced.
#include "battle/rules/ISideWallet.h"

namespace zonehold {

class Enemy2MM;

class OpponentWallet : public SideWalletService {
 public:
  OpponentWallet() { isMy = false; }

  void Inject(engine::Container& container) override;
  float Count(TypeRes typeRes) const override;
  void Add(TypeRes typeRes, float amount) override;

 protected:
  void Take(TypeRes typeRes, float amount) override;

 private:
  Enemy2MM* enemy2MM = nullptr;
};

}  // namespace zonehold
