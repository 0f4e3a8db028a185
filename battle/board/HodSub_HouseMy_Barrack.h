#pragma once
// The player's barracks at work.
#include "battle/board/HodSub_House_Barrack.h"
#include "battle/units/HodSub_Unit_Soldat_My.h"

namespace zonehold {

class HodSub_HouseMy_Barrack : public HodSub_House_Barrack {
 public:
  HodSub_HouseMy_Barrack() : HodSub_House_Barrack(true, HodSubKind::Of<HodSub_Unit_Soldat_My>()) {}
};

}  // namespace zonehold
