/*
 * Adds the house's zone to the territory when work begins and takes it away on leaving, for the
 * side isMy.
 */
#include "battle/board/HodSub_House_Beacon.h"

#include "battle/map/ZonaMM.h"

namespace zonehold {

void HodSub_House_Beacon::Inject(engine::Container& container) { zonaMM = &container.Resolve<ZonaMM>(); }

void HodSub_House_Beacon::Enter() {
  HodSub_HouseWork::Enter();
  if (house) zonaMM->Add_Zona(*house, isMy);
}

void HodSub_House_Beacon::Exit() {
  if (house) zonaMM->Minus_Zona(*house, isMy);
}

}  // namespace zonehold
