#pragma once
// The opponent's tower: shoots and claims a zone.
#include "battle/board/HouseEnemy.h"

namespace zonehold {

class HouseEnemy_Tower : public HouseEnemy {
 public:
  void SET_HodSub_House_Work() override;
};

}  // namespace zonehold
