#pragma once
// The player's base at work.
#include "battle/board/HodSub_House_Base.h"

namespace zonehold {

class HodSub_HouseMy_Base : public HodSub_House_Base {
 public:
  HodSub_HouseMy_Base() : HodSub_House_Base(true) {}
};

}  // namespace zonehold
