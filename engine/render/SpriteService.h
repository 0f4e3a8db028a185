#pragma once
// Sprites from glyphs: a character of the colour emoji font (or of DejaVu when the emoji font lacks
// it) rasterised once at the asked pixel size into a cached texture, plus sprites registered by name.
#include <map>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/render/RenderApi.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class SdlDrawTarget;
class SdlTextService;

class SdlSpriteService : public ISpriteService {
 public:
  static constexpr const char* kDefaultEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
  /// The one size a bitmap colour font can be opened at; glyphs are scaled from it.
  static constexpr int kEmojiFontSize = 109;

  /// Makes textures on `target`; `text` lends the DejaVu faces for characters the emoji font lacks.
  SdlSpriteService(SdlDrawTarget& target, SdlTextService& text, std::string emojiFont = kDefaultEmojiFont);
  ~SdlSpriteService() override;
  SdlSpriteService(const SdlSpriteService&) = delete;
  SdlSpriteService& operator=(const SdlSpriteService&) = delete;

  Sprite Glyph(std::string_view character, int pixelSize = 128) override;
  Sprite Named(std::string_view name) override;
  TextureId CreateTexture(int width, int height, const uint8_t* rgba) override;

  /// Makes `sprite` known under `name` (a later registration of the name replaces it).
  void Register(std::string name, Sprite sprite);
  bool HasEmojiFont() const { return emoji_ != nullptr; }
  /// Glyphs rasterised so far (cache hits are not counted).
  int Rasterisations() const { return rasterisations_; }

 private:
  SdlDrawTarget& target_;
  SdlTextService& text_;
  TTF_Font* emoji_ = nullptr;
  std::map<std::pair<std::string, int>, Sprite> glyphs_;
  std::unordered_map<std::string, Sprite> named_;
  std::set<std::string> reportedMissing_;
  int rasterisations_ = 0;
};

}  // namespace engine
