#pragma once
// The loading cover: before a scene load it fades its image in, after the load it fades it out,
// each over one second of game time (so a time scale of 0 holds a load that waits on it). The
// load waits for each fade to finish or be stopped. The cover keeps its root object across loads
// (the scene loader does the same with its own), so it is still there to uncover the new scene.
#include "engine/core/Container.h"
#include "engine/core/Handle.h"
#include "engine/tasks/Tween.h"
#include "engine/ui/Graphic.h"
#include "framework/core/AbstractBehaviour.h"
#include "framework/flow/ISceneManager.h"

namespace zonehold {

class LoadingScreen : public AbstractBehaviour {
 public:
  /// Editor data: the cover image.
  engine::Handle<engine::Image> image;
  static constexpr float kFadeSeconds = 1;

  void Inject(engine::Container& container) override;

 protected:
  void OnCreate() override;
  void OnEnable() override;

 private:
  struct BeginFade final : IOnBeginSceneLoad {
    LoadingScreen* self;
    explicit BeginFade(LoadingScreen* s) : self(s) {}
    engine::Task<> Do() override { return self->Fade(1); }
  };
  struct EndFade final : IOnEndSceneLoad {
    LoadingScreen* self;
    explicit EndFade(LoadingScreen* s) : self(s) {}
    engine::Task<> Do() override { return self->Fade(0); }
  };

  /// Starts the fade of the image's alpha to `to`, and gives the task that ends with it.
  engine::Task<> Fade(float to);

  BeginFade begin{this};
  EndFade end{this};
  ISceneManager* manager = nullptr;
  engine::TweenManager* tweens = nullptr;
};

}  // namespace zonehold
