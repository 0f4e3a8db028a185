/*
 * Supplies the spawner's three hooks for soldiers: which template to build, where to place it, and
 * how to send it fighting.
 */
#include "battle/board/HodSub_House_Barrack.h"

#include "battle/board/HouseEnemy_Barrack.h"
#include "battle/board/HouseMy_Barrack.h"
#include "battle/units/HodSub_Unit_Soldat.h"
#include "engine/core/Object.h"
#include "framework/flow/HodSub_Controller.h"
#include "framework/subjects/GameSubject.h"

namespace zonehold {

const std::string& HodSub_House_Barrack::UnitTemplate() const {
  // Static because a reference to it is returned; it serves a house of neither barracks class.
  static const std::string kNone;
  if (auto* h = dynamic_cast<HouseMy_Barrack*>(house)) return h->unitTemplate;
  if (auto* h = dynamic_cast<HouseEnemy_Barrack*>(house)) return h->unitTemplate;
  return kNone;
}

bool HodSub_House_Barrack::SpawnAt(engine::Vec3& at) {
  engine::Vec2 p = house->Pos2();
  // From a house at (3, 4), the player's soldier appears at (3, 5), the opponent's at (3, 3).
  at = {p.x, p.y + (isMy ? 1.0f : -1.0f), 0};
  return true;
}

void HodSub_House_Barrack::StartUnit(engine::Object& unit) {
  GameSubject* s = unit.GetComponent<GameSubject>();
  s->hodSub_Controller->SwitchHod(soldierKind);
  if (auto* fight = dynamic_cast<HodSub_Unit_Soldat*>(s->hodSub_Controller->Get_current_HodSub()))
    fight->StartSoldat(*house);
}

}  // namespace zonehold
