#pragma once
// The opponent's warehouse at work.
#include "battle/board/HodSub_House_Sklad.h"
#include "battle/units/HodSub_Unit_Worker_Enemy.h"

namespace zonehold {

class HodSub_HouseEnemy_Sklad : public HodSub_House_Sklad {
 public:
  HodSub_HouseEnemy_Sklad() : HodSub_House_Sklad(false, HodSubKind::Of<HodSub_Unit_Worker_Enemy>()) {}
};

}  // namespace zonehold
