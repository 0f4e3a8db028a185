#pragma once
// The opponent's barracks at work.
#include "battle/board/HodSub_House_Barrack.h"
#include "battle/units/HodSub_Unit_Soldat_Enemy.h"

namespace zonehold {

class HodSub_HouseEnemy_Barrack : public HodSub_House_Barrack {
 public:
  HodSub_HouseEnemy_Barrack() : HodSub_House_Barrack(false, HodSubKind::Of<HodSub_Unit_Soldat_Enemy>()) {}
};

}  // namespace zonehold
