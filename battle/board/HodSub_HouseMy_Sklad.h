#pragma once
// The player's warehouse at work.
#include "battle/board/HodSub_House_Sklad.h"
#include "battle/units/HodSub_Unit_Worker_My.h"

namespace zonehold {

class HodSub_HouseMy_Sklad : public HodSub_House_Sklad {
 public:
  HodSub_HouseMy_Sklad() : HodSub_House_Sklad(true, HodSubKind::Of<HodSub_Unit_Worker_My>()) {}
};

}  // namespace zonehold
