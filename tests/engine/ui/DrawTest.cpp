/*
 * Builds small canvases, draws them into a recording target and checks the calls that arrive:
 * their order, bounds, colours, areas and texture coordinates. A draw runs the pipeline's passes
 * in order, and a canvas contributes its visible graphics from there. The recorded calls start
 * afresh with each draw, so a count speaks of the latest one alone, whereas the text renderer's
 * count runs on and shows when a label was rasterised again. Expected positions follow from a 540
 * x 960 screen whose centre is (270, 480).
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "UiFixture.h"

using namespace engine;
using ui_test::UiWorld;

namespace {

TEST(UiDraw, CanvasesDrawBySortingOrderThenHierarchyAndSkipInactive) {
  UiWorld w;
  Canvas& front = w.MakeCanvas("Front", 3);
  Canvas& back = w.MakeCanvas("Back", 1);
  auto add = [&](Canvas& c, const char* name, Color col) -> Image& {
    auto& img = w.Element(c.object(), name, {}, {10, 10}).object().AddComponent<Image>();
    // The red channel serves as a name tag: the recorded call carries only vertices, and red * 255
    // rounded gives the number back.
    img.SetColor(col);
    return img;
  };
  add(front, "F1", Color::Rgba8(1, 0, 0));
  Image& hidden = add(front, "F2", Color::Rgba8(2, 0, 0));
  add(front, "F3", Color::Rgba8(3, 0, 0));
  add(back, "B1", Color::Rgba8(4, 0, 0));
  hidden.object().SetActive(false);
  w.Draw();
  std::vector<int> order;
  for (auto& c : w.target.calls) order.push_back(static_cast<int>(std::lround(c.vertices[0].color.r * 255)));
  // Back has order 1 and comes before Front with order 3, although Front was made first. Within
  // Front the siblings keep their order and the inactive one leaves no call.
  EXPECT_EQ(order, (std::vector<int>{4, 1, 3}));

  // A world pass below 1000 draws before every canvas.
  bool worldFirst = false;
  // The pass looks at the target while the frame is being drawn; calls still empty at that moment
  // mean that no canvas has drawn yet.
  w.pipeline.AddPass(0, "world", [&](IDrawTarget&) { worldFirst = w.target.calls.empty(); });
  w.Draw();
  EXPECT_TRUE(worldFirst);
  front.object().SetActive(false);
  w.Draw();
  EXPECT_EQ(w.target.calls.size(), 1u) << "a disabled canvas removes its pass";
}

TEST(UiDraw, GroupAlphaMultipliesAndTheLabelIsRasterisedOnlyWhenItChanges) {
  UiWorld w;
  Canvas& canvas = w.MakeCanvas("Canvas");
  auto& outer = w.Element(canvas.object(), "Outer", {}, {200, 100});
  auto& inner = w.Element(outer.object(), "Inner", {}, {200, 100});
  auto& g1 = outer.object().AddComponent<UiGroup>();
  auto& g2 = inner.object().AddComponent<UiGroup>();
  Label& label = inner.object().AddComponent<Label>();
  TextStyle style;
  style.size = 20;
  style.color = Color::Rgba8(255, 0, 0);
  style.align = TextAlign::Right;
  label.SetStyle(style);
  label.SetText("hello");

  w.Draw();
  ASSERT_EQ(w.target.calls.size(), 1u);
  // 5 characters x 10 wide, right-aligned and centred vertically in the 200 x 100 box at the centre.
  EXPECT_EQ(w.target.calls[0].Bounds(), (RectF{370 - 50, 480 - 10, 50, 20}));
  // Ten more draws with nothing changed must reuse the first raster.
  for (int i = 0; i < 10; ++i) w.Draw();
  EXPECT_EQ(w.text.renders, 1);

  g1.SetAlpha(0.5f);
  g2.SetAlpha(0.5f);
  label.SetAlpha(0.8f);
  w.Draw();
  // The alphas multiply along the chain: 0.5 * 0.5 * 0.8 = 0.2.
  EXPECT_FLOAT_EQ(w.target.calls[0].vertices[0].color.a, 0.2f);
  EXPECT_EQ(w.text.renders, 1) << "fading does not rasterise again";

  g2.SetIgnoreParentGroups(true);
  w.Draw();
  // The inner group now leaves out the outer one's 0.5, so 0.5 * 0.8 = 0.4 remains.
  EXPECT_FLOAT_EQ(w.target.calls[0].vertices[0].color.a, 0.4f);

  label.SetText("world");
  // A draw between the two changes keeps them apart: the new text makes the second raster and the
  // new colour the third. Unlike alpha, a label's colour is part of its raster.
  w.Draw();
  label.SetColor(Color::Rgba8(0, 255, 0));
  w.Draw();
  EXPECT_EQ(w.text.renders, 3);
  EXPECT_EQ(label.RenderCount(), 3);

  g1.SetAlpha(0);
  // The inner group has to heed its parents again, or the outer alpha of 0 would not reach the
  // label.
  g2.SetIgnoreParentGroups(false);
  w.Draw();
  EXPECT_TRUE(w.target.calls.empty()) << "nothing is drawn at alpha 0";
}

TEST(UiDraw, ScaledCanvasRasterisesTextAtItsScreenSize) {
  UiWorld w;
  Canvas& canvas = w.MakeCanvas("Canvas");
  canvas.SetScaleFactor(2);
  Label& label = w.Element(canvas.object(), "L", {}, {100, 40}).object().AddComponent<Label>();
  label.SetFontSize(10);
  label.SetText("ab");
  w.Draw();
  ASSERT_EQ(w.target.calls.size(), 1u);
  EXPECT_EQ(w.target.calls[0].Bounds().h, 20) << "10 units at scale 2 are 20 pixels";
  // The test's text renderer makes a character half as wide as the font size, so two at size 10
  // measure 10 x 10. The canvas scale must not leak into this, as layout works in canvas units.
  EXPECT_EQ(label.PreferredSize(), (Vec2{10, 10})) << "measured in canvas units";
}

// A name at its longest must stay inside its box: a label that shrinks to fit draws a wider text at
// the size that fits (on a scaled canvas too), and a text that fits at its own size.
TEST(UiDraw, AShrinkingLabelDrawsAWideTextInsideItsBox) {
  struct Case {
    const char* text;
    bool shrink;
    float width, height;  // drawn, in pixels: 2 per canvas unit
  };
  // At size 20 a character is 10 units wide, so ten need 100 units in a box of 50. Shrinking
  // halves the size to 10, which gives 50 x 10 units or 100 x 20 pixels; without it the text is
  // 200 x 40 pixels and overflows. Two characters need only 20 units and keep their size.
  const Case cases[] = {{"abcdefghij", true, 100, 20}, {"abcdefghij", false, 200, 40}, {"ab", true, 40, 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + std::string(c.shrink ? " shrinking" : ""));
    UiWorld w;
    Canvas& canvas = w.MakeCanvas("Canvas");
    canvas.SetScaleFactor(2);
    Label& label = w.Element(canvas.object(), "L", {}, {50, 40}).object().AddComponent<Label>();
    label.SetFontSize(20);
    label.SetShrinkToFit(c.shrink);
    label.SetText(c.text);
    w.Draw();
    ASSERT_EQ(w.target.calls.size(), 1u);
    EXPECT_FLOAT_EQ(w.target.calls[0].Bounds().w, c.width);
    EXPECT_FLOAT_EQ(w.target.calls[0].Bounds().h, c.height);
    EXPECT_FLOAT_EQ(label.PreferredSize().x, 10.0f * std::strlen(c.text)) << "the layout sees the text's own size";
  }
}

struct FillCase {
  FillMethod method;
  // Where the fill starts. Horizontal takes 0 for the left and 1 for the right, vertical 0 for the
  // bottom and 1 for the top; the radial cases use 0 for the bottom, 1 for the right and 2 for the
  // top.
  int origin;
  bool clockwise;
  float amount;
  RectF bounds;  // of a 100 x 100 image whose lower-left corner is at (0, 0)
};

TEST(UiDraw, FilledImagesCoverTheirShare) {
  const FillCase cases[] = {
      {FillMethod::Horizontal, 0, true, 0.25f, {0, 0, 25, 100}},
      {FillMethod::Horizontal, 1, true, 0.25f, {75, 0, 25, 100}},
      {FillMethod::Vertical, 0, true, 0.5f, {0, 0, 100, 50}},
      {FillMethod::Vertical, 1, true, 0.3f, {0, 70, 100, 30}},
      {FillMethod::Radial360, 2, true, 0.25f, {50, 50, 50, 50}},   // from the top, clockwise: top-right quarter
      {FillMethod::Radial360, 2, false, 0.25f, {0, 50, 50, 50}},   // counter-clockwise: top-left quarter
      {FillMethod::Radial360, 0, true, 0.5f, {0, 0, 50, 100}},     // from the bottom, clockwise: the left half
      {FillMethod::Radial360, 1, true, 0.125f, {50, 0, 50, 50}},   // from the right, clockwise: an eighth below
      {FillMethod::Radial360, 3, true, 0.75f, {0, 0, 100, 100}},
  };
  for (const FillCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "method " << int(c.method) << " origin " << c.origin << " amount " << c.amount);
    UiWorld w;
    Canvas& canvas = w.MakeCanvas("Canvas");
    auto& r = w.Element(canvas.object(), "I", {}, {100, 100});
    // With anchors and pivot at the lower-left corner the image starts at (0, 0), so positions
    // compare directly with the table and divide by 100 into texture coordinates.
    r.SetAnchors({0, 0}, {0, 0});
    r.SetPivot({0, 0});
    Image& img = r.object().AddComponent<Image>();
    img.SetType(ImageType::Filled);
    img.SetFillMethod(c.method);
    img.SetFillOrigin(c.origin);
    img.SetFillClockwise(c.clockwise);
    img.SetFillAmount(c.amount);
    w.Draw();
    ASSERT_EQ(w.target.calls.size(), 1u);
    const auto& call = w.target.calls[0];
    RectF b = call.Bounds();
    EXPECT_NEAR(b.x, c.bounds.x, 1e-3f);
    EXPECT_NEAR(b.y, c.bounds.y, 1e-3f);
    EXPECT_NEAR(b.w, c.bounds.w, 1e-3f);
    EXPECT_NEAR(b.h, c.bounds.h, 1e-3f);
    // Bounds alone cannot prove a radial shape: three quarters of a turn already spans the full
    // 100 x 100, but its area must be 7500. The eighth fills half of its 50 x 50 bounds, 1250.
    EXPECT_NEAR(call.Area(call.indices), c.amount * 10000, 1e-1f);
    // The texture coordinates follow the positions (v grows downward).
    for (auto& v : call.vertices) {
      EXPECT_NEAR(v.uv.x, v.position.x / 100, 1e-4f);
      EXPECT_NEAR(v.uv.y, 1 - v.position.y / 100, 1e-4f);
    }
  }
  UiWorld w;
  Image& img = w.Element(w.MakeCanvas("C").object(), "I", {}, {10, 10}).object().AddComponent<Image>();
  img.SetType(ImageType::Filled);
  // A negative amount is clamped to 0, and an empty fill gives no draw call at all.
  img.SetFillAmount(-3);
  EXPECT_EQ(img.FillAmount(), 0);
  w.Draw();
  EXPECT_TRUE(w.target.calls.empty());
}

// The renderer refuses a whole batch for one texture coordinate outside [0, 1], so a corner that
// rounding puts a hair past the image's edge would hide it for that frame (the spawn ring did).
TEST(UiDraw, EveryFillKeepsItsTextureCoordinatesInsideTheTexture) {
  const FillMethod methods[] = {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial360};
  // Sizes that binary floats cannot hold exactly, later placed at uneven offsets, so that dividing
  // a corner's position back into the image's range has rounding errors to show.
  const Vec2 sizes[] = {{1.3f, 1.3f}, {97.7f, 31.1f}, {0.37f, 2.9f}};
  UiWorld w;
  Canvas& canvas = w.MakeCanvas("Canvas");
  auto& r = w.Element(canvas.object(), "I", {}, {1, 1});
  Image& img = r.object().AddComponent<Image>();
  img.SetType(ImageType::Filled);
  int outside = 0, drawn = 0;
  for (FillMethod method : methods)
    for (Vec2 size : sizes) {
      r.SetSizeDelta(size);
      r.SetAnchoredPosition({size.x * 13.7f, size.y * -7.3f});
      // Only the radial fill reads four origins and a direction.
      const bool radial = method == FillMethod::Radial360;
      for (int origin = 0; origin < (radial ? 4 : 2); ++origin)
        for (bool clockwise : {true, false}) {
          // A linear fill has no direction, so the second pass would repeat the first.
          if (!radial && !clockwise) continue;
          // Starts at 1 because an amount of 0 draws nothing; the last step, 400 / 400, is the
          // full image.
          for (int k = 1; k <= 400; ++k) {
            img.SetFillMethod(method);
            img.SetFillOrigin(origin);
            img.SetFillClockwise(clockwise);
            img.SetFillAmount(k / 400.0f);
            w.target.calls.clear();
            w.Draw();
            for (auto& call : w.target.calls)
              for (auto& v : call.vertices) {
                ++drawn;
                // The test is written as being inside, so a NaN, which fails every comparison,
                // counts as outside too.
                bool in = v.uv.x >= 0 && v.uv.x <= 1 && v.uv.y >= 0 && v.uv.y <= 1;
                // Counts each vertex outside but reports only the first three, which keeps a broad
                // failure readable.
                if (!in && outside++ < 3)
                  ADD_FAILURE() << "method " << int(method) << " origin " << origin << " amount " << k / 400.0f
                                << ": uv (" << v.uv.x << ", " << v.uv.y << ")";
              }
          }
        }
    }
  // Without this the test would pass if nothing had been drawn.
  EXPECT_GT(drawn, 0);
  EXPECT_EQ(outside, 0) << "texture coordinates outside [0, 1]";
}

TEST(UiDraw, ButtonTintFollowsPressAndTheGroupsInteractableState) {
  UiWorld w;
  Canvas& canvas = w.MakeCanvas("Canvas");
  Button& b = w.MakeButton(canvas.object(), "B", {}, {100, 100});
  Graphic& g = *b.TargetGraphic();
  b.colors.pressed = Color::Rgba8(100, 100, 100);
  b.colors.disabled = Color::Rgba8(50, 50, 50);
  w.Down({270, 480});
  EXPECT_EQ(g.Tint(), b.colors.pressed);
  w.Up({270, 480});
  EXPECT_EQ(g.Tint(), b.colors.highlighted) << "the mouse still hovers it";
  // The group sits on the button itself, and the frame that follows lets the button take up the
  // new state before its tint is read.
  b.object().AddComponent<UiGroup>().SetInteractable(false);
  w.Frame();
  EXPECT_EQ(g.Tint(), b.colors.disabled);
  EXPECT_EQ(g.GetColor(), Color::White()) << "the tint leaves the colour alone";
}

}  // namespace

namespace {

TEST(UiDraw, WorldCanvasDrawsAndTakesThePointerThroughItsProjection) {
  UiWorld w;
  Canvas& canvas = w.MakeCanvas("Bar");
  canvas.SetRenderMode(RenderMode::World);
  // A stand-in camera: 10 pixels per world unit, the world origin at screen (100, 200).
  canvas.SetWorldToScreen([](Vec3 p) { return Vec2{100 + p.x * 10, 200 + p.y * 10}; });
  canvas.Rect().SetSizeDelta({4, 1});
  // The 4 x 1 canvas centred on (5, 5) spans x 3 to 7 and y 4.5 to 5.5. At 10 pixels per unit from
  // (100, 200) that is x 130 to 170 and y 245 to 255.
  canvas.transform().SetLocalPosition({5, 5, 0});
  Button& b = w.MakeButton(canvas.object(), "Hit", {}, {4, 1});
  int clicks = 0;
  b.onClick.AddListener([&] { ++clicks; });
  w.Draw();
  ASSERT_EQ(w.target.calls.size(), 1u);
  EXPECT_EQ(w.target.calls[0].Bounds(), (RectF{130, 245, 40, 10}));
  // This point is (6, 5) in the world, inside the button; the next tap is at the world origin,
  // outside it.
  w.Tap({160, 250});
  EXPECT_EQ(clicks, 1);
  w.Tap({100, 200});
  EXPECT_EQ(clicks, 1);
}

TEST(UiDraw, ElementsWhollyOutsideTheirMaskAreNotDrawn) {
  UiWorld w;
  Canvas& canvas = w.MakeCanvas("Canvas");
  auto& view = w.Element(canvas.object(), "View", {}, {100, 100});
  view.object().AddComponent<RectMask>();
  w.Element(view.object(), "In", {40, 0}, {50, 50}).object().AddComponent<Image>();    // half in view
  // It starts 275 above the mask's centre while the mask reaches only 50, so they share nothing
  // and the call is left out.
  w.Element(view.object(), "Out", {0, 300}, {50, 50}).object().AddComponent<Image>();  // far above
  w.Draw();
  ASSERT_EQ(w.target.calls.size(), 1u);
  EXPECT_EQ(w.target.calls[0].Bounds().x, 270 + 40 - 25);
}

}  // namespace
