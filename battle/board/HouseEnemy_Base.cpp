/*
 * Starts the opponent's base working and turns its death into a request for the won phase.
 */
#include "battle/board/HouseEnemy_Base.h"

#include "battle/board/HodSub_HouseEnemy_Base.h"
#include "battle/rules/IMatchPhases.h"
#include "framework/flow/HodSub_Controller.h"
#include "framework/subjects/GameSubject.h"

namespace zonehold {

void HouseEnemy_Base::Inject(engine::Container& container) {
  HouseEnemy::Inject(container);
  phases.Resolve(container);
}

void HouseEnemy_Base::SET_HodSub_House_Work() {
  HouseEnemy::SET_HodSub_House_Work();
  gameSubject->hodSub_Controller->SwitchHod<HodSub_HouseEnemy_Base>();
}

void HouseEnemy_Base::Die() {
  // Read first because the base call clears isAlive; a repeated Die then finds false and asks
  // nothing.
  bool wasAlive = isAlive;
  HouseEnemy::Die();
  if (wasAlive && phases) phases->AskWin();
}

}  // namespace zonehold
