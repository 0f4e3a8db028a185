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

// What a canvas draws, as comparable values.
struct Drawn {
  const Graphic* graphic;
  float alpha;
  std::optional<RectF> clip;
  RectF bounds;
  bool operator==(const Drawn&) const = default;
};
std::vector<Drawn> DrawnBy(const Canvas& c) {
  std::vector<Drawn> out;
  for (const CanvasEntry& e : c.Entries()) out.push_back({e.graphic, e.alpha, e.clip, QuadBounds(e.quad)});
  return out;
}
// The list the canvas makes when it looks at its whole tree afresh.
std::vector<Drawn> DrawnAfresh(Canvas& c) {
  c.SetEnabled(false);
  c.SetEnabled(true);
  c.UpdateCanvas();
  return DrawnBy(c);
}

// A panel that fades and clips two rows (each an image with an icon under it), and an image after
// the panel: a settled canvas redraws the subtrees whose scale alone changed as a fresh look draws them.
TEST(UiLayoutUpkeep, ScaledSubtreesOfASettledCanvasAreDrawnAsAFreshLookDrawsThem) {
  UiWorld w;
  Canvas& canvas = w.MakeCanvas("Canvas");
  UiRect& panel = w.Element(canvas.object(), "Panel", {0, 100}, {300, 200});
  panel.object().AddComponent<UiGroup>().SetAlpha(0.5f);
  panel.object().AddComponent<RectMask>();
  UiRect* rows[2];
  for (int i = 0; i < 2; ++i) {
    rows[i] = &w.Element(panel.object(), engine::Format("Row{}", i), {0, 60.0f - 120 * i}, {200, 60});
    rows[i]->object().AddComponent<Image>();
    w.Element(rows[i]->object(), "Icon", {40, 0}, {30, 30}).object().AddComponent<Image>();
  }
  w.Element(canvas.object(), "After", {0, -300}, {50, 50}).object().AddComponent<Image>();
  for (int i = 0; i < 4; ++i) w.Frame();
  const std::vector<std::pair<float, float>> steps = {{1.5f, 1}, {2, 1}, {2, 0.5f}, {1, 1.25f}, {1, 1}};
  for (auto [first, second] : steps) {
    SCOPED_TRACE(engine::Format("scales {} and {}", first, second));
    rows[0]->transform().SetLocalScale({first, first, 1});
    rows[1]->transform().SetLocalScale({second, second, 1});
    w.Frame();
    std::vector<Drawn> drawn = DrawnBy(canvas);
    ASSERT_EQ(drawn.size(), 5u);
    EXPECT_NEAR(drawn[0].bounds.h, 60 * first, 1e-3f);
    EXPECT_NEAR(drawn[1].bounds.h, 30 * first, 1e-3f);
    EXPECT_EQ(drawn, DrawnAfresh(canvas));
  }
  // The scale goes back to where it settled together with a change the layout finds the same
  // (a sprite of the same size): the list follows the scale back.
  rows[0]->transform().SetLocalScale({1.5f, 1.5f, 1});
  w.Frame();
  w.Frame();
  rows[0]->transform().SetLocalScale({1, 1, 1});
  rows[0]->object().GetComponent<Image>()->SetSprite({});
  w.Frame();
  EXPECT_NEAR(DrawnBy(canvas)[0].bounds.h, 60, 1e-3f);
}

// Changes that move nothing in the layout but change what is drawn reach a settled canvas.
TEST(UiLayoutUpkeep, DrawingChangesReachASettledCanvas) {
  struct Case {
    const char* what;
    std::function<void(UiWorld&, Canvas&, UiRect* (&)[3])> change;
    std::function<void(const std::vector<Drawn>&, UiRect* (&)[3])> expect;
  };
  auto image = [](UiRect* r) { return r->object().GetComponent<Image>(); };
  const Case cases[] = {
      {"a group's alpha", [](UiWorld&, Canvas&, UiRect* (&r)[3]) { r[1]->object().GetComponent<UiGroup>()->SetAlpha(0.25f); },
       [&](const std::vector<Drawn>& d, UiRect* (&r)[3]) {
         ASSERT_EQ(d.size(), 3u);
         EXPECT_EQ(d[1].graphic, image(r[1]));
         EXPECT_FLOAT_EQ(d[1].alpha, 0.25f);
       }},
      {"the drawing order", [](UiWorld&, Canvas&, UiRect* (&r)[3]) { r[0]->transform().SetAsLastSibling(); },
       [&](const std::vector<Drawn>& d, UiRect* (&r)[3]) {
         ASSERT_EQ(d.size(), 3u);
         EXPECT_EQ(d[2].graphic, image(r[0]));
       }},
      {"a row destroyed", [](UiWorld& w, Canvas&, UiRect* (&r)[3]) {
         r[2]->object().Destroy();
         w.t.runtime.FlushDestroyed();
       },
       [&](const std::vector<Drawn>& d, UiRect* (&)[3]) { EXPECT_EQ(d.size(), 2u); }},
      {"a subtree brought in from outside",
       [](UiWorld& w, Canvas& c, UiRect* (&)[3]) {
         engine::Object& loose = w.scene->CreateObject("Loose");
         loose.AddComponent<UiRect>();
         loose.AddComponent<Image>();
         w.Frame();
         loose.transform().SetParent(&c.transform(), false);
       },
       [&](const std::vector<Drawn>& d, UiRect* (&)[3]) { EXPECT_EQ(d.size(), 4u); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    UiWorld w;
    Canvas& canvas = w.MakeCanvas("Canvas");
    UiRect* rows[3];
    for (int i = 0; i < 3; ++i) {
      rows[i] = &w.Element(canvas.object(), engine::Format("Row{}", i), {0, 100.0f * i}, {100, 50});
      rows[i]->object().AddComponent<Image>();
      rows[i]->object().AddComponent<UiGroup>();
    }
    for (int i = 0; i < 4; ++i) w.Frame();
    k.change(w, canvas, rows);
    w.Frame();
    k.expect(DrawnBy(canvas), rows);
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
