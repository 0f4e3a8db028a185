#pragma once
// The task, tween and animation-clip managers of one runtime, wired in: ticked once a frame in the
// runtime's Tasks stage (tweens, then clips, then tasks, so a task waiting for a tween sees it
// finish in the same frame), told of every freed object (its tasks are cancelled and its tweens
// killed), and bound in the project container, which is how game code reaches them:
//
//     void Inject(engine::Container& c) override {
//       tasks_ = &c.Resolve<engine::TaskManager>();
//       tweens_ = &c.Resolve<engine::TweenManager>();
//     }
//
// It is also bound as IOwnedWork, through which pools stop what a despawned object owns.
//
// The application makes one right after the runtime (which attaches it, WorldService.h); the world detaches
// it when it goes first.
#include <memory>

#include "engine/core/OwnedWork.h"
#include "engine/core/Runtime.h"
#include "engine/core/WorldService.h"
#include "engine/tasks/Animation.h"
#include "engine/tasks/TaskManager.h"
#include "engine/tasks/Tween.h"

namespace engine {

class TaskServices : public WorldService, public IOwnedWork {
 public:
  /// Managers on `runtime`'s time, attached to it (WorldService::Attach).
  explicit TaskServices(Runtime& runtime);
  ~TaskServices() override;
  TaskServices(const TaskServices&) = delete;
  TaskServices& operator=(const TaskServices&) = delete;

  TaskManager& tasks() { return tasks_; }
  TweenManager& tweens() { return tweens_; }
  ClipPlayer& clips() { return clips_; }
  /// Cancels the tasks and kills the tweens of `owner` (bound as IOwnedWork; pools call it).
  void StopOwnedBy(HandleId owner) override;

 private:
  void Bind(Container& c) override;
  void Unbind(Container& c) override;
  void Run() override;

  TaskManager tasks_;
  TweenManager tweens_;
  ClipPlayer clips_;
};

}  // namespace engine
