#pragma once
// A text drawn in the world: the text service's image of `text` as a sprite in the object's xy
// plane, tinted by `color` (its alpha fades it), `fontSize` pixels high at `pixelsPerUnit`. It reads
// left to right when the object's forward axis points at the camera, so a label turned to face the
// camera is never mirrored.
#include <string>

#include "engine/render/Renderer.h"

namespace engine {

class ITextService;

class WorldText : public Renderer {
 public:
  std::string text;
  Color color = Color::White();
  float fontSize = 48;
  float pixelsPerUnit = 100;
  bool bold = false;

  const std::string& Text() const { return text; }
  void SetText(std::string t) { text = std::move(t); }
  float Alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }

  /// The text's size in world units (before the transform's scale); zero without a text service.
  Vec2 WorldSize();
  void Inject(Container& c) override;
  void Draw(const CameraView& view, IDrawTarget& target) override;

 private:
  Optional<ITextService> texts_;  // a headless run has no text service: nothing is measured or drawn
};

}  // namespace engine
