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
// The application makes one right after the runtime; it must be destroyed before the runtime.
#include <memory>

#include "engine/core/OwnedWork.h"
#include "engine/core/Runtime.h"
#include "engine/tasks/Animation.h"
#include "engine/tasks/TaskManager.h"
#include "engine/tasks/Tween.h"

namespace engine {

class TaskServices : public IOwnedWork {
 public:
  explicit TaskServices(Runtime& runtime);
  ~TaskServices();
  TaskServices(const TaskServices&) = delete;
  TaskServices& operator=(const TaskServices&) = delete;

  TaskManager& tasks() { return tasks_; }
  TweenManager& tweens() { return tweens_; }
  ClipPlayer& clips() { return clips_; }
  /// Cancels the tasks and kills the tweens of `owner` (bound as IOwnedWork; pools call it).
  void StopOwnedBy(HandleId owner) override;

 private:
  Runtime& runtime_;
  TaskManager tasks_;
  TweenManager tweens_;
  ClipPlayer clips_;
  int system_ = 0;
};

}  // namespace engine
