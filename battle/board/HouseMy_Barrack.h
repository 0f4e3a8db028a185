#pragma once
// The player's barracks: trains soldiers.
#include <string>

#include "battle/board/HouseMy.h"

namespace zonehold {

class HouseMy_Barrack : public HouseMy {
 public:
  /// The template of its soldiers (editor data).
  std::string unitTemplate;
  void SET_HodSub_House_Work() override;
};

}  // namespace zonehold
