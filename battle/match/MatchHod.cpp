/*
 * Supplies the match's phases with their common services and helpers. Derived phases call this
 * Inject first in their own, then use the pointers it fills from Enter onwards.
 */
#include "battle/match/MatchHod.h"

#include <stdexcept>

#include "battle/board/UserAction_Build.h"
#include "battle/rules/IMatchOpponent.h"
#include "engine/core/Container.h"
#include "engine/core/RunControl.h"
#include "engine/tasks/TaskManager.h"
#include "engine/tasks/Tween.h"
#include "framework/flow/HodManager.h"
#include "framework/flow/HodSub.h"
#include "framework/flow/HodSub_Controller.h"
#include "framework/input/IUserActionManager.h"
#include "framework/subjects/GameSubject.h"
#include "framework/subjects/ISubjectManager.h"

namespace zonehold {

void MatchHod::Inject(engine::Container& container) {
  tasks = &container.Resolve<engine::TaskManager>();
  tweens = &container.Resolve<engine::TweenManager>();
  runControl.Resolve(container);
  // The phase owns cameraLink_, so whatever Resolve stores there lives as long as the phase.
  cameraMM = &CameraMMLink::Resolve(container, cameraLink_);
  enemy2MM = &container.Resolve<IMatchOpponent>();
  userActionManager_ = &container.Resolve<IUserActionManager>();
}

void MatchHod::CancelDrag() const {
  try {
    // The cast is on a pointer, so an action of another type under Build gives null and is passed
    // over instead of throwing.
    if (auto* build = dynamic_cast<UserAction_Build*>(&userActionManager_->Get_UserAction(TypeUserAction::Build)))
      build->CancelDrag();
  } catch (const std::out_of_range&) {
    // No build mode registered: there is no drag to end.
  }
}

HodManager& MatchHod::Manager() const {
  // Reports the phase's path instead of dereferencing null when a switch is tried too early.
  if (!hodManager) throw std::logic_error(Path() + ": the phase is not under a started HodManager");
  return *hodManager;
}

void MatchHod::EachUnitThenHouse(ISubjectManager& subjectManager, void (HodSub::*step)()) {
  auto& all = subjectManager.GET_dictionary_TypeSubject_listGameSubject_all();
  // This list fixes the order, units before houses; other kinds are left alone. A subject without
  // a controller, or with no current sub-phase, is skipped.
  for (TypeSubject kind : {TypeSubject::Unit, TypeSubject::House}) {
    auto it = all.find(kind);
    if (it == all.end()) continue;
    for (GameSubject* s : it->second.ToVector())
      if (s->hodSub_Controller)
        if (HodSub* h = s->hodSub_Controller->Get_current_HodSub()) (h->*step)();
  }
}

}  // namespace zonehold
