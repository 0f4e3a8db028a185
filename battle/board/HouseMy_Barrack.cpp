/*
 * Puts the player's barracks to work: building collider on first, then the switch to the barracks'
 * own sub-phase.
 */
#include "battle/board/HouseMy_Barrack.h"

#include "battle/board/HodSub_HouseMy_Barrack.h"
#include "engine/core/Object.h"
#include "framework/flow/HodSub_Controller.h"
#include "framework/subjects/GameSubject.h"

namespace zonehold {

void HouseMy_Barrack::SET_HodSub_House_Work() {
  HouseMy::SET_HodSub_House_Work();
  gameSubject->hodSub_Controller->SwitchHod<HodSub_HouseMy_Barrack>();
}

}  // namespace zonehold
