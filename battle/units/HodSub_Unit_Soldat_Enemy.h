#pragma once
// The opponent's soldiers: on the layer "Unit_Enemy", fighting the player's houses and units.
#include "battle/units/HodSub_Unit_Soldat.h"

namespace zonehold {

class HodSub_Unit_Soldat_Enemy : public HodSub_Unit_Soldat {
 public:
  HodSub_Unit_Soldat_Enemy() : HodSub_Unit_Soldat(false) {}
};

}  // namespace zonehold
