#include "engine/render/SdlDrawTarget.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {

Uint8 Channel(float v) { return static_cast<Uint8>(Clamp01(v) * 255.0f + 0.5f); }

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
  if (tex != batchTexture_) Flush();
  batchTexture_ = tex;
  float h = Size().y;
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
  int count = indexCount - indexCount % 3;
  if (indices) {
    for (int i = 0; i < count; ++i) batchIndices_.push_back(base + indices[i]);
  } else {
    for (int i = 0; i < vertexCount - vertexCount % 3; ++i) batchIndices_.push_back(base + i);
  }
  ++drawCalls;
}

void SdlDrawTarget::Flush() {
  if (!batchIndices_.empty()) {
    // Opaque solid triangles replace what is under them; blending each pixel would only cost time.
    bool replace = batchOpaque_ && !batchTexture_;
    if (replace) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer_, batchTexture_, batch_.data(), static_cast<int>(batch_.size()), batchIndices_.data(),
                       static_cast<int>(batchIndices_.size()));
    if (replace) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }
  batch_.clear();
  batchIndices_.clear();
  batchOpaque_ = true;
}

void SdlDrawTarget::Fill(RectF r, Color c) {
  Flush();
  float h = Size().y;
  SDL_FRect f{r.x, h - r.y - r.h, r.w, r.h};
  bool opaque = Channel(c.a) == 255;
  if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a));
  SDL_RenderFillRectF(renderer_, &f);
  if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlDrawTarget::SetClip(std::optional<RectF> clip) {
  Flush();
  if (!clip) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  float h = Size().y;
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
  SDL_Rect saved;
  bool clipped = SDL_RenderIsClipEnabled(renderer_);
  SDL_RenderGetClipRect(renderer_, &saved);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a));
  SDL_RenderClear(renderer_);
  if (clipped) SDL_RenderSetClipRect(renderer_, &saved);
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

TextureId SdlDrawTarget::CreateTexture(SDL_Surface* surface) {
  if (!surface) return 0;
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
  if (!t) {
    Log::Error("render: texture failed: {}", SDL_GetError());
    return 0;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return Adopt(t);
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
