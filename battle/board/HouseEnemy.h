#pragma once
// The opponent's houses: their working sub-phases put them on the layer "House_Enemy"; the
// templates tag them "House".
#include "battle/board/House.h"

namespace zonehold {

class HouseEnemy : public House {};

}  // namespace zonehold
