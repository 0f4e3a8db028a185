#pragma once
// The player's houses: on the layer "House_My" and tagged "House" from Init on.
#include "battle/board/House.h"

namespace zonehold {

class HouseMy : public House {
 public:
  void Init(GameSubject& gameSubject1) override;
};

}  // namespace zonehold
