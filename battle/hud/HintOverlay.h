#pragma once
// What the hint overlays share: each owns a scene state (the first among its children) that it
// pushes while it shows and pops when it hides, so the stack can pause what lies beneath; a hide
// while not shown does nothing, and so does a show while shown (unless the overlay pushes on every
// call). A state the scene lacks is logged once and nothing is pushed.
#include "battle/hud/ScreenPoints.h"
#include "engine/core/Container.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/tasks/Tween.h"
#include "engine/ui/Canvas.h"
#include "framework/core/AbstractService.h"
#include "framework/core/TrackedRef.h"
#include "framework/flow/ISceneStateManager.h"
#include "framework/flow/SceneState.h"

namespace zonehold {

template <class T>
class HintOverlay : public AbstractService<T> {
 public:
  bool isShow = false;

  void Inject(engine::Container& container) override {
    sceneStateManager = &container.Resolve<ISceneStateManager>();
  }
  /// The overlay's own state.
  SceneState* OwnState() const { return state_.Get(); }

 protected:
  void OnCreate() override { state_ = this->object().template FindInChildren<SceneState>(true); }
  /// Pushes the state (and marks the overlay shown).
  void PushState() {
    isShow = true;
    if (SceneState* s = state_.Get()) sceneStateManager->Push(*s);
    else if (!logged_) {
      logged_ = true;
      engine::Log::Error("{}: the overlay has no scene state of its own", this->Path());
    }
  }
  /// Shows unless shown.
  bool ShowOnce() {
    if (isShow) return false;
    PushState();
    return true;
  }
  /// Hides when shown: pops the state.
  bool HideOnce() {
    if (!isShow) return false;
    isShow = false;
    if (SceneState* s = state_.Get()) sceneStateManager->Pop(*s);
    return true;
  }

  ISceneStateManager* sceneStateManager = nullptr;

 private:
  TrackedRef<SceneState> state_;
  bool logged_ = false;
};

/// A hint overlay that places things on its canvas: the main camera and the first canvas among its
/// children, taken when created (or, for overlays that say so, at start), and the tweens.
template <class T>
class CanvasHintOverlay : public HintOverlay<T> {
 public:
  void Inject(engine::Container& container) override {
    HintOverlay<T>::Inject(container);
    tweens = &container.Resolve<engine::TweenManager>();
  }

 protected:
  void OnCreate() override {
    HintOverlay<T>::OnCreate();
    TakeCameraAndCanvas();
  }
  void TakeCameraAndCanvas() {
    _mainCamera = ScreenPoints::MainCamera(this->object());
    _canvas = this->object().template FindInChildren<engine::Canvas>(true);
  }
  engine::Vec2 CanvasOf(engine::Vec3 posMir) const { return ScreenPoints::CanvasOfWorld(_mainCamera, _canvas, posMir); }

  engine::TweenManager* tweens = nullptr;
  engine::Camera* _mainCamera = nullptr;
  engine::Canvas* _canvas = nullptr;
};

}  // namespace zonehold
