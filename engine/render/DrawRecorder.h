#pragma once
// A draw target in front of another that keeps a list of the frame's drawn items: for each renderer
// and UI graphic that drew something, where on screen it drew (the bounds of its triangles, inside
// the clip), in drawing order. Layout checks read the list (engine/ui/DrawCheck.h); the picture is
// the same as without it.
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/RenderApi.h"

namespace engine {

/// One item of a frame's drawing, in the order drawn.
struct DrawnItem {
  DrawSpace space = DrawSpace::World;
  const Component* source = nullptr;
  std::string path;          // the source's object path
  RectF bounds;              // what it drew on screen, clipped
  std::optional<RectF> rect;  // a UI graphic's rectangle on screen
  std::optional<RectF> clip;
  bool opaque = true;         // drew only solid, untextured colour: it hides what lies wholly under it
  float area = 0;             // the area of its triangles, before the clip (a shape's outline covers little of its bounds)
  bool textured = false;      // drew a texture: a picture (or a text's image)
  float alpha = 1;            // the highest vertex alpha it drew with (a faint picture hides nothing)
  bool isText = false;
  std::string text;          // a label's text
  std::string missingGlyphs;  // the characters of the text its font lacks (each drawn as a box)
};

class DrawRecorder : public IDrawTarget {
 public:
  explicit DrawRecorder(IDrawTarget& inner) : inner_(inner) {}

  Vec2 Size() const override { return inner_.Size(); }
  void DrawTriangles(const Vertex2D* vertices, int vertexCount, const int* indices, int indexCount,
                     TextureId texture) override;
  void SetClip(std::optional<RectF> clip) override;
  void Fill(RectF r, Color c) override;
  void BeginPass(std::string_view name) override { inner_.BeginPass(name); }
  bool RecordsItems() const override { return true; }
  void BeginItem(const DrawItemInfo& info) override;
  void NoteMissingGlyphs(std::string_view glyphs) override;

  /// The items drawn since the recorder was made, in order; items that drew nothing are left out.
  std::vector<DrawnItem> Take();

 private:
  void Note(RectF drawn, bool opaque, float area, bool textured, float alpha);

  IDrawTarget& inner_;
  std::optional<RectF> clip_;
  std::vector<DrawnItem> items_;
  DrawnItem current_;
  bool open_ = false;     // an item has begun
  bool drawn_ = false;    // and drew something
};

}  // namespace engine
