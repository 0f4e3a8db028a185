#include "kits/pooled/FireBoomManager.h"

#include "engine/core/Transform.h"
#include "engine/tasks/Tween.h"
#include "framework/feedback/VibroManager.h"
#include "kits/pooled/PooledChecks.h"

namespace zonehold {

void FireBoomManager::Inject(engine::Container& c) {
  fireBoomFactory = FactoryOrLog<FireBoom::Factory>(c, "FireBoomManager");
  vibroManager = c.TryResolve<IVibroManager>();
  tweens_ = c.TryResolve<engine::TweenManager>();
  if (!tweens_) engine::Log::Error("FireBoomManager: no tween manager; explosions would never go back, so none is made");
}

void FireBoomManager::FireBoom(engine::Vec3 pos) {
  if (!fireBoomFactory || !tweens_ || !AcceptPoint(pos, "FireBoomManager.FireBoom", "point")) return;
  zonehold::FireBoom& boom = fireBoomFactory->Create();
  boom.transform().SetPosition(pos);
  if (vibroManager) vibroManager->Vibro(HapticTypes::SoftImpact);
  // Owned by the explosion, so an early return of it drops the timer with it.
  tweens_->Sequence(boom).AppendInterval(kSecondsShown).AppendCallback([&boom] { boom.Dispose(); });
}

}  // namespace zonehold
