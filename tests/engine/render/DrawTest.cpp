#include <gtest/gtest.h>
#include <SDL.h>

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SdlDrawTarget.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteService.h"
#include "engine/render/RenderTestSupport.h"
#include "support/LoggedErrors.h"

using namespace engine;
using render_test::Near;

namespace {

const Color kBack = Color::Rgba8(0, 0, 80);
const Color kRed = Color::Rgba8(220, 30, 30);
const Color kGreen = Color::Rgba8(30, 200, 40);
const Color kWhite = Color::White();
const Color kYellow = Color::Rgba8(240, 220, 20);

// A camera over the ground looking straight down: 20 pixels per unit on a 200x200 picture, world
// (x, y) at pixel (100 + 20x, 100 + 20y).
Camera& TopCamera(Scene& scene, int depth = 0) {
  Object& o = scene.CreateObject("camera " + std::to_string(depth));
  o.transform().SetPosition({0, 0, -10});
  auto& cam = o.AddComponent<Camera>();
  cam.orthographicSize = 5;
  cam.background = kBack;
  cam.depth = depth;
  return cam;
}

MeshRenderer& Square(Scene& scene, Vec3 at, Color c, int layer = 0, float size = 2) {
  Object& o = scene.CreateObject("square");
  o.transform().SetPosition(at);
  auto& r = o.AddComponent<MeshRenderer>();
  r.SetMesh(Mesh::Quad({size, size}));
  r.material().color = c;
  r.sortingLayer = layer;
  return r;
}

}  // namespace

TEST(Draw, CamerasDrawMeshesInLayerThenDepthOrderBeforeTheUi) {
  render_test::World w;
  Scene& scene = w.Scene();
  TopCamera(scene);
  // Same layer: the nearer square (z = -1) covers the farther one although it was made first.
  Square(scene, {-2, 2, -1}, kWhite);
  Square(scene, {-1, 2, 0}, kYellow);
  // A higher sorting layer covers a nearer square of a lower one.
  Square(scene, {2, -2, -2}, kRed, 0);
  Square(scene, {3, -2, 0}, kGreen, 1);
  // A UI pass (order 1000) draws over the world.
  w.graphics->pipeline().AddPass(1000, "ui", [](IDrawTarget& t) { t.DrawQuad({0, 0, 10, 10}, kWhite); });
  w.rt->Step();

  EXPECT_EQ(w.graphics->world().LastDrawn(), 4);
  EXPECT_TRUE(Near(w.Pixel(190, 190), kBack));
  EXPECT_TRUE(Near(w.Pixel(100 + 20 * -1.5, 140), kWhite));   // overlap of white and yellow
  EXPECT_TRUE(Near(w.Pixel(100 + 20 * -0.2, 140), kYellow));
  EXPECT_TRUE(Near(w.Pixel(100 + 20 * 2.5, 60), kGreen));     // overlap: the higher layer wins
  EXPECT_TRUE(Near(w.Pixel(100 + 20 * 1.2, 60), kRed));
  EXPECT_TRUE(Near(w.Pixel(5, 5), kWhite));
}

TEST(Draw, SecondCameraOverlaysWhatItsMaskLets) {
  render_test::World w;
  Scene& scene = w.Scene();
  TopCamera(scene);
  Camera& overlay = TopCamera(scene, 5);
  overlay.clearBackground = false;
  overlay.cullingMask = 1u << 3;
  overlay.transform().SetPosition({-2, 0, -10});  // sees the world shifted 40 pixels right
  MeshRenderer& a = Square(scene, {0, 0, 0}, kRed);
  MeshRenderer& b = Square(scene, {0, 3, 0}, kGreen);
  b.object().SetLayer(3);
  a.object().SetLayer(0);
  w.rt->Step();
  EXPECT_TRUE(Near(w.Pixel(100, 100), kRed));        // the first camera's red square
  EXPECT_TRUE(Near(w.Pixel(140, 100), kBack));       // the overlay does not draw layer 0
  EXPECT_TRUE(Near(w.Pixel(140, 160), kGreen));      // but does draw layer 3, shifted
  EXPECT_TRUE(Near(w.Pixel(100, 160), kGreen));      // seen by the first camera too

  // A disabled camera stops drawing at once.
  overlay.SetEnabled(false);
  w.rt->Step();
  EXPECT_TRUE(Near(w.Pixel(140, 160), kBack));
}

