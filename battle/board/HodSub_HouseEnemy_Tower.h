#pragma once
// The opponent's tower at work.
#include "battle/board/HodSub_House_Tower.h"

namespace zonehold {

class HodSub_HouseEnemy_Tower : public HodSub_House_Tower {
 public:
  HodSub_HouseEnemy_Tower() : HodSub_House_Tower(false) {}
};

}  // namespace zonehold
