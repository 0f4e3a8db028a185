#pragma once
// The drawing contract between the render layer and its users (world renderers, the UI toolkit).
// Everything here is in screen pixels with the origin at the bottom-left and y growing upward, the
// game's convention; the backend flips to SDL's top-left origin. Textures are owned by the render
// layer and referred to by id; id 0 is "no texture" (solid colour).
//
// The render layer implements ITextService, ISpriteService and IDrawTarget (on SDL_Renderer, a window
// or a software surface) and binds them in the project container; RenderPipeline runs the passes of a
// frame in order (world cameras first, then UI canvases) inside the Render stage of the runtime.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

using TextureId = uint32_t;

struct RectF {
  float x = 0, y = 0, w = 0, h = 0;  // x, y: bottom-left corner
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  constexpr bool operator==(const RectF&) const = default;
};

struct Vertex2D {
  Vec2 position;  // screen pixels
  Color color = Color::White();
  Vec2 uv;        // texture coordinates, (0,0) top-left of the texture
};

/// A picture: a region of a texture with its natural size in pixels.
struct Sprite {
  TextureId texture = 0;
  RectF uv{0, 0, 1, 1};  // in texture coordinates
  Vec2 size;             // natural size in pixels
  std::string name;      // the character or name it was made from (diagnostics, editor data)
  bool IsNull() const { return texture == 0 && name.empty(); }
  bool operator==(const Sprite& o) const { return texture == o.texture && uv == o.uv && name == o.name; }
};

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

struct TextStyle {
  float size = 24;  // pixels
  Color color = Color::White();
  bool bold = false;
  TextAlign align = TextAlign::Left;
  TextVAlign valign = TextVAlign::Middle;
  bool richText = true;  // interpret <color=#rrggbb>, <size=N>, <b> tags; off: show the tags as text
  bool wrap = false;     // wrap at the box width
};

/// A rasterised text: a texture with the text's pixel size (cached by the text service).
struct TextImage {
  TextureId texture = 0;
  Vec2 size;
};

class Component;

/// Whether a drawn item belongs to the world (a camera's renderer) or to a screen-space canvas.
enum class DrawSpace { World, Screen };

/// What the passes say about the item they are about to draw, for a target that keeps a list of the
/// frame's items (DrawRecorder); other targets ignore it.
struct DrawItemInfo {
  DrawSpace space = DrawSpace::World;
  const Component* source = nullptr;    // the renderer or UI graphic; null ends the current item
  std::optional<RectF> rect;            // a UI graphic's rectangle on screen
  std::optional<RectF> clip;            // the masks it is drawn inside
  const std::string* text = nullptr;    // a label's text (its draws are the text's image)
};

/// Where passes draw.
class IDrawTarget {
 public:
  virtual ~IDrawTarget() = default;
  /// The pipeline is about to run the pass `name` (empty: the passes are over); what is drawn from
  /// now on is that pass's, for whatever the target reports (a batch the backend refuses).
  virtual void BeginPass(std::string_view name) { (void)name; }
  /// True when the target keeps the frame's items: only then do passes describe them (BeginItem).
  virtual bool RecordsItems() const { return false; }
  /// Everything drawn from now until the next call belongs to `info`'s item.
  virtual void BeginItem(const DrawItemInfo& info) { (void)info; }
  /// The current item's text has characters its font lacks (UTF-8, each once); they are drawn as
  /// boxes. Only a target that keeps items is told (RecordsItems).
  virtual void NoteMissingGlyphs(std::string_view glyphs) { (void)glyphs; }
  virtual Vec2 Size() const = 0;
  /// Draws indexed triangles; `texture` 0 draws vertex colours only.
  virtual void DrawTriangles(const Vertex2D* vertices, int vertexCount, const int* indices, int indexCount,
                             TextureId texture) = 0;
  /// Limits drawing to a screen rectangle (a scroll view's viewport); none clears it.
  virtual void SetClip(std::optional<RectF> clip) = 0;
  /// A textured (or, with texture 0, solid) axis-aligned quad.
  void DrawQuad(RectF r, Color c, TextureId texture = 0, RectF uv = {0, 0, 1, 1});
  /// A solid axis-aligned rectangle blended over what is there (backends may do it faster than a quad).
  virtual void Fill(RectF r, Color c) { DrawQuad(r, c); }
};

class ITextService {
 public:
  virtual ~ITextService() = default;
  /// The size the text takes with this style (within `maxWidth` when wrapping; <= 0: no limit).
  virtual Vec2 Measure(std::string_view text, const TextStyle& style, float maxWidth = 0) = 0;
  /// The text rasterised with this style; the same text and style give the cached image.
  virtual TextImage Render(std::string_view text, const TextStyle& style, float maxWidth = 0) = 0;
  /// The characters of `text` (UTF-8, each once, in order) that the font of `style` lacks, so
  /// that they would be drawn as boxes; markup of a rich text is not counted. Empty without fonts.
  virtual std::string MissingGlyphs(std::string_view text, const TextStyle& style) {
    (void)text;
    (void)style;
    return {};
  }
  /// Changes whenever cached images are dropped: an image got before the change may have lost its
  /// texture, so whoever keeps one across frames asks for it again (a hit when it is still cached).
  virtual uint64_t Generation() const { return 0; }
};

class ISpriteService {
 public:
  virtual ~ISpriteService() = default;
  /// A sprite of one character of the colour emoji font (or DejaVu when the emoji font lacks it),
  /// rasterised once at `pixelSize` and cached.
  virtual Sprite Glyph(std::string_view character, int pixelSize = 128) = 0;
  /// A sprite named in editor data: a character, or a registered name. Null sprite when unknown.
  virtual Sprite Named(std::string_view name) = 0;
  /// A texture made from RGBA8 pixels (row 0 at the top); returns its id.
  virtual TextureId CreateTexture(int width, int height, const uint8_t* rgba) = 0;
};

/// The frame's drawing passes in order; lower order draws first (world < 1000 <= UI).
class RenderPipeline {
 public:
  using Pass = std::function<void(IDrawTarget&)>;
  int AddPass(int order, std::string name, Pass pass);
  void RemovePass(int id);
  /// Runs every pass in order on `target`.
  void Run(IDrawTarget& target);

 private:
  struct Entry {
    int id;
    int order;
    std::string name;
    Pass pass;
  };
  std::vector<Entry> passes_;
  int nextId_ = 1;
};

}  // namespace engine
