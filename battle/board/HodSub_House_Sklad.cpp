/*
 * Supplies the warehouse's part of the spawner: which template to make, where the unit appears and
 * what it does first. All of it turns on the house's sborResMir, the spot that the workers are
 * sent to.
 */
#include "battle/board/HodSub_House_Sklad.h"

#include <cmath>

#include "battle/board/HouseEnemy_Sklad.h"
#include "battle/board/HouseMy_Sklad.h"
#include "battle/board/ResMM.h"
#include "battle/board/ResMir.h"
#include "battle/units/HodSub_Unit_Worker.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "framework/flow/HodSub_Controller.h"
#include "framework/subjects/GameSubject.h"

namespace zonehold {

void HodSub_House_Sklad::Inject(engine::Container& container) {
  HodSub_HouseSpawner::Inject(container);
  resMM = &container.Resolve<ResMM>();
}

void HodSub_House_Sklad::Exit() {
  HodSub_HouseSpawner::Exit();
  // The warehouse is still listed while it leaves work: the recount must not count it.
  resMM->Set_countSborSklad(house);
}

// The two warehouse classes share no base that holds unitTemplate, so each is tried in turn;
// another kind of house yields an empty name.
const std::string& HodSub_House_Sklad::UnitTemplate() const {
  static const std::string kNone;
  if (auto* h = dynamic_cast<HouseMy_Sklad*>(house)) return h->unitTemplate;
  if (auto* h = dynamic_cast<HouseEnemy_Sklad*>(house)) return h->unitTemplate;
  return kNone;
}

bool HodSub_House_Sklad::SpawnAt(engine::Vec3& at) {
  ResMir* spot = house->sborResMir;
  if (!spot) {
    // Logged once per sub-phase object, because reportedNoSpot is not reset here.
    if (!reportedNoSpot) engine::Log::Error("{}: a warehouse without a spot makes no workers", Path());
    reportedNoSpot = true;
    return false;
  }
  engine::Vec2 p = house->Pos2();
  engine::Vec2 d = spot->posMir2 - p;
  float len = std::sqrt(d.x * d.x + d.y * d.y);
  // Scales the direction to length 1; a spot on top of the house gives no offset instead of a
  // division by zero. House (2, 3) and spot (5, 7): d = (3, 4), len = 5, unit at (2.6, 3.8).
  d = len < 1e-5f ? engine::Vec2{} : engine::Vec2{d.x / len, d.y / len};
  at = {p.x + d.x, p.y + d.y, 0};
  return true;
}

void HodSub_House_Sklad::StartUnit(engine::Object& unit) {
  GameSubject* s = unit.GetComponent<GameSubject>();
  s->hodSub_Controller->SwitchHod(workerKind);
  // Must follow the switch, as the worker sub-phase is looked up as the current one. The spot is
  // dereferenced, so it has to be set by now.
  if (auto* work = dynamic_cast<HodSub_Unit_Worker*>(s->hodSub_Controller->Get_current_HodSub()))
    work->StartWorking(*house, *house->sborResMir);
}

}  // namespace zonehold
