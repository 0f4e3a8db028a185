#pragma once
// A swipe detector judged while the finger moves: once the touch is KOF_time old, each held frame
// compares the finger with the samples at least KOF_time old, newest first, and notifies OnSwipe
// for each that lies at least Swipe_pixel away, until the first nearer one (so one frame may
// notify several times). A short touch (under 1 s) whose release lies at least
// TouchEnd_Swipe_pixel from its first held sample is a swipe too. The samples are cleared at the
// next press.
#include "framework/input/SwipeDetector.h"

namespace zonehold {

class SwipeFastManager : public SwipeDetector {
 public:
  // Editor data.
  /// Seconds a sample must be old before it is compared.
  float KOF_time = 0.2f;
  /// The swipe length as a fraction of the screen height.
  float SwipeHeight_coefficient = 0.04f;
  /// The release swipe's length as a fraction of the screen height.
  float TouchEnd_SwipeHeight_coefficient = 0.008f;

  // Derived at start.
  float Swipe_pixel = 0, Swipe_pixel_pixel = 0;
  float TouchEnd_Swipe_pixel = 0, TouchEnd_Swipe_pixel_pixel = 0;

 protected:
  void OnStart() override;
  void OnEnable() override;

 private:
  void Press();
  void Held(engine::Vec2 p);
  void Release(engine::Vec2 p);

  float timeTouch = 0;
  ObserverRelay<IOnTouchCurrent, engine::Vec2> current{[this](engine::Vec2 p) { Held(p); }};
  ObserverRelay<IOnTouchEnd, engine::Vec2> end{[this](engine::Vec2 p) { Release(p); }};
  ObserverRelay<IOnTouchBegin, engine::Vec2, bool> begin{[this](engine::Vec2, bool) { Press(); }};
};

}  // namespace zonehold
