/*
 * Fades a cover image around a scene load by observing the manager's begin and end lists. Fade
 * returns a task that lasts as long as its tween, which lets the load sequence wait for it.
 */
#include "framework/flow/LoadingScreen.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/tasks/TaskManager.h"
#include "framework/flow/KeptRoot.h"

namespace zonehold {

namespace {
engine::Task<> WaitForTween(engine::Tween tween) {
  co_await engine::WaitUntil([tween] { return !tween.IsActive(); });
}
}  // namespace

void LoadingScreen::Inject(engine::Container& container) {
  manager = &container.Resolve<ISceneManager>();
  tweens = &container.Resolve<engine::TweenManager>();
}

void LoadingScreen::OnCreate() {
  if (!image) engine::Log::Error("{}: no cover image", Path());
  KeepRootOnLoad(*this);
}

void LoadingScreen::OnEnable() {
  AbstractBehaviour::OnEnable();
  Observers().Observe(manager->OnBeginSceneLoad(), begin);
  Observers().Observe(manager->OnEndSceneLoad(), end);
}

engine::Task<> LoadingScreen::Fade(float to) {
  engine::Image* img = image.Get();
  // The empty task counts as done at once, so a missing image does not hold up the load.
  if (!img) return {};
  tweens->Kill(img);  // the opposite fade, if it still runs, stops where it stands
  // The tween callbacks hold a handle, since the image may be destroyed before the tween ends.
  engine::Handle<engine::Image> h = image;
  engine::Tween t = tweens->To(
      *this, [h] { return h ? h->Alpha() : 0.0f; },
      [h](float a) {
        if (h) h->SetAlpha(a);
      },
      to, kFadeSeconds);
  // Ties the tween to the image, so the Kill in the next Fade finds it.
  t.SetTarget(img);
  return WaitForTween(t);
}

}  // namespace zonehold
