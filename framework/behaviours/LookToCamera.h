#pragma once
// Turns its forward axis toward the main camera on each late update of its scene state; with
// `isInverst` it faces along the camera's line of sight instead.
#include "engine/core/Object.h"
#include "engine/core/Optional.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "framework/core/AbstractBehaviour.h"
#include "framework/flow/ISceneState.h"

namespace zonehold {

class LookToCamera : public AbstractBehaviour, public IOnLateUpdate {
 public:
  bool isInverst = false;

  void Inject(engine::Container& c) override {
    sceneState = &c.Resolve<ISceneState>();
    world.Resolve(c);
  }
  void OnCreate() override {
    if (engine::Camera* cam = world ? world->MainCamera() : nullptr) TRF_mainCamera = &cam->object();
  }
  void OnEnable() override {
    AbstractBehaviour::OnEnable();
    Observe<IOnLateUpdate>(sceneState->OnLateUpdate());
  }
  void Do(float) override;

  engine::Handle<engine::Object> TRF_mainCamera;

 private:
  ISceneState* sceneState = nullptr;
  // Absent headless (nothing is drawn): then there is no camera to face.
  engine::Optional<engine::RenderWorld> world;
};

}  // namespace zonehold
