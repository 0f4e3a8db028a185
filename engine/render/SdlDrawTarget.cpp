#include "engine/render/SdlDrawTarget.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>

#include "engine/core/Log.h"

namespace engine {

namespace {

Uint8 Channel(float v) { return static_cast<Uint8>(Clamp01(v) * 255.0f + 0.5f); }

// Sets `count` pixels to `pixel`. The C library's wide fill is written with the widest stores the
// processor has, which a plain loop built for any x86-64 does not use; pixels are 32 bits, as are
// wide characters here.
static_assert(sizeof(wchar_t) == sizeof(Uint32));
void FillPixels(Uint32* first, ptrdiff_t count, Uint32 pixel) {
  if (count > 0) std::wmemset(reinterpret_cast<wchar_t*>(first), static_cast<wchar_t>(pixel), static_cast<size_t>(count));
}

// A solid colour's 0xRRGGBB, alpha left out.
uint32_t Rgb(Color c) {
  return static_cast<uint32_t>(Channel(c.r)) << 16 | static_cast<uint32_t>(Channel(c.g)) << 8 | Channel(c.b);
}

// Six indices that draw a quad's corners 0..3 as the two triangles a rectangle is made of.
bool InQuadOrder(const int* indices) {
  static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
  return std::equal(kQuad, kQuad + 6, indices);
}

}  // namespace

SdlDrawTarget::SdlDrawTarget(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlDrawTarget::~SdlDrawTarget() {
  batch_.clear();
  batchIndices_.clear();
  for (SDL_Texture* t : textures_)
    if (t) SDL_DestroyTexture(t);
}

Vec2 SdlDrawTarget::Size() const {
  if (direct_) return {static_cast<float>(direct_->w), static_cast<float>(direct_->h)};
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlDrawTarget::DrawTriangles(const Vertex2D* vertices, int vertexCount, const int* indices, int indexCount,
                                  TextureId texture) {
  if (!vertices || vertexCount <= 0 || indexCount < 3) return;
  SDL_Texture* tex = nullptr;
  if (texture != 0) {
    tex = Find(texture);
    if (!tex) {
      ++unknownTextureDraws;
      if (!warnedUnknownTexture_) Log::Warning("render: draw with unknown texture {}; drawn untextured", texture);
      warnedUnknownTexture_ = true;
    }
  }
  if (indices) {
    for (int i = 0; i < indexCount; ++i)
      if (indices[i] < 0 || indices[i] >= vertexCount) {
        if (!warnedBadIndex_) Log::Warning("render: triangle index {} outside {} vertices; batch skipped", indices[i], vertexCount);
        warnedBadIndex_ = true;
        return;
      }
  }
  float h = Size().y;
  if (tex && direct_ && vertexCount == 4 && indexCount == 6 && BlitQuad(vertices, indices, texture, h)) {
    ++drawCalls;
    return;
  }
  // Opaque solid rectangles that a clear can stand for (a screen's backdrop, a window's body): a
  // software GL driver would shade every pixel of them.
  RectF solid;
  if (!tex && !direct_ && vertexCount == 4 && indexCount == 6 && SolidQuad(vertices, indices, solid)) {
    Color c = vertices[0].color;
    uint32_t rgb = Rgb(c);
    if (CoversTarget(solid)) {
      // It hides everything drawn before it: a clear gives the same pixels.
      batch_.clear();
      batchIndices_.clear();
      batchOpaque_ = true;
      Clear(c);
      ++drawCalls;
      return;
    }
    if (untouchedClear_ && *untouchedClear_ == rgb) {
      // Nothing has been drawn since the target was cleared to this very colour.
      ++drawCalls;
      return;
    }
  }
  untouchedClear_.reset();
  if (tex != batchTexture_) Flush();
  batchTexture_ = tex;
  int base = static_cast<int>(batch_.size());
  batch_.resize(batch_.size() + vertexCount);
  for (int i = 0; i < vertexCount; ++i) {
    const Vertex2D& v = vertices[i];
    SDL_Vertex& s = batch_[base + i];
    s.position = {v.position.x, h - v.position.y};  // our y grows upward, SDL's downward
    s.color = {Channel(v.color.r), Channel(v.color.g), Channel(v.color.b), Channel(v.color.a)};
    s.tex_coord = {v.uv.x, v.uv.y};
    batchOpaque_ = batchOpaque_ && s.color.a == 255;
  }
  int count = indices ? indexCount - indexCount % 3 : vertexCount - vertexCount % 3;
  size_t at = batchIndices_.size();
  batchIndices_.resize(at + count);
  int* out = batchIndices_.data() + at;
  for (int i = 0; i < count; ++i) out[i] = base + (indices ? indices[i] : i);
  ++drawCalls;
}

bool SdlDrawTarget::SolidQuad(const Vertex2D* v, const int* indices, RectF& bounds) {
  if (indices && !InQuadOrder(indices)) return false;
  const Color& c = v[0].color;
  float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
  for (int i = 0; i < 4; ++i) {
    const Color& o = v[i].color;
    if (Channel(o.r) != Channel(c.r) || Channel(o.g) != Channel(c.g) || Channel(o.b) != Channel(c.b) || Channel(o.a) != 255)
      return false;
    x0 = std::min(x0, v[i].position.x), x1 = std::max(x1, v[i].position.x);
    y0 = std::min(y0, v[i].position.y), y1 = std::max(y1, v[i].position.y);
  }
  // Axis-aligned: every corner on a corner of the bounds, two on each side.
  int onX = 0, onY = 0;
  for (int i = 0; i < 4; ++i) {
    float x = v[i].position.x, y = v[i].position.y;
    if ((x != x0 && x != x1) || (y != y0 && y != y1)) return false;
    onX += x == x0, onY += y == y0;
  }
  if (onX != 2 || onY != 2) return false;
  bounds = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

bool SdlDrawTarget::CoversTarget(const RectF& r) const {
  Vec2 size = Size();
  if (r.x > 0 || r.y > 0 || r.x + r.w < size.x || r.y + r.h < size.y) return false;
  // The clip, in the renderer's pixels, must not hide any part of the target either.
  return !clip_ || (clip_->x <= 0 && clip_->y <= 0 && clip_->x + clip_->w >= size.x && clip_->y + clip_->h >= size.y);
}

bool SdlDrawTarget::BlitQuad(const Vertex2D* v, const int* indices, TextureId texture, float height) {
  if (indices && !InQuadOrder(indices)) return false;
  PixelCopy* own = texture <= copies_.size() ? &copies_[texture - 1] : nullptr;
  const PixelCopy* copy = own;
  if (!copy || !copy->kept || direct_->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
  const float texW = static_cast<float>(copy->width), texH = static_cast<float>(copy->height);
  // The corners as DrawQuad lays them out: top-left, top-right, bottom-right, bottom-left.
  const Vertex2D &tl = v[0], &tr = v[1], &br = v[2], &bl = v[3];
  if (tl.position.y != tr.position.y || bl.position.y != br.position.y || tl.position.x != bl.position.x ||
      tr.position.x != br.position.x || tl.uv.y != tr.uv.y || bl.uv.y != br.uv.y || tl.uv.x != bl.uv.x ||
      tr.uv.x != br.uv.x)
    return false;
  auto same = [](const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
  if (!same(tl.color, tr.color) || !same(tl.color, br.color) || !same(tl.color, bl.color)) return false;
  auto whole = [](float f, int& out) {
    if (!(std::fabs(f) < 1e6f) || f != std::floor(f)) return false;
    out = static_cast<int>(f);
    return true;
  };
  // The renderer draws such a quad as a copy to the rectangle of its corners, truncated toward zero
  // (the corner, and the width and height as float differences): a quad at a fractional position
  // (a scrolled list's rows) lands on whole pixels the same way.
  auto truncated = [](float f, int& out) {
    if (!(std::fabs(f) < 1e6f)) return false;
    out = static_cast<int>(f);
    return true;
  };
  const float sx0 = tl.position.x, sy0 = height - tl.position.y, sx1 = br.position.x, sy1 = height - br.position.y;
  int x0, x1, yTop, yBottom, width, rows, u0, u1, v0, v1;  // yTop, yBottom: SDL's rows, top-left origin
  if (!truncated(sx0, x0) || !truncated(sy0, yTop) || !truncated(sx1 - sx0, width) || !truncated(sy1 - sy0, rows) ||
      !whole(tl.uv.x * texW, u0) || !whole(tr.uv.x * texW, u1) || !whole(tl.uv.y * texH, v0) ||
      !whole(bl.uv.y * texH, v1))
    return false;
  x1 = x0 + width;
  yBottom = yTop + rows;
  if (width <= 0 || rows <= 0 || u0 < 0 || v0 < 0 || u1 > copy->width || v1 > copy->height) return false;
  if (width != u1 - u0 || rows != v1 - v0) {
    // Drawn at another size: the renderer stretches the whole texture linearly to the quad's size and
    // blends that as it blends an unscaled copy. A quad cut by the clip is stretched from the part
    // shown instead (not so here): left to the renderer.
    if (!copy->source || u0 != 0 || v0 != 0 || u1 != copy->width || v1 != copy->height) return false;
    if (clip_ && (x0 < static_cast<int>(clip_->x) || yTop < static_cast<int>(clip_->y) ||
                  x1 > static_cast<int>(clip_->x + clip_->w) || yBottom > static_cast<int>(clip_->y + clip_->h) ||
                  x0 < 0 || yTop < 0 || x1 > direct_->w || yBottom > direct_->h))
      return false;
    copy = Stretched(*own, width, rows);
    if (!copy) return false;
    u0 = 0, v0 = 0, u1 = width, v1 = rows;
  }

  // Blended as the renderer blends a modulated texture: tint, then alpha over what is there.
  const int mr = Channel(tl.color.r), mg = Channel(tl.color.g), mb = Channel(tl.color.b), ma = Channel(tl.color.a);
  const bool tinted = mr != 255 || mg != 255 || mb != 255 || ma != 255;
  // Untinted, the renderer blends with an approximation that depends on the texture's format.
  const bool splitShift = copy->textureFormat == SDL_PIXELFORMAT_ARGB8888;
  if (!tinted && !splitShift && copy->textureFormat != SDL_PIXELFORMAT_ABGR8888) return false;

  Flush();
  SyncRenderer();
  int cx0 = 0, cy0 = 0, cx1 = direct_->w, cy1 = direct_->h;
  if (clip_) {
    cx0 = std::max(cx0, static_cast<int>(clip_->x)), cy0 = std::max(cy0, static_cast<int>(clip_->y));
    cx1 = std::min(cx1, static_cast<int>(clip_->x + clip_->w)), cy1 = std::min(cy1, static_cast<int>(clip_->y + clip_->h));
  }
  int left = std::max(x0, cx0), right = std::min(x1, cx1), top = std::max(yTop, cy0), bottom = std::min(yBottom, cy1);
  if (left >= right || top >= bottom) return true;

  auto* dstPixels = static_cast<uint8_t*>(direct_->pixels);
  // Untinted from an ARGB8888 texture (the cached labels): two channels a multiply, (s * a >> 8) +
  // (d * (255 - a) >> 8) each, alpha taken as 255 on the source side; no field overflows into the
  // next (each sum stays below 255). Written without branches, so that rows go several pixels a step.
  auto splitBlend = [](Uint32& d, Uint32 p) {
    Uint32 a = p >> 24, ia = 255 - a, s = p | 0xFF000000u, q = d;
    Uint32 rb = ((s & 0xFF00FFu) * a >> 8 & 0xFF00FFu) + ((q & 0xFF00FFu) * ia >> 8 & 0xFF00FFu);
    Uint32 ag = ((s >> 8 & 0xFF00FFu) * a >> 8 & 0xFF00FFu) + ((q >> 8 & 0xFF00FFu) * ia >> 8 & 0xFF00FFu);
    Uint32 blended = ag << 8 | rb;
    d = a == 255 ? p : a == 0 ? q : blended;
  };
  auto put = [tinted, mr, mg, mb, ma](Uint32& d, Uint32 p) {
    int sa = static_cast<int>(p >> 24);
    int sr = static_cast<int>((p >> 16) & 0xFF), sg = static_cast<int>((p >> 8) & 0xFF), sb = static_cast<int>(p & 0xFF);
    if (tinted) sr = sr * mr / 255, sg = sg * mg / 255, sb = sb * mb / 255, sa = sa * ma / 255;
    if (sa == 0) return;
    if (sa == 255) {
      d = 0xFF000000u | static_cast<Uint32>(sr << 16 | sg << 8 | sb);
      return;
    }
    Uint32 q = d;
    int qr = static_cast<int>((q >> 16) & 0xFF), qg = static_cast<int>((q >> 8) & 0xFF), qb = static_cast<int>(q & 0xFF);
    int qa = static_cast<int>(q >> 24), ia = 255 - sa;
    int dr, dg, db, da;
    if (tinted) {  // the renderer's general blend, in exact steps of 1/255
      dr = sr * sa / 255 + ia * qr / 255, dg = sg * sa / 255 + ia * qg / 255, db = sb * sa / 255 + ia * qb / 255;
      da = sa + ia * qa / 255;
    } else {  // the difference in steps of 1/256
      dr = qr + (((sr - qr) * sa) >> 8), dg = qg + (((sg - qg) * sa) >> 8), db = qb + (((sb - qb) * sa) >> 8);
      da = sa + ((qa * ia) >> 8);
    }
    d = static_cast<Uint32>(da) << 24 | static_cast<Uint32>(dr << 16 | dg << 8 | db);
  };
  const int first = u0 + left - x0, last = u0 + right - x0;  // the texture's columns shown
  const int shift = x0 - u0;                                  // from a texture column to the picture's
  auto blit = [&](auto blend) {
    for (int y = top; y < bottom; ++y) {
      const int sy = v0 + y - yTop;
      auto* dstRow = reinterpret_cast<Uint32*>(dstPixels + static_cast<ptrdiff_t>(y) * direct_->pitch);
      for (int r = copy->rowRuns[sy]; r < copy->rowRuns[sy + 1]; ++r) {
        const PixelCopy::Run& run = copy->runs[r];
        const int from = std::max(run.first, first), to = std::min(run.last, last);
        const Uint32* src = copy->pixels.data() + run.offset - run.first;
        for (int u = from; u < to; ++u) blend(dstRow[u + shift], src[u]);
      }
    }
  };
  if (splitShift && !tinted) blit(splitBlend);
  else blit(put);
  return true;
}

void SdlDrawTarget::SyncRenderer() {
  if (rendererPending_) SDL_RenderFlush(renderer_);
  rendererPending_ = false;
}

void SdlDrawTarget::Flush() {
  if (!batchIndices_.empty() && direct_ && !batchTexture_) {
    SyncRenderer();
    RasteriseBatch();
  } else if (!batchIndices_.empty()) {
    rendererPending_ = true;
    // Opaque solid triangles replace what is under them; blending each pixel would only cost time.
    bool replace = batchOpaque_ && !batchTexture_;
    if (replace) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    if (SDL_RenderGeometry(renderer_, batchTexture_, batch_.data(), static_cast<int>(batch_.size()),
                           batchIndices_.data(), static_cast<int>(batchIndices_.size())) != 0) {
      // SDL checks the whole batch first (a texture coordinate outside [0, 1], a bad count) and then
      // draws none of it: whatever the pass meant to show is missing from the picture.
      ++refusedBatches;
      std::string reason = SDL_GetError();
      // Named once per pass and kind of reason (SDL's reasons end in the values they found).
      if (refusalsLogged_.emplace(pass_, reason.substr(0, reason.find_first_of("-0123456789"))).second)
        Log::Error("render: pass \"{}\": the renderer refused a batch of {} triangles: {}",
                   pass_.empty() ? "(outside the passes)" : pass_, batchIndices_.size() / 3, reason);
    }
    if (replace) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }
  batch_.clear();
  batchIndices_.clear();
  batchOpaque_ = true;
}

void SdlDrawTarget::BeginPass(std::string_view name) {
  Flush();  // what is gathered so far is the last pass's
  pass_.assign(name);
}

void SdlDrawTarget::Fill(RectF r, Color c) {
  Flush();
  untouchedClear_.reset();
  float h = Size().y;
  SDL_FRect f{r.x, h - r.y - r.h, r.w, r.h};
  bool opaque = Channel(c.a) == 255;
  if (direct_ && opaque) {
    SyncRenderer();
    float x0 = std::max(f.x, 0.0f), y0 = std::max(f.y, 0.0f);
    float x1 = std::min(f.x + f.w, static_cast<float>(direct_->w)), y1 = std::min(f.y + f.h, static_cast<float>(direct_->h));
    if (clip_) {
      x0 = std::max(x0, clip_->x), y0 = std::max(y0, clip_->y);
      x1 = std::min(x1, clip_->x + clip_->w), y1 = std::min(y1, clip_->y + clip_->h);
    }
    SDL_Rect px{static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)), 0, 0};
    px.w = static_cast<int>(std::lround(x1)) - px.x;
    px.h = static_cast<int>(std::lround(y1)) - px.y;
    if (px.w > 0 && px.h > 0) FillDirect(px, SDL_MapRGBA(direct_->format, Channel(c.r), Channel(c.g), Channel(c.b), 255));
    return;
  }
  rendererPending_ = true;
  if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a));
  SDL_RenderFillRectF(renderer_, &f);
  if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlDrawTarget::SetClip(std::optional<RectF> clip) {
  Flush();
  clip_.reset();
  if (!clip) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  float h = Size().y;
  clip_ = RectF{std::floor(clip->x), std::floor(h - clip->y - clip->h), std::ceil(clip->w), std::ceil(clip->h)};
  SDL_Rect r{static_cast<int>(std::floor(clip->x)), static_cast<int>(std::floor(h - clip->y - clip->h)),
             static_cast<int>(std::ceil(clip->w)), static_cast<int>(std::ceil(clip->h))};
  if (r.w <= 0 || r.h <= 0) {
    // An empty viewport shows nothing; SDL treats an empty rect as "no clip", so clip off-screen.
    r = {-2, -2, 1, 1};
  }
  SDL_RenderSetClipRect(renderer_, &r);
}

void SdlDrawTarget::Clear(Color c) {
  Flush();
  untouchedClear_.reset();
  if (Channel(c.a) == 255)
    untouchedClear_ = Rgb(c);
  if (direct_) {
    SyncRenderer();
    FillDirect({0, 0, direct_->w, direct_->h}, SDL_MapRGBA(direct_->format, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)));
    return;
  }
  SDL_Rect saved;
  bool clipped = SDL_RenderIsClipEnabled(renderer_);
  SDL_RenderGetClipRect(renderer_, &saved);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a));
  SDL_RenderClear(renderer_);
  rendererPending_ = true;
  if (clipped) SDL_RenderSetClipRect(renderer_, &saved);
}

