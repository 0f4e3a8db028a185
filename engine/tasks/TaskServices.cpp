#include "engine/tasks/TaskServices.h"

namespace engine {

TaskServices::TaskServices(Runtime& runtime)
    : runtime_(runtime), tasks_(runtime.time()), tweens_(runtime.time()), clips_(runtime.time()) {
  tweens_.SetSeed(runtime.Seed());
  system_ = runtime.AddSystem(Stage::Tasks, "tasks and tweens", [this] {
    tweens_.Tick();
    clips_.Tick();
    tasks_.Tick();
  });
  // Tasks first: a task cancelled by its owner's end may still kill or complete tweens.
  runtime.AddDestroyListener(&tasks_);
  runtime.AddDestroyListener(&tweens_);
  runtime.AddDestroyListener(&clips_);
  Container& c = runtime.projectContainer();
  c.Bind<TaskManager>(tasks_);
  c.Bind<TweenManager>(tweens_);
  c.Bind<ClipPlayer>(clips_);
  c.Bind<IOwnedWork>(*this);
}

void TaskServices::StopOwnedBy(HandleId owner) {
  tasks_.CancelOwnedBy(owner);
  tweens_.KillOwnedBy(owner);
}

TaskServices::~TaskServices() {
  Container& c = runtime_.projectContainer();
  c.Unbind<IOwnedWork>(*this);
  c.Unbind<ClipPlayer>(clips_);
  c.Unbind<TweenManager>(tweens_);
  c.Unbind<TaskManager>(tasks_);
  runtime_.RemoveDestroyListener(&clips_);
  runtime_.RemoveDestroyListener(&tweens_);
  runtime_.RemoveDestroyListener(&tasks_);
  runtime_.RemoveSystem(system_);
}

}  // namespace engine
