/*
 * Finds the tray's scene state and its cards once in Init, then shows and hides the tray by
 * pushing and popping that state, so Init has to run before the tray is first switched on.
 */
#include "battle/match/StoreMM.h"

#include "battle/board/UI_Card.h"
#include "engine/core/Container.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "framework/flow/ISceneStateManager.h"
#include "framework/flow/SceneState.h"

namespace zonehold {

void StoreMM::Inject(engine::Container& container) {
  sceneStateManager = &container.Resolve<ISceneStateManager>();
}

void StoreMM::Init() {
  sceneState_ = object().FindInChildren<SceneState>(true);
  UI_Card_S = object().FindAllInChildren<UI_Card>(true);
  for (UI_Card* card : UI_Card_S) card->Init();
}

void StoreMM::WORK_SERVICE_Start() {
  // Set even when there is no state to push, so the flag says that the tray was switched on, not
  // that it can be seen.
  IS_WORK_SERVICE = true;
  if (SceneState* s = sceneState_.Get()) {
    sceneStateManager->Push(*s);
  } else if (!loggedNoState_) {
    loggedNoState_ = true;
    engine::Log::Error("{}: the tray has no scene state of its own; it is never shown", Path());
  }
}

void StoreMM::WORK_SERVICE_Finish() {
  IS_WORK_SERVICE = false;
  if (SceneState* s = sceneState_.Get()) sceneStateManager->Pop(*s);
}

void StoreMM::References(engine::DataReferences& refs) const {
  refs.Field("TRM_place1", TRM_place1);
  refs.Field("TRM_place2", TRM_place2);
  refs.Field("TRM_place3", TRM_place3);
  refs.Field("TRM_place4", TRM_place4);
}

}  // namespace zonehold
