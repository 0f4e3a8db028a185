#pragma once
// A tap hint whose looks are its own: showing and hiding only push and pop its state.
#include "battle/hud/HintOverlay.h"

namespace zonehold {

class TapUIManager : public HintOverlay<TapUIManager> {
 public:
  void ShowTap() { ShowOnce(); }
  void HideTap() { HideOnce(); }
};

}  // namespace zonehold
