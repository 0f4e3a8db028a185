#pragma once
// The player's workers: on the layer "Unit_My", paying into the main data with an icon.
#include "battle/units/HodSub_Unit_Worker.h"

namespace zonehold {

class HodSub_Unit_Worker_My : public HodSub_Unit_Worker {
 public:
  HodSub_Unit_Worker_My() : HodSub_Unit_Worker(true) {}
};

}  // namespace zonehold
