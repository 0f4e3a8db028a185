#pragma once
// The opponent's warehouse: trains workers for the spot it collects from.
#include <string>

#include "battle/board/HouseEnemy.h"

namespace zonehold {

class HouseEnemy_Sklad : public HouseEnemy {
 public:
  /// The template of its workers (editor data).
  std::string unitTemplate;
  void SET_HodSub_House_Work() override;
};

}  // namespace zonehold
