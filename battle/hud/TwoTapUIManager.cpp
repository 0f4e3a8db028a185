/*
 * Keeps one TapBlink per mark, paired by index; Tab starts one and Do steps them all. Steps run
 * only while the overlay is shown, so a blink under way at HideTap waits and carries on after the
 * next ShowTap.
 */
#include "battle/hud/TwoTapUIManager.h"

namespace zonehold {

void TwoTapUIManager::Inject(engine::Container& container) {
  HintOverlay::Inject(container);
  sceneState = &container.Resolve<ISceneState>();
}

void TwoTapUIManager::OnCreate() {
  HintOverlay::OnCreate();
  countGOBs = static_cast<int>(GOBs_tap.size());
  // GOBs_tap must not shrink after this, since Tab and Do index both lists up to countGOBs.
  taps.assign(GOBs_tap.size(), TapBlink{});
}

void TwoTapUIManager::OnEnable() {
  HintOverlay::OnEnable();
  Observe<IOnUpdate>(sceneState->OnUpdate());
}

void TwoTapUIManager::OnStart() {
  for (auto& m : GOBs_tap)
    if (engine::Object* o = m.Get()) o->SetActive(false);
}

void TwoTapUIManager::Tab(int nTab) {
  if (nTab < 0 || nTab >= countGOBs) {
    engine::Log::Warning("{}: there is no tap mark {}", Path(), nTab);
    return;
  }
  taps[nTab].Tab(GOBs_tap[nTab].Get());
}

void TwoTapUIManager::Do(float timeDelta) {
  if (!isShow) return;
  for (int i = 0; i < countGOBs; ++i) taps[i].Step(GOBs_tap[i].Get(), timeDelta, Hide_acrossSec);
}

}  // namespace zonehold