void SdlDrawTarget::FillDirect(const SDL_Rect& r, uint32_t pixel) {
  // Row by row, several times faster than SDL_FillRect here.
  auto* pixels = static_cast<uint8_t*>(direct_->pixels);
  for (int y = r.y; y < r.y + r.h; ++y) {
    auto* line = reinterpret_cast<Uint32*>(pixels + static_cast<ptrdiff_t>(y) * direct_->pitch);
    FillPixels(line + r.x, r.w, pixel);
  }
}

void SdlDrawTarget::RasteriseBatch() {
  // Corners are shared by several triangles: each vertex is put in fixed point once.
  fixed_.resize(batch_.size());
  for (size_t i = 0; i < batch_.size(); ++i) {
    const SDL_FPoint& p = batch_[i].position;
    FixedPoint& f = fixed_[i];
    f.finite = std::isfinite(p.x) && std::isfinite(p.y);
    if (!f.finite) continue;
    f.x = static_cast<int64_t>(std::floor(std::clamp(p.x, -1e6f, 1e6f) * 16.0f + 0.5f));
    f.y = static_cast<int64_t>(std::floor(std::clamp(p.y, -1e6f, 1e6f) * 16.0f + 0.5f));
  }
  for (size_t i = 0; i + 2 < batchIndices_.size(); i += 3)
    RasteriseTriangle(batchIndices_[i], batchIndices_[i + 1], batchIndices_[i + 2]);
}

