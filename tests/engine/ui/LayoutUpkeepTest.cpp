// A canvas that has settled (nothing changed for a few frames) skips its update; any change that
// layout or hit testing reads, made however it is made, must still show in the next frame.
#include <functional>
#include <gtest/gtest.h>

#include "engine/core/Format.h"

#include "UiFixture.h"

using namespace engine;
using ui_test::UiWorld;

namespace {

// A column with a fitter: three rows of 20 (the last a label of size 20), spacing 5.
struct Column {
  UiWorld w;
  Canvas* canvas;
  UiRect* box;
  VerticalLayoutGroup* group;
  UiRect* rows[3];
  LayoutElement* first;
  Label* label;

  Column() {
    canvas = &w.MakeCanvas("Canvas");
    box = &w.Element(canvas->object(), "Box", {}, {200, 10});
    group = &box->object().AddComponent<VerticalLayoutGroup>();
    group->spacing = 5;
    group->childForceExpandHeight = false;
    box->object().AddComponent<FitToContent>().verticalFit = FitMode::PreferredSize;
    for (int i = 0; i < 3; ++i) rows[i] = &w.Element(box->object(), engine::Format("R{}", i), {}, {});
    first = &rows[0]->object().AddComponent<LayoutElement>();
    first->preferredHeight = 20;
    rows[1]->object().AddComponent<LayoutElement>().preferredHeight = 20;
    label = &rows[2]->object().AddComponent<Label>();
    label->SetFontSize(20);
    label->SetText("abc");
    for (int i = 0; i < 4; ++i) w.Frame();
  }
};

TEST(UiLayoutUpkeep, ChangesAfterTheCanvasSettledShowNextFrame) {
  struct Case {
    const char* what;
    std::function<void(Column&)> change;
    float height;  // the box's height after the next frame
  };
  const Case cases[] = {
      {"nothing", [](Column&) {}, 70},
      {"a layout element's field", [](Column& c) { c.first->preferredHeight = 35; }, 85},
      {"a layout element switched off", [](Column& c) { c.first->SetEnabled(false); }, 50},
      {"a group's field", [](Column& c) { c.group->spacing = 10; }, 80},
      {"a row hidden", [](Column& c) { c.rows[1]->object().SetActive(false); }, 45},
      {"a label's size", [](Column& c) { c.label->SetFontSize(30); }, 80},
      {"a row added", [](Column& c) { c.w.Element(c.box->object(), "R3", {}, {}).object().AddComponent<LayoutElement>().preferredHeight = 10; }, 85},
      {"the box resized by hand", [](Column& c) { c.box->SetSizeDelta({200, 500}); }, 70},
      {"a row changed while hidden, then shown",
       [](Column& c) {
         c.rows[1]->object().SetActive(false);
         for (int i = 0; i < 4; ++i) c.w.Frame();
         c.rows[1]->object().GetComponent<LayoutElement>()->preferredHeight = 40;
         c.w.Frame();
         c.rows[1]->object().SetActive(true);
       },
       90},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Column c;
    ASSERT_FLOAT_EQ(c.box->Size().y, 70);
    k.change(c);
    c.w.Frame();
    EXPECT_FLOAT_EQ(c.box->Size().y, k.height);
    c.w.Frame();  // and it stays
    EXPECT_FLOAT_EQ(c.box->Size().y, k.height);
  }
}

TEST(UiLayoutUpkeep, ScreenSizeAndNewTargetsReachASettledCanvas) {
  Column c;
  c.w.input.SetScreenSize({600, 1000});
  c.w.Frame();
  EXPECT_FLOAT_EQ(c.canvas->Rect().Size().x, 600);
  EXPECT_FLOAT_EQ(c.box->WorldRect().x, 300 - 100);

  // An image added to a settled row takes the pointer at once; moved by its transform, it follows.
  Vec2 centre{c.box->WorldRect().x + 100, c.rows[1]->WorldRect().y + 10};
  EXPECT_EQ(c.w.events.Raycast(centre), nullptr);
  c.rows[1]->object().AddComponent<Image>();
  c.w.Frame();
  EXPECT_EQ(c.w.events.Raycast(centre), &c.rows[1]->object());
  c.w.Frame();
  EXPECT_EQ(c.w.events.Raycast(centre + Vec2{90, 0}), &c.rows[1]->object());
  c.box->transform().SetLocalScale({0.5f, 0.5f, 1});
  c.w.Frame();
  EXPECT_EQ(c.w.events.Raycast(centre + Vec2{90, 0}), nullptr);
}

// A pulsing row (its scale changing every frame) on a settled canvas: it is drawn at its new scale
// each frame; its neighbours move only when the column lays its children out by their scales.
TEST(UiLayoutUpkeep, AScaleChangeShowsNextFrameAndMovesNeighboursOnlyWhereTheLayoutScales) {
  for (bool scaled : {false, true}) {
    SCOPED_TRACE(scaled ? "the column scales its children" : "the column ignores scales");
    Column c;
    c.group->childScaleHeight = scaled;
    Image& image = c.rows[1]->object().AddComponent<Image>();
    for (int i = 0; i < 4; ++i) c.w.Frame();
    ASSERT_FLOAT_EQ(c.box->Size().y, 70);
    float third = c.rows[2]->AnchoredPosition().y;
    for (float s : {1.5f, 2.0f, 1.25f}) {
      c.rows[1]->transform().SetLocalScale({s, s, 1});
      c.w.Frame();
      const CanvasEntry* drawn = nullptr;
      for (const CanvasEntry& e : c.canvas->Entries())
        if (e.graphic == &image) drawn = &e;
      ASSERT_NE(drawn, nullptr);
      EXPECT_NEAR(QuadBounds(drawn->quad).h, 20 * s, 1e-3f) << s;
      EXPECT_FLOAT_EQ(c.box->Size().y, scaled ? 50 + 20 * s : 70) << s;
      if (!scaled) {
        EXPECT_FLOAT_EQ(c.rows[2]->AnchoredPosition().y, third) << s;
      }
    }
  }
}

// A host that draws nothing turns the every-frame layout off: a frame with no pointer leaves the
// canvases as they were, and the first pointer that comes is routed on an up-to-date layout.
TEST(UiLayoutUpkeep, WithoutEveryFrameLayoutAPointerStillFindsTheLayoutUpToDate) {
  Column c;
  c.w.events.SetLayoutEveryFrame(false);
  c.first->preferredHeight = 35;
  c.w.Frame();
  EXPECT_FLOAT_EQ(c.box->Size().y, 70) << "no pointer, no layout";
  Button& b = c.w.MakeButton(c.canvas->object(), "B", {}, {100, 50});  // over the box
  int clicks = 0;
  b.onClick.AddListener([&] { ++clicks; });
  c.w.Frame();
  c.w.Tap({270, 480});
  EXPECT_EQ(clicks, 1) << "the button made after the last layout takes the tap";
  EXPECT_FLOAT_EQ(c.box->Size().y, 85);
}

}  // namespace
