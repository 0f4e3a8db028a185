#pragma once
// The player's beacon at work.
#include "battle/board/HodSub_House_Beacon.h"

namespace zonehold {

class HodSub_HouseMy_Beacon : public HodSub_House_Beacon {
 public:
  HodSub_HouseMy_Beacon() : HodSub_House_Beacon(true) {}
};

}  // namespace zonehold