// Half-space rasterising in 28.4 fixed point, sampled at pixel centres, with the top-left rule so
// that triangles sharing an edge cover each pixel once (no double blending along seams).
void SdlDrawTarget::RasteriseTriangle(int ia, int ib, int ic) {
  const SDL_Vertex* v[3] = {&batch_[ia], &batch_[ib], &batch_[ic]};
  const FixedPoint* f[3] = {&fixed_[ia], &fixed_[ib], &fixed_[ic]};
  int64_t X[3], Y[3];
  for (int i = 0; i < 3; ++i) {
    if (!f[i]->finite) return;
    X[i] = f[i]->x;
    Y[i] = f[i]->y;
  }
  int64_t area = (X[1] - X[0]) * (Y[2] - Y[0]) - (Y[1] - Y[0]) * (X[2] - X[0]);
  if (area == 0) return;
  if (area < 0) {
    std::swap(v[1], v[2]);
    std::swap(X[1], X[2]);
    std::swap(Y[1], Y[2]);
    area = -area;
  }
  int minX = 0, minY = 0, maxX = direct_->w, maxY = direct_->h;  // [min, max)
  if (clip_) {
    minX = std::max(minX, static_cast<int>(clip_->x)), minY = std::max(minY, static_cast<int>(clip_->y));
    maxX = std::min(maxX, static_cast<int>(clip_->x + clip_->w)), maxY = std::min(maxY, static_cast<int>(clip_->y + clip_->h));
  }
  minX = std::max<int64_t>(minX, (std::min({X[0], X[1], X[2]}) - 8) >> 4);
  minY = std::max<int64_t>(minY, (std::min({Y[0], Y[1], Y[2]}) - 8) >> 4);
  maxX = std::min<int64_t>(maxX, ((std::max({X[0], X[1], X[2]}) + 8) >> 4) + 1);
  maxY = std::min<int64_t>(maxY, ((std::max({Y[0], Y[1], Y[2]}) + 8) >> 4) + 1);
  if (minX >= maxX || minY >= maxY) return;

  // Edge k lies opposite vertex k; its value at a point is that vertex's weight times the area.
  int64_t stepX[3], stepY[3], row[3];
  int64_t sx = (static_cast<int64_t>(minX) << 4) + 8, sy = (static_cast<int64_t>(minY) << 4) + 8;
  for (int k = 0; k < 3; ++k) {
    int i = (k + 1) % 3, j = (k + 2) % 3;
    int64_t dx = X[j] - X[i], dy = Y[j] - Y[i];
    bool topLeft = dy < 0 || (dy == 0 && dx > 0);
    row[k] = dx * (sy - Y[i]) - dy * (sx - X[i]) + (topLeft ? 0 : -1);
    stepX[k] = -dy * 16;
    stepY[k] = dx * 16;
  }

  const SDL_Color& c0c = v[0]->color;
  const SDL_Color& c1c = v[1]->color;
  const SDL_Color& c2c = v[2]->color;
  bool flat = std::memcmp(&c0c, &c1c, sizeof c0c) == 0 && std::memcmp(&c0c, &c2c, sizeof c0c) == 0;
  const SDL_PixelFormat* fmt = direct_->format;
  auto* pixels = static_cast<uint8_t*>(direct_->pixels);
  int pitch = direct_->pitch;
  float inv = 1.0f / static_cast<float>(area);

  auto blend = [fmt](Uint32& dst, int r, int g, int b, int al) {
    if (al >= 255) {
      dst = SDL_MapRGBA(fmt, static_cast<Uint8>(r), static_cast<Uint8>(g), static_cast<Uint8>(b), 255);
      return;
    }
    Uint8 dr, dg, db, da;
    SDL_GetRGBA(dst, fmt, &dr, &dg, &db, &da);
    int ia = 255 - al;
    dst = SDL_MapRGBA(fmt, static_cast<Uint8>((r * al + dr * ia) / 255), static_cast<Uint8>((g * al + dg * ia) / 255),
                      static_cast<Uint8>((b * al + db * ia) / 255), static_cast<Uint8>(al + da * ia / 255));
  };
  Uint32 flatPixel = SDL_MapRGBA(fmt, c0c.r, c0c.g, c0c.b, 255);
  bool flatOpaque = flat && c0c.a == 255;
  if (flat && c0c.a == 0) return;

  // The run of each row inside all three edges. An edge that rises to the right bounds the run on
  // the left, one that falls bounds it on the right; either way its crossing moves one way from row
  // to row, so it is followed by stepping from the last row's crossing rather than found anew (no
  // division per edge and row). cross[k] is the offset from minX of the first (left bounds) or last
  // (right bounds) pixel inside edge k, kept within [-1, width]; at[k] is the edge's value there.
  const int64_t width = maxX - minX;
  int64_t cross[3], at[3];
  for (int k = 0; k < 3; ++k) {
    cross[k] = stepX[k] > 0 ? 0 : width - 1;
    at[k] = row[k] + stepX[k] * cross[k];
  }
  for (int y = minY; y < maxY; ++y) {
    int64_t lo = minX, hi = maxX - 1;
    for (int k = 0; k < 3; ++k) {
      int64_t st = stepX[k];
      int64_t& n = cross[k];
      int64_t& e = at[k];
      if (st == 0) {
        if (e < 0) hi = lo - 1;
      } else if (st > 0) {
        while (e < 0 && n < width) e += st, ++n;
        while (n > 0 && e - st >= 0) e -= st, --n;
        if (e < 0) hi = lo - 1;
        else lo = std::max(lo, minX + n);
      } else {
        while (n < width - 1 && e + st >= 0) e += st, ++n;
        while (n >= 0 && e < 0) e -= st, --n;
        hi = std::min(hi, minX + n);
      }
    }
    auto* line = reinterpret_cast<Uint32*>(pixels + static_cast<ptrdiff_t>(y) * pitch);
    if (lo <= hi) {
      if (flatOpaque) {
        FillPixels(line + lo, hi + 1 - lo, flatPixel);
      } else {
        int64_t n = lo - minX;
        int64_t w0 = row[0] + stepX[0] * n, w1 = row[1] + stepX[1] * n;
        for (int64_t x = lo; x <= hi; ++x) {
          if (flat) {
            blend(line[x], c0c.r, c0c.g, c0c.b, c0c.a);
          } else {
            float b0 = static_cast<float>(w0) * inv, b1 = static_cast<float>(w1) * inv, b2 = 1 - b0 - b1;
            auto mix = [&](Uint8 p, Uint8 q, Uint8 r) {
              return std::clamp(static_cast<int>(p * b0 + q * b1 + r * b2 + 0.5f), 0, 255);
            };
            blend(line[x], mix(c0c.r, c1c.r, c2c.r), mix(c0c.g, c1c.g, c2c.g), mix(c0c.b, c1c.b, c2c.b),
                  mix(c0c.a, c1c.a, c2c.a));
          }
          w0 += stepX[0], w1 += stepX[1];
        }
      }
    }
    row[0] += stepY[0], row[1] += stepY[1], row[2] += stepY[2];
    at[0] += stepY[0], at[1] += stepY[1], at[2] += stepY[2];
  }
}

