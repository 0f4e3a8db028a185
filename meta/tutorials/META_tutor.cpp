/*
 * Runs a tour as a cancellable coroutine: StartTutor checks the stored flag, BeginMission shows
 * the canvas and waits four frames, and the derived class's Steps does the rest, pausing in HandAt
 * for each tap.
 */
#include "meta/tutorials/META_tutor.h"

#include <stdexcept>

#include "engine/core/Container.h"
#include "engine/io/SettingsStore.h"
#include "engine/tasks/TaskManager.h"
#include "meta/hub/IMetaMenu.h"
#include "meta/tutorials/M_TutorialMM.h"

namespace zonehold {

using namespace engine;

void META_tutor::Inject(Container& c) {
  m_TutorialMM = &c.Resolve<M_TutorialMM>();
  metaMM = &c.Resolve<IMetaMenu>();
  settings = &c.Resolve<SettingsStore>();
  tasks = &c.Resolve<TaskManager>();
}

void META_tutor::OnDestroy() { cts.Cancel(); }

bool META_tutor::IsDone() const { return settings->GetInt(Key(), 0) == 1; }

void META_tutor::MarkDone() { settings->SetInt(Key(), 1); }

void META_tutor::StartTutor() {
  if (IsDone()) return;
  // An earlier pass of this tour ends here.
  cts.Renew();
  // The token is taken after Renew, so it belongs to this pass and not to the cancelled one.
  tasks->Forget(*this, BeginMission(cts.Token()));
}

Task<> META_tutor::BeginMission(CancellationToken ct) {
  m_TutorialMM->ON_CanvasTutorial();
  co_await Frames(4, ct);
  co_await Steps(ct);
}

Task<> META_tutor::HandAt(Handle<Object> target, CancellationToken ct) {
  Object* t = target.Get();
  if (!t) throw std::runtime_error(std::string(Key()) + ": a hand target is missing");
  // ON_hand raises isProcessHAND before the wait begins; otherwise the wait would end at once.
  // ButtonHand lowers it.
  m_TutorialMM->ON_hand(M_TutorialMM::TargetPoint(*t));
  M_TutorialMM* mm = m_TutorialMM;
  co_await WaitUntil([mm] { return !mm->isProcessHAND; }, ct);
}

}  // namespace zonehold
