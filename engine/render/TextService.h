#pragma once
// Text on SDL2_ttf with the DejaVu faces (Latin, Cyrillic and more): measuring and rasterising with
// the rich-text subset (see RichText.h), alignment and wrapping. Every distinct text and style is laid
// out and rasterised once and kept in a cache, so a label that does not change costs a lookup.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/RenderApi.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class SdlDrawTarget;

class SdlTextService : public ITextService {
 public:
  static constexpr const char* kDefaultFontFolder = "/usr/share/fonts/truetype/dejavu";

  /// Makes its textures on `target`. Without the fonts it logs an error once and measures with an
  /// estimate, rendering nothing.
  explicit SdlTextService(SdlDrawTarget& target, std::string fontFolder = kDefaultFontFolder);
  ~SdlTextService() override;
  SdlTextService(const SdlTextService&) = delete;
  SdlTextService& operator=(const SdlTextService&) = delete;

  Vec2 Measure(std::string_view text, const TextStyle& style, float maxWidth = 0) override;
  TextImage Render(std::string_view text, const TextStyle& style, float maxWidth = 0) override;
  std::string MissingGlyphs(std::string_view text, const TextStyle& style) override;

  /// True when the regular face opened.
  bool Ready() const { return ready_; }
  /// Texts rasterised so far (a cached one is not counted again).
  uint64_t Rasterisations() const { return rasterisations_; }
  size_t CachedTexts() const { return cache_.size(); }
  /// Most texts kept; past it the least recently used quarter is dropped with its textures. Texts
  /// used since the last `BeginFrame` are never dropped (their textures may already be drawn in the
  /// frame), so a frame that uses more texts than the limit keeps them all until the next one.
  void SetCacheLimit(size_t limit) { cacheLimit_ = limit < 4 ? 4 : limit; }
  /// Starts a frame: texts used from here on are in use until the next call.
  void BeginFrame() { frameStart_ = useClock_; }
  uint64_t Generation() const override { return generation_; }

  /// The face at a pixel size (opened once); null without fonts. For the sprite service's fallback.
  TTF_Font* Font(int pixelSize, bool bold);

 private:
  struct Entry {
    Vec2 size;
    TextureId texture = 0;
    bool rendered = false;
    uint64_t lastUse = 0;
  };
  struct Layout;
  Entry& Lookup(std::string_view text, const TextStyle& style, float maxWidth, Layout* layout);
  void LayOut(std::string_view text, const TextStyle& style, float maxWidth, Layout& out);
  void Evict();

  SdlDrawTarget& target_;
  std::string folder_;
  bool ready_ = false;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  std::unordered_map<std::string, Entry> cache_;
  std::string keyScratch_;
  size_t cacheLimit_ = 2048;
  uint64_t useClock_ = 0;
  uint64_t frameStart_ = 0;
  uint64_t generation_ = 0;
  uint64_t rasterisations_ = 0;
};

}  // namespace engine
