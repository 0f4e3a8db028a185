#pragma once
// The match won: banner Win_Arena after 2 s, window WinArena2 2 s later, banner Win_Continue 4 s
// after that.
#include "battle/match/Hod_MatchEnd.h"

namespace zonehold {

class Hod_Win : public Hod_MatchEnd {
 public:
  Hod_Win()
      : Hod_MatchEnd({true, TypeUIJust::Win_Arena, TypeWind::WinArena2, TypeUIJust::Win_Continue, {2, 2, 4}}) {}
};

}  // namespace zonehold
