#pragma once
// Keeps the hand layer on top: whenever its state stops being topmost while it is on the stack, it
// brings it back (the stack applies that at its next walk).
#include "framework/core/AbstractBehaviour.h"
#include "framework/flow/ISceneState.h"
#include "framework/flow/ISceneStateManager.h"
#include "framework/core/TrackedRef.h"

namespace zonehold {

class HandCanvas : public AbstractBehaviour, public IOnStateResignTopmost {
 public:
  void Inject(engine::Container& c) override;
  void Do() override;

 protected:
  void OnEnable() override;

 private:
  TrackedRef<ISceneState> sceneState;
  TrackedRef<ISceneStateManager> sceneStateManager;
};

}  // namespace zonehold
