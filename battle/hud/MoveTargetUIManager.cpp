/*
 * Turns both map points into canvas units once per ShowMove and loops the hand between them in
 * unscaled time, so the game's time scale does not slow it.
 */
#include "battle/hud/MoveTargetUIManager.h"

#include "battle/hud/ScreenPoints.h"
#include "battle/hud/UiMove.h"
#include "engine/ui/Canvas.h"

namespace zonehold {

void MoveTargetUIManager::ShowMove(engine::Vec3 posMir1, engine::Vec3 posMir2) {
  engine::Vec2 p1 = CanvasOf(posMir1);
  engine::Vec2 p2 = CanvasOf(posMir2);
  // The old loop never ends by itself, so a repeated ShowMove has to stop it.
  mySequence.Kill();
  mySequence = tweens->Sequence(*this);
  mySequence.Append(UiMove::Move(*tweens, *this, ui_hand.Get(), p1, p2, dur)).AppendInterval(kRest).SetLoops(-1).SetUnscaled();
  PushState();
}

void MoveTargetUIManager::HideMove() {
  if (!isShow) return;
  mySequence.Kill();
  HideOnce();
}

}  // namespace zonehold
