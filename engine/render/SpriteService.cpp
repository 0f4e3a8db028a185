/*
 * Turns characters into cached sprites and looks up sprites by name. Glyph picks a font that has
 * the first code point, renders the whole string in white, scales it to the asked height and hands
 * the pixels to the draw target. Named tries the registered sprites first, then passes a character
 * on to Glyph. The textures in the glyph cache are released in the destructor, so the draw target
 * must outlive this service; textures made through CreateTexture are not tracked here.
 */
#include "engine/render/SpriteService.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/SdlDrawTarget.h"
#include "engine/render/TextService.h"

namespace engine {

namespace {

// The first code point of a UTF-8 text; 0 when it is empty or malformed.
uint32_t FirstCodePoint(std::string_view s) {
  if (s.empty()) return 0;
  auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned char c = b(0);
  int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  if (len == 0 || s.size() < static_cast<size_t>(len)) return 0;
  // The mask keeps the lead byte's payload bits: E2 82 AC has length 3 and mask 0x0F, giving 0x2,
  // then 0x82, then 0x20AC.
  uint32_t cp = len == 1 ? c : c & (0x7F >> len);
  for (int i = 1; i < len; ++i) {
    if ((b(i) & 0xC0) != 0x80) return 0;
    cp = cp << 6 | (b(i) & 0x3F);
  }
  return cp;
}

}  // namespace

SdlSpriteService::SdlSpriteService(SdlDrawTarget& target, SdlTextService& text, std::string emojiFont)
    : target_(target), text_(text) {
  if (TTF_Init() != 0) {
    Log::Error("sprites: font library failed to start: {}", TTF_GetError());
    return;
  }
  emoji_ = TTF_OpenFont(emojiFont.c_str(), kEmojiFontSize);
  if (!emoji_) Log::Error("sprites: cannot open the emoji font {}: {}; glyphs fall back to text", emojiFont, TTF_GetError());
}

SdlSpriteService::~SdlSpriteService() {
  for (auto& [k, s] : glyphs_) target_.ReleaseTexture(s.texture);
  if (emoji_) TTF_CloseFont(emoji_);
  if (TTF_WasInit()) TTF_Quit();
}

Sprite SdlSpriteService::Glyph(std::string_view character, int pixelSize) {
  // Clamped before the key is built, so sizes 0 and 1 share one cache entry.
  pixelSize = std::clamp(pixelSize, 1, 1024);
  auto key = std::make_pair(std::string(character), pixelSize);
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;

  uint32_t cp = FirstCodePoint(character);
  TTF_Font* font = nullptr;
  if (cp != 0 && emoji_ && TTF_GlyphIsProvided32(emoji_, cp)) {
    font = emoji_;
  } else if (cp != 0) {
    TTF_Font* plain = text_.Font(pixelSize, false);
    if (plain && TTF_GlyphIsProvided32(plain, cp)) font = plain;
  }
  SDL_Surface* raw = font ? TTF_RenderUTF8_Blended(font, key.first.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
  // A failure is not cached, so a later call tries again, while the warning appears once per
  // character whatever the size.
  if (!raw) {
    if (reportedMissing_.insert(key.first).second)
      Log::Warning("sprites: no glyph for \"{}\"; the sprite is empty", key.first);
    return {};
  }
  ++rasterisations_;
  // Scale to the asked height, keeping the proportion, with linear filtering.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  Sprite sprite;
  if (argb) {
    int h = pixelSize;
    // A 136 x 128 image asked for at height 64 becomes 136 * 64 / 128 = 68 wide; the minimum of 1
    // keeps a very thin glyph from rounding to no width.
    int w = std::max(1, static_cast<int>(std::lround(static_cast<double>(argb->w) * h / std::max(1, argb->h))));
    SDL_Surface* scaled = argb;
    // When the size already matches, `scaled` is the same surface as `argb`, which is why it is
    // freed separately only when they differ.
    if (w != argb->w || h != argb->h) {
      scaled = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
      if (scaled && SDL_SoftStretchLinear(argb, nullptr, scaled, nullptr) != 0) {
        SDL_FreeSurface(scaled);
        scaled = nullptr;
      }
    }
    if (scaled) {
      sprite.texture = target_.CreateTexture(scaled, true);
      sprite.size = {static_cast<float>(scaled->w), static_cast<float>(scaled->h)};
      if (scaled != argb) SDL_FreeSurface(scaled);
    }
    SDL_FreeSurface(argb);
  }
  if (sprite.texture == 0) return {};
  sprite.name = key.first;
  glyphs_.emplace(std::move(key), sprite);
  return sprite;
}

Sprite SdlSpriteService::Named(std::string_view name) {
  // Registered names come first, so a registration can stand in for an emoji as well.
  auto it = named_.find(std::string(name));
  if (it != named_.end()) return it->second;
  if (name.empty()) return {};
  // A character (an emoji, possibly with its modifiers) is a name of its own; a word is not.
  bool character = name.size() == 1 ||
                   std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  if (!character) {
    if (reportedMissing_.insert(std::string(name)).second) Log::Warning("sprites: no sprite named \"{}\"", name);
    return {};
  }
  return Glyph(name);
}

TextureId SdlSpriteService::CreateTexture(int width, int height, const uint8_t* rgba) {
  return target_.CreateTexture(width, height, rgba);
}

void SdlSpriteService::Register(std::string name, Sprite sprite) { named_[std::move(name)] = std::move(sprite); }

}  // namespace engine
