/*
 * Counts down build-phase time and pays one random resource from the house's position at each
 * expiry.
 */
#include "battle/board/HodSub_House_Base.h"

#include "battle/rules/IMatchPhases.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace zonehold {

void HodSub_House_Base::Inject(engine::Container& container) {
  HodSub_House_Beacon::Inject(container);
  phases.Resolve(container);
  income.Inject(container, isMy);
}

void HodSub_House_Base::Update() {
  if (!phases || !phases->IsBuildPhase()) return;
  time -= HodSub_House_Beacon::time().deltaTime;
  if (time > 0) return;
  // Adding keeps the overshoot: -0.25 becomes 0.75. After a long frame, -1.5 becomes -0.5, so the
  // next frame pays again.
  time += 1;
  TypeRes kind = rand().Enum_Without_0<TypeRes>(
      {TypeRes::not_, TypeRes::Wood, TypeRes::Stone, TypeRes::Food, TypeRes::Gold, TypeRes::Silk});
  ++paid;
  income.Pay(kind, transform().Position());
}

}  // namespace zonehold
