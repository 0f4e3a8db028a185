#pragma once
// The match lost: banner Lost_Battle after 2 s, window LossArena2 2 s later, banner Lost_Continue
// 2 s after that.
#include "battle/match/Hod_MatchEnd.h"

namespace zonehold {

class Hod_Lost : public Hod_MatchEnd {
 public:
  Hod_Lost()
      : Hod_MatchEnd({false, TypeUIJust::Lost_Battle, TypeWind::LossArena2, TypeUIJust::Lost_Continue, {2, 2, 2}}) {}
};

}  // namespace zonehold
