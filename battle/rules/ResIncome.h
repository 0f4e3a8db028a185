#pragma once
// Where one unit of a resource goes: its side's wallet, with the kind's icon rising from the payer
// on the player's side.
#include "battle/records/TypeRes.h"
#include "engine/core/Math.h"
#include "framework/pools/TypePool.h"

namespace engine {
class Container;
class TweenManager;
}

namespace zonehold {

class ISideWallet;
class IPoolManager;

struct ResIncome {
  ISideWallet* wallet = nullptr;
  IPoolManager* poolManager = nullptr;
  engine::TweenManager* tweens = nullptr;
  /// The icon shows on the player's side only.
  bool showIcon = false;

  static TypePool Icon(TypeRes typeRes);

  /// Takes the wallet of side `isMy` and the icons' services from `container`.
  void Inject(engine::Container& container, bool isMy);
  /// Pays 1 of `typeRes`, the icon shown at `at`.
  void Pay(TypeRes typeRes, engine::Vec3 at) const;
};

}  // namespace zonehold
