/*
 * Carries a house from Init through placing and work to its death. Damage arrives in MinusHealth,
 * which calls the virtual Die, and that hands over to DeathSequence, with Dispose as the last
 * step. The flag isAlive guards this path, so hits and deaths after the first death do nothing.
 * Derived kinds extend the steps and call the base versions.
 */
#include "battle/board/House.h"

#include "battle/rules/BoardLayers.h"
#include "battle/rules/DeathSequence.h"
#include "battle/board/HodSub_House_FindBuild.h"
#include "battle/board/UI_HP.h"
#include "battle/map/CameraMM.h"
#include "battle/map/ZonaMM.h"
#include "battle/rules/ConfigMM.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tasks/Tween.h"
#include "framework/flow/HodSub_Controller.h"
#include "framework/pools/IPoolManager.h"
#include "framework/subjects/GameSubject.h"

namespace zonehold {

void House::Inject(engine::Container& container) {
  zonaMM = &container.Resolve<ZonaMM>();
  configMM = &container.Resolve<ConfigMM>();
  poolManager = &container.Resolve<IPoolManager>();
  tweens = &container.Resolve<engine::TweenManager>();
  cameraMM.Resolve(container);
}

void House::Init(GameSubject& gameSubject1) {
  LogicSubject::Init(gameSubject1);
  ui_HP = object().FindInChildren<UI_HP>(true);
  // The bar (and a spawner's ring) stand on the house's world canvas.
  if (cameraMM) cameraMM->GiveCamera(object());
  GOB_colliderForBuilding->SetActive(false);
  isAlive = true;
  // Without a row, health and healthMax keep the values they had, so the ratio in MinusHealth
  // still has a divisor.
  hasStats = configMM->HasStatsTable(typeStats);
  if (!hasStats) {
    engine::Log::Error("{}: no stat row of kind {}; the house keeps {} hit points and makes nothing", Path(),
                       Describe(typeStats), healthMax);
    return;
  }
  health = healthMax = configMM->GetStatsTable(typeStats).HP;
}

engine::Vec2 House::Pos2() const { return transform().Position().xy(); }

bool House::IS_canBuildHere(engine::Vec2 posMir) const {
  return zonaMM->IS_canBuildHere(radius, gameSubject && gameSubject->isMy, posMir);
}

void House::SET_HodSub_House_FindBuild() {
  GOB_colliderForBuilding->SetActive(false);
  gameSubject->hodSub_Controller->SwitchHod<HodSub_House_FindBuild>();
}

void House::SET_HodSub_House_Work() {
  GOB_colliderForBuilding->SetActive(true);
}

// With healthMax 200, a hit of 50 on a full house leaves 150 and sets the bar to 0.75. A hit that
// leaves 0.005 kills, so a rounding remainder does not keep the house standing.
void House::MinusHealth(float minusHealth) {
  if (!isAlive) return;
  health -= minusHealth;
  if (ui_HP) ui_HP->SetHP(health / healthMax);
  if (health <= 0.01f) Die();
}

void House::Die() {
  if (!isAlive) return;
  // Runs while isAlive is still true, before the health and the flag are cleared.
  DeathSequence::Rest(gameSubject);
  if (ui_HP) ui_HP->HideHP();
  health = 0;
  // Cleared before the sequence starts, so a Die or MinusHealth call during it returns at once.
  isAlive = false;
  DeathSequence::Start(*this, gameSubject, *poolManager, TypePool::PX_BigBoom, *tweens, false, [this] { Dispose(); });
}

void House::Dispose() {
  // Also covers a house disposed of without Die: later hits are then ignored.
  isAlive = false;
  DeathSequence::Dispose(*this, gameSubject, *tweens);
}

void House::HashState(engine::StateHasher& h) const {
  h.Add(health);
  h.Add(isAlive);
}

}  // namespace zonehold
