#pragma once
// The blink that marks a tap: a Tab hides the mark at once and restarts its countdown, the mark
// shows again two updates later and hides `hideAfter` seconds after that.
#include "engine/core/Object.h"

namespace zonehold {

struct TapBlink {
  static constexpr int kFrames = 2;

  /// Updates left before the mark shows (0: none due).
  int Show_acrossUpdate = 0;
  /// Seconds left before it hides (-1: none due).
  float isNeedHide_acrossSec = -1;

  void Tab(engine::Object* mark) {
    if (mark) mark->SetActive(false);
    Show_acrossUpdate = kFrames;
    isNeedHide_acrossSec = -1;
  }
  /// One update of `dt` seconds.
  void Step(engine::Object* mark, float dt, float hideAfter) {
    if (isNeedHide_acrossSec > 0) {
      isNeedHide_acrossSec -= dt;
      if (isNeedHide_acrossSec <= 0 && mark) mark->SetActive(false);
    }
    if (Show_acrossUpdate > 0) {
      if (--Show_acrossUpdate == 0) {
        if (mark) mark->SetActive(true);
        isNeedHide_acrossSec = hideAfter;
      }
    }
  }
};

}  // namespace zonehold
