#pragma once
// UI buttons that load a scene, named or numbered in the editor, when clicked.
#include <string>

#include "engine/core/Container.h"
#include "framework/core/AbstractBehaviour.h"
#include "framework/flow/ISceneManager.h"

namespace zonehold {

class SceneLoadButton : public AbstractBehaviour {
 public:
  /// Editor data: the scene to load.
  std::string SceneName;

  void Inject(engine::Container& container) override { sceneManager = &container.Resolve<ISceneManager>(); }
  void Click() { sceneManager->LoadSceneAsync(SceneName); }

 protected:
  void OnCreate() override;

 private:
  ISceneManager* sceneManager = nullptr;
};

class SceneLoadButton_int : public AbstractBehaviour {
 public:
  /// Editor data: the build index of the scene to load.
  int n_SceneName = 0;

  void Inject(engine::Container& container) override { sceneManager = &container.Resolve<ISceneManager>(); }
  void Click() { sceneManager->LoadSceneAsync(n_SceneName); }

 protected:
  void OnCreate() override;

 private:
  ISceneManager* sceneManager = nullptr;
};

}  // namespace zonehold
