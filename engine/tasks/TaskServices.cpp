/*
 * Owns a runtime's task, tween and clip managers, ticks them, registers them for object
 * destruction and in the container, and takes these registrations back in reverse order.
 */
#include "engine/tasks/TaskServices.h"

namespace engine {

TaskServices::TaskServices(Runtime& runtime)
    : WorldService("tasks and tweens", Stage::Tasks), tasks_(runtime.time()), tweens_(runtime.time()), clips_(runtime.time()) {
  tweens_.SetSeed(runtime.Seed());
  tweens_.SetLooksStream(&runtime.LooksRandom());
  Attach(runtime);
}

// The managers are members, so they are destroyed only after this body and still exist during
// Detach.
TaskServices::~TaskServices() { Detach(); }

void TaskServices::Run() {
  tweens_.Tick();
  clips_.Tick();
  tasks_.Tick();
}

void TaskServices::Bind(Container& c) {
  // Tasks first: a task cancelled by its owner's end may still kill or complete tweens.
  world()->AddDestroyListener(&tasks_);
  world()->AddDestroyListener(&tweens_);
  world()->AddDestroyListener(&clips_);
  c.Bind<TaskManager>(tasks_);
  c.Bind<TweenManager>(tweens_);
  c.Bind<ClipPlayer>(clips_);
  c.Bind<IOwnedWork>(*this);
}

void TaskServices::StopOwnedBy(HandleId owner) {
  // Tasks go first here too, for the reason given in Bind; clips are not touched.
  tasks_.CancelOwnedBy(owner);
  tweens_.KillOwnedBy(owner);
}

void TaskServices::Unbind(Container& c) {
  c.Unbind<IOwnedWork>(*this);
  c.Unbind<ClipPlayer>(clips_);
  c.Unbind<TweenManager>(tweens_);
  c.Unbind<TaskManager>(tasks_);
  world()->RemoveDestroyListener(&clips_);
  world()->RemoveDestroyListener(&tweens_);
  world()->RemoveDestroyListener(&tasks_);
}

}  // namespace engine
