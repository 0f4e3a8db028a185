#pragma once
// A UI button that pushes a scene state when clicked.
#include "engine/core/Container.h"
#include "engine/core/Handle.h"
#include "framework/core/AbstractBehaviour.h"
#include "framework/flow/ISceneStateManager.h"
#include "framework/flow/SceneState.h"
#include "framework/core/TrackedRef.h"

namespace zonehold {

class PushStateButton : public AbstractBehaviour {
 public:
  /// Editor data: the state to push.
  engine::Handle<SceneState> State;

  void Inject(engine::Container& container) override { manager = container.Resolve<ISceneStateManager>(); }
  void Click();

 protected:
  void OnCreate() override;

 private:
  TrackedRef<ISceneStateManager> manager;
};

}  // namespace zonehold
