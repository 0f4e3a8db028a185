/*
 * Checks a price entry by entry against the subclass's Count before Take changes anything, and
 * binds and finds each wallet under one of two per-side ids.
 */
#include "battle/rules/ISideWallet.h"

namespace zonehold {

bool ISideWallet::CanPay(std::initializer_list<ResAmount> price) const {
  // Tested as a negated >= so that a NaN count or amount also refuses the price; an empty price
  // passes.
  for (const ResAmount& a : price)
    if (!(Count(a.typeRes) >= a.amount)) return false;
  return true;
}

bool ISideWallet::Pay(std::initializer_list<ResAmount> price) {
  if (!CanPay(price)) return false;
  Spend(price);
  return true;
}

void ISideWallet::Spend(std::initializer_list<ResAmount> price) {
  for (const ResAmount& a : price) Take(a.typeRes, a.amount);
}

const std::string& ISideWallet::SideId(bool isMy) {
  static const std::string my = "wallet:my", enemy = "wallet:enemy";
  return isMy ? my : enemy;
}

ISideWallet& ISideWallet::Of(const engine::Container& container, bool isMy) {
  return container.ResolveId<ISideWallet>(SideId(isMy));
}

void SideWalletService::InstallBindings(engine::Container& container) {
  container.BindId<ISideWallet>(*this, SideId(isMy));
  boundIn_ = &container;
}

// Clearing boundIn_ makes a second call, as from OnDestroy after an uninstall, do nothing.
void SideWalletService::UninstallBindings() {
  if (boundIn_) boundIn_->UnbindId<ISideWallet>(*this, SideId(isMy));
  boundIn_ = nullptr;
}

}  // namespace zonehold
