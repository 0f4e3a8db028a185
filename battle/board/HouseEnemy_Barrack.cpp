/*
 * Puts the opponent's barracks to work: the shared step activates the building collider, then the
 * controller switches to the barracks' own sub-phase.
 */
#include "battle/board/HouseEnemy_Barrack.h"

#include "battle/board/HodSub_HouseEnemy_Barrack.h"
#include "engine/core/Object.h"
#include "framework/flow/HodSub_Controller.h"
#include "framework/subjects/GameSubject.h"

namespace zonehold {

void HouseEnemy_Barrack::SET_HodSub_House_Work() {
  HouseEnemy::SET_HodSub_House_Work();
  gameSubject->hodSub_Controller->SwitchHod<HodSub_HouseEnemy_Barrack>();
}

}  // namespace zonehold
