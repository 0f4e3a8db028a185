#pragma once
// The base of the four menu tours. A tour runs once: StartTutor starts its routine unless its
// settings key holds 1, and a second StartTutor ends a running pass and starts again. Leaving the
// scene (destroying the component) cancels the routine.
#include <string>

#include "engine/core/Object.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "framework/core/AbstractBehaviour.h"

namespace engine {
class SettingsStore;
class TaskManager;
}  // namespace engine

namespace zonehold {

class IMetaMenu;
class M_TutorialMM;

class META_tutor : public AbstractBehaviour {
 public:
  void Inject(engine::Container& c) override;
  void OnDestroy() override;

  /// Starts the tour unless it is done.
  virtual void StartTutor();
  /// The tour's done flag ("M_Tutorial_1" ...): done only when it holds 1.
  virtual const char* Key() const = 0;
  bool IsDone() const;

 protected:
  /// The tour's steps after the common beginning.
  virtual engine::Task<> Steps(engine::CancellationToken ct) = 0;
  engine::Task<> BeginMission(engine::CancellationToken ct);
  /// The hand over a target until the player taps it.
  engine::Task<> HandAt(engine::Handle<engine::Object> target, engine::CancellationToken ct);
  void MarkDone();

  M_TutorialMM* m_TutorialMM = nullptr;
  IMetaMenu* metaMM = nullptr;
  engine::SettingsStore* settings = nullptr;
  engine::CancellationSource cts;

 private:
  engine::TaskManager* tasks = nullptr;
};

}  // namespace zonehold
