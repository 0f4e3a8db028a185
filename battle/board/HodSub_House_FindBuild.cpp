/*
 * Brackets the placing of a house: on entry the collider stops being physical and the layer is
 * reset, then the house's Begin_FindBuild hook runs; on exit only End_FindBuild follows.
 */
#include "battle/board/HodSub_House_FindBuild.h"

#include "battle/rules/BoardLayers.h"
#include "battle/board/House.h"
#include "framework/subjects/GameSubject.h"

namespace zonehold {

void HodSub_House_FindBuild::Enter() {
  if (gameSubject->cs_Collider2D) gameSubject->cs_Collider2D->Set_BodyPhysical_NO();
  BoardLayers::Set(gameSubject->object(), "Default");
  if (auto* house = dynamic_cast<House*>(gameSubject->logicSubject)) house->Begin_FindBuild();
}

void HodSub_House_FindBuild::Exit() {
  if (auto* house = dynamic_cast<House*>(gameSubject->logicSubject)) house->End_FindBuild();
}

}  // namespace zonehold
