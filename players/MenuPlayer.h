#pragma once
// The player of a run that plays a match by itself, in the menu: while the menu settles a match it
// taps through the windows the settling opens for the player, as one who looks at each reward
// would, through the scripted click an input script's click line makes (the completion chest's tap
// area once a second; the mini ranks close by themselves). When the match starter sent the run to
// the menu first (a settling the folder was left in), it goes back to the starter once the menu
// has settled that match.
#include "engine/core/Handle.h"
#include "framework/core/AbstractBehaviour.h"

namespace zonehold {

class M_ActMM;
class MatchPlayerChoice;

class MenuPlayer : public AbstractBehaviour {
 public:
  /// Game seconds between two taps on a settling's window (and before the first).
  static constexpr float kTapEvery = 1.0f;

  MenuPlayer();
  void Update() override;

 private:
  /// Taps the settling's window that waits for the player, when it is time.
  void TapThrough();

  engine::Handle<M_ActMM> act_;
  double nextTap_ = -1;
  bool refusalTold_ = false;
};

}  // namespace zonehold
