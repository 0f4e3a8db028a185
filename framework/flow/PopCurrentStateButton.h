#pragma once
// A UI button that pops the scene state of the container it lives in when clicked.
#include "engine/core/Container.h"
#include "framework/core/AbstractBehaviour.h"
#include "framework/flow/ISceneStateManager.h"
#include "framework/core/TrackedRef.h"

namespace zonehold {

class PopCurrentStateButton : public AbstractBehaviour {
 public:
  void Inject(engine::Container& container) override {
    manager = container.Resolve<ISceneStateManager>();
    state = container.Resolve<ISceneState>();
  }
  void Click();

 protected:
  void OnCreate() override;

 private:
  TrackedRef<ISceneStateManager> manager;
  TrackedRef<ISceneState> state;
};

}  // namespace zonehold
