#pragma once
// What a canvas draws: images and labels. A Graphic draws itself inside its UiRect and is a
// raycast target for the event system unless `raycastTarget` is off.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Optional.h"
#include "engine/core/Math.h"
#include "engine/render/RenderApi.h"

namespace engine {

class Canvas;
class UiRect;

/// True when `p` lies in the convex quad `q` (either winding, edges included).
bool PointInQuad(const Vec2 (&q)[4], Vec2 p);
/// The axis-aligned bounds of a quad.
RectF QuadBounds(const Vec2 (&q)[4]);

/// What a graphic needs while its canvas draws it.
struct UiDrawContext {
  IDrawTarget& target;
  const Canvas& canvas;
  float alpha = 1;     // the product of the UI groups above
  Mat4 localToWorld;   // the element's transform
};

class Graphic : public Component {
 public:
  Color GetColor() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  /// The colour's alpha alone (for fades).
  float Alpha() const { return color_.a; }
  void SetAlpha(float a) { color_.a = a; }
  /// A colour multiplied into the drawn colour (a button's state tint), apart from the colour itself.
  Color Tint() const { return tint_; }
  void SetTint(Color c) { tint_ = c; }
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }

  UiRect& Rect() const;
  /// The canvas this graphic draws on (the nearest above), or null.
  Canvas* GetCanvas() const;

  virtual void Draw(UiDrawContext& ctx) = 0;
  /// True when the screen point falls on this graphic's rectangle as it stands now (the canvas
  /// tests the rectangles of its last update instead).
  bool HitTest(Vec2 screenPoint) const;
  /// The size it would like in canvas units (layout groups and fit-to-content parts ask).
  virtual Vec2 PreferredSize() { return {}; }

 protected:
  /// Draws local-space vertices through the element's transform and the canvas's projection
  /// (rewrites the positions in place).
  void Emit(UiDrawContext& ctx, Vertex2D* vertices, int count, const int* indices, int indexCount, TextureId texture) const;

  /// The colour drawn: the colour times the tint, its alpha times the groups' alpha.
  Color DrawColor(float groupAlpha) const {
    return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a * groupAlpha};
  }

  Color color_ = Color::White();
  Color tint_ = Color::White();
  bool raycastTarget_ = true;
};

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
/// Where a fill starts: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom,
/// 1 right, 2 top, 3 left.
enum class FillOrigin { Left = 0, Right = 1, Bottom = 0, Top = 1 };

class Image : public Graphic {
 public:
  const Sprite& GetSprite() const { return sprite_; }
  void SetSprite(Sprite s) {
    sprite_ = std::move(s);
    MarkTreeChanged();  // the preferred size is the sprite's
  }
  ImageType Type() const { return type_; }
  void SetType(ImageType t) { type_ = t; }
  FillMethod GetFillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { fillMethod_ = m; }
  int GetFillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int o) { fillOrigin_ = o; }
  bool FillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool cw) { fillClockwise_ = cw; }
  float FillAmount() const { return fillAmount_; }
  /// Clamped to 0..1.
  void SetFillAmount(float a);
  /// Keeps the sprite's proportions inside the rectangle (centred).
  bool PreserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool on) { preserveAspect_ = on; }

  void Draw(UiDrawContext& ctx) override;
  Vec2 PreferredSize() override { return sprite_.IsNull() ? Vec2{} : sprite_.size; }

 private:
  RectF DrawRect() const;

  Sprite sprite_;
  ImageType type_ = ImageType::Simple;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  float fillAmount_ = 1;
  bool preserveAspect_ = false;
};

/// A text in the label's colour (SetStyle takes the style's colour as the label's). The style's size is in canvas units; the text is rasterised at its size on screen, and
/// the rasterised image is kept until the text, the style or the size on screen changes. Alpha (the
/// colour's and the groups') is applied when drawing, so a fade does not rasterise again.
class Label : public Graphic {
 public:
  Label() { raycastTarget_ = false; }
  const std::string& Text() const { return text_; }
  void SetText(std::string text) {
    if (text == text_) return;  // a label refreshed with its own text keeps its measure
    text_ = std::move(text);
    Remeasure();
  }
  const TextStyle& Style() const { return style_; }
  void SetStyle(const TextStyle& s);
  void SetFontSize(float size) {
    if (size != style_.size) Remeasure();
    style_.size = size;
  }
  void SetAlignment(TextAlign h, TextVAlign v = TextVAlign::Middle) {
    style_.align = h;
    style_.valign = v;
    Remeasure();
  }
  /// A text wider than the rectangle is drawn at the smaller size that fits its width (an unwrapped
  /// text only; the preferred size stays the text's own).
  bool ShrinkToFit() const { return shrinkToFit_; }
  void SetShrinkToFit(bool on) { shrinkToFit_ = on; }
  bool RichText() const { return style_.richText; }
  void SetRichText(bool on) {
    style_.richText = on;
    Remeasure();
  }

  void Inject(Container& c) override;
  void Draw(UiDrawContext& ctx) override;
  Vec2 PreferredSize() override;
  /// How many times the text was rasterised (a cache check for tests and benchmarks).
  int RenderCount() const { return renderCount_; }

 private:
  /// Drops the measure; the canvas lays out again, since the preferred size may change.
  void Remeasure() {
    measured_.reset();
    MarkTreeChanged();
  }
  struct Key {
    std::string text;
    TextStyle style;
    float maxWidth = 0;
    bool Same(const std::string& t, const TextStyle& s, float w) const;
  };
  std::string text_;
  TextStyle style_;
  Optional<ITextService> text_service_;  // a headless run has no text service: nothing is measured or drawn
  std::optional<Key> renderedKey_;
  TextImage image_;
  uint64_t imageGeneration_ = 0;  // the text service's generation when image_ was got
  // The last measure and the wrap width it was taken at; dropped by every change of the text or style.
  struct Measure {
    float width;
    Vec2 size;
  };
  std::optional<Measure> measured_;
  int renderCount_ = 0;
  bool shrinkToFit_ = false;
};

}  // namespace engine