TEST(Draw, TexturesVertexColoursAndClip) {
  render_test::World w;
  Scene& scene = w.Scene();
  TopCamera(scene);
  // An 8x8 texture in four blocks: red, green on the top; white, yellow below.
  const uint8_t block[4][4] = {{220, 30, 30, 255}, {30, 200, 40, 255}, {255, 255, 255, 255}, {240, 220, 20, 255}};
  uint8_t px[8 * 8 * 4];
  for (int i = 0; i < 64; ++i)
    for (int k = 0; k < 4; ++k) px[i * 4 + k] = block[(i / 8 / 4) * 2 + (i % 8) / 4][k];
  TextureId tex = w.graphics->sprites().CreateTexture(8, 8, px);
  ASSERT_NE(tex, 0u);
  MeshRenderer& textured = Square(scene, {-2, 0, 0}, kWhite, 0, 4);
  textured.material().texture = tex;
  Mesh tinted = Mesh::Quad({2, 2});
  tinted.colors.assign(4, Color::Rgba8(255, 0, 0));
  MeshRenderer& coloured = Square(scene, {3, 3, 0}, Color::Rgba8(255, 255, 255, 255));
  coloured.SetMesh(std::move(tinted));
  coloured.material().color = Color::Rgba8(128, 255, 255);  // tints the vertex red to dark red
  w.graphics->pipeline().AddPass(1000, "clipped", [](IDrawTarget& t) {
    t.SetClip(RectF{150, 0, 50, 30});
    t.DrawQuad({100, 0, 100, 30}, kYellow);
    t.SetClip(std::nullopt);
  });
  w.rt->Step();
  EXPECT_TRUE(Near(w.Pixel(100 - 70, 100 + 30), kRed, 6));     // top-left texel
  EXPECT_TRUE(Near(w.Pixel(100 - 10, 100 + 30), kGreen, 6));   // top-right
  EXPECT_TRUE(Near(w.Pixel(100 - 70, 100 - 30), kWhite, 6));   // bottom-left
  EXPECT_TRUE(Near(w.Pixel(160, 160), Color::Rgba8(128, 0, 0), 4));
  EXPECT_TRUE(Near(w.Pixel(170, 10), kYellow));
  EXPECT_TRUE(Near(w.Pixel(120, 10), kBack));  // outside the clip
}

TEST(Draw, BadInputIsSkippedNotDrawnWrong) {
  render_test::World w;
  Scene& scene = w.Scene();
  TopCamera(scene);
  LogCapture log;
  Mesh bad = Mesh::Quad({2, 2});
  bad.triangles[4] = 7;  // no vertex 7
  Square(scene, {0, 0, 0}, kRed).SetMesh(std::move(bad));
  Mesh odd = Mesh::Quad({2, 2});
  odd.uv.pop_back();
  Square(scene, {3, 3, 0}, kRed).SetMesh(std::move(odd));
  // A draw with an id that names no texture, or indices outside the vertices.
  w.graphics->pipeline().AddPass(1000, "stale", [](IDrawTarget& t) {
    t.DrawQuad({0, 0, 20, 20}, kGreen, 12345);
    Vertex2D v[3] = {{{0, 0}, kRed, {}}, {{50, 0}, kRed, {}}, {{0, 50}, kRed, {}}};
    int idx[3] = {0, 1, 9};
    t.DrawTriangles(v, 3, idx, 3, 0);
  });
  w.rt->Step();
  EXPECT_TRUE(log.Contains("triangle index 7 outside 4 vertices", LogLevel::Warning));
  EXPECT_TRUE(log.Contains("3 UVs for 4 vertices", LogLevel::Warning));
  EXPECT_TRUE(log.Contains("unknown texture 12345", LogLevel::Warning));
  EXPECT_TRUE(Near(w.Pixel(100, 100), kBack));
  EXPECT_TRUE(Near(w.Pixel(160, 160), kBack));
  EXPECT_TRUE(Near(w.Pixel(5, 5), kGreen));  // untextured, but drawn
  EXPECT_TRUE(Near(w.Pixel(30, 5), kBack));  // the bad triangle is not
}

