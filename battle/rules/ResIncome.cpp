/*
 * Credits one unit of a resource to a side's wallet and, on the player's side, moves a pooled icon
 * away from the payer. Inject sets the pointers Pay works through, so it comes first.
 */
#include "battle/rules/ResIncome.h"

#include <stdexcept>
#include <string>

#include "battle/rules/ISideWallet.h"
#include "engine/core/Object.h"
#include "engine/tasks/Tween.h"
#include "framework/pools/IPoolManager.h"

namespace zonehold {

TypePool ResIncome::Icon(TypeRes typeRes) {
  switch (typeRes) {
    case TypeRes::Wood: return TypePool::icon_Wood;
    case TypeRes::Stone: return TypePool::icon_Stone;
    case TypeRes::Food: return TypePool::icon_Food;
    case TypeRes::Gold: return TypePool::icon_Gold;
    case TypeRes::Silk: return TypePool::icon_Silk;
    default: throw std::out_of_range("no icon for resource kind " + std::to_string(static_cast<int>(typeRes)));
  }
}

void ResIncome::Inject(engine::Container& container, bool isMy) {
  wallet = &ISideWallet::Of(container, isMy);
  poolManager = &container.Resolve<IPoolManager>();
  tweens = &container.Resolve<engine::TweenManager>();
  showIcon = isMy;
}

void ResIncome::Pay(TypeRes typeRes, engine::Vec3 at) const {
  if (showIcon) {
    engine::Object& icon = poolManager->Get_element(Icon(typeRes), at);
    IPoolManager* pool = poolManager;
    engine::Handle<engine::Object> held = &icon;
    // Ends a tween still running on this transform, which would otherwise compete with the new
    // one.
    tweens->Kill(&icon.transform());
    // The icon may be gone when the move completes, so the callback goes through a handle and
    // hides only a live object.
    tweens->Move(icon.transform(), {0, 0, -3}, 2).SetRelative().OnComplete([pool, held] {
      if (engine::Object* o = held.Get()) pool->DoHide(*o);
    });
  }
  wallet->Add(typeRes, 1);
}

}  // namespace zonehold
