// SDL2_ttf and SDL2_image are opened when text is first measured or drawn and when a picture is
// first written (see engine/platform/LazyLibrary.h): a headless run loads neither, nor the font
// and picture format libraries they pull in.
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "engine/platform/LazyLibrary.h"

namespace {
void SetSdlError(const char* why) { SDL_SetError("%s", why); }
engine::LazyLibrary fonts("libSDL2_ttf-2.0.so.0", SetSdlError);
engine::LazyLibrary pictures("libSDL2_image-2.0.so.0", SetSdlError);
}  // namespace

ZH_LAZY_FORWARD(fonts, int, TTF_Init, (void), (), -1)
ZH_LAZY_FORWARD(fonts, int, TTF_WasInit, (void), (), 0)
ZH_LAZY_FORWARD(fonts, void, TTF_Quit, (void), (), void())
ZH_LAZY_FORWARD(fonts, TTF_Font*, TTF_OpenFont, (const char* file, int ptsize), (file, ptsize), nullptr)
ZH_LAZY_FORWARD(fonts, void, TTF_CloseFont, (TTF_Font * font), (font), void())
ZH_LAZY_FORWARD(fonts, int, TTF_FontAscent, (const TTF_Font* font), (font), 0)
ZH_LAZY_FORWARD(fonts, int, TTF_FontLineSkip, (const TTF_Font* font), (font), 0)
ZH_LAZY_FORWARD(fonts, int, TTF_GlyphIsProvided32, (TTF_Font * font, Uint32 ch), (font, ch), 0)
ZH_LAZY_FORWARD(fonts, int, TTF_SizeUTF8, (TTF_Font * font, const char* text, int* w, int* h), (font, text, w, h), -1)
ZH_LAZY_FORWARD(fonts, SDL_Surface*, TTF_RenderUTF8_Blended, (TTF_Font * font, const char* text, SDL_Color fg),
                (font, text, fg), nullptr)

// Not a plain forward: a stream handed over to be closed is closed even when nothing can write it.
extern "C" int IMG_SavePNG_RW(SDL_Surface* surface, SDL_RWops* dst, int freedst) {
  static const auto fn = reinterpret_cast<decltype(&::IMG_SavePNG_RW)>(pictures.Find("IMG_SavePNG_RW"));
  if (fn) return fn(surface, dst, freedst);
  if (freedst && dst) SDL_RWclose(dst);
  pictures.ReportMissing();
  return -1;
}
