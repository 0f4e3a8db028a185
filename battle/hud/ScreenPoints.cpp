/*
 * Picks the camera that counts as main and converts points in two steps, world to pixels through
 * the camera, then pixels to canvas units. The conversions accept a null camera or canvas and fall
 * back to the origin or to scale 1.
 */
#include "battle/hud/ScreenPoints.h"

#include "engine/core/Container.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/Canvas.h"

namespace zonehold {

engine::Camera* ScreenPoints::MainCamera(engine::Object& anyInScene) {
  // A headless run has no render world: the scene's tagged camera answers then.
  if (auto* world = anyInScene.NearestContainer().TryResolve<engine::RenderWorld>())
    if (engine::Camera* c = world->MainCamera()) return c;
  engine::Camera* first = nullptr;
  for (engine::Object* root : anyInScene.scene().RootObjects())
    for (engine::Camera* c : root->FindAllInChildren<engine::Camera>()) {
      if (c->object().CompareTag("MainCamera")) return c;
      // Kept only as a fallback, because a tagged camera may still come later in the walk.
      if (!first) first = c;
    }
  return first;
}

engine::Vec2 ScreenPoints::CanvasOfPixel(const engine::Canvas* canvas, engine::Vec2 pixel) {
  float s = canvas ? canvas->ScaleFactor() : 1;
  // At scale 2 the pixel (400, 300) becomes (200, 150); a zero or negative scale counts as 1.
  return pixel / (s > 0 ? s : 1);
}

engine::Vec2 ScreenPoints::CanvasOfWorld(const engine::Camera* camera, const engine::Canvas* canvas,
                                         engine::Vec3 world) {
  if (!camera) return {0, 0};
  return CanvasOfPixel(canvas, camera->WorldToScreenPoint(world).xy());
}

}  // namespace zonehold
