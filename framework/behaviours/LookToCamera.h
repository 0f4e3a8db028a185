#pragma once
// Turns its forward axis toward the main camera on each late update of its scene state; with
// `isInverst` it faces along the camera's line of sight instead.
#include "engine/core/Object.h"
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
    world = c.TryResolve<engine::RenderWorld>();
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
  engine::RenderWorld* world = nullptr;
};

}  // namespace zonehold
