#include "framework/FadeCanvasAnimator.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace zonehold {

FadeCanvasAnimator::FadeCanvasAnimator() { WantCallbacks(kUpdate); }

void FadeCanvasAnimator::AnimateAppear(ICanvas&, ICanvasGroup& canvasGroup) {
  Start(canvasGroup, 1, AppearDuration);
}

void FadeCanvasAnimator::AnimateDisappear(ICanvas&, ICanvasGroup& canvasGroup) {
  Start(canvasGroup, 0, DisappearDuration);
}

void FadeCanvasAnimator::Kill(ICanvasGroup& group) {
  fades.erase(std::remove_if(fades.begin(), fades.end(), [&](const Fade& f) { return f.group.Raw() == &group; }),
              fades.end());
}

void FadeCanvasAnimator::Start(ICanvasGroup& group, float to, float duration) {
  Kill(group);
  if (duration <= 0) {
    group.SetAlpha(to);
    return;
  }
  fades.push_back(Fade{TrackedRef<ICanvasGroup>(group), group.Alpha(), to, duration, 0});
}

void FadeCanvasAnimator::Advance(float dt) {
  // Index loop over a list that setting an alpha cannot change (groups do not call back).
  size_t w = 0;
  for (size_t r = 0; r < fades.size(); ++r) {
    Fade f = fades[r];
    ICanvasGroup* g = f.group.Get();
    if (!g) continue;  // its group is gone: the fade ends with it
    f.elapsed = std::min(f.duration, f.elapsed + dt);
    float t = f.elapsed / f.duration;
    g->SetAlpha(f.from + (f.to - f.from) * Ease(t));
    if (f.elapsed < f.duration) fades[w++] = f;
  }
  fades.resize(w);
}

void FadeCanvasAnimator::Update() { Advance(time().deltaTime); }

}  // namespace zonehold
