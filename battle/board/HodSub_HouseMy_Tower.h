#pragma once
// The player's tower at work.
#include "battle/board/HodSub_House_Tower.h"

namespace zonehold {

class HodSub_HouseMy_Tower : public HodSub_House_Tower {
 public:
  HodSub_HouseMy_Tower() : HodSub_House_Tower(true) {}
};

}  // namespace zonehold