TextureId SdlDrawTarget::CreateTexture(int width, int height, const uint8_t* rgba) {
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192 || !rgba) {
    Log::Error("render: refused a texture of {}x{} pixels", width, height);
    return 0;
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba), width, height, 32, width * 4,
                                                      SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    Log::Error("render: texture surface failed: {}", SDL_GetError());
    return 0;
  }
  TextureId id = CreateTexture(s);
  SDL_FreeSurface(s);
  return id;
}

void SdlDrawTarget::KeepRuns(SDL_Surface* copy, PixelCopy& c) {
  c.kept = true;
  c.width = copy->w, c.height = copy->h;
  c.rowRuns.reserve(copy->h + 1);
  for (int y = 0; y < copy->h; ++y) {
    c.rowRuns.push_back(static_cast<int>(c.runs.size()));
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(copy->pixels) + y * copy->pitch);
    for (int x = 0; x < copy->w;) {
      while (x < copy->w && (row[x] >> 24) == 0) ++x;
      int from = x;
      while (x < copy->w && (row[x] >> 24) != 0) ++x;
      if (x == from) continue;
      c.runs.push_back({from, x, static_cast<int>(c.pixels.size())});
      c.pixels.insert(c.pixels.end(), row + from, row + x);
    }
  }
  c.rowRuns.push_back(static_cast<int>(c.runs.size()));
}

