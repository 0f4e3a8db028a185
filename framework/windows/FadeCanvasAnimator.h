#pragma once
// Fades a state's UI group in and out with the engine's tweens (their default easing, game
// time). A fade still running on a group is stopped where it stands before the opposite fade
// starts on it, so a window opened and closed in quick succession ends where its last fade points
// (never fully opaque while no longer blocking). The fades are owned by this service and die with
// it or with their group.
#include "engine/core/Container.h"
#include "engine/tasks/Tween.h"
#include "framework/core/AbstractService.h"
#include "framework/windows/ICanvasAnimator.h"

namespace zonehold {

class FadeCanvasAnimator : public AbstractService<ICanvasAnimator>, public ICanvasAnimator {
 public:
  /// Editor data, seconds.
  float AppearDuration = 1;
  float DisappearDuration = 1;

  void Inject(engine::Container& container) override { tweens = &container.Resolve<engine::TweenManager>(); }

  /// Fades the group's alpha to 1 over AppearDuration.
  void AnimateAppear(engine::Canvas& canvas, engine::UiGroup& canvasGroup) override;
  /// Fades the group's alpha to 0 over DisappearDuration.
  void AnimateDisappear(engine::Canvas& canvas, engine::UiGroup& canvasGroup) override;

 private:
  void Fade(engine::UiGroup& group, float to, float duration);

  engine::TweenManager* tweens = nullptr;
};

}  // namespace zonehold
