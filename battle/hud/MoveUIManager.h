#pragma once
// A moving hint whose looks are its own (authored animation): shown when the scene starts.
#include "battle/hud/HintOverlay.h"

namespace zonehold {

class MoveUIManager : public HintOverlay<MoveUIManager> {
 public:
  void ShowMove() { ShowOnce(); }
  void HideMove() { HideOnce(); }

 protected:
  void OnStart() override { ShowMove(); }
};

}  // namespace zonehold
