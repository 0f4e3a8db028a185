/*
 * Keeps a unit's hit points and takes it once from alive to dead. Init fills health from the stat
 * table, MinusHealth lowers it, and Die hands the unit to DeathSequence, whose callback leads to
 * Dispose.
 */
#include "battle/units/Unit.h"

#include "battle/rules/ConfigMM.h"
#include "battle/units/Unit2_animUnit.h"
#include "battle/rules/DeathSequence.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tasks/Tween.h"
#include "framework/flow/HodSub_Controller.h"
#include "framework/pools/IPoolManager.h"
#include "framework/subjects/GameSubject.h"

namespace zonehold {

void Unit::Inject(engine::Container& container) {
  configMM = &container.Resolve<ConfigMM>();
  poolManager = &container.Resolve<IPoolManager>();
  tweens = &container.Resolve<engine::TweenManager>();
}

void Unit::Init(GameSubject& gameSubject1) {
  LogicSubject::Init(gameSubject1);
  unit2_animUnit = object().FindInChildren<Unit2_animUnit>(true);
  if (unit2_animUnit) unit2_animUnit->Init();
  isAlive = true;
  if (configMM->HasStatsTable(typeStats))
    health = healthMax = configMM->GetStatsTable(typeStats).HP;
  else
    engine::Log::Error("{}: no stat row of kind {}; the unit keeps {} hit points", Path(), Describe(typeStats), healthMax);
}

void Unit::MinusHealth(float minusHealth) {
  if (!isAlive) return;
  health -= minusHealth;
  // The margin absorbs float remainders: 100 points less a hit of 99.995 leave about 0.005, which
  // counts as dead.
  if (health <= 0.01f) Die();
}

void Unit::Die() {
  if (!isAlive) return;
  DeathSequence::Rest(gameSubject);
  // A hit larger than the remaining health would otherwise leave a negative value, also in the
  // state hash.
  health = 0;
  isAlive = false;
  DeathSequence::Start(*this, gameSubject, *poolManager, TypePool::FX_StarBoom, *tweens, true, [this] { Dispose(); });
}

void Unit::Dispose() {
  // Already false after Die(); needed when Dispose() is called directly.
  isAlive = false;
  DeathSequence::Dispose(*this, gameSubject, *tweens);
}

void Unit::HashState(engine::StateHasher& h) const {
  h.Add(health);
  h.Add(isAlive);
}

}  // namespace zonehold
