#include "framework/flow/SceneManager.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/tasks/TaskManager.h"
#include "framework/flow/KeptRoot.h"

namespace zonehold {

namespace {
// The observers of a list at this moment. The sequence waits between its calls, frames apart, so it
// does not hold a walk open: before each call it checks that the observer is still subscribed,
// since one that left meanwhile (its component disabled, maybe freed) must not be called.
template <class T>
std::vector<T*> Snapshot(ObserverList<T>& list) {
  std::vector<T*> out;
  for (T& o : list.Enumerate()) out.push_back(&o);
  return out;
}
template <class T>
bool StillSubscribed(const ObserverList<T>& list, T* o) {
  for (int i = 0; i < list.ObserverCount(); ++i)
    if (&list.At(i) == o) return true;
  return false;
}

// Each observer in turn: Do, then wait until its task has finished (a failed or cancelled one
// counts as finished; its failure is logged by the task manager).
template <class T>
engine::Task<> WalkWaiting(ObserverList<T>& list, engine::TaskManager& tasks, engine::Component& owner) {
  for (T* o : Snapshot(list)) {
    if (!StillSubscribed(list, o)) continue;
    engine::Task<> task = o->Do();
    if (!task.IsValid()) continue;
    engine::Task<> running = tasks.Start(owner, std::move(task));
    co_await engine::WaitUntil([&running] { return running.IsDone(); });
  }
}
}  // namespace

void SceneManager::InstallBindings(engine::Container& container) {
  standingDown = InstallKept(container) == KeptInstall::StandDown;
}

void SceneManager::Inject(engine::Container& container) { tasks = &container.Resolve<engine::TaskManager>(); }

void SceneManager::OnCreate() {
  // The loader, its sequence and the loading screen beside it must outlive every load.
  if (standingDown) StandDownRoot(*this);
  else KeepRootOnLoad(*this);
}

int SceneManager::GetCountScenes() const { return runtime().SceneCount(); }

void SceneManager::LoadSceneAsync(int sceneNomer) {
  if (!runtime().FindScene(sceneNomer)) {
    engine::Log::Error("SceneManager.LoadSceneAsync: no scene with build index {}", sceneNomer);
    return;
  }
  Begin(sceneNomer, "scene " + std::to_string(sceneNomer));
}

void SceneManager::LoadSceneAsync(const std::string& sceneName) {
  const engine::SceneEntry* e = runtime().FindScene(sceneName);
  if (!e) {
    engine::Log::Error("SceneManager.LoadSceneAsync: no scene named \"{}\"", sceneName);
    return;
  }
  Begin(e->buildIndex, "scene \"" + sceneName + "\"");
}

bool SceneManager::IsBusy() const { return isLoading || runtime().IsLoading(); }

void SceneManager::Begin(int buildIndex, const std::string& what) {
  if (waiting) {
    engine::Log::Warning("SceneManager.LoadSceneAsync({}): {} waits already; ignored", what, waiting->what);
    return;
  }
  if (IsBusy()) {
    engine::Log::Info("SceneManager.LoadSceneAsync({}): a scene load is under way; this one waits", what);
    waiting = Request{buildIndex, what};
    tasks->Forget(*this, LoadWhenIdle());
    return;
  }
  isLoading = true;
  tasks->Forget(*this, Sequence(buildIndex));
}

engine::Task<> SceneManager::LoadWhenIdle() {
  co_await engine::WaitUntil([this] { return !IsBusy(); });
  Request request = *waiting;
  waiting.reset();
  Begin(request.buildIndex, request.what);
}

engine::Task<> SceneManager::Sequence(int buildIndex) {
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{isLoading};

  co_await WalkWaiting(onBeginSceneLoad, *tasks, *this);
  for (IOnCurrentSceneUnload& o : onCurrentSceneUnload.Enumerate()) o.Do();

  std::shared_ptr<engine::SceneLoadOperation> op = runtime().LoadSceneAsync(buildIndex);
  if (!op) {
    // The engine refused (logged): the old scene stays, and the end observers still lift the cover.
    engine::Log::Error("SceneManager: the load of scene {} did not start", buildIndex);
  } else {
    while (!op->isDone) {
      co_await engine::NextFrame();
      for (IOnSceneLoadProgress& o : onSceneLoadProgress.Enumerate()) o.Do(op->progress);
    }
  }
  co_await WalkWaiting(onEndSceneLoad, *tasks, *this);
}

}  // namespace zonehold
