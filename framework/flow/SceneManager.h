#pragma once
// The scene loader. A load runs as a task on the loader itself:
//   1. each begin observer in turn: Do, then wait (checked once a frame) until its task is done;
//   2. the unload observers;
//   3. the engine's asynchronous load of the scene;
//   4. once a frame until the load is done: the progress observers with its progress (so at least
//      once, on the frame after the load started; the last report may be 1);
//   5. each end observer in turn: Do, then wait until its task is done.
// The loader keeps its root object across loads when it is created, so the sequence and everything
// under that root (the loading screen) outlive the load and the new scene is uncovered. A loader
// in a scene loaded again (the boot scene) stands down for the one kept already: it binds nothing
// and destroys its root. Only one load runs at a time: a request while one runs is ignored with a
// warning. An observer's exception ends the sequence there (logged); a load already started goes
// on without it.
#include <string>

#include "engine/core/Container.h"
#include "framework/core/AbstractService.h"
#include "framework/flow/ISceneManager.h"

namespace engine {
class TaskManager;
}

namespace zonehold {

class SceneManager : public AbstractService<ISceneManager>, public ISceneManager {
 public:
  void InstallBindings(engine::Container& container) override;
  void Inject(engine::Container& container) override;

  void LoadSceneAsync(int sceneNomer) override;
  void LoadSceneAsync(const std::string& sceneName) override;
  int GetCountScenes() const override;
  bool IsLoading() const override { return isLoading; }

  ObserverList<IOnBeginSceneLoad>& OnBeginSceneLoad() override { return onBeginSceneLoad; }
  ObserverList<IOnCurrentSceneUnload>& OnCurrentSceneUnload() override { return onCurrentSceneUnload; }
  ObserverList<IOnSceneLoadProgress>& OnSceneLoadProgress() override { return onSceneLoadProgress; }
  ObserverList<IOnEndSceneLoad>& OnEndSceneLoad() override { return onEndSceneLoad; }

  /// This loader found another one kept across loads and stood down.
  bool IsStandingDown() const { return standingDown; }

 protected:
  void OnCreate() override;

 private:
  void Begin(int buildIndex, const std::string& what);
  engine::Task<> Sequence(int buildIndex);

  ObserverList<IOnBeginSceneLoad> onBeginSceneLoad;
  ObserverList<IOnCurrentSceneUnload> onCurrentSceneUnload;
  ObserverList<IOnSceneLoadProgress> onSceneLoadProgress;
  ObserverList<IOnEndSceneLoad> onEndSceneLoad;

  engine::TaskManager* tasks = nullptr;
  bool isLoading = false;
  bool standingDown = false;
};

}  // namespace zonehold
