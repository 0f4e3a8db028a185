#include <gtest/gtest.h>

#include "engine/core/Format.h"

#include "UiFixture.h"

using namespace engine;
using ui_test::UiWorld;

namespace {

void ExpectRect(RectF got, RectF want) {
  EXPECT_NEAR(got.x, want.x, 1e-3f);
  EXPECT_NEAR(got.y, want.y, 1e-3f);
  EXPECT_NEAR(got.w, want.w, 1e-3f);
  EXPECT_NEAR(got.h, want.h, 1e-3f);
}

TEST(UiRects, AnchorsPivotAndOffsetsPlaceTheElementOnScreen) {
  UiWorld w;
  Canvas& canvas = w.MakeCanvas("Canvas");
  // Centred element: its world position is its pivot's screen position.
  auto& a = w.Element(canvas.object(), "A", {10, 20}, {100, 50});
  ExpectRect(a.WorldRect(), {270 + 10 - 50, 480 + 20 - 25, 100, 50});
  EXPECT_EQ(a.transform().Position(), (Vec3{280, 500, 0}));

  // Top-right corner anchor, pivot at its own top-right.
  auto& b = w.Element(canvas.object(), "B", {-5, -5}, {40, 30});
  b.SetAnchors({1, 1}, {1, 1});
  b.SetPivot({1, 1});
  ExpectRect(b.WorldRect(), {540 - 5 - 40, 960 - 5 - 30, 40, 30});

  // Stretched with insets, and a child that follows when the parent resizes.
  auto& c = w.Element(canvas.object(), "C", {}, {});
  c.Stretch();
  c.SetOffsetMin({10, 20});
  c.SetOffsetMax({-30, -40});
  ExpectRect(c.WorldRect(), {10, 20, 500, 900});
  auto& child = w.Element(c.object(), "Child", {}, {});
  child.Stretch();
  c.SetOffsetMax({-40, -40});
  ExpectRect(child.WorldRect(), {10, 20, 490, 900});
  child.SetSizeWithCurrentAnchors(Axis::Horizontal, 100);
  EXPECT_FLOAT_EQ(child.Size().x, 100);
}

TEST(UiRects, ReferenceResolutionScalesTheCanvas) {
  UiWorld w;
  w.input.SetScreenSize({1080, 1920});
  Canvas& canvas = w.MakeCanvas("Canvas");
  canvas.SetReferenceResolution({540, 960}, 0.5f);
  canvas.UpdateCanvas();
  EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 2);
  auto& e = w.Element(canvas.object(), "E", {0, 100}, {100, 100});
  // 100 canvas units are 200 pixels, 100 units above the centre.
  ExpectRect(e.WorldRect(), {540 - 100, 960 + 200 - 100, 200, 200});

  // A wider screen: width and height blended in log space.
  w.input.SetScreenSize({2160, 1920});
  canvas.UpdateCanvas();
  EXPECT_NEAR(canvas.ScaleFactor(), std::sqrt(4.0f * 2.0f), 1e-4f);
  EXPECT_NEAR(canvas.Rect().Size().x, 2160 / canvas.ScaleFactor(), 1e-3f);
}

// Fitted to 540x960, a phone of that shape or taller is matched by its width and a wider screen by its
// height: the canvas is never smaller than the reference, and grows along the other side.
TEST(UiRects, AFittedReferenceShowsWholeOnEveryScreenShape) {
  const struct {
    Vec2 screen;
    float scale;
    Vec2 canvas;
  } cases[] = {
      {{720, 1280}, 720.0f / 540, {540, 960}},     {{1080, 2400}, 2, {540, 1200}},
      {{1080, 2520}, 2, {540, 1260}},              {{1536, 2048}, 2048.0f / 960, {720, 960}},
      {{800, 1000}, 1000.0f / 960, {768, 960}},    {{1920, 1080}, 1080.0f / 960, {1920 / 1.125f, 960}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Format("{}x{}", c.screen.x, c.screen.y));
    UiWorld w;
    w.input.SetScreenSize(c.screen);
    Canvas& canvas = w.MakeCanvas("Canvas");
    canvas.SetReferenceResolutionFit({540, 960});
    canvas.UpdateCanvas();
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), c.scale);
    EXPECT_NEAR(canvas.Rect().Size().x, c.canvas.x, 1e-3f);
    EXPECT_NEAR(canvas.Rect().Size().y, c.canvas.y, 1e-3f);
    // A top bar of the reference's width stays whole on the screen.
    auto& bar = w.Element(canvas.object(), "Bar", {0, 0}, {540, 90});
    bar.SetAnchors({0.5f, 1}, {0.5f, 1});
    bar.SetPivot({0.5f, 1});
    canvas.UpdateCanvas();
    RectF r = bar.WorldRect();
    EXPECT_GE(r.x, -1e-3f);
    EXPECT_LE(r.x + r.w, c.screen.x + 1e-3f);
    EXPECT_NEAR(r.y + r.h, c.screen.y, 1e-3f);
  }
  // A screen turned while it runs is fitted again.
  UiWorld w;
  w.input.SetScreenSize({1080, 2400});
  Canvas& canvas = w.MakeCanvas("Canvas");
  canvas.SetReferenceResolutionFit({540, 960});
  canvas.UpdateCanvas();
  w.input.SetScreenSize({2400, 1080});
  canvas.UpdateCanvas();
  EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1080.0f / 960);
}

