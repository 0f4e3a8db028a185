#pragma once
// The opponent's base at work.
#include "battle/board/HodSub_House_Base.h"

namespace zonehold {

class HodSub_HouseEnemy_Base : public HodSub_House_Base {
 public:
  HodSub_HouseEnemy_Base() : HodSub_House_Base(false) {}
};

}  // namespace zonehold
