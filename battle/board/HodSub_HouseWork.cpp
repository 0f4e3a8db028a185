/*
 * Finds the house in Init, then on Enter makes its collider physical and sets the side's layer.
 */
#include "battle/board/HodSub_HouseWork.h"

#include "battle/rules/BoardLayers.h"
#include "battle/board/House.h"
#include "framework/subjects/GameSubject.h"

namespace zonehold {

void HodSub_HouseWork::Init(GameSubject& gameSubject1) {
  HodSub::Init(gameSubject1);
  // Null when the logic subject is not a House; CanSpawn tests for that.
  house = dynamic_cast<House*>(gameSubject1.logicSubject);
}

void HodSub_HouseWork::Enter() {
  if (gameSubject->cs_Collider2D) gameSubject->cs_Collider2D->Set_BodyPhysical_YES();
  BoardLayers::Set(gameSubject->object(), isMy ? "House_My" : "House_Enemy");
}

}  // namespace zonehold