const SdlDrawTarget::PixelCopy* SdlDrawTarget::Stretched(PixelCopy& copy, int width, int height) {
  for (const auto& [size, made] : copy.stretched)
    if (size == std::pair{width, height}) return made.get();
  if (width > 8192 || height > 8192) return nullptr;
  SDL_Surface* source = copy.source.get();
  SDL_Surface* stretched = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, source->format->format);
  SDL_Surface* argb = nullptr;
  if (stretched && SDL_SoftStretchLinear(source, nullptr, stretched, nullptr) == 0)
    argb = SDL_ConvertSurfaceFormat(stretched, SDL_PIXELFORMAT_ARGB8888, 0);
  if (stretched) SDL_FreeSurface(stretched);
  if (!argb) return nullptr;
  auto made = std::make_shared<PixelCopy>();
  KeepRuns(argb, *made);
  made->textureFormat = copy.textureFormat;  // blended as the texture is
  SDL_FreeSurface(argb);
  // A sprite is drawn at a few sizes; a texture drawn at ever new sizes keeps only the latest few.
  if (copy.stretched.size() >= 8) copy.stretched.erase(copy.stretched.begin());
  copy.stretched.push_back({{width, height}, made});
  return made.get();
}

TextureId SdlDrawTarget::CreateTexture(SDL_Surface* surface, bool drawnScaled) {
  if (!surface) return 0;
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
  if (!t) {
    Log::Error("render: texture failed: {}", SDL_GetError());
    return 0;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  TextureId id = Adopt(t);
  // Off-screen, a copy of the pixels lets quads that show the texture pixel for pixel skip the renderer.
  copies_.resize(textures_.size());
  SDL_Surface* copy = direct_ ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  if (copy) {
    PixelCopy& c = copies_[id - 1];
    KeepRuns(copy, c);
    SDL_QueryTexture(t, &c.textureFormat, nullptr, nullptr, nullptr);
    SDL_FreeSurface(copy);
    // The renderer stretches the pixels of the texture itself, which are in the texture's format.
    if (drawnScaled)
      if (SDL_Surface* own = SDL_ConvertSurfaceFormat(surface, c.textureFormat, 0)) c.source.reset(own, SDL_FreeSurface);
  }
  return id;
}

TextureId SdlDrawTarget::Adopt(SDL_Texture* t) {
  // Ids are never reused, so a stale id draws nothing rather than somebody else's picture.
  ++live_;
  textures_.push_back(t);
  return static_cast<TextureId>(textures_.size());
}

void SdlDrawTarget::ReleaseTexture(TextureId id) {
  if (id == 0 || id > textures_.size() || !textures_[id - 1]) return;
  if (textures_[id - 1] == batchTexture_) {
    Flush();
    batchTexture_ = nullptr;
  }
  SDL_DestroyTexture(textures_[id - 1]);
  textures_[id - 1] = nullptr;
  if (id <= copies_.size()) copies_[id - 1] = {};
  --live_;
}

SDL_Texture* SdlDrawTarget::Find(TextureId id) const {
  return id == 0 || id > textures_.size() ? nullptr : textures_[id - 1];
}

Vec2 SdlDrawTarget::TextureSize(TextureId id) const {
  SDL_Texture* t = Find(id);
  int w = 0, h = 0;
  if (t) SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace engine
