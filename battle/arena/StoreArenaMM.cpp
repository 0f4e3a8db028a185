/*
 * Opens and closes the shop by setting a flag and pushing or popping one scene state, which Init
 * has to find beforehand.
 */
#include "battle/arena/StoreArenaMM.h"

#include "engine/core/Object.h"
#include "framework/flow/ISceneState.h"
#include "framework/flow/ISceneStateManager.h"

namespace zonehold {

void StoreArenaMM::Inject(engine::Container& c) { sceneStateManager = &c.Resolve<ISceneStateManager>(); }

void StoreArenaMM::Init() {
  // Only direct children are searched, and the first scene state found ends the search, so the
  // order of children decides.
  for (engine::Transform* ch : transform().Children())
    for (const auto& comp : ch->object().Components())
      if (auto* s = dynamic_cast<ISceneState*>(comp.get())) {
        sceneState = s;
        return;
      }
}

void StoreArenaMM::WORK_SERVICE_Start() {
  IS_WORK_SERVICE = true;
  if (sceneState) sceneStateManager->Push(*sceneState);
}

void StoreArenaMM::WORK_SERVICE_Finish() {
  IS_WORK_SERVICE = false;
  if (sceneState) sceneStateManager->Pop(*sceneState);
}

}  // namespace zonehold
