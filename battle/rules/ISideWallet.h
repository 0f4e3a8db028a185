#pragma once
// A side's purse: what one side of the match holds of each resource, what it earns and what it
// spends. The player's is the main data store's resource counters; the opponent's is its own five
// counters. Houses and units pay their side's wallet, and whoever builds for a side (the tray's
// card, a scripted player, the opponent) pays the card's price from it, never from the counters.
// The battle's assembly binds one wallet a side, under the side's id (`SideId`).
#include <initializer_list>
#include <string>

#include "battle/records/TypeRes.h"
#include "engine/core/Container.h"
#include "framework/core/AbstractBehaviour.h"

namespace zonehold {

/// An amount of one resource kind (a price is a list of them).
struct ResAmount {
  TypeRes typeRes;
  float amount;
};

class ISideWallet {
 public:
  virtual ~ISideWallet() = default;
  /// What the side holds of `typeRes`.
  virtual float Count(TypeRes typeRes) const = 0;
  /// Income: `amount` of `typeRes` earned.
  virtual void Add(TypeRes typeRes, float amount) = 0;
  /// Every amount of `price` is held.
  bool CanPay(std::initializer_list<ResAmount> price) const;
  /// Pays the whole `price` when it can be paid, else nothing; whether it paid.
  bool Pay(std::initializer_list<ResAmount> price);
  /// Takes the whole `price`, held or not: for a buyer that asked CanPay when the purchase began
  /// and pays when it is done (the tray's card, whose drag asked at its start).
  void Spend(std::initializer_list<ResAmount> price);

  /// The id the wallet of side `isMy` is bound under.
  static const std::string& SideId(bool isMy);
  /// The wallet of side `isMy` bound in `container`; throws ResolveError when there is none.
  static ISideWallet& Of(const engine::Container& container, bool isMy);

 protected:
  /// Spends `amount` of `typeRes`.
  virtual void Take(TypeRes typeRes, float amount) = 0;
};

/// A wallet component: binds itself as the wallet of side `isMy` while its container installs.
class SideWalletService : public AbstractBehaviour, public engine::IInstaller, public ISideWallet {
 public:
  /// The side the wallet is bound for (set before the scene installs).
  bool isMy = true;

  void InstallBindings(engine::Container& container) override;
  void UninstallBindings() override;

 protected:
  void OnDestroy() override { UninstallBindings(); }

 private:
  engine::Container* boundIn_ = nullptr;
};

}  // namespace zonehold
