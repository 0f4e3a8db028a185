/*
 * Turns a sprite into a quad around its pivot in local space, projects it into `view.vertices`,
 * then adds texture coordinates and submits two triangles; a sprite with texture 0 draws nothing.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"

namespace engine {

Vec2 SpriteRenderer::WorldSize() const {
  float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  return sprite.size / ppu;
}

void SpriteRenderer::Draw(const CameraView& view, IDrawTarget& target) {
  if (sprite.texture == 0) return;
  Vec2 s = WorldSize();
  float x0 = -pivot.x * s.x, y0 = -pivot.y * s.y;
  Vec3 corners[4] = {{x0, y0, 0}, {x0 + s.x, y0, 0}, {x0 + s.x, y0 + s.y, 0}, {x0, y0 + s.y, 0}};
  Project(view, transform().LocalToWorld(), corners, 4, color);
  const RectF& uv = sprite.uv;
  // Flipping swaps texture coordinates, not corners, so the pivot and winding stay as they were.
  float u0 = flipX ? uv.x + uv.w : uv.x, u1 = flipX ? uv.x : uv.x + uv.w;
  float vTop = flipY ? uv.y + uv.h : uv.y, vBottom = flipY ? uv.y : uv.y + uv.h;
  view.vertices[0].uv = {u0, vBottom};
  view.vertices[1].uv = {u1, vBottom};
  view.vertices[2].uv = {u1, vTop};
  view.vertices[3].uv = {u0, vTop};
  static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
  Submit(view, target, kQuad, 6, sprite.texture);
}

}  // namespace engine
