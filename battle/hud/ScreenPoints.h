#pragma once
// World points and screen pixels as a screen-overlay canvas places things: a world point goes to
// pixels through the main camera, and pixels become canvas units divided by the canvas's scale.
#include "engine/core/Math.h"

namespace engine {
class Camera;
class Canvas;
class Object;
}  // namespace engine

namespace zonehold {

struct ScreenPoints {
  /// The scene's main camera: the render world's, else a camera tagged "MainCamera", else the
  /// first camera; null when there is none.
  static engine::Camera* MainCamera(engine::Object& anyInScene);
  /// Pixels in canvas units (a canvas without a scale counts as scale 1).
  static engine::Vec2 CanvasOfPixel(const engine::Canvas* canvas, engine::Vec2 pixel);
  /// A world point in canvas units; the origin without a camera.
  static engine::Vec2 CanvasOfWorld(const engine::Camera* camera, const engine::Canvas* canvas, engine::Vec3 world);
};

}  // namespace zonehold
