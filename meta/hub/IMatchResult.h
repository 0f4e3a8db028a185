#pragma once
// What the menu's areas ask of the match result service (M_ActMM, which binds itself as this too):
// whether this menu visit's settling has ended, and the lock on the currency counters that it
// holds while it settles (M_ActMM::isLockUpdateInfoRes), which the arena card's reward flights
// release as they land.
#include "framework/core/ObserverList.h"
#include "meta/hub/IOnEndAct.h"

namespace zonehold {

/// The settings key under which a match's settling notes its stores until its last step is saved
/// (meta/menu/MatchSettling.h); a chest opened while the note stands is part of that settling.
inline constexpr const char* kMatchSettlingKey = "MATCH_settling";

class IMatchResult {
 public:
  virtual ~IMatchResult() = default;
  /// Told once a settling is over and the locks are clear.
  virtual ObserverList<IOnEndAct>& OnEndAct() = 0;
  /// True once this menu visit's settling has ended (in whichever way).
  virtual bool IsActEnded() const = 0;
  /// True while the currency counters hold their values.
  virtual bool CountersLocked() const = 0;
  /// The counters follow the store again.
  virtual void ReleaseCounters() = 0;
};

}  // namespace zonehold