// SDL draws nothing of a batch it refuses (a texture coordinate a hair outside [0, 1] is enough):
// that is an error line naming the pass and SDL's reason, once, however many frames repeat it.
TEST(Draw, ABatchTheRendererRefusesIsAnErrorNamingItsPass) {
  render_test::World w;
  const uint8_t white[4 * 4 * 4] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
                                    255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
                                    255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
                                    255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
  TextureId texture = w.graphics->sdlTarget().CreateTexture(4, 4, white);
  ASSERT_NE(texture, 0u);
  w.graphics->pipeline().AddPass(10, "strip", [texture](IDrawTarget& t) {
    // Two textured triangles (not a quad the target copies itself), one corner at u = -0.0000001.
    Vertex2D v[4] = {{{10, 10}, kWhite, {-1e-7f, 0}}, {{90, 10}, kWhite, {1, 0}}, {{90, 50}, kWhite, {1, 1}}, {{10, 50}, kWhite, {0, 1}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    t.DrawTriangles(v, 4, idx, 6, texture);
    t.DrawTriangles(v, 3, idx, 3, texture);
  });
  w.graphics->pipeline().AddPass(20, "next", [](IDrawTarget& t) { t.DrawQuad({150, 150, 20, 20}, kGreen); });
  testing_support::ExpectLoggedError refused("render: pass \"strip\": the renderer refused a batch of 3 triangles: Values of 'uv' out of bounds");
  for (int frame = 0; frame < 3; ++frame) w.rt->Step();
  EXPECT_EQ(refused.Count(), 1u) << "named once";
  EXPECT_EQ(w.graphics->sdlTarget().refusedBatches, 3u) << "counted every frame";
  EXPECT_TRUE(Near(w.Pixel(50, 30), w.Pixel(120, 120))) << "none of it is drawn: the clear colour";
  EXPECT_TRUE(Near(w.Pixel(160, 160), kGreen)) << "the next pass draws";
}

TEST(Draw, EmojiSpritesAreColouredAndCached) {
  render_test::World w;
  SdlSpriteService& sprites = w.graphics->sprites();
  ASSERT_TRUE(sprites.HasEmojiFont());
  const char* castle = "\xF0\x9F\x8F\xB0";
  Sprite s = sprites.Glyph(castle, 64);
  ASSERT_NE(s.texture, 0u);
  EXPECT_EQ(s.size.y, 64);
  EXPECT_EQ(s.name, castle);
  EXPECT_EQ(sprites.Glyph(castle, 64), s);
  EXPECT_EQ(sprites.Named(castle), sprites.Glyph(castle, 128));
  EXPECT_EQ(sprites.Rasterisations(), 2);  // 64 and 128 pixels, each once
  // Latin letters come from DejaVu; a name that is neither registered nor a character is null.
  EXPECT_NE(sprites.Glyph("A", 32).texture, 0u);
  LogCapture log;
  EXPECT_TRUE(sprites.Named("no_such_sprite").IsNull());
  EXPECT_TRUE(log.Contains("no sprite named \"no_such_sprite\"", LogLevel::Warning));
  sprites.Register("castle", s);
  EXPECT_EQ(sprites.Named("castle"), s);

  Scene& scene = w.Scene();
  TopCamera(scene).background = Color::Black();
  Object& o = scene.CreateObject("castle");
  auto& sr = o.AddComponent<SpriteRenderer>();
  sr.sprite = sprites.Glyph(castle, 128);
  sr.pixelsPerUnit = 20;  // 128 px = 6.4 units = 128 screen pixels
  w.rt->Step();
  // The castle is drawn in colour: some pixel has clearly different channels.
  int coloured = 0;
  for (int y = 40; y < 160; y += 4)
    for (int x = 40; x < 160; x += 4) {
      Color c = w.Pixel(x, y);
      if (std::abs(c.r - c.b) > 0.25f || std::abs(c.g - c.b) > 0.25f) ++coloured;
    }
  EXPECT_GT(coloured, 20);
}

TEST(Draw, ParticleBurstFliesAndEnds) {
  render_test::World w;
  Scene& scene = w.Scene();
  TopCamera(scene).background = Color::Black();
  Object& o = scene.CreateObject("burst");
  auto& burst = o.AddComponent<ParticleBurst>();
  burst.settings.count = 30;
  burst.settings.lifetime = 0.5f;
  burst.settings.speedMin = burst.settings.speedMax = 2;
  burst.settings.sizeStart = burst.settings.sizeEnd = 0.5f;
  burst.settings.colorEnd = Color::White();
  burst.Play();
  EXPECT_EQ(burst.AliveCount(), 30);
  w.rt->Run(0.25);
  // After 0.25 s every particle is 0.5 units out: a ring of lit pixels 10 from the centre.
  EXPECT_EQ(burst.AliveCount(), 30);
  EXPECT_TRUE(Near(w.Pixel(100, 100), Color::Black()));
  int lit = 0;
  for (int a = 0; a < 360; a += 10) {
    float r = a * kDeg2Rad;
    lit += w.Pixel(static_cast<int>(100 + 10 * std::cos(r)), static_cast<int>(100 + 10 * std::sin(r))).r > 0.5f;
  }
  EXPECT_GT(lit, 18);
  w.rt->Run(0.3);
  EXPECT_EQ(burst.AliveCount(), 0);
}

TEST(Draw, TranslucentAndShadedTrianglesBlendOnceAcrossSharedEdges) {
  render_test::World w;
  w.graphics->pipeline().AddPass(0, "shapes", [](IDrawTarget& t) {
    t.Fill({0, 0, 200, 200}, Color::Black());
    // Half-white over black, split along its diagonal: every pixel, the seam's too, is blended once.
    t.DrawQuad({10, 10, 80, 80}, Color::White().WithAlpha(0.5f));
    // Red to blue across a quad: the middle is half of each.
    Vertex2D v[4] = {{{110, 10}, kRed, {}}, {{190, 10}, Color::Rgba8(30, 30, 220), {}},
                     {{190, 90}, Color::Rgba8(30, 30, 220), {}}, {{110, 90}, kRed, {}}};
    int idx[6] = {0, 1, 2, 0, 2, 3};
    t.DrawTriangles(v, 4, idx, 6, 0);
  });
  w.graphics->RenderFrame();
  for (int i = 12; i < 88; i += 3) {
    EXPECT_TRUE(Near(w.Pixel(i, 99 - i), Color::Rgba8(128, 128, 128), 2)) << "seam " << i;  // on the shared edge
    EXPECT_TRUE(Near(w.Pixel(i, 50), Color::Rgba8(128, 128, 128), 2)) << "row " << i;
  }
  EXPECT_TRUE(Near(w.Pixel(150, 50), Color::Rgba8(125, 30, 125), 4));
  EXPECT_TRUE(Near(w.Pixel(112, 50), kRed, 6));
}

TEST(Draw, PerspectiveCameraShrinksWithDistanceAndDropsWhatIsBehindIt) {
  render_test::World w;
  Scene& scene = w.Scene();
  Camera& cam = TopCamera(scene);
  cam.projection = Camera::Projection::Perspective;
  cam.fieldOfView = 90;  // at distance d the picture is 2d units high
  Square(scene, {0, 0, 0}, kRed, 0, 10);   // 10 units wide at distance 10: half the picture
  Square(scene, {0, 0, -5}, kGreen, 0, 2);  // 2 units at distance 5: a fifth of it
  // A quad straddling the camera: its corners behind the near plane would fold over the screen.
  Object& o = scene.CreateObject("straddling");
  auto& r = o.AddComponent<MeshRenderer>();
  Mesh m;
  m.vertices = {{-1, 8, -12}, {1, 8, -12}, {1, 8, -8}, {-1, 8, -8}};
  m.triangles = {0, 1, 2, 0, 2, 3};
  r.SetMesh(std::move(m));
  r.material().color = kWhite;
  w.rt->Step();
  EXPECT_TRUE(Near(w.Pixel(100, 100), kGreen));
  EXPECT_TRUE(Near(w.Pixel(100 + 15, 100), kGreen));  // 2 units at distance 5: 40 pixels wide
  EXPECT_TRUE(Near(w.Pixel(100 + 25, 100), kRed));
  EXPECT_TRUE(Near(w.Pixel(100 + 45, 100), kRed));
  EXPECT_TRUE(Near(w.Pixel(100 + 55, 100), kBack));  // past the red square's 50-pixel half width
  for (int y = 0; y < 200; y += 10)
    for (int x = 0; x < 200; x += 10) EXPECT_FALSE(Near(w.Pixel(x, y), kWhite, 2)) << x << "," << y;
}

#include "engine/render/WorldText.h"

// A world text turned to face the camera reads left to right; seen from behind it is mirrored.
TEST(Draw, WorldTextReadsTheRightWayRoundWhenItFacesTheCamera) {
  for (bool facing : {true, false}) {
    SCOPED_TRACE(facing ? "facing the camera" : "seen from behind");
    render_test::World w;
    Scene& scene = w.Scene();
    TopCamera(scene).background = Color::Black();
    Object& o = scene.CreateObject("label");
    o.transform().SetRotation(Quat::LookRotation({0, 0, facing ? -1.f : 1.f}));
    auto& text = o.AddComponent<WorldText>();
    text.text = "MMMM....";
    text.fontSize = 40;
    text.pixelsPerUnit = 40;
    w.rt->Step();
    float left = 0, right = 0;
    for (int y = 80; y < 120; ++y)
      for (int x = 0; x < 200; ++x) (x < 100 ? left : right) += w.Pixel(x, y).r;
    ASSERT_GT(left + right, 10) << "the text was drawn";
    if (facing)
      EXPECT_GT(left, 1.4f * right) << "the heavy letters come first, on the left";
    else
      EXPECT_GT(right, 1.4f * left);
  }
}

// A window's renderer draws opaque solid rectangles that a clear can stand for as a clear, or not at
// all where the target already holds their colour; the pixels must come out as if each were drawn.
// SDL's software renderer on a surface, not drawn into directly, stands in for a window's.
TEST(Draw, RectanglesAClearStandsForGiveThePixelsOfDrawingThem) {
  struct Case {
    const char* what;
    std::function<void(SdlDrawTarget&)> draw;
    std::vector<std::pair<SDL_Point, Color>> pixels;
  };
  const Color half = Color{0, 0, 0, 0.5f};
  const Case cases[] = {
      {"a full-screen rectangle over earlier draws",
       [](SdlDrawTarget& t) {
         t.DrawQuad({10, 10, 20, 20}, kRed);
         t.DrawQuad({0, 0, 64, 64}, kGreen);
         t.DrawQuad({40, 40, 10, 10}, kYellow);
       },
       {{{15, 64 - 15}, kGreen}, {{45, 64 - 45}, kYellow}, {{60, 2}, kGreen}}},
      {"a full-screen rectangle inside a clip",
       [](SdlDrawTarget& t) {
         t.DrawQuad({0, 0, 64, 64}, kRed);
         t.SetClip(RectF{0, 0, 32, 64});
         t.DrawQuad({-5, -5, 80, 80}, kGreen);
         t.SetClip(std::nullopt);
       },
       {{{10, 10}, kGreen}, {{50, 10}, kRed}}},
      {"a translucent full-screen rectangle",
       [half](SdlDrawTarget& t) {
         t.DrawQuad({0, 0, 64, 64}, kWhite);
         t.DrawQuad({0, 0, 64, 64}, half);
       },
       {{{10, 10}, Color::Rgba8(127, 127, 127)}}},
      {"the cleared colour again after another draw",
       [](SdlDrawTarget& t) {
         t.Clear(kBack);
         t.DrawQuad({10, 10, 20, 20}, kRed);
         t.DrawQuad({0, 0, 40, 40}, kBack);
       },
       {{{15, 64 - 15}, kBack}, {{50, 10}, kBack}}},
      {"the cleared colour with nothing drawn since",
       [](SdlDrawTarget& t) {
         t.Clear(kBack);
         t.DrawQuad({0, 0, 40, 40}, kBack);
         t.DrawQuad({10, 10, 20, 20}, kRed);
       },
       {{{15, 64 - 15}, kRed}, {{35, 64 - 35}, kBack}, {{50, 10}, kBack}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    {
      SdlDrawTarget t(renderer);
      t.Clear(kBack);
      c.draw(t);
      t.SetClip(std::nullopt);  // flushes
      SDL_RenderFlush(renderer);
      for (const auto& [p, want] : c.pixels) {
        Uint32 v = static_cast<Uint32*>(surface->pixels)[p.y * surface->pitch / 4 + p.x];
        Color got = Color::Rgba8((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
        EXPECT_TRUE(Near(got, want)) << p.x << "," << p.y;
      }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
}
