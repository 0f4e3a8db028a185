#pragma once
// The scene loader. A load runs as a task on the loader itself:
//   1. each begin observer in turn: Do, then wait (checked once a frame) until its task is done;
//   2. the unload observers;
//   3. the engine's asynchronous load of the scene;
//   4. once a frame until the load is done: the progress observers with its progress (so at least
//      once, on the frame after the load started; the last report may be 1);
//   5. each end observer in turn: Do, then wait until its task is done.
// The loader keeps its root object across loads when it is created (flow/KeptRoot.h), so the sequence
// and everything under that root (the loading screen) outlive the load and the new scene is
// uncovered; the loader of a later scene's kept root stands down for the one kept already. One load
// runs at a time: a request while the loader is busy (a sequence, or the engine's load, under way)
// waits until it is idle and is then carried out once; a further request while one waits is
// ignored with a warning. An observer's exception ends the sequence there (logged); a load already
// started goes on without it, and a waiting request runs once that load is done.
#include <optional>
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
  bool IsLoading() const override { return isLoading || waiting.has_value(); }

  ObserverList<IOnBeginSceneLoad>& OnBeginSceneLoad() override { return onBeginSceneLoad; }
  ObserverList<IOnCurrentSceneUnload>& OnCurrentSceneUnload() override { return onCurrentSceneUnload; }
  ObserverList<IOnSceneLoadProgress>& OnSceneLoadProgress() override { return onSceneLoadProgress; }
  ObserverList<IOnEndSceneLoad>& OnEndSceneLoad() override { return onEndSceneLoad; }

 protected:
  void OnCreate() override;

 private:
  void Begin(int buildIndex, const std::string& what);
  engine::Task<> Sequence(int buildIndex);
  engine::Task<> LoadWhenIdle();
  bool IsBusy() const;

  ObserverList<IOnBeginSceneLoad> onBeginSceneLoad;
  ObserverList<IOnCurrentSceneUnload> onCurrentSceneUnload;
  ObserverList<IOnSceneLoadProgress> onSceneLoadProgress;
  ObserverList<IOnEndSceneLoad> onEndSceneLoad;

  engine::TaskManager* tasks = nullptr;
  bool isLoading = false;
  struct Request {
    int buildIndex;
    std::string what;
  };
  std::optional<Request> waiting;
  bool standingDown = false;
};

}  // namespace zonehold
