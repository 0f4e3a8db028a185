#pragma once
// The player's tower: shoots and claims a zone; shows its zone while placed.
#include "battle/board/HouseMy_ZonaKrug.h"

namespace zonehold {

class HouseMy_Tower : public HouseMy_ZonaKrug {
 public:
  void SET_HodSub_House_Work() override;
};

}  // namespace zonehold
