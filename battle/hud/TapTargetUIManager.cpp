/*
 * Brings a map point or a pixel to canvas units, puts the mark there, and either switches it on
 * (Tab) or runs a timed blink (both TabOne forms, through Blink). A new blink replaces the one
 * before.
 */
#include "battle/hud/TapTargetUIManager.h"

#include "battle/hud/ScreenPoints.h"
#include "battle/hud/UiMove.h"
#include "engine/ui/Canvas.h"

namespace zonehold {

void TapTargetUIManager::OnStart() {
  // Replaces what was taken at creation, so a camera or canvas that appeared in between is found.
  TakeCameraAndCanvas();
  if (engine::Object* t = target.Get()) t->SetActive(false);
}

void TapTargetUIManager::Tab(engine::Vec3 posMir) {
  if (!SET_isWork) return;
  engine::Object* t = target.Get();
  UiMove::Place(t, CanvasOf(posMir));
  if (t) t->SetActive(true);
}

void TapTargetUIManager::TabOne(engine::Vec2 posPIXEL) {
  if (SET_isWork) Blink(ScreenPoints::CanvasOfPixel(_canvas, posPIXEL), kHidePixel);
}

void TapTargetUIManager::TabOne(engine::Vec3 posMir) {
  if (SET_isWork) Blink(CanvasOf(posMir), kHideMir);
}

void TapTargetUIManager::Blink(engine::Vec2 at, float hideAfter) {
  engine::Handle<engine::Object> t = target;
  UiMove::Place(t.Get(), at);
  if (t) t->SetActive(false);
  // Without this, the earlier blink's last callback could hide the mark in the middle of the new
  // one.
  mySequence.Kill();
  mySequence = tweens->Sequence(*this);
  mySequence.AppendInterval(kShowAfter)
      .AppendCallback([t] {
        if (t) t->SetActive(true);
      })
      .AppendInterval(hideAfter)
      .AppendCallback([t] {
        if (t) t->SetActive(false);
      });
}

}  // namespace zonehold
