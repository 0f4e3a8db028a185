/*
 * Puts the player's tower to work: building collider on first, then the switch to the tower's own
 * sub-phase.
 */
#include "battle/board/HouseMy_Tower.h"

#include "battle/board/HodSub_HouseMy_Tower.h"
#include "framework/flow/HodSub_Controller.h"
#include "framework/subjects/GameSubject.h"

namespace zonehold {

void HouseMy_Tower::SET_HodSub_House_Work() {
  HouseMy_ZonaKrug::SET_HodSub_House_Work();
  gameSubject->hodSub_Controller->SwitchHod<HodSub_HouseMy_Tower>();
}

}  // namespace zonehold
