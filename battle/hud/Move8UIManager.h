#pragma once
// A hand drawing a figure eight (x = cos(t)·w, y = sin(2t)·h/2), on the engine's own frame
// callback while shown.
#include "battle/hud/HintOverlay.h"
#include "engine/core/Handle.h"

namespace zonehold {

class Move8UIManager : public HintOverlay<Move8UIManager> {
 public:
  /// Editor data.
  engine::Handle<engine::Object> RT_hand;
  float speed = 2.5f, h = 170, w = 225;
  /// The eight's phase.
  float t = 0;

  Move8UIManager() { WantCallbacks(kUpdate); }
  void ShowMove() { ShowOnce(); }
  void HideMove() { HideOnce(); }
  void Update() override;
};

}  // namespace zonehold
