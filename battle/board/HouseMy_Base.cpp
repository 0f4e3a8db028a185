/*
 * Starts the player's base working and turns its death into a request for the lost phase.
 */
#include "battle/board/HouseMy_Base.h"

#include "battle/board/HodSub_HouseMy_Base.h"
#include "battle/rules/IMatchPhases.h"
#include "framework/flow/HodSub_Controller.h"
#include "framework/subjects/GameSubject.h"

namespace zonehold {

void HouseMy_Base::Inject(engine::Container& container) {
  HouseMy::Inject(container);
  phases.Resolve(container);
}

void HouseMy_Base::SET_HodSub_House_Work() {
  HouseMy::SET_HodSub_House_Work();
  gameSubject->hodSub_Controller->SwitchHod<HodSub_HouseMy_Base>();
}

void HouseMy_Base::Die() {
  // Taken before the base call clears isAlive, so only the call that really kills the base asks.
  bool wasAlive = isAlive;
  HouseMy::Die();
  if (wasAlive && phases) phases->AskLost();
}

}  // namespace zonehold
