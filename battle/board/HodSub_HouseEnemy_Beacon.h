#pragma once
// The opponent's beacon at work.
#include "battle/board/HodSub_House_Beacon.h"

namespace zonehold {

class HodSub_HouseEnemy_Beacon : public HodSub_House_Beacon {
 public:
  HodSub_HouseEnemy_Beacon() : HodSub_House_Beacon(false) {}
};

}  // namespace zonehold
