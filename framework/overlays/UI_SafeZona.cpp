#include "framework/overlays/UI_SafeZona.h"

#include "engine/core/Container.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/UiRect.h"

namespace zonehold {

void UI_SafeZona::Inject(engine::Container& c) {
  world.Resolve(c);
}

void UI_SafeZona::OnStart() {
  engine::Camera* cam = camera ? camera : (world ? world->MainCamera() : nullptr);
  auto* rect = object().GetComponent<engine::UiRect>();
  if (!cam || !rect) {
    engine::Log::Warning("{}: no camera or no panel rectangle; the safe zone is left as it is", Path());
    return;
  }
  const float a = cam->Aspect();
  if (a == aspect) return;
  aspect = a;
  const bool tall = a <= 0.5f;
  rect->SetOffsetMax({rect->OffsetMax().x, tall ? -topMargin : 0.0f});
  rect->SetOffsetMin({rect->OffsetMin().x, tall ? bottomMargin : 0.0f});
}

}  // namespace zonehold
