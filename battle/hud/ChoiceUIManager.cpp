/*
 * Moves a hand picture between two map points turned into canvas points, either back and forth
 * until hidden or once. Both ways share mySequence, so starting one replaces the other, and
 * HideMove ends either.
 */
#include "battle/hud/ChoiceUIManager.h"

#include "battle/hud/ScreenPoints.h"
#include "battle/hud/UiMove.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace zonehold {

void ChoiceUIManager::ShowMove(engine::Vec3 posMir1, engine::Vec3 posMir2, const engine::Sprite& sprite1,
                               const engine::Sprite& sprite2) {
  engine::Vec2 p1 = CanvasOf(posMir1);
  engine::Vec2 p2 = CanvasOf(posMir2);
  for (auto [image, sprite, at] : {std::tuple{image1, &sprite1, p1}, std::tuple{image2, &sprite2, p2}})
    if (image) {
      image->SetSprite(*sprite);
      image->object().SetActive(true);
      UiMove::Place(&image->object(), at);
    }
  // The old sequence goes first, or two would drive the same hand.
  mySequence.Kill();
  engine::Object* hand = ui_hand.Get();
  mySequence = tweens->Sequence(*this);
  // The second leg returns to p1, so the loop restarts without a jump.
  mySequence.Append(UiMove::Move(*tweens, *this, hand, p1, p2, dur))
      .Append(UiMove::Move(*tweens, *this, hand, p2, p1, dur))
      .SetLoops(-1)
      .SetUnscaled();
  PushState();
}

void ChoiceUIManager::OneMove(engine::Vec3 posMir1, engine::Vec3 posMir2, float durThis) {
  for (engine::Image* image : {image1, image2})
    if (image) image->object().SetActive(false);
  engine::Vec2 p1 = CanvasOf(posMir1);
  engine::Vec2 p2 = CanvasOf(posMir2);
  // Shown like ShowMove, so that the closing HideMove pops what this pushed.
  PushState();
  mySequence.Kill();
  mySequence = tweens->Sequence(*this);
  mySequence.Append(UiMove::Move(*tweens, *this, ui_hand.Get(), p1, p2, durThis))
      .AppendCallback([this] { HideMove(); })
      .SetUnscaled();
}

void ChoiceUIManager::HideMove() {
  // A repeated call, or one after OneMove has closed itself, stops here and does not run HideOnce
  // twice.
  if (!isShow) return;
  mySequence.Kill();
  HideOnce();
}

}  // namespace zonehold
