/*
 * Turns the zone circle on when placing begins and off when it ends.
 */
#include "battle/board/HouseMy_ZonaKrug.h"

#include "engine/core/Object.h"

namespace zonehold {

void HouseMy_ZonaKrug::Begin_FindBuild() {
  GOB_vizualZonaKrug->SetActive(true);
}

void HouseMy_ZonaKrug::End_FindBuild() {
  GOB_vizualZonaKrug->SetActive(false);
}

}  // namespace zonehold
