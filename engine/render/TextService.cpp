/*
 * Measures texts and renders them into textures, keeping both results in one cache. Measure and
 * Render go through Lookup, which builds a key from the text, the style and, when wrapping, the
 * width, and runs LayOut for a new key. An entry starts with a size; the texture is added by the
 * first Render, which needs the layout again because the cache does not keep it. Both calls end in
 * Evict, which releases old textures once the cache is over its limit. With no usable font, sizes
 * are estimates and no texture is made.
 */
#include "engine/render/TextService.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/RichText.h"
#include "engine/render/SdlDrawTarget.h"

namespace engine {

namespace {

SDL_Color ToSdl(Color c) {
  auto ch = [](float v) { return static_cast<Uint8>(Clamp01(v) * 255.0f + 0.5f); };
  return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

int PixelSize(float size) { return std::clamp(static_cast<int>(std::lround(size)), 1, 512); }

// Code points in a UTF-8 text, for the estimate used when no font could be opened.
size_t CodePoints(std::string_view s) {
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

// The code point at `i` of a UTF-8 text, moving `i` past it; U+FFFD for a malformed sequence (one
// byte is skipped).
uint32_t NextCodePoint(std::string_view s, size_t& i) {
  auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = b(i);
  size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  if (len == 0 || i + len > s.size()) {
    ++i;
    return 0xFFFD;
  }
  uint32_t cp = len == 1 ? c : c & (0x7F >> len);
  for (size_t k = 1; k < len; ++k) {
    // Only the bad lead byte is passed over, so the bytes after it are decoded afresh: E2 41 42
    // gives U+FFFD, then A, then B.
    if ((b(i + k) & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = cp << 6 | (b(i + k) & 0x3F);
  }
  i += len;
  return cp;
}

template <class T>
void AppendBytes(std::string& key, const T& v) {
  key.append(reinterpret_cast<const char*>(&v), sizeof v);
}

}  // namespace

struct SdlTextService::Layout {
  // A stretch of one line drawn in a single call, with one font and colour; `x` counts from the
  // line's left edge, before alignment.
  struct Piece {
    TTF_Font* font;
    std::string text;
    SDL_Color color;
    int x = 0, w = 0;
  };
  struct Line {
    std::vector<Piece> pieces;
    int width = 0, ascent = 0, height = 0;
  };
  std::vector<Line> lines;
  int width = 0, height = 0;
};

SdlTextService::SdlTextService(SdlDrawTarget& target, std::string fontFolder)
    : target_(target), folder_(std::move(fontFolder)) {
  if (TTF_Init() != 0) {
    Log::Error("text: font library failed to start: {}", TTF_GetError());
    return;
  }
  ready_ = Font(24, false) != nullptr;
  if (!ready_) Log::Error("text: no font in {}; texts are measured by estimate and not drawn", folder_);
}

SdlTextService::~SdlTextService() {
  for (auto& [k, e] : cache_) target_.ReleaseTexture(e.texture);
  for (auto& [k, f] : fonts_)
    if (f) TTF_CloseFont(f);
  if (TTF_WasInit()) TTF_Quit();
}

TTF_Font* SdlTextService::Font(int pixelSize, bool bold) {
  if (!TTF_WasInit()) return nullptr;
  auto key = std::make_pair(pixelSize, bold);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  std::string path = folder_ + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
  TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
  if (!f && bold) f = Font(pixelSize, false);  // no bold face: the regular one
  else if (!f) Log::Warning("text: cannot open {}: {}", path, TTF_GetError());
  fonts_[key] = f;
  return f;
}

void SdlTextService::LayOut(std::string_view text, const TextStyle& style, float maxWidth, Layout& out) {
  std::vector<TextRun> runs = ParseRichText(text, style.color, style.size, style.bold, style.richText);
  TTF_Font* base = Font(PixelSize(style.size), style.bold);
  bool wrap = style.wrap && maxWidth > 0;
  // There is at least one line from the start: `append` relies on it, and an empty text still gets
  // a line's height from the base font.
  out.lines.assign(1, {});

  auto widthOf = [](TTF_Font* f, const std::string& s) {
    int w = 0, h = 0;
    if (!s.empty()) TTF_SizeUTF8(f, s.c_str(), &w, &h);
    return w;
  };
  auto append = [&](TTF_Font* f, SDL_Color c, std::string_view piece) {
    Layout::Line& line = out.lines.back();
    if (!line.pieces.empty() && line.pieces.back().font == f && std::memcmp(&line.pieces.back().color, &c, sizeof c) == 0) {
      line.pieces.back().text += piece;
    } else {
      int x = line.pieces.empty() ? 0 : line.pieces.back().x + line.pieces.back().w;
      line.pieces.push_back({f, std::string(piece), c, x, 0});
    }
    Layout::Piece& p = line.pieces.back();
    // The joined text is measured as a whole, since kerning can make it differ from the sum of its
    // parts.
    p.w = widthOf(f, p.text);
    line.width = p.x + p.w;
    line.ascent = std::max(line.ascent, TTF_FontAscent(f));
    line.height = std::max(line.height, TTF_FontLineSkip(f));
  };

  for (const TextRun& run : runs) {
    TTF_Font* f = Font(PixelSize(run.size), run.bold);
    if (!f) continue;
    SDL_Color c = ToSdl(run.color);
    std::string_view rest = run.text;
    bool firstSegment = true;
    while (true) {
      size_t nl = rest.find('\n');
      std::string_view seg = rest.substr(0, nl);
      if (!firstSegment) out.lines.push_back({});
      firstSegment = false;
      if (!wrap) {
        if (!seg.empty()) append(f, c, seg);
      } else {
        // Words with their trailing spaces; a word that does not fit starts a new line.
        size_t i = 0;
        while (i < seg.size()) {
          // "ab  cd" splits into "ab  " and "cd"; leading spaces make a token whose word is empty.
          size_t wordEnd = seg.find(' ', i);
          if (wordEnd == std::string_view::npos) wordEnd = seg.size();
          size_t tokenEnd = seg.find_first_not_of(' ', wordEnd);
          if (tokenEnd == std::string_view::npos) tokenEnd = seg.size();
          std::string word(seg.substr(i, wordEnd - i));
          Layout::Line& line = out.lines.back();
          // The word is tested without its spaces: at maxWidth 100, a line of 70 takes a word of
          // 25 even if the space after it passes 100. A word wider than maxWidth stays whole on
          // its own line, as a line of width 0 is never broken.
          if (line.width > 0 && line.width + widthOf(f, word) > maxWidth) {
            // Trailing spaces of the line it leaves do not count towards its width.
            while (!line.pieces.empty()) {
              // A piece of nothing but spaces is removed and the one before it trimmed next, so
              // `line.width` ends at the last character that is not a space.
              Layout::Piece& last = line.pieces.back();
              size_t keep = last.text.find_last_not_of(' ');
              last.text.erase(keep == std::string::npos ? 0 : keep + 1);
              last.w = widthOf(last.font, last.text);
              line.width = last.x + last.w;
              if (!last.text.empty()) break;
              line.pieces.pop_back();
            }
            // This may move the lines in memory, so `line` must not be used after it.
            out.lines.push_back({});
          }
          append(f, c, seg.substr(i, tokenEnd - i));
          i = tokenEnd;
        }
      }
      if (nl == std::string_view::npos) break;
      rest = rest.substr(nl + 1);
    }
  }

  out.width = out.height = 0;
  for (Layout::Line& line : out.lines) {
    // Lines without a piece take the base font's height, so blank lines keep their space.
    if (line.height == 0 && base) {
      line.height = TTF_FontLineSkip(base);
      line.ascent = TTF_FontAscent(base);
    }
    out.width = std::max(out.width, line.width);
    out.height += line.height;
  }
}

SdlTextService::Entry& SdlTextService::Lookup(std::string_view text, const TextStyle& style, float maxWidth,
                                              Layout* layout) {
  bool wrap = style.wrap && maxWidth > 0;
  std::string& key = keyScratch_;
  key.assign(text);
  key.push_back('\0');
  AppendBytes(key, style.size);
  AppendBytes(key, style.color);
  // Bit 0 is bold, bit 1 rich text, bit 2 wrap, and the alignment starts at bit 3; bold with wrap
  // and alignment 0 gives 5.
  char flags = static_cast<char>(style.bold | style.richText << 1 | wrap << 2 | static_cast<int>(style.align) << 3);
  key.push_back(flags);
  // Without wrapping the width does not affect the layout, so requests that differ only in it
  // share an entry.
  if (wrap) AppendBytes(key, maxWidth);

  auto it = cache_.find(key);
  if (it == cache_.end()) {
    Entry e;
    if (ready_) {
      Layout local;
      Layout& l = layout ? *layout : local;
      LayOut(text, style, maxWidth, l);
      e.size = {static_cast<float>(l.width), static_cast<float>(l.height)};
    } else {
      // Ten characters at size 20 are taken as 0.55 * 20 * 10 = 110 by 24; line breaks are not
      // considered.
      e.size = {0.55f * style.size * static_cast<float>(CodePoints(text)), 1.2f * style.size};
    }
    it = cache_.emplace(key, e).first;
  } else if (layout && !it->second.rendered && ready_) {
    // The entry was measured but never rendered, and the cache keeps its size but not its pieces,
    // so they are laid out anew for Render.
    LayOut(text, style, maxWidth, *layout);
  }
  // The clock rises on every lookup, so no two entries share a lastUse; the cutoff in Evict
  // depends on that.
  it->second.lastUse = ++useClock_;
  return it->second;
}

Vec2 SdlTextService::Measure(std::string_view text, const TextStyle& style, float maxWidth) {
  Vec2 size = Lookup(text, style, maxWidth, nullptr).size;
  Evict();
  return size;
}

TextImage SdlTextService::Render(std::string_view text, const TextStyle& style, float maxWidth) {
  Layout layout;
  Entry& e = Lookup(text, style, maxWidth, &layout);
  if (!e.rendered) {
    // Set before the attempt, so an empty text or a failed surface is not tried again at every
    // call.
    e.rendered = true;
    if (ready_ && layout.width > 0 && layout.height > 0) {
      ++rasterisations_;
      SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, layout.width, layout.height, 32, SDL_PIXELFORMAT_ARGB8888);
      if (image) {
        SDL_FillRect(image, nullptr, 0);
        int y = 0;
        for (const Layout::Line& line : layout.lines) {
          int x0 = style.align == TextAlign::Left     ? 0
                   : style.align == TextAlign::Center ? (layout.width - line.width) / 2
                                                      : layout.width - line.width;
          for (const Layout::Piece& p : line.pieces) {
            if (p.text.empty()) continue;
            SDL_Surface* s = TTF_RenderUTF8_Blended(p.font, p.text.c_str(), p.color);
            if (!s) continue;
            // Pieces never overlap, so their pixels are copied as they are.
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
            // Aligns baselines: with a line ascent of 30, a piece whose font has ascent 20 is
            // placed 10 pixels lower.
            SDL_Rect at{x0 + p.x, y + line.ascent - TTF_FontAscent(p.font), s->w, s->h};
            SDL_BlitSurface(s, nullptr, image, &at);
            SDL_FreeSurface(s);
          }
          y += line.height;
        }
        e.texture = target_.CreateTexture(image);
        SDL_FreeSurface(image);
      }
    }
  }
  TextImage out{e.texture, e.size};
  Evict();
  return out;
}

std::string SdlTextService::MissingGlyphs(std::string_view text, const TextStyle& style) {
  std::string missing;
  if (!ready_) return missing;
  // Shared by all runs, so a character missing from several faces is listed once.
  std::vector<uint32_t> seen;
  for (const TextRun& run : ParseRichText(text, style.color, style.size, style.bold, style.richText)) {
    TTF_Font* f = Font(PixelSize(run.size), run.bold);
    if (!f) continue;
    for (size_t i = 0; i < run.text.size();) {
      size_t from = i;
      uint32_t cp = NextCodePoint(run.text, i);
      if (cp < 0x20 || cp == 0x7F) continue;  // line breaks and other controls draw nothing
      if (TTF_GlyphIsProvided32(f, cp) || std::find(seen.begin(), seen.end(), cp) != seen.end()) continue;
      seen.push_back(cp);
      missing.append(run.text, from, i - from);
    }
  }
  return missing;
}

void SdlTextService::Evict() {
  if (cache_.size() <= cacheLimit_) return;
  // Only texts not used in this frame can go: their images may be in the frame's batches.
  std::vector<uint64_t> uses;
  uses.reserve(cache_.size());
  for (auto& [k, e] : cache_)
    if (e.lastUse <= frameStart_) uses.push_back(e.lastUse);
  if (uses.empty()) return;
  size_t drop = std::min(uses.size(), std::max<size_t>(1, cache_.size() / 4));
  uint64_t cutoff = frameStart_ + 1;  // every candidate
  if (drop < uses.size()) {
    // With 400 entries and 300 candidates, `drop` is 100: the value at index 100 after
    // partitioning has exactly 100 smaller ones, and those entries go.
    std::nth_element(uses.begin(), uses.begin() + drop, uses.end());
    cutoff = uses[drop];
  }
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (it->second.lastUse < cutoff) {
      target_.ReleaseTexture(it->second.texture);
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
  // Reached only when entries were dropped, after which texture ids from earlier Render calls may
  // be stale.
  ++generation_;
}

}  // namespace engine
