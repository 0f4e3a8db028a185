#pragma once
// The opponent's barracks: trains soldiers.
#include <string>

#include "battle/board/HouseEnemy.h"

namespace zonehold {

class HouseEnemy_Barrack : public HouseEnemy {
 public:
  /// The template of its soldiers (editor data).
  std::string unitTemplate;
  void SET_HodSub_House_Work() override;
};

}  // namespace zonehold
