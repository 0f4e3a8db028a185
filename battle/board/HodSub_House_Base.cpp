#include "battle/board/HodSub_House_Base.h"

#include "battle/match/IMatchPhases.h"
#include "battle/opponent/Enemy2MM.h"
#include "engine/core/Object.h"
#include "engine/tasks/Tween.h"
#include "framework/pools/IPoolManager.h"
#include "framework/saves/IDataMainManager.h"

namespace zonehold {

void HodSub_House_Base::Inject(engine::Container& container) {
  HodSub_House_Beacon::Inject(container);
  phases.Resolve(container);
  income.dataMainManager = &container.Resolve<IDataMainManager>();
  income.poolManager = &container.Resolve<IPoolManager>();
  income.tweens = &container.Resolve<engine::TweenManager>();
  // The opponent's counter; the territory demo has no opponent, and its bases never pay.
  income.enemy2MM = container.TryResolve<Enemy2MM>();
}

void HodSub_House_Base::Update() {
  if (!phases || !phases->IsBuildPhase()) return;
  time -= HodSub_House_Beacon::time().deltaTime;
  if (time > 0) return;
  time += 1;
  TypeRes kind = rand().Enum_Without_0<TypeRes>(
      {TypeRes::not_, TypeRes::Wood, TypeRes::Stone, TypeRes::Food, TypeRes::Gold, TypeRes::Silk});
  ++paid;
  income.Pay(isMy, kind, transform().Position());
}

}  // namespace zonehold
