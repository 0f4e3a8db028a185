#pragma once
// Scene loading and the four lists through which components take part in a change of scene. Each
// callback interface has the one method `Do`; every list follows the ObserverList re-entrancy rule.
#include <string>

#include "engine/tasks/Task.h"
#include "framework/core/ObserverList.h"

namespace zonehold {

/// Before the load: the returned task (a cover fading in) is waited for before the next observer
/// is asked. An empty task counts as done at once; a failed or cancelled one as done.
class IOnBeginSceneLoad {
 public:
  virtual ~IOnBeginSceneLoad() = default;
  virtual engine::Task<> Do() = 0;
};

/// Just before the engine starts replacing the current scene.
class IOnCurrentSceneUnload {
 public:
  virtual ~IOnCurrentSceneUnload() = default;
  virtual void Do() = 0;
};

/// Once a frame while the load runs, with its progress from 0 to 1.
class IOnSceneLoadProgress {
 public:
  virtual ~IOnSceneLoadProgress() = default;
  virtual void Do(float progress) = 0;
};

/// After the new scene is live: the returned task (a cover fading out) is waited for in turn.
class IOnEndSceneLoad {
 public:
  virtual ~IOnEndSceneLoad() = default;
  virtual engine::Task<> Do() = 0;
};

class ISceneManager {
 public:
  virtual ~ISceneManager() = default;
  /// Starts the load sequence of the scene with this build index and returns at once (the steps
  /// up to its first wait run inside the call). Asked while a load runs, it waits until the loader
  /// is idle and is then carried out once; a further request while one waits is ignored, with a
  /// warning. An index the build lacks is reported and nothing starts.
  virtual void LoadSceneAsync(int sceneNomer) = 0;
  /// The same by scene name.
  virtual void LoadSceneAsync(const std::string& sceneName) = 0;
  /// The number of scenes in the build.
  virtual int GetCountScenes() const = 0;
  /// A load sequence is under way or a load waits for its turn.
  virtual bool IsLoading() const = 0;

  virtual ObserverList<IOnBeginSceneLoad>& OnBeginSceneLoad() = 0;
  virtual ObserverList<IOnCurrentSceneUnload>& OnCurrentSceneUnload() = 0;
  virtual ObserverList<IOnSceneLoadProgress>& OnSceneLoadProgress() = 0;
  virtual ObserverList<IOnEndSceneLoad>& OnEndSceneLoad() = 0;
};

}  // namespace zonehold
