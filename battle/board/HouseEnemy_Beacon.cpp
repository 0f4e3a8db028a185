/*
 * Puts the opponent's beacon to work: building collider on first, then the switch to the beacon's
 * own sub-phase.
 */
#include "battle/board/HouseEnemy_Beacon.h"

#include "battle/board/HodSub_HouseEnemy_Beacon.h"
#include "engine/core/Object.h"
#include "framework/flow/HodSub_Controller.h"
#include "framework/subjects/GameSubject.h"

namespace zonehold {

void HouseEnemy_Beacon::SET_HodSub_House_Work() {
  HouseEnemy::SET_HodSub_House_Work();
  gameSubject->hodSub_Controller->SwitchHod<HodSub_HouseEnemy_Beacon>();
}

}  // namespace zonehold
