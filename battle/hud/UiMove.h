#pragma once
// Placing and moving a UI element by its anchored position (canvas units), for the hint overlays.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tasks/Tween.h"
#include "engine/ui/UiRect.h"

namespace zonehold {

struct UiMove {
  static void Place(engine::Object* o, engine::Vec2 at) {
    if (auto* r = o ? o->GetComponent<engine::UiRect>() : nullptr) r->SetAnchoredPosition(at);
  }
  static engine::Vec2 At(engine::Object* o) {
    auto* r = o ? o->GetComponent<engine::UiRect>() : nullptr;
    return r ? r->AnchoredPosition() : engine::Vec2{};
  }
  /// A tween of `o`'s anchored position from `from` to `to` in `dur`, owned by `owner`.
  static engine::Tween Move(engine::TweenManager& tweens, const engine::Tracked& owner, engine::Object* o,
                            engine::Vec2 from, engine::Vec2 to, float dur) {
    engine::Handle<engine::Object> h = o;
    return tweens
        .To(owner, [h] { return At(h.Get()); }, [h](engine::Vec2 v) { Place(h.Get(), v); }, to, dur)
        .From(from);
  }
};

}  // namespace zonehold
