/*
 * Puts the player's beacon to work: building collider on first, then the switch to the beacon's
 * own sub-phase.
 */
#include "battle/board/HouseMy_Beacon.h"

#include "battle/board/HodSub_HouseMy_Beacon.h"
#include "framework/flow/HodSub_Controller.h"
#include "framework/subjects/GameSubject.h"

namespace zonehold {

void HouseMy_Beacon::SET_HodSub_House_Work() {
  HouseMy_ZonaKrug::SET_HodSub_House_Work();
  gameSubject->hodSub_Controller->SwitchHod<HodSub_HouseMy_Beacon>();
}

}  // namespace zonehold
