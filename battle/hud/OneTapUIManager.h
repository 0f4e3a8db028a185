#pragma once
// Two tap marks (left and right) that blink on Tab_L and Tab_R, counted on the per-frame updates of
// the scene state it observes (the one its container gives, unless set).
#include "battle/hud/HintOverlay.h"
#include "battle/hud/TapBlink.h"
#include "engine/core/Handle.h"
#include "framework/flow/ISceneState.h"

namespace zonehold {

class OneTapUIManager : public HintOverlay<OneTapUIManager>, public IOnUpdate {
 public:
  /// Editor data.
  engine::Handle<engine::Object> GOB_tapL, GOB_tapR;
  float Hide_acrossSec = 0.4f;
  TapBlink tapL, tapR;

  void Inject(engine::Container& container) override;
  void ShowTap() { ShowOnce(); }
  void HideTap() { HideOnce(); }
  void Tab_L() { tapL.Tab(GOB_tapL.Get()); }
  void Tab_R() { tapR.Tab(GOB_tapR.Get()); }
  void Do(float timeDelta) override;

 protected:
  void OnEnable() override;
  void OnStart() override;

 private:
  ISceneState* sceneState = nullptr;  // the state whose updates time the blinks
};

}  // namespace zonehold
