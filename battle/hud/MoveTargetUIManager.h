#pragma once
// A hand moving from one map point to another again and again, resting 0.5 s at the end of each
// move. ShowMove pushes the overlay's state on every call; HideMove pops it once.
#include "battle/hud/HintOverlay.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tasks/Tween.h"

namespace zonehold {

class MoveTargetUIManager : public CanvasHintOverlay<MoveTargetUIManager> {
 public:
  static constexpr float kRest = 0.5f;

  /// Editor data.
  engine::Handle<engine::Object> ui_hand;
  float dur = 0.5f;
  engine::Tween mySequence;

  void ShowMove(engine::Vec3 posMir1, engine::Vec3 posMir2);
  void HideMove();

};

}  // namespace zonehold
