#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>

#include "demos/TestScene.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/RenderTestSupport.h"
#include "framework/flow/SceneNumbers.h"

using namespace engine;

namespace {

// A point of the test scene and the colour it is drawn in: a world point, or (`onScreen`) a pixel
// of the 540x960 picture.
struct TestSceneProbe {
  const char* what;
  Vec3 world;
  Color color;
  bool onScreen = false;
};

// Points whose colour is known in any picture of the test scene.
std::vector<TestSceneProbe> TestSceneProbes() {
  using namespace zonehold::test_scene;
  return {
      {"ground", {-4, 7, 0}, kGround},
      {"ground near", {3.5f, -8, 0}, kGround},
      {"sky beyond the ground", {-4, 10.2f, 0}, kBackground},
      {"red house", {-2.4f, 1, 0}, kRedHouse},
      {"blue house near its lower edge", {2.6f, 0.0f, 0}, kBlueHouse},
      {"red territory outline", {-2.4f + 2.1f, 1, 0}, kOutline},
      {"button, left of its caption", {270 - 120, 90, 0}, kButton, true},
  };
}

// The colour of a pixel (origin bottom-left) of a PNG file; none when it cannot be read.
std::optional<Color> PngPixel(const std::string& path, int x, int y) {
  SDL_Surface* raw = IMG_Load(path.c_str());
  if (!raw) return std::nullopt;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  if (!s) return std::nullopt;
  std::optional<Color> out;
  if (x >= 0 && y >= 0 && x < s->w && y < s->h) {
    Uint32 p = static_cast<Uint32*>(s->pixels)[(s->h - 1 - y) * (s->pitch / 4) + x];
    out = Color::Rgba8((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF, (p >> 24) & 0xFF);
  }
  SDL_FreeSurface(s);
  return out;
}

// The test scene drawn off-screen at the screenshot size.
struct TestScenePicture : render_test::World {
  TestScenePicture() : World(540, 960) {
    rt->runtime.RegisterScene(zonehold::kTestSceneIndex, zonehold::kTestSceneName, zonehold::BuildTestScene);
    rt->runtime.LoadScene(zonehold::kTestSceneIndex);
    rt->Step();
    rt->Step();
  }
  Vec2 PixelOf(const TestSceneProbe& p) {
    return p.onScreen ? p.world.xy() : graphics->world().MainCamera()->WorldToScreenPoint(p.world).xy();
  }
};

}  // namespace

TEST(Screenshot, TestSceneShowsItsPartsWhereTheCameraPutsThem) {
  TestScenePicture pic;
  ASSERT_NE(pic.graphics->world().MainCamera(), nullptr);
  testing_support::TempFolder tmp;
  std::string file = tmp.File("shot.png");
  if (const char* keep = std::getenv("ZH_KEEP_SHOT")) file = keep;
  ASSERT_TRUE(pic.graphics->SavePng(file));
  for (const auto& probe : TestSceneProbes()) {
    Vec2 p = pic.PixelOf(probe);
    int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    EXPECT_TRUE(render_test::Near(pic.Pixel(x, y), probe.color, 8)) << probe.what << " at " << p;
    auto png = PngPixel(file, x, y);
    ASSERT_TRUE(png.has_value());
    EXPECT_TRUE(render_test::Near(*png, pic.Pixel(x, y), 0)) << probe.what << " in the PNG";
  }
}

TEST(Screenshot, TestSceneButtonCountsClicks) {
  Input input;  // outlive the runtime, whose canvas leaves them as it closes
  EventSystem events;
  render_test::World w(540, 960);
  input.SetScreenSize({540, 960});
  input.Attach(w.rt->runtime);
  events.Attach(w.rt->runtime);
  w.rt->runtime.RegisterScene(zonehold::kTestSceneIndex, zonehold::kTestSceneName, zonehold::BuildTestScene);
  Scene& scene = w.rt->runtime.LoadScene(zonehold::kTestSceneIndex);
  w.rt->Step();
  Label* caption = scene.Find("Canvas/Button/Caption")->GetComponent<Label>();
  ASSERT_NE(caption, nullptr);
  for (int i = 1; i <= 2; ++i) {
    input.FeedMouseButton(true, {200, 90});
    w.rt->Step();
    input.FeedMouseButton(false, {200, 90});
    w.rt->Step();
  }
  EXPECT_EQ(caption->Text(), "Built 2");
  EXPECT_NE(scene.Find("Marker 2"), nullptr) << "each click marks the ground, so the world's state shows it";
  // A press on the map is not a click on the button.
  input.FeedMouseButton(true, {270, 500});
  w.rt->Step();
  input.FeedMouseButton(false, {270, 500});
  w.rt->Step();
  EXPECT_EQ(caption->Text(), "Built 2");
  events.Detach();
  input.Detach();
}

// Run by ctest after the executable wrote its screenshot (ZH_SCREENSHOT names the file) on the
// third frame, on which its input script clicked the button: the first click's marker shows.
TEST(Screenshot, FileFromTheExecutable) {
  const char* file = std::getenv("ZH_SCREENSHOT");
  if (!file) GTEST_SKIP() << "ZH_SCREENSHOT is not set";
  TestScenePicture pic;
  ASSERT_TRUE(PngPixel(file, 0, 0).has_value()) << "cannot read " << file;
  auto probes = TestSceneProbes();
  probes.push_back({"the first click's marker", {-4, -5.5f, 0}, zonehold::test_scene::kMarker});
  for (const auto& probe : probes) {
    Vec2 p = pic.PixelOf(probe);
    auto c = PngPixel(file, static_cast<int>(p.x), static_cast<int>(p.y));
    ASSERT_TRUE(c.has_value());
    EXPECT_TRUE(render_test::Near(*c, probe.color, 8)) << probe.what << " at " << p;
  }
}
