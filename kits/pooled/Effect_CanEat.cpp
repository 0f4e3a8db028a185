/*
 * Grows an effect from zero scale and turns it in an endless loop, which Hide kills before the
 * effect goes back.
 */
#include "kits/pooled/Effect_CanEat.h"

#include "engine/core/Transform.h"
#include "engine/tasks/Tween.h"

namespace zonehold {

void Effect_CanEat::Go_NewScale(float scale) {
  engine::TweenManager* tw = &tweens();
  transform().SetLocalScale({0, 0, 0});
  tw->Scale(transform(), scale, 1).SetEase(engine::TweenManager::kDefaultEase);
  mySequence = tw->Sequence(*this);
  // Four turns of 0.7 s make a loop of 2.8 s, and ending at 0 lets the next loop begin from the
  // same angle.
  for (float y : {90.f, 180.f, 270.f, 0.f})
    mySequence.Append(tw->RotateLocal(transform(), engine::Vec3{0, y, 0}, speedTwist).SetEase(engine::Ease::Linear));
  mySequence.SetLoops(-1);
}

void Effect_CanEat::Hide() {
  mySequence.Kill();
  AbstractEffect::Hide();
}

}  // namespace zonehold
