#pragma once
// The player's warehouse: trains workers for the spot it collects from.
#include <string>

#include "battle/board/HouseMy.h"

namespace zonehold {

class HouseMy_Sklad : public HouseMy {
 public:
  /// The template of its workers (editor data).
  std::string unitTemplate;
  void SET_HodSub_House_Work() override;
};

}  // namespace zonehold
