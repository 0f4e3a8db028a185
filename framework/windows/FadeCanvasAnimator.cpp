#include "framework/windows/FadeCanvasAnimator.h"

namespace zonehold {

void FadeCanvasAnimator::AnimateAppear(engine::Canvas&, engine::UiGroup& canvasGroup) {
  Fade(canvasGroup, 1, AppearDuration);
}

void FadeCanvasAnimator::AnimateDisappear(engine::Canvas&, engine::UiGroup& canvasGroup) {
  Fade(canvasGroup, 0, DisappearDuration);
}

void FadeCanvasAnimator::Fade(engine::UiGroup& group, float to, float duration) {
  tweens->Kill(&group);  // the opposite fade, if one is still running
  // The group is reached through its handle: it may be freed while this service lives on.
  engine::Handle<engine::UiGroup> g(group);
  tweens
      ->To(
          *this, [g] { return g ? g->Alpha() : 0.0f; },
          [g](float a) {
            if (g) g->SetAlpha(a);
          },
          to, duration)
      .SetTarget(&group);
}

}  // namespace zonehold
