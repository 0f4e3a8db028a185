#pragma once
// The player's soldiers: on the layer "Unit_My", fighting the opponent's houses and units.
#include "battle/units/HodSub_Unit_Soldat.h"

namespace zonehold {

class HodSub_Unit_Soldat_My : public HodSub_Unit_Soldat {
 public:
  HodSub_Unit_Soldat_My() : HodSub_Unit_Soldat(true) {}
};

}  // namespace zonehold
