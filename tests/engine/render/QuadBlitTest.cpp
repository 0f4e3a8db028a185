// Textured quads that show a texture pixel for pixel are copied straight into the off-screen
// picture; they must come out as the renderer itself would draw them.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/render/SdlDrawTarget.h"
#include "engine/render/TextService.h"

using namespace engine;

namespace {

struct Picture {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  std::unique_ptr<SdlDrawTarget> target = std::make_unique<SdlDrawTarget>(renderer);
  explicit Picture(bool direct) {
    if (direct) target->SetDirectSurface(surface);
  }
  ~Picture() {
    target.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  Uint32 At(int x, int y) const {
    return static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
  }
};

// Draws the same frame on `p`: opaque, translucent and transparent texels, tinted and not, over a
// two-colour background, partly off the picture, clipped, and one scaled quad the fast path declines.
void DrawFrame(Picture& p) {
  std::vector<uint8_t> px(16 * 12 * 4);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 16; ++x) {
      uint8_t* q = &px[(y * 16 + x) * 4];
      q[0] = static_cast<uint8_t>(x * 16), q[1] = static_cast<uint8_t>(y * 20), q[2] = 200;
      q[3] = static_cast<uint8_t>(x < 4 ? 255 : x < 8 ? 0 : (x * 37 + y * 11) % 256);
    }
  TextureId tex = p.target->CreateTexture(16, 12, px.data());
  ASSERT_NE(tex, 0u);
  p.target->Clear(Color::Rgba8(10, 40, 90));
  p.target->Fill({0, 0, 64, 20}, Color::Rgba8(200, 180, 20));
  p.target->DrawQuad({2, 2, 16, 12}, Color::White(), tex);
  p.target->DrawQuad({20, 15, 16, 12}, Color::Rgba8(255, 128, 64, 160), tex);
  p.target->DrawQuad({56, 40, 16, 12}, Color::White(), tex);                   // off the right and top
  p.target->DrawQuad({40, 2, 8, 6}, Color::White(), tex, {0.5f, 0.5f, 0.5f, 0.5f});  // a part of it
  p.target->SetClip(RectF{4, 30, 10, 6});
  p.target->DrawQuad({0, 28, 16, 12}, Color::White(), tex);
  p.target->SetClip(std::nullopt);
  p.target->DrawQuad({40, 26, 20, 18}, Color::White(), tex);  // scaled: drawn by the renderer
  // A cached label, tinted and not, as the UI draws it.
  SdlTextService text(*p.target);
  TextStyle style;
  style.size = 14;
  TextImage label = text.Render("Zonehold 42", style);
  p.target->DrawQuad({1, 30, label.size.x, label.size.y}, Color::White(), label.texture);
  p.target->DrawQuad({3, 20, label.size.x, label.size.y}, Color::Rgba8(90, 255, 160, 200), label.texture);
  // At fractional positions, as a scrolled list's rows are: the renderer puts them on whole pixels.
  const Vec2 at[] = {{5.61f, 33.39f}, {-2.75f, 9.5f}, {30.999f, -3.2f}, {44.25f, 40.875f}, {12.5f, 0.61f}};
  for (size_t i = 0; i < std::size(at); ++i) {
    Color tint = i % 2 ? Color::Rgba8(255, 200, 90, 170) : Color::White();
    p.target->DrawQuad({at[i].x, at[i].y, label.size.x, label.size.y}, tint, label.texture);
    p.target->DrawQuad({at[i].y + 8, at[i].x, 16, 12}, tint, tex);
  }
  // A sprite drawn at other sizes (an avatar in a list): whole, fractional, off the picture, inside
  // a clip and cut by one, tinted and not.
  SDL_Surface* sprite = SDL_CreateRGBSurfaceWithFormat(0, 20, 18, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < 18; ++y)
    for (int x = 0; x < 20; ++x) {
      Uint32 a = x < 3 || y < 2 ? 0 : x > 15 ? 255 : static_cast<Uint32>((x * 53 + y * 29) % 256);
      static_cast<Uint32*>(sprite->pixels)[y * sprite->pitch / 4 + x] = a << 24 | static_cast<Uint32>(x * 12) << 16 |
                                                                        static_cast<Uint32>(y * 14) << 8 | 77u;
    }
  TextureId scaled = p.target->CreateTexture(sprite, true);
  SDL_FreeSurface(sprite);
  ASSERT_NE(scaled, 0u);
  const RectF sizes[] = {{4, 4, 11, 11},   {20.4f, 3.7f, 13, 9}, {50, 30, 30, 26}, {-6.5f, 36, 14, 14},
                         {30, 20, 11, 11}, {4.25f, 22.5f, 7, 19}};
  for (size_t i = 0; i < std::size(sizes); ++i)
    p.target->DrawQuad(sizes[i], i % 3 == 1 ? Color::Rgba8(120, 255, 200, 190) : Color::White(), scaled);
  p.target->SetClip(RectF{26, 14, 24, 20});
  p.target->DrawQuad({28, 16, 12, 12}, Color::White(), scaled);  // inside the clip
  p.target->DrawQuad({40, 24, 15, 15}, Color::White(), scaled);  // cut by it
  p.target->SetClip(std::nullopt);
  p.target->Flush();
  SDL_RenderFlush(p.renderer);
}

}  // namespace

TEST(QuadBlit, MatchesTheRendererPixelForPixel) {
  Picture direct(true), plain(false);
  DrawFrame(direct);
  DrawFrame(plain);
  EXPECT_EQ(direct.target->drawCalls, plain.target->drawCalls);
  int worst = 0, differing = 0;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) {
      Uint32 a = direct.At(x, y), b = plain.At(x, y);
      int d = 0;
      for (int s = 0; s < 32; s += 8)
        d = std::max(d, std::abs(static_cast<int>((a >> s) & 0xFF) - static_cast<int>((b >> s) & 0xFF)));
      worst = std::max(worst, d);
      differing += d > 0;
      if (d > 0 && differing <= 5) ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << a << " vs " << b;
    }
  EXPECT_EQ(worst, 0) << differing << " pixels differ";
}
