/*
 * Puts the opponent's warehouse to work: building collider on first, then the switch to the
 * warehouse's own sub-phase.
 */
#include "battle/board/HouseEnemy_Sklad.h"

#include "battle/board/HodSub_HouseEnemy_Sklad.h"
#include "engine/core/Object.h"
#include "framework/flow/HodSub_Controller.h"
#include "framework/subjects/GameSubject.h"

namespace zonehold {

void HouseEnemy_Sklad::SET_HodSub_House_Work() {
  HouseEnemy::SET_HodSub_House_Work();
  gameSubject->hodSub_Controller->SwitchHod<HodSub_HouseEnemy_Sklad>();
}

}  // namespace zonehold
