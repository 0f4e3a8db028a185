#pragma once
// A swipe detector judged at release: a release is a swipe when the finger covered at least
// KOF_SWIPE screen heights per second over about the last TIME_EGO seconds of the touch. It keeps
// the held positions with each frame's delta; at release it walks back from the newest sample until
// TIME_EGO seconds are gathered (or the first sample is reached), and notifies OnSwipe with the
// vector from that sample to the release point when it is at least its share of Swipe_pixel.
#include "framework/input/SwipeDetector.h"

namespace zonehold {

class SwipeManager : public SwipeDetector {
 public:
  // Editor data.
  /// Screen heights per second that make a swipe.
  float KOF_SWIPE = 0.63f;
  /// The swipe length as a fraction of the screen height.
  float SwipeHeight_coefficient = 0.15f;

  // Derived at start.
  float Swipe_pixel = 0;
  float TIME_EGO = 0;

 protected:
  void OnStart() override;
  void OnEnable() override;

 private:
  void Held(engine::Vec2 p);
  void Release(engine::Vec2 p);

  ObserverRelay<IOnTouchCurrent, engine::Vec2> current{[this](engine::Vec2 p) { Held(p); }};
  ObserverRelay<IOnTouchEnd, engine::Vec2> end{[this](engine::Vec2 p) { Release(p); }};
};

}  // namespace zonehold
