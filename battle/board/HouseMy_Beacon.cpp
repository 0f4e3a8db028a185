#include "battle/board/HouseMy_Beacon.h"

#include "battle/board/HodSub_HouseMy_Beacon.h"
#include "engine/core/Object.h"
#include "framework/flow/HodSub_Controller.h"
#include "framework/subjects/GameSubject.h"

namespace zonehold {

void HouseMy_Beacon::SET_HodSub_House_Work() {
  HouseMy::SET_HodSub_House_Work();
  gameSubject->hodSub_Controller->SwitchHod<HodSub_HouseMy_Beacon>();
}

void HouseMy_Beacon::Begin_FindBuild() {
  if (GOB_vizualZonaKrug) GOB_vizualZonaKrug->SetActive(true);
}

void HouseMy_Beacon::End_FindBuild() {
  if (GOB_vizualZonaKrug) GOB_vizualZonaKrug->SetActive(false);
}

}  // namespace zonehold
