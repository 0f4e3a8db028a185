#pragma once
// The opponent's beacon: claims a zone.
#include "battle/board/HouseEnemy.h"

namespace zonehold {

class HouseEnemy_Beacon : public HouseEnemy {
 public:
  void SET_HodSub_House_Work() override;
};

}  // namespace zonehold
