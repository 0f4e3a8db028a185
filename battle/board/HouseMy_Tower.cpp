#include "battle/board/HouseMy_Tower.h"

#include "battle/board/HodSub_HouseMy_Tower.h"
#include "engine/core/Object.h"
#include "framework/flow/HodSub_Controller.h"
#include "framework/subjects/GameSubject.h"

namespace zonehold {

void HouseMy_Tower::SET_HodSub_House_Work() {
  HouseMy::SET_HodSub_House_Work();
  gameSubject->hodSub_Controller->SwitchHod<HodSub_HouseMy_Tower>();
}

void HouseMy_Tower::Begin_FindBuild() {
  if (GOB_vizualZonaKrug) GOB_vizualZonaKrug->SetActive(true);
}

void HouseMy_Tower::End_FindBuild() {
  if (GOB_vizualZonaKrug) GOB_vizualZonaKrug->SetActive(false);
}

}  // namespace zonehold
