#pragma once
#include "framework/core/AbstractBehaviour.h"
#include "framework/flow/ISceneState.h"
#include "kits/surfaces/ISandManager.h"

namespace zonehold {

/// Keeps the sand's patch centred on its object, every frame its scene state runs.
class SandCenWave : public AbstractBehaviour, public IOnUpdate {
 public:
  ISandManager* sandManager = nullptr;
  ISceneState* sceneState = nullptr;

  void Inject(engine::Container& c) override;
  void Do(float) override;

 protected:
  void OnEnable() override;
};

}  // namespace zonehold
