#pragma once
// Fades a state's canvas group in and out, in game time. A fade still running on a group is
// stopped where it stands before the opposite fade starts on it, so a window opened and closed in
// quick succession ends where its last fade points (never fully opaque while no longer blocking).
// The fades belong to this service and end with it.
#include <vector>

#include "framework/AbstractService.h"
#include "framework/ICanvasAnimator.h"
#include "framework/TrackedRef.h"

namespace zonehold {

class FadeCanvasAnimator : public AbstractService<ICanvasAnimator>, public ICanvasAnimator {
 public:
  FadeCanvasAnimator();

  /// Editor data, seconds.
  float AppearDuration = 1;
  float DisappearDuration = 1;

  /// Fades the group's alpha to 1 over AppearDuration.
  void AnimateAppear(ICanvas& canvas, ICanvasGroup& canvasGroup) override;
  /// Fades the group's alpha to 0 over DisappearDuration.
  void AnimateDisappear(ICanvas& canvas, ICanvasGroup& canvasGroup) override;

  /// Fades under way.
  int RunningFades() const { return static_cast<int>(fades.size()); }
  /// Advances every fade by `dt` seconds (the frame callback passes the frame's game time).
  void Advance(float dt);
  void Update() override;

  /// The fades' easing: quick at first, slowing toward the end.
  static float Ease(float t) { return 1 - (1 - t) * (1 - t); }

 private:
  struct Fade {
    TrackedRef<ICanvasGroup> group;
    float from = 0, to = 0, duration = 0, elapsed = 0;
  };
  void Start(ICanvasGroup& group, float to, float duration);
  void Kill(ICanvasGroup& group);

  std::vector<Fade> fades;
};

}  // namespace zonehold
