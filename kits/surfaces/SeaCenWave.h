#pragma once
#include "framework/core/AbstractBehaviour.h"
#include "framework/flow/ISceneState.h"
#include "kits/surfaces/ISeaManager.h"

namespace zonehold {

/// Keeps the sea's patch centred on its object, every frame its scene state runs.
class SeaCenWave : public AbstractBehaviour, public IOnUpdate {
 public:
  ISeaManager* seaManager = nullptr;
  ISceneState* sceneState = nullptr;

  void Inject(engine::Container& c) override;
  void Do(float) override;

 protected:
  void OnEnable() override;
};

}  // namespace zonehold
