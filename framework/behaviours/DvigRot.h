#pragma once
// Turns its object by `plusRot` degrees a second about the axes of `space`, in unscaled time, on
// each update of its scene state (so it stops while the state is paused from above).
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "framework/core/AbstractBehaviour.h"
#include "framework/flow/ISceneState.h"
#include "framework/util/Space.h"

namespace zonehold {

class DvigRot : public AbstractBehaviour, public IOnUpdate {
 public:
  engine::Vec3 plusRot;
  Space space = Space::Self;

  void Inject(engine::Container& c) override { sceneState = &c.Resolve<ISceneState>(); }
  void OnEnable() override {
    AbstractBehaviour::OnEnable();
    Observe<IOnUpdate>(sceneState->OnUpdate());
  }
  void Do(float) override {
    float dt = time().unscaledDeltaTime;
    engine::Quat turn = engine::Quat::Euler(plusRot * dt);
    engine::Transform& t = transform();
    if (space == Space::World) t.SetRotation(turn * t.Rotation());
    else t.SetLocalRotation(t.LocalRotation() * turn);
  }

 private:
  ISceneState* sceneState = nullptr;
};

}  // namespace zonehold
