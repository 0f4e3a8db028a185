#pragma once
// A tap mark put on a map point or a pixel: shown there, or blinked once (hidden, shown 0.01 s
// later, hidden again 0.4 s after that from a pixel, 0.5 s from a map point, in game time). While
// SET_isWork is off every call is ignored.
#include "battle/hud/HintOverlay.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tasks/Tween.h"

namespace zonehold {

class TapTargetUIManager : public CanvasHintOverlay<TapTargetUIManager> {
 public:
  static constexpr float kShowAfter = 0.01f, kHidePixel = 0.4f, kHideMir = 0.5f;

  /// Editor data.
  engine::Handle<engine::Object> target;
  bool SET_isWork = true;
  engine::Tween mySequence;

  void ShowTap() {
    if (SET_isWork) ShowOnce();
  }
  void HideTap() {
    if (SET_isWork) HideOnce();
  }
  void Tab(engine::Vec3 posMir);
  void TabOne(engine::Vec2 posPIXEL);
  void TabOne(engine::Vec3 posMir);

 protected:
  void OnStart() override;

 private:
  void Blink(engine::Vec2 at, float hideAfter);

};

}  // namespace zonehold
