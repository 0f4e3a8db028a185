/*
 * Fits a panel to the screen by its width over height: at 0.5 or less the margins apply, above
 * that the edges lie flush. Screen size and aspect come from one source, a camera if there is one,
 * else the input's screen.
 */
#include "framework/overlays/UI_SafeZona.h"

#include "engine/core/Container.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/UiRect.h"

namespace zonehold {

void UI_SafeZona::Inject(engine::Container& c) {
  world.Resolve(c);
  input.Resolve(c);
}

void UI_SafeZona::OnStart() {
  engine::Camera* cam = camera ? camera : (world ? world->MainCamera() : nullptr);
  auto* rect = object().GetComponent<engine::UiRect>();
  if (!rect) {
    engine::Log::Warning("{}: no panel rectangle; the safe zone is left as it is", Path());
    return;
  }
  engine::Vec2 screen = cam ? cam->ScreenSize() : (input ? input->ScreenSize() : engine::Vec2{});
  if (screen.x <= 0 || screen.y <= 0) {
    // A world with no screen at all (a test's) shows nothing: the panel stays as it was made.
    engine::Log::Debug("{}: no camera and no screen; the safe zone is left as it is", Path());
    return;
  }
  const float a = cam ? cam->Aspect() : screen.x / screen.y;
  if (a == aspect) return;
  aspect = a;
  const bool tall = a <= 0.5f;
  // Both offsets start from the flush values, not the current ones, so margins never add up. A
  // 1080 by 2400 screen has aspect 0.45: with topFlush 0 and topMargin 29 the top offset becomes
  // -29.
  rect->SetOffsetMax({rect->OffsetMax().x, topFlush - (tall ? topMargin : 0.0f)});
  rect->SetOffsetMin({rect->OffsetMin().x, bottomFlush + (tall ? bottomMargin : 0.0f)});
}

}  // namespace zonehold
