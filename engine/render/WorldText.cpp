#include "engine/render/WorldText.h"

#include "engine/core/Container.h"
#include "engine/core/Transform.h"

namespace engine {

void WorldText::Inject(Container& c) {
  Renderer::Inject(c);
  texts_.Resolve(c);
}

Vec2 WorldText::WorldSize() {
  if (!texts_ || text.empty()) return {};
  TextStyle style;
  style.size = fontSize;
  style.bold = bold;
  float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  return texts_->Measure(text, style) / ppu;
}

void WorldText::Draw(const CameraView& view, IDrawTarget& target) {
  if (!texts_ || text.empty() || color.a <= 0) return;
  TextStyle style;
  style.size = fontSize;
  style.bold = bold;
  TextImage image = texts_->Render(text, style);
  if (image.texture == 0) return;
  float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  Vec2 s = image.size / ppu;
  // Seen from the side its forward points to, the object's +x runs to the viewer's left: the
  // image's left edge goes at +x so that the text reads the right way round.
  float x0 = s.x / 2, y0 = -s.y / 2;
  Vec3 corners[4] = {{x0, y0, 0}, {x0 - s.x, y0, 0}, {x0 - s.x, y0 + s.y, 0}, {x0, y0 + s.y, 0}};
  Project(view, transform().LocalToWorld(), corners, 4, color);
  view.vertices[0].uv = {0, 1};
  view.vertices[1].uv = {1, 1};
  view.vertices[2].uv = {1, 0};
  view.vertices[3].uv = {0, 0};
  static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
  Submit(view, target, kQuad, 6, image.texture);
}

}  // namespace engine
