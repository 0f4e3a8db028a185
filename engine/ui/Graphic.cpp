#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Container.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"

namespace engine {

bool PointInQuad(const Vec2 (&q)[4], Vec2 p) {
  float sign = 0;
  for (int i = 0; i < 4; ++i) {
    Vec2 a = q[i], b = q[(i + 1) % 4];
    float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    if (cross == 0) continue;
    if (sign == 0) sign = cross;
    else if ((cross > 0) != (sign > 0)) return false;
  }
  return true;
}

RectF QuadBounds(const Vec2 (&q)[4]) {
  float x0 = q[0].x, y0 = q[0].y, x1 = x0, y1 = y0;
  for (Vec2 p : q) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

UiRect& Graphic::Rect() const {
  UiRect* r = UiRect::Of(object());
  if (!r) throw std::logic_error("UI graphic without a UiRect on " + object().Path());
  return *r;
}

Canvas* Graphic::GetCanvas() const {
  Canvas* found = nullptr;
  for (Object* o = &object(); o; o = o->Parent())
    if (Canvas* c = o->GetComponent<Canvas>()) found = c;  // the root canvas draws it
  return found;
}

bool Graphic::HitTest(Vec2 p) const {
  UiRect* r = UiRect::Of(object());
  Canvas* canvas = GetCanvas();
  if (!r || !canvas) return false;
  auto c = r->WorldCorners();
  Vec2 q[4];
  for (int i = 0; i < 4; ++i) q[i] = canvas->ToScreen(c[i]);
  return PointInQuad(q, p);
}

void Graphic::Emit(UiDrawContext& ctx, Vertex2D* v, int count, const int* idx, int indexCount, TextureId tex) const {
  const Mat4& m = ctx.localToWorld;
  for (int i = 0; i < count; ++i) v[i].position = ctx.canvas.ToScreen(m.MultiplyPoint3x4(Vec3(v[i].position)));
  ctx.target.DrawTriangles(v, count, idx, indexCount, tex);
}

// ---- Image ----

void Image::SetFillAmount(float a) { fillAmount_ = std::clamp(a, 0.0f, 1.0f); }

RectF Image::DrawRect() const {
  RectF r = Rect().Rect();
  if (!preserveAspect_ || sprite_.IsNull() || sprite_.size.x <= 0 || sprite_.size.y <= 0 || r.w <= 0 || r.h <= 0)
    return r;
  float aspect = sprite_.size.x / sprite_.size.y;
  if (r.w / r.h > aspect) {
    float w = r.h * aspect;
    return {r.x + (r.w - w) * 0.5f, r.y, w, r.h};
  }
  float h = r.w / aspect;
  return {r.x, r.y + (r.h - h) * 0.5f, r.w, h};
}

void Image::Draw(UiDrawContext& ctx) {
  RectF r = DrawRect();
  if (r.w <= 0 || r.h <= 0) return;
  Color c = DrawColor(ctx.alpha);
  if (c.a <= 0) return;
  RectF uv = sprite_.uv;
  auto vertex = [&](float x, float y) {
    // Every point of a fill lies on the image; rounding can put an edge a hair past it, and the
    // renderer refuses a whole batch for one coordinate outside the texture.
    float u = std::clamp((x - r.x) / r.w, 0.0f, 1.0f), t = std::clamp((y - r.y) / r.h, 0.0f, 1.0f);
    return Vertex2D{{x, y}, c, {uv.x + u * uv.w, uv.y + (1 - t) * uv.h}};
  };
  if (type_ == ImageType::Filled && fillAmount_ <= 0) return;
  if (type_ == ImageType::Simple || fillAmount_ >= 1 || fillMethod_ != FillMethod::Radial360) {
    RectF q = r;
    if (type_ == ImageType::Filled && fillAmount_ < 1) {
      if (fillMethod_ == FillMethod::Horizontal) {
        q.w = r.w * fillAmount_;
        if (fillOrigin_ == 1) q.x = r.x + r.w - q.w;
      } else if (fillMethod_ == FillMethod::Vertical) {
        q.h = r.h * fillAmount_;
        if (fillOrigin_ == 1) q.y = r.y + r.h - q.h;
      }
    }
    Vertex2D v[4] = {vertex(q.x, q.y + q.h), vertex(q.x + q.w, q.y + q.h), vertex(q.x + q.w, q.y), vertex(q.x, q.y)};
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    Emit(ctx, v, 4, idx, 6, sprite_.texture);
    return;
  }
  // Radial: a fan from the centre over the swept part of the rectangle. The boundary points are the
  // start, every corner passed and the end, each where a ray from the centre leaves the rectangle.
  Vec2 centre{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
  float hw = r.w * 0.5f, hh = r.h * 0.5f;
  static const float kOriginAngle[4] = {-kPi / 2, 0, kPi / 2, kPi};  // bottom, right, top, left
  float start = kOriginAngle[std::clamp(fillOrigin_, 0, 3)];
  float dir = fillClockwise_ ? -1.0f : 1.0f;
  float sweep = fillAmount_ * 2 * kPi;
  auto edge = [&](float a) {
    float cx = std::cos(a), cy = std::sin(a);
    float tx = std::abs(cx) > 1e-6f ? hw / std::abs(cx) : 1e30f;
    float ty = std::abs(cy) > 1e-6f ? hh / std::abs(cy) : 1e30f;
    float t = std::min(tx, ty);
    return Vec2{centre.x + cx * t, centre.y + cy * t};
  };
  std::vector<Vertex2D> v;
  v.push_back(vertex(centre.x, centre.y));
  Vec2 p0 = edge(start);
  v.push_back(vertex(p0.x, p0.y));
  // Corner angles relative to the start, in the sweep's direction.
  float cornerAngles[4] = {std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw), std::atan2(-hh, hw)};
  std::vector<float> passed;
  for (float a : cornerAngles) {
    float rel = (a - start) * dir;
    rel = std::fmod(rel, 2 * kPi);
    if (rel < 0) rel += 2 * kPi;
    if (rel > 0 && rel < sweep) passed.push_back(rel);
  }
  std::sort(passed.begin(), passed.end());
  for (float rel : passed) {
    Vec2 p = edge(start + rel * dir);
    v.push_back(vertex(p.x, p.y));
  }
  Vec2 p1 = edge(start + sweep * dir);
  v.push_back(vertex(p1.x, p1.y));
  std::vector<int> idx;
  for (int i = 1; i + 1 < static_cast<int>(v.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
  Emit(ctx, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()), sprite_.texture);
}

// ---- Label ----

bool Label::Key::Same(const std::string& t, const TextStyle& s, float w) const {
  return text == t && maxWidth == w && style.size == s.size && style.color == s.color && style.bold == s.bold &&
         style.align == s.align && style.valign == s.valign && style.richText == s.richText && style.wrap == s.wrap;
}

void Label::SetStyle(const TextStyle& s) {
  // The colour does not change the size.
  const TextStyle& was = style_;
  if (s.size != was.size || s.bold != was.bold || s.align != was.align || s.valign != was.valign ||
      s.richText != was.richText || s.wrap != was.wrap)
    Remeasure();
  style_ = s;
  color_ = s.color;
}

void Label::Inject(Container& c) {
  text_service_.Resolve(c);
  Remeasure();
}

Vec2 Label::PreferredSize() {
  if (!text_service_ || text_.empty()) return {};
  // Asked for by every layout pass and every check of a settled canvas: measured again only when the
  // text, the style or (for a wrapped text) the width changed.
  float width = style_.wrap ? Rect().Rect().w : 0;
  if (!measured_ || measured_->width != width) {
    TextStyle s = style_;
    s.color = Color::White();  // the colour does not change the size
    measured_ = Measure{width, text_service_->Measure(text_, s, width)};
  }
  return measured_->size;
}

void Label::Draw(UiDrawContext& ctx) {
  if (!text_service_ || text_.empty()) return;
  Color drawn = DrawColor(ctx.alpha);
  if (drawn.a <= 0) return;
  RectF r = Rect().Rect();
  // Rasterise at the size the text takes on screen, in whole pixels: a label whose scale changes
  // every frame (a pulse) then reuses a handful of images instead of making one a frame, and the
  // small difference is taken up by drawing the image scaled.
  const float* m = ctx.localToWorld.m;
  float pixelScale = std::sqrt(m[4] * m[4] + m[5] * m[5] + m[6] * m[6]);  // length of the y axis
  if (ctx.canvas.GetRenderMode() == RenderMode::World) {
    // On a world canvas the y axis reaches the screen through the canvas's projection.
    Vec3 origin = ctx.localToWorld.MultiplyPoint3x4({0, 0, 0}), up = ctx.localToWorld.MultiplyPoint3x4({0, 1, 0});
    pixelScale = Vec2::Distance(ctx.canvas.ToScreen(up), ctx.canvas.ToScreen(origin));
  }
  if (!(pixelScale > 0) || pixelScale > 1e4f) pixelScale = 1;
  // The size in canvas units it is drawn at: its own, or less to fit the width.
  float size = style_.size;
  if (shrinkToFit_ && !style_.wrap && r.w > 0) {
    float width = PreferredSize().x;
    if (width > r.w) size *= r.w / width;
  }
  TextStyle s = style_;
  s.color = color_.WithAlpha(1);
  s.size = std::max(1.0f, std::round(size * pixelScale));
  float rasterScale = size > 0 ? s.size / size : pixelScale;
  float maxWidth = style_.wrap ? std::floor(r.w * rasterScale) : 0;
  // The service may have dropped the image since (its cache is bounded): ask again, a lookup when
  // it is still there.
  bool changed = !renderedKey_ || !renderedKey_->Same(text_, s, maxWidth);
  if (changed || text_service_->Generation() != imageGeneration_) {
    image_ = text_service_->Render(text_, s, maxWidth);
    imageGeneration_ = text_service_->Generation();
    if (changed) {
      renderedKey_ = Key{text_, s, maxWidth};
      ++renderCount_;
    }
  }
  if (image_.size.x <= 0 || image_.size.y <= 0) return;
  float tw = image_.size.x / rasterScale, th = image_.size.y / rasterScale;
  if (shrinkToFit_ && !style_.wrap && tw > r.w && r.w > 0) {  // what the rounding of the size left over
    th *= r.w / tw;
    tw = r.w;
  }
  float x = r.x, y = r.y;
  if (style_.align == TextAlign::Center) x = r.x + (r.w - tw) * 0.5f;
  else if (style_.align == TextAlign::Right) x = r.x + r.w - tw;
  if (style_.valign == TextVAlign::Top) y = r.y + r.h - th;
  else if (style_.valign == TextVAlign::Middle) y = r.y + (r.h - th) * 0.5f;
  // The colour is in the rasterised text; the tint and the alpha modulate it.
  Color c{tint_.r, tint_.g, tint_.b, drawn.a};
  Vertex2D v[4] = {{{x, y + th}, c, {0, 0}}, {{x + tw, y + th}, c, {1, 0}}, {{x + tw, y}, c, {1, 1}}, {{x, y}, c, {0, 1}}};
  static const int idx[6] = {0, 1, 2, 0, 2, 3};
  Emit(ctx, v, 4, idx, 6, image_.texture);
  // A layout check hears which characters show as boxes.
  if (ctx.target.RecordsItems())
    if (std::string missing = text_service_->MissingGlyphs(text_, s); !missing.empty()) ctx.target.NoteMissingGlyphs(missing);
}

}  // namespace engine
