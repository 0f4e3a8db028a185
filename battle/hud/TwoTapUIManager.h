#pragma once
// Any number of tap marks that blink on Tab(n), counted on the per-frame updates of the scene state
// it observes while the overlay is shown.
#include <vector>

#include "battle/hud/HintOverlay.h"
#include "battle/hud/TapBlink.h"
#include "engine/core/Handle.h"
#include "framework/flow/ISceneState.h"

namespace zonehold {

class TwoTapUIManager : public HintOverlay<TwoTapUIManager>, public IOnUpdate {
 public:
  /// Editor data.
  std::vector<engine::Handle<engine::Object>> GOBs_tap;
  float Hide_acrossSec = 0.5f;
  int countGOBs = 0;
  std::vector<TapBlink> taps;

  void Inject(engine::Container& container) override;
  void ShowTap() { ShowOnce(); }
  void HideTap() { HideOnce(); }
  /// Mark `nTab` blinks; a number outside the marks is logged and ignored.
  void Tab(int nTab);
  void Do(float timeDelta) override;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;

 private:
  ISceneState* sceneState = nullptr;  // the state whose updates time the blinks
};

}  // namespace zonehold
