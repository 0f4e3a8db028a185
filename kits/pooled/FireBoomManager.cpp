#include "kits/pooled/FireBoomManager.h"

#include "engine/core/Transform.h"
#include "engine/tasks/Tween.h"
#include "framework/feedback/VibroManager.h"
#include "kits/pooled/PooledChecks.h"

namespace zonehold {

void FireBoomManager::Inject(engine::Container& c) {
  fireBoomFactory = &c.Resolve<FireBoom::Factory>();
  vibroManager = &c.Resolve<IVibroManager>();
  tweens_ = &c.Resolve<engine::TweenManager>();
}

void FireBoomManager::FireBoom(engine::Vec3 pos) {
  if (!AcceptPoint(pos, "FireBoomManager.FireBoom", "point")) return;
  zonehold::FireBoom& boom = fireBoomFactory->Create();
  boom.transform().SetPosition(pos);
  vibroManager->Vibro(HapticTypes::SoftImpact);
  // Owned by the explosion, so an early return of it drops the timer with it.
  tweens_->Sequence(boom).AppendInterval(kSecondsShown).AppendCallback([&boom] { boom.Dispose(); });
}

}  // namespace zonehold
