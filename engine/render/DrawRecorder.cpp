/*
 * Passes drawing calls on to an inner target while summing up, per item, what was drawn: bounds,
 * area, opacity and text. BeginItem closes the previous item and opens the next, the calls in
 * between reach Note, and Take closes the last one and hands out the list. An item is kept only if
 * something of it showed inside the clip, and drawing outside an open item is forwarded but not
 * recorded.
 */
#include "engine/render/DrawRecorder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"

namespace engine {

namespace {

RectF Union(RectF a, RectF b) {
  float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

void DrawRecorder::Note(RectF drawn, bool opaque, float area, bool textured, float alpha) {
  if (!open_) return;
  current_.opaque = current_.opaque && opaque;
  current_.textured = current_.textured || textured;
  current_.alpha = std::max(current_.alpha, alpha);
  // The full area, before clipping; only the bounds below are cut to the clip.
  current_.area += area;
  if (clip_) {
    float x0 = std::max(drawn.x, clip_->x), y0 = std::max(drawn.y, clip_->y);
    float x1 = std::min(drawn.x + drawn.w, clip_->x + clip_->w), y1 = std::min(drawn.y + drawn.h, clip_->y + clip_->h);
    // Returning before drawn_ is set means an item whose every call is masked is dropped by
    // BeginItem.
    if (x1 <= x0 || y1 <= y0) return;  // wholly masked: nothing shows
    drawn = {x0, y0, x1 - x0, y1 - y0};
  }
  // The first visible rectangle replaces the bounds; a union with the empty start value would
  // stretch them to the origin.
  current_.bounds = drawn_ ? Union(current_.bounds, drawn) : drawn;
  drawn_ = true;
}

void DrawRecorder::DrawTriangles(const Vertex2D* vertices, int vertexCount, const int* indices, int indexCount,
                                 TextureId texture) {
  inner_.DrawTriangles(vertices, vertexCount, indices, indexCount, texture);
  bool any = false;
  // A texture may have transparent parts, so only untextured triangles can count as opaque.
  bool opaque = texture == 0;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0, area = 0, alpha = 0;
  for (int i = 0; i + 2 < indexCount; i += 3) {
    const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
    Vec2 u = vertices[b].position - vertices[a].position, v = vertices[c].position - vertices[a].position;
    // Half the cross product of two edges: (4, 0) and (0, 3) give 6. The absolute value makes the
    // winding irrelevant, and overlapping triangles count twice.
    area += std::abs(u.x * v.y - u.y * v.x) / 2;
  }
  for (int i = 0; i < indexCount; ++i) {
    int k = indices[i];
    if (k < 0 || k >= vertexCount) continue;
    Vec2 p = vertices[k].position;
    opaque = opaque && vertices[k].color.a >= 0.99f;
    alpha = std::max(alpha, vertices[k].color.a);
    if (!any) {
      x0 = x1 = p.x;
      y0 = y1 = p.y;
      any = true;
    }
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  if (any) Note({x0, y0, x1 - x0, y1 - y0}, opaque, area, texture != 0, alpha);
}

void DrawRecorder::SetClip(std::optional<RectF> clip) {
  clip_ = clip;
  inner_.SetClip(clip);
}

void DrawRecorder::Fill(RectF r, Color c) {
  inner_.Fill(r, c);
  Note(r, c.a >= 0.99f, r.w * r.h, false, c.a);
}

void DrawRecorder::NoteMissingGlyphs(std::string_view glyphs) {
  if (open_) current_.missingGlyphs.append(glyphs);
}

void DrawRecorder::BeginItem(const DrawItemInfo& info) {
  // The finished item is stored here, so it joins the list only when the next one begins or Take
  // is called.
  if (open_ && drawn_) items_.push_back(std::move(current_));
  current_ = {};
  open_ = info.source != nullptr;
  drawn_ = false;
  if (!open_) return;
  current_.alpha = 0;  // the highest of what it draws
  current_.space = info.space;
  current_.source = info.source;
  current_.path = info.source->Path();
  current_.rect = info.rect;
  current_.clip = info.clip;
  current_.isText = info.text != nullptr;
  if (info.text) current_.text = *info.text;
}

std::vector<DrawnItem> DrawRecorder::Take() {
  // An empty info closes the last item, which would otherwise be left out.
  BeginItem({});
  return std::move(items_);
}

}  // namespace engine
