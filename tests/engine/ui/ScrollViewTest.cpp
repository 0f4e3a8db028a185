/*
 * Drives a vertical ScrollView with simulated pointer input and checks where its content ends up.
 * ScrollWorld puts a masked view and a taller content on the headless UiWorld, and Y() reads back
 * how far the content has moved. Down, Move and Up each run one frame, so a test can check the
 * result straight after the call.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

using namespace engine;
using ui_test::UiWorld;

namespace {

constexpr Vec2 kCentre{270, 480};

// A 300 x 300 viewport at the screen centre with a 300 x 900 content hung from its top edge.
struct ScrollWorld : UiWorld {
  ScrollView* scroll;
  UiRect* view;
  UiRect* content;
  ScrollWorld(MovementType movement = MovementType::Elastic) {
    Canvas& canvas = MakeCanvas("Canvas");
    view = &Element(canvas.object(), "View", {}, {300, 300});
    view->object().AddComponent<Image>();
    view->object().AddComponent<RectMask>();
    scroll = &view->object().AddComponent<ScrollView>();
    scroll->horizontal = false;
    scroll->movementType = movement;
    content = &Element(view->object(), "Content", {}, {300, 900});
    // With anchor and pivot both at the top centre, the anchored y is the distance scrolled: 0
    // shows the top, and 900 - 300 = 600 shows the bottom.
    content->SetAnchors({0.5f, 1}, {0.5f, 1});
    content->SetPivot({0.5f, 1});
    content->SetAnchoredPosition({});
    scroll->SetContent(content);
  }
  float Y() const { return content->AnchoredPosition().y; }
};

TEST(UiScroll, DragMovesTheContentWithTheFingerThenInertiaCarriesItToTheEnd) {
  ScrollWorld w;
  EXPECT_FLOAT_EQ(w.scroll->VerticalNormalizedPosition(), 1);  // at the top
  int changes = 0;
  w.scroll->onValueChanged.AddListener([&](Vec2) { ++changes; });

  w.Down(kCentre);
  for (int i = 1; i <= 4; ++i) w.Move(kCentre + Vec2{7, 50.0f * i});  // sideways motion is dropped
  EXPECT_FLOAT_EQ(w.Y(), 200);
  EXPECT_FLOAT_EQ(w.content->AnchoredPosition().x, 0);
  EXPECT_TRUE(w.scroll->Dragging());
  EXPECT_GT(changes, 0);
  // The normalized position runs against Y(): 1 at the top, 0 at the bottom, so 200 of 600
  // scrolled gives about 0.667.
  EXPECT_NEAR(w.scroll->VerticalNormalizedPosition(), (600 - 200) / 600.0f, 1e-4f);

  w.Up(kCentre + Vec2{7, 200});
  EXPECT_FALSE(w.scroll->Dragging());
  EXPECT_GT(w.scroll->Velocity().y, 0);
  // Up has already run its own frame, so the frame after this reading moves the content by inertia
  // alone.
  float atRelease = w.Y();
  w.Frame();
  EXPECT_GT(w.Y(), atRelease) << "the glide goes on after the release";
  w.t.Run(3);
  EXPECT_NEAR(w.Y(), 600, 0.5f) << "and rests at the bottom end";
  EXPECT_EQ(w.scroll->Velocity().y, 0);
  EXPECT_NEAR(w.scroll->VerticalNormalizedPosition(), 0, 1e-3f);
}

TEST(UiScroll, EndsAreElasticOrClamped) {
  {
    ScrollWorld w(MovementType::Elastic);
    w.Down(kCentre);
    w.Move(kCentre - Vec2{0, 100});
    EXPECT_LT(w.Y(), 0);
    EXPECT_GT(w.Y(), -100) << "pulling past the end gives less than the finger's motion";
    w.Up(kCentre - Vec2{0, 100});
    w.t.Run(1);
    EXPECT_NEAR(w.Y(), 0, 0.5f) << "and springs back";
  }
  {
    ScrollWorld w(MovementType::Clamped);
    w.Drag(kCentre, kCentre - Vec2{0, 100});
    EXPECT_FLOAT_EQ(w.Y(), 0);
    // 0.25 leaves a quarter of the range below: 600 * (1 - 0.25) = 450.
    w.scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(w.Y(), 450);
  }
}

TEST(UiScroll, ThePressStopsTheGlideAndTheViewportClipsPointerAndDrawing) {
  ScrollWorld w;
  // Starts a glide without a drag, so that only the press below can account for the velocity
  // dropping to zero.
  w.scroll->SetVelocity({0, 1000});
  w.Frame();
  w.Down(kCentre);
  EXPECT_EQ(w.scroll->Velocity().y, 0);
  w.Up(kCentre);

  // A button in the content below the viewport: drawn clipped, and a tap there misses it.
  UiRect& b = w.Element(w.content->object(), "Far", {}, {300, 100});
  b.SetAnchors({0.5f, 1}, {0.5f, 1});
  b.SetAnchoredPosition({0, -250});  // screen y 180..280, under the viewport (330..630)
  b.object().AddComponent<Image>();
  auto& button = b.object().AddComponent<Button>();
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  w.Tap({270, 230});
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(w.events.IsPointerOverUI());

  w.Draw();
  // One call for the view's Image and one for the button's; the content has no graphic. The
  // assertion guards the indexing below.
  ASSERT_EQ(w.target.calls.size(), 2u);
  EXPECT_FALSE(w.target.calls[0].clip.has_value()) << "the viewport itself is not clipped";
  ASSERT_TRUE(w.target.calls[1].clip.has_value());
  // The view's own rectangle: 270 - 150 = 120 and 480 - 150 = 330, 300 on each side.
  EXPECT_EQ(*w.target.calls[1].clip, (RectF{120, 330, 300, 300}));
  EXPECT_FALSE(w.target.clip.has_value()) << "the clip is cleared after the canvas";
}

}  // namespace