TEST(UiLayout, VerticalGroupStacksFromTheTopWithPaddingSpacingAndAlignment) {
  UiWorld w;
  Canvas& canvas = w.MakeCanvas("Canvas");
  auto& box = w.Element(canvas.object(), "Box", {}, {200, 400});  // screen x 170..370, y 280..680
  auto& group = box.object().AddComponent<VerticalLayoutGroup>();
  group.padding = {10, 20, 30, 40};
  group.spacing = 5;
  group.childControlWidth = false;
  group.childControlHeight = false;
  group.childForceExpandWidth = false;
  group.childForceExpandHeight = false;
  group.childAlignment = ChildAlignment::UpperRight;
  std::vector<UiRect*> items;
  for (int i = 0; i < 3; ++i) items.push_back(&w.Element(box.object(), engine::Format("I{}", i), {}, {50, 20.0f + 10 * i}));
  items[1]->object().AddComponent<LayoutElement>().ignoreLayout = true;

  RebuildLayoutNow(box);
  // Right-aligned within the padding; the ignored one takes no room.
  ExpectRect(items[0]->WorldRect(), {370 - 20 - 50, 680 - 30 - 20, 50, 20});
  ExpectRect(items[2]->WorldRect(), {370 - 20 - 50, 680 - 30 - 20 - 5 - 40, 50, 40});

  // Controlled sizes: the width expands to the inner width; heights from preferred sizes, and the
  // flexible one takes what is left.
  group.childControlWidth = group.childControlHeight = true;
  group.childForceExpandWidth = true;
  group.childAlignment = ChildAlignment::UpperLeft;
  items[1]->object().GetComponent<LayoutElement>()->ignoreLayout = false;
  auto& e0 = items[0]->object().AddComponent<LayoutElement>();
  e0.preferredHeight = 50;
  items[1]->object().GetComponent<LayoutElement>()->preferredHeight = 60;
  items[2]->object().AddComponent<LayoutElement>().flexibleHeight = 1;
  RebuildLayoutNow(box);
  // Inner height 400 - 70 = 330; 50 + 60 + 2 spacing leave 210 for the flexible one.
  ExpectRect(items[0]->WorldRect(), {180, 680 - 30 - 50, 170, 50});
  ExpectRect(items[1]->WorldRect(), {180, 680 - 30 - 50 - 5 - 60, 170, 60});
  ExpectRect(items[2]->WorldRect(), {180, 280 + 40, 170, 210});
}

TEST(UiLayout, HorizontalGroupWithAFitterSizesToLabelsAndFollowsTextChanges) {
  UiWorld w;
  Canvas& canvas = w.MakeCanvas("Canvas");
  auto& row = w.Element(canvas.object(), "Row", {}, {10, 10});
  row.SetPivot({0, 0.5f});
  auto& group = row.object().AddComponent<HorizontalLayoutGroup>();
  group.spacing = 4;
  group.padding = {2, 2, 1, 1};
  group.childForceExpandWidth = false;
  auto& fitter = row.object().AddComponent<FitToContent>();
  fitter.horizontalFit = FitMode::PreferredSize;
  fitter.verticalFit = FitMode::PreferredSize;
  Label* labels[2];
  for (int i = 0; i < 2; ++i) {
    auto& r = w.Element(row.object(), engine::Format("L{}", i), {}, {});
    labels[i] = &r.object().AddComponent<Label>();
    labels[i]->SetFontSize(20);  // 10 units per character with the fake font
    labels[i]->SetText(i == 0 ? "abc" : "de");
  }
  w.Frame();  // the canvas lays out every frame
  EXPECT_FLOAT_EQ(row.Size().x, 2 + 30 + 4 + 20 + 2);
  EXPECT_FLOAT_EQ(row.Size().y, 1 + 20 + 1);
  labels[1]->SetText("defgh");
  w.Frame();
  EXPECT_FLOAT_EQ(row.Size().x, 2 + 30 + 4 + 50 + 2);
  EXPECT_FLOAT_EQ(labels[1]->Rect().WorldRect().x, row.WorldRect().x + 2 + 30 + 4);
}

TEST(UiLayout, SwitchingAxisKeepsTheSettings) {
  UiWorld w;
  Canvas& canvas = w.MakeCanvas("Canvas");
  auto& box = w.Element(canvas.object(), "Box", {}, {200, 200});
  auto& h = box.object().AddComponent<HorizontalLayoutGroup>();
  h.spacing = 7;
  h.padding = {1, 2, 3, 4};
  h.childAlignment = ChildAlignment::MiddleCenter;
  h.childControlWidth = false;
  h.childScaleHeight = true;
  h.childForceExpandHeight = false;
  auto& v = box.object().AddComponent<VerticalLayoutGroup>();
  v.CopySettings(h);
  EXPECT_EQ(v.spacing, 7);
  EXPECT_EQ(v.padding, h.padding);
  EXPECT_EQ(v.childAlignment, ChildAlignment::MiddleCenter);
  EXPECT_FALSE(v.childControlWidth);
  EXPECT_TRUE(v.childScaleHeight);
  EXPECT_FALSE(v.childForceExpandHeight);
  EXPECT_TRUE(v.IsVertical());
}

}  // namespace
