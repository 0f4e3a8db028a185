#pragma once
// The opponent's workers: on the layer "Unit_Enemy", paying the opponent's counters.
#include "battle/units/HodSub_Unit_Worker.h"

namespace zonehold {

class HodSub_Unit_Worker_Enemy : public HodSub_Unit_Worker {
 public:
  HodSub_Unit_Worker_Enemy() : HodSub_Unit_Worker(false) {}
};

}  // namespace zonehold
