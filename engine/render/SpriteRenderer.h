#pragma once
// Draws a sprite as a rectangle in its object's xy plane.
#include "engine/render/Renderer.h"

namespace engine {

class SpriteRenderer : public Renderer {
 public:
  Sprite sprite;
  Color color = Color::White();
  /// Sprite pixels per world unit.
  float pixelsPerUnit = 100;
  /// The point of the sprite at the object's position: (0, 0) bottom-left, (1, 1) top-right.
  Vec2 pivot{0.5f, 0.5f};
  bool flipX = false;
  bool flipY = false;

  /// The sprite's size in world units (before the transform's scale).
  Vec2 WorldSize() const;
  void Draw(const CameraView& view, IDrawTarget& target) override;
};

}  // namespace engine
