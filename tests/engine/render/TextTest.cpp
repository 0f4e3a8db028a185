#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRect.h"
#include "engine/render/SdlDrawTarget.h"
#include "engine/render/TextService.h"
#include "engine/render/RenderTestSupport.h"

using namespace engine;

TEST(Text, UnchangedTextIsRasterisedOnce) {
  render_test::World w;
  SdlTextService& text = w.graphics->text();
  ASSERT_TRUE(text.Ready());
  TextStyle style;
  TextImage a = text.Render("Gold: 120", style);
  ASSERT_NE(a.texture, 0u);
  EXPECT_GT(a.size.x, 0);
  EXPECT_EQ(text.Rasterisations(), 1u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(text.Render("Gold: 120", style).texture, a.texture);
  EXPECT_EQ(text.Rasterisations(), 1u);
  // Measuring the same text and style gives the image's size and rasterises nothing.
  EXPECT_EQ(text.Measure("Gold: 120", style), a.size);
  EXPECT_EQ(text.Rasterisations(), 1u);
  // Another text, colour or size is another image.
  style.color = Color::Rgba8(255, 0, 0);
  EXPECT_NE(text.Render("Gold: 120", style).texture, a.texture);
  EXPECT_NE(text.Render("Gold: 121", style).texture, a.texture);
  EXPECT_EQ(text.Rasterisations(), 3u);
}

TEST(Text, MeasureFollowsSizeWeightWrapAndRichText) {
  render_test::World w;
  SdlTextService& text = w.graphics->text();
  TextStyle style;
  Vec2 plain = text.Measure("Castle", style);
  TextStyle bold = style;
  bold.bold = true;
  EXPECT_GT(text.Measure("Castle", bold).x, plain.x);
  TextStyle big = style;
  big.size = 48;
  EXPECT_NEAR(text.Measure("Castle", big).x, 2 * plain.x, plain.x * 0.15f);
  // Cyrillic is in the face.
  EXPECT_GT(text.Measure("Замок", style).x, 0);

  // Wrapping at 100 pixels: several lines, none wider than the box.
  TextStyle wrap = style;
  wrap.wrap = true;
  Vec2 wrapped = text.Measure("build the castle and the tower before night", wrap, 100);
  EXPECT_LE(wrapped.x, 100);
  EXPECT_GE(wrapped.y, 3 * plain.y);
  // Line breaks count as lines without wrapping too.
  EXPECT_NEAR(text.Measure("a\nb", style).y, 2 * plain.y, 1);

  // Tags take no room with rich text on; off, they are shown.
  EXPECT_EQ(text.Measure("<b></b>Castle", style).x, plain.x);
  TextStyle raw = style;
  raw.richText = false;
  EXPECT_GT(text.Measure("<b></b>Castle", raw).x, plain.x);
  EXPECT_NEAR(text.Measure("<size=48>Castle</size>", style).x, text.Measure("Castle", big).x, 1);
}

TEST(Text, ColourTagsShowInTheImage) {
  render_test::World w(300, 100);
  SdlTextService& text = w.graphics->text();
  TextStyle style;
  style.size = 40;
  TextImage img = text.Render("<color=#ff0000>RRR</color><color=#00ff00>GGG</color>", style);
  ASSERT_NE(img.texture, 0u);
  w.graphics->pipeline().AddPass(1000, "label", [&](IDrawTarget& t) {
    t.DrawQuad({0, 0, img.size.x, img.size.y}, Color::White(), img.texture);
  });
  w.graphics->RenderFrame();
  float split = text.Measure("RRR", style).x;
  int red = 0, green = 0;
  for (int y = 0; y < static_cast<int>(img.size.y); ++y)
    for (int x = 0; x < static_cast<int>(img.size.x); ++x) {
      Color c = w.Pixel(x, y);
      bool left = x < split;
      if (c.r > 0.8f && c.g < 0.2f) red += left ? 1 : -1000;
      if (c.g > 0.8f && c.r < 0.2f) green += left ? -1000 : 1;
    }
  EXPECT_GT(red, 50);
  EXPECT_GT(green, 50);
}

// What the font has no glyph for is drawn as a box: the service names each such character once,
// and neither line breaks nor markup.
TEST(Text, CharactersTheFontLacksAreNamed) {
  render_test::World w;
  SdlTextService& text = w.graphics->text();
  TextStyle style;
  const std::string gift = "\xF0\x9F\x8E\x81", castle = "\xF0\x9F\x8F\xB0";
  EXPECT_EQ(text.MissingGlyphs("lvl 1\n\xD0\x96 \xE2\x99\xA0 45%", style), "") << "Latin, Cyrillic, a spade";
  EXPECT_EQ(text.MissingGlyphs(gift + " <b>x</b>" + gift + castle, style), gift + castle);
  EXPECT_EQ(text.MissingGlyphs("<color=#ff0000>red</color>", style), "");
}

TEST(Text, CacheStaysBoundedAndReleasesTextures) {
  render_test::World w;
  SdlTextService& text = w.graphics->text();
  text.SetCacheLimit(16);
  TextStyle style;
  size_t before = w.graphics->sdlTarget().TextureCount();
  for (int i = 0; i < 200; ++i) {
    text.BeginFrame();
    text.Render("score " + std::to_string(i), style);
  }
  EXPECT_LE(text.CachedTexts(), 16u);
  EXPECT_LE(w.graphics->sdlTarget().TextureCount(), before + 16);
  // The newest texts are still cached.
  uint64_t n = text.Rasterisations();
  text.Render("score 199", style);
  EXPECT_EQ(text.Rasterisations(), n);
}

// A label that pulses (its scale changes every frame) beside static labels, on a cache far smaller
// than the texts a pulse would make at one image a frame: the static labels must never be drawn with
// a texture the cache has freed, and after its first cycle the pulse makes no new images.
TEST(Text, APulsingLabelNeitherFloodsTheCacheNorLeavesOthersWithFreedTextures) {
  render_test::World w(540, 960);
  SdlTextService& text = w.graphics->text();
  text.SetCacheLimit(12);  // the static texts and the pulse's few sizes, not an image a frame
  Scene& scene = w.Scene();
  Object& root = scene.CreateObject("Canvas");
  root.AddComponent<UiRect>();
  root.AddComponent<Canvas>();
  auto label = [&](const char* name, const char* caption, Vec2 at) -> Object& {
    Object& o = scene.CreateObject(name, &root);
    auto& r = o.AddComponent<UiRect>();
    r.SetSizeDelta({300, 60});
    r.SetAnchoredPosition(at);
    auto& l = o.AddComponent<Label>();
    l.SetFontSize(40);
    l.SetText(caption);
    return o;
  };
  for (int i = 0; i < 6; ++i) label(("Static" + std::to_string(i)).c_str(), ("cups " + std::to_string(i)).c_str(), {0, 300.0f - 70 * i});
  Object& pulse = label("Battle", "BATTLE", {0, -300});

  auto cycle = [&] {
    // The menu's pulse: scale 1 to 1.1 and back over two seconds.
    for (int f = 0; f < 120; ++f) {
      float s = 1 + 0.05f * (1 - std::cos(f * 2 * kPi / 120));
      pulse.transform().SetLocalScale({s, s, 1});
      w.rt->Step(1.0 / 60.0);
      w.graphics->RenderFrame();
    }
  };
  cycle();
  uint64_t afterFirst = text.Rasterisations();
  cycle();
  cycle();
  EXPECT_EQ(text.Rasterisations(), afterFirst) << "a pulse reuses the images of its first cycle";
  EXPECT_EQ(w.graphics->sdlTarget().unknownTextureDraws, 0u) << "a label drew a texture the cache had freed";

  // A cache too small for what is on screen drops images every frame; the labels ask again.
  text.SetCacheLimit(4);
  cycle();
  EXPECT_EQ(w.graphics->sdlTarget().unknownTextureDraws, 0u) << "a label drew a texture the cache had freed";
}

TEST(Text, TextsInUseThisFrameAreNotDropped) {
  render_test::World w;
  SdlTextService& text = w.graphics->text();
  text.SetCacheLimit(4);
  TextStyle style;
  text.BeginFrame();
  std::vector<TextureId> drawn;
  for (int i = 0; i < 10; ++i) drawn.push_back(text.Render("hp " + std::to_string(i), style).texture);
  for (TextureId id : drawn) EXPECT_GT(w.graphics->sdlTarget().TextureSize(id).x, 0) << "freed within its frame";
  uint64_t generation = text.Generation();
  text.BeginFrame();
  text.Render("next frame", style);
  EXPECT_LE(text.CachedTexts(), 9u) << "the older frame's texts go once it has ended";
  EXPECT_NE(text.Generation(), generation);
}
