#pragma once
// A UI button that pushes a scene state when clicked.
#include "engine/core/Container.h"
#include "engine/core/Handle.h"
#include "framework/AbstractBehaviour.h"
#include "framework/ISceneStateManager.h"
#include "framework/SceneState.h"
#include "framework/TrackedRef.h"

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
