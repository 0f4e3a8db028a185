/*
 * Puts the player's warehouse to work: building collider on first, then the switch to the
 * warehouse's own sub-phase.
 */
#include "battle/board/HouseMy_Sklad.h"

#include "battle/board/HodSub_HouseMy_Sklad.h"
#include "engine/core/Object.h"
#include "framework/flow/HodSub_Controller.h"
#include "framework/subjects/GameSubject.h"

namespace zonehold {

void HouseMy_Sklad::SET_HodSub_House_Work() {
  HouseMy::SET_HodSub_House_Work();
  gameSubject->hodSub_Controller->SwitchHod<HodSub_HouseMy_Sklad>();
}

}  // namespace zonehold
