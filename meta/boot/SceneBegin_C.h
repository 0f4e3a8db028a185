#pragma once
// The boot scene's step: once the publisher's SDK reports that it has started, it marks the world
// as initialised, readies the main data store's per-match values and loads the menu (scene 1), or
// the tutorial match (scene 2) on a first start whose tutorial is still needed.
#include "framework/core/AbstractBehaviour.h"

namespace engine {
class PublisherSdk;
}

namespace zonehold {

class IDataMainManager;
class ISceneManager;

class SceneBegin_C : public AbstractBehaviour {
 public:
  void Inject(engine::Container& container) override;
  void OnStart() override;
  void OnDestroy() override;

  /// The SDK's init-finished handler; the consent answers play no part.
  void LoadScene(bool adConsent, bool trackingConsent);
  /// The boot step. It runs once per boot scene: a second notice does nothing.
  void GO();

 private:
  ISceneManager* sceneManager = nullptr;
  IDataMainManager* dataMainManager = nullptr;
  engine::PublisherSdk* sdk_ = nullptr;
  int subscription_ = 0;
  bool hasRun_ = false;
};

/// The per-match values the boot step writes (without saving): no resources, five hearts a side.
void WriteBootMatchValues(IDataMainManager& store);

}  // namespace zonehold
