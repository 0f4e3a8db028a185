/*
 * Passes each update of the scene state to both blinks, which keep their own countdowns, and hides
 * the marks at start until a Tab brings them up.
 */
#include "battle/hud/OneTapUIManager.h"

namespace zonehold {

void OneTapUIManager::Inject(engine::Container& container) {
  HintOverlay::Inject(container);
  sceneState = &container.Resolve<ISceneState>();
}

void OneTapUIManager::OnEnable() {
  HintOverlay::OnEnable();
  Observe<IOnUpdate>(sceneState->OnUpdate());
}

void OneTapUIManager::OnStart() {
  for (auto* m : {&GOB_tapL, &GOB_tapR})
    if (engine::Object* o = m->Get()) o->SetActive(false);
}

// Does not look at isShow, so a blink begun before HideTap still runs out while updates arrive.
void OneTapUIManager::Do(float timeDelta) {
  tapL.Step(GOB_tapL.Get(), timeDelta, Hide_acrossSec);
  tapR.Step(GOB_tapR.Get(), timeDelta, Hide_acrossSec);
}

}  // namespace zonehold
