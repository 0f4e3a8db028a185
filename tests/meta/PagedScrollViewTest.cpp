/*
 * Drives a paged scroll view through taps, drags, jumps and setting changes, and checks where its
 * content lands and which events it raises. PagedWorld adds its listeners before Init and writes
 * each event as a word into one log, so a test compares order and count at once. Start runs Init
 * and two frames and then empties the log. Drag calls the view's handler directly, while Frame
 * lets the view take its own step, in which it starts, glides and reports arrivals. The last two
 * tests cover a layout group switch and a scroll helper without that fixture.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ui/UiFixture.h"
#include "meta/scrollview/LayoutGroupExtensions.h"
#include "meta/scrollview/PagedScrollView.h"
#include "meta/scrollview/ScrollViewExtensions.h"

using namespace engine;
using zonehold::PagedScrollView;
using zonehold::ScrollAxis;
using zonehold::SnapTowards;
using zonehold::SnapType;

namespace {

constexpr float kCentreX = 270, kCentreY = 480;

// A full-width view at the screen centre holding five 200-unit pages 20 apart; a record of what it
// raised. With the content at 0 the middle page (2) is centred and page k sits 220 (k - 2) to the right.
struct PagedWorld : ui_test::UiWorld {
  PagedScrollView* view;
  UiRect* content;
  std::vector<UiRect*> pages;
  std::vector<std::string> heard;

  explicit PagedWorld(ScrollAxis axis = ScrollAxis::HORIZONTAL, int pageCount = 5) {
    Canvas& canvas = MakeCanvas("Canvas");
    UiRect& v = Element(canvas.object(), "View", {}, {540, 300});
    v.object().AddComponent<Image>();
    view = &v.object().AddComponent<PagedScrollView>();
    view->scrollAxis = axis;
    view->layoutElementSpacing = 20;
    view->SetSnapSpeed(10);
    // Five pages of 200 and four gaps of 20 make 1080, so the content's middle falls on the middle
    // of page 2.
    float length = pageCount * 200.0f + (pageCount - 1) * 20.0f;
    content = &Element(v.object(), "Content", {}, axis == ScrollAxis::HORIZONTAL ? Vec2{length, 200} : Vec2{200, length});
    view->SetContent(content);
    for (int i = 0; i < pageCount; ++i) {
      UiRect& p = Element(content->object(), "Page" + std::to_string(i), {}, {200, 200});
      p.object().AddComponent<Image>();
      pages.push_back(&p);
    }
    view->OnSelectedPageChanged.AddListener([this](int i) { heard.push_back("page " + std::to_string(i)); });
    view->OnPageAmountChanged.AddListener([this](int n) { heard.push_back("amount " + std::to_string(n)); });
    view->OnStartDrag.AddListener([this] { heard.push_back("drag"); });
    view->onPageArrivedAtSnappingPoint.AddListener([this] { heard.push_back("arrived"); });
    view->OnClickCenter.AddListener([this] { heard.push_back("centre"); });
  }
  void Start(int page) {
    view->Init(page, pages);
    Frame();  // the start step
    Frame();  // the arrival on the start page
    heard.clear();
  }
  float X() const { return content->AnchoredPosition().x; }
  // Runs no frame, so several drags in a row move the content with no snapping step in between.
  void Drag(Vec2 delta) {
    PointerEventData e;
    e.delta = delta;
    view->OnDrag(e);
  }
  void Settle() {
    for (int i = 0; i < 300 && !view->SnappedPageReachedDestination(); ++i) Frame();
  }
};

using Heard = std::vector<std::string>;

TEST(PagedScrollView, FirstInitCountsPagesAtOnceAndStandsOnTheStartPageOneFrameLater) {
  PagedWorld w;
  w.view->Init(3, w.pages);
  EXPECT_EQ(w.heard, (Heard{"amount 5"}));
  EXPECT_FALSE(w.view->IsInit());
  w.Frame();
  EXPECT_TRUE(w.view->IsInit());
  EXPECT_EQ(w.heard, (Heard{"amount 5", "page 0", "page 3"}));
  // Page 3 sits 220 to the right, so the content moves to -220; page 0, at -440, later needs 440.
  EXPECT_FLOAT_EQ(w.X(), -220) << "on page 3 without a glide";
  w.Frame();
  EXPECT_TRUE(w.view->SnappedPageReachedDestination());

  // A later Init rebuilds the pages and jumps again, announcing the page it had first.
  w.heard.clear();
  w.view->Init(0, w.pages);
  w.Frame();
  EXPECT_EQ(w.heard, (Heard{"amount 5", "page 3", "page 0"}));
  EXPECT_FLOAT_EQ(w.X(), 440);
}

TEST(PagedScrollView, WithoutPagesOrContentTheViewNeverStarts) {
  PagedWorld empty;
  empty.view->Init(0, {});
  empty.Frame();
  EXPECT_EQ(empty.heard, (Heard{"amount 0"})) << "no index is announced for a view without pages";
  EXPECT_FALSE(empty.view->IsInit());
  PointerEventData e;
  empty.view->OnBeginDrag(e);
  empty.view->OnEndDrag(e);
  EXPECT_EQ(empty.heard, (Heard{"amount 0", "drag"})) << "a drag end with no pages names no page";
  EXPECT_EQ(empty.view->IndexToSnapTowards(), 0);

  PagedWorld noContent;
  // Here Init must stop before it counts: no amount is raised, where an empty page list still
  // raises 0.
  noContent.view->SetContent(nullptr);
  noContent.view->Init(0, noContent.pages);
  noContent.Frame();
  EXPECT_TRUE(noContent.heard.empty());
  EXPECT_EQ(noContent.view->PaginatedElementsCount(), 0);
  EXPECT_FALSE(noContent.view->IsInit());
}

TEST(PagedScrollView, TapsStepOrHitTheCentreByTheirScreenX) {
  struct Case {
    int start;
    float dx;
    int page;           // the selected page afterwards
    Heard heard;
  };
  // A tap over 100 from the centre steps one page, 100 itself does not; the centre hit ends
  // between 79 and 81, and from there to 100 nothing happens. The last two rows step off either
  // end, which leaves the page and the log alone.
  const Case cases[] = {
      {2, -101, 1, {"page 1"}}, {2, 101, 3, {"page 3"}}, {2, -100, 2, {}}, {2, 100, 2, {}},
      {2, 90, 2, {}},           {2, -81, 2, {}},         {2, -79, 2, {"centre"}}, {2, 0, 2, {"centre"}},
      {0, -150, 0, {}},         {4, 150, 4, {}},
  };
  for (const Case& c : cases) {
    PagedWorld w;
    w.Start(c.start);
    w.Tap({kCentreX + c.dx, kCentreY + 90});  // the height of a tap plays no part
    EXPECT_EQ(w.view->IndexToSnapTowards(), c.page) << "start " << c.start << " dx " << c.dx;
    EXPECT_EQ(w.heard, c.heard) << "start " << c.start << " dx " << c.dx;
  }

  PagedWorld w;  // a tap while a drag lasts does nothing
  w.Start(2);
  PointerEventData e;
  // No OnEndDrag follows, so the view is still dragging when the click arrives; at 150 from the
  // centre it would otherwise step to page 3.
  w.view->OnBeginDrag(e);
  e.position = {kCentreX + 150, kCentreY};
  w.view->OnPointerClick(e);
  EXPECT_EQ(w.view->IndexToSnapTowards(), 2);
  EXPECT_EQ(w.heard, (Heard{"drag"}));
}

TEST(PagedScrollView, DragEndSelectsTheClosestPageByTheLastStepsDistances) {
  PagedWorld w;
  w.Start(2);
  PointerEventData e;
  w.view->OnBeginDrag(e);
  EXPECT_FALSE(w.view->SnappedPageReachedDestination());
  w.Drag({-110, 40});  // halfway to page 3; the cross-axis part is dropped
  EXPECT_FLOAT_EQ(w.X(), -110);
  EXPECT_FLOAT_EQ(w.content->AnchoredPosition().y, 0);
  // OnDrag measures the distances and then moves, so this empty step is what records -110. Pages 2
  // and 3 are then both 110 from the centre, and the lower index wins.
  w.Drag({0, 0});  // measures at the halfway point
  w.view->OnEndDrag(e);
  EXPECT_EQ(w.heard, (Heard{"drag", "page 2"})) << "a tie goes to the lower page, and it is raised unchanged";

  // The distances are those from before the last step: one big last step is not seen.
  w.heard.clear();
  w.view->OnBeginDrag(e);
  // Measured at -110 and then moved to -310, where page 3 would be only 90 away; the choice still
  // rests on the tie at -110, so page 2 stays selected.
  w.Drag({-200, 0});
  w.view->OnEndDrag(e);
  EXPECT_FLOAT_EQ(w.X(), -310);
  EXPECT_EQ(w.view->IndexToSnapTowards(), 2);
  w.Settle();
  EXPECT_NEAR(w.X(), 0, 0.01f) << "and the content glides back onto page 2";

  // Driven by the pointer: the drag goes through the event system to the view.
  w.heard.clear();
  w.input.FeedMouseButton(true, {kCentreX, kCentreY});
  w.Frame();
  // A frame per move gives many small drag steps, so the last measurement is taken well past the
  // halfway point of 110 and page 3 wins, unlike after the single big step above.
  for (int i = 1; i <= 12; ++i) {
    w.input.FeedMouseMove({kCentreX - 20.0f * i, kCentreY});
    w.Frame();
  }
  w.input.FeedMouseButton(false, {kCentreX - 240, kCentreY});
  w.Frame();
  EXPECT_EQ(w.view->IndexToSnapTowards(), 3);
  EXPECT_EQ(w.heard.front(), "drag");
  EXPECT_EQ(w.heard.back(), "page 3");
}

TEST(PagedScrollView, SnappingGlidesOrJumpsAndAnnouncesEachArrivalOnce) {
  {
    PagedWorld w;
    w.Start(0);
    w.view->GotoPage(2);
    w.Frame();
    EXPECT_GT(w.X(), 0);
    EXPECT_LT(w.X(), 440) << "an elastic snap covers part of the way each frame";
    w.Settle();
    EXPECT_NEAR(w.X(), 0, 0.01f);
    EXPECT_EQ(w.heard, (Heard{"page 2", "arrived"}));
    w.t.Run(0.5);
    EXPECT_EQ(w.heard.size(), 2u) << "the arrival is announced once";

    w.heard.clear();  // the selected page again: raised again and announced again
    w.view->GotoPage(2);
    w.Frame();
    EXPECT_EQ(w.heard, (Heard{"page 2", "arrived"}));

    w.heard.clear();  // indexes outside the pages are ignored
    w.view->GotoPage(-1);
    w.view->GotoPage(5);
    EXPECT_TRUE(w.heard.empty());
    EXPECT_TRUE(w.view->SnappedPageReachedDestination());
  }
  {
    PagedWorld w;
    w.view->snapType = SnapType::CLAMPED;
    w.Start(0);
    w.view->NextPage();
    // This step puts the content at -220 (1 - 2) = 220; the arrival belongs to the step after, so
    // the log must not hold it yet.
    w.Frame();
    EXPECT_FLOAT_EQ(w.X(), 220) << "a clamped snap puts the content on page 1 at once";
    EXPECT_EQ(w.heard, (Heard{"page 1"}));
    w.Frame();
    EXPECT_EQ(w.heard, (Heard{"page 1", "arrived"})) << "and the next step announces it";
  }
}

TEST(PagedScrollView, SettingsAndEnds) {
  struct SpeedCase {
    float written, read;
  };
  // Speeds are held between 1 and 100: 0.5 is read back as 1, 500 as 100, and 10 passes unchanged.
  for (SpeedCase c : {SpeedCase{0.5f, 1}, {500, 100}, {10, 10}}) {
    PagedWorld w;
    w.view->SetSnapSpeed(c.written);
    EXPECT_FLOAT_EQ(w.view->SnapSpeed(), c.read);
  }

  PagedWorld w;
  w.view->SetContent(w.content);
  w.view->endOfScrollBehaviour = zonehold::EndOfScrollBehaviour::STOP;
  w.Start(2);
  // Resized after Start to give a limit of 1000 / 2 + 5 = 505; the fixture's 1080 would give 545.
  w.content->SetSizeDelta({1000, 200});
  PointerEventData e;
  w.view->OnBeginDrag(e);
  for (int i = 0; i < 10; ++i) w.Drag({100, 0});
  EXPECT_FLOAT_EQ(w.X(), 505) << "held at half the content's width plus 5";
  for (int i = 0; i < 20; ++i) w.Drag({-100, 0});
  EXPECT_FLOAT_EQ(w.X(), -505);
  w.view->OnEndDrag(e);

  // An index past the end is cut to the last page, 4, where GotoPage ignores it.
  w.view->SetIndexToSnapTowards(9);
  EXPECT_EQ(w.view->IndexToSnapTowards(), 4);
}

TEST(PagedScrollView, BiasedSnapsReadTheScrollAxis) {
  PagedWorld w(ScrollAxis::VERTICAL);
  w.view->snapTowards = SnapTowards::NEXT;
  w.Start(1);
  EXPECT_NEAR((*w.view)[1].distanceToCenter.y, 0, 0.01f);
  // Moves along y alone, so the x offsets give no direction to go by. 50 is under half the 220
  // between pages, so the closest page is still 1 and only the NEXT bias explains index 2.
  w.content->SetAnchoredPosition(w.content->AnchoredPosition() - Vec2{0, 50});
  w.view->PageChanged();
  w.Frame();
  EXPECT_EQ(w.view->IndexToSnapTowards(), 2) << "a vertical view aims at the next page by its y offset";
}

TEST(PagedScrollView, ChangingTheAxisSwapsTheLayoutGroupOnTheNextFrame) {
  PagedWorld w;
  w.Start(3);
  auto* before = w.view->HorizontalOrVerticalLayoutGroup();
  ASSERT_NE(before, nullptr);
  before->padding = {1, 2, 3, 4};
  // Writing the field is enough: the view notices the change in its next step, puts the content
  // back from -220 to the origin and raises its page again.
  w.view->scrollAxis = ScrollAxis::VERTICAL;
  w.Frame();
  auto* after = w.view->HorizontalOrVerticalLayoutGroup();
  ASSERT_NE(after, nullptr);
  EXPECT_TRUE(after->IsVertical());
  EXPECT_FLOAT_EQ(after->spacing, 20);
  EXPECT_EQ(after->padding, (Padding{1, 2, 3, 4}));
  EXPECT_EQ(after->childAlignment, ChildAlignment::MiddleCenter);
  EXPECT_FALSE(after->childControlWidth);
  EXPECT_EQ(w.content->AnchoredPosition(), (Vec2{0, 0}));
  EXPECT_EQ(w.heard, (Heard{"page 3"}));
  w.Frame();
  EXPECT_EQ(w.content->object().GetComponents<LayoutGroup>().size(), 1u) << "the old group is gone";
}

TEST(PagedScrollView, LayoutGroupSwitchRefusesWhatItCannotSwitch) {
  using zonehold::LayoutGroupExtensions;
  try {
    LayoutGroupExtensions::SwitchToHorizontalLayoutGroup(nullptr);
    ADD_FAILURE();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "verticalLayoutGroup");
  }
  try {
    LayoutGroupExtensions::SwitchToVerticalLayoutGroup(nullptr);
    ADD_FAILURE();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "horizontalLayoutGroup");
  }
  // A std::invalid_argument would pass here too, since it derives from std::logic_error.
  EXPECT_THROW(LayoutGroupExtensions::SwitchBetweenHorizontalAndVerticalLayoutGroup(nullptr), std::logic_error);
}

TEST(ScrollViewExtensions, BringsAChildIntoViewFromItsLocalPosition) {
  ui_test::UiWorld w;
  Canvas& canvas = w.MakeCanvas("Canvas");
  UiRect& view = w.Element(canvas.object(), "View", {}, {300, 300});
  auto& scroll = view.object().AddComponent<ScrollView>();
  UiRect& viewport = w.Element(view.object(), "Viewport", {10, 20}, {300, 300});
  scroll.SetViewport(&viewport);
  UiRect& child = w.Element(viewport.object(), "Row", {0, -150}, {300, 50});
  // The result is minus the viewport's position minus the child's: x = -(10 + 0) = -10, y = -(20 -
  // 150) = 130. The overload below takes the local position itself, so {5, 5} gives {-15, -25}.
  EXPECT_EQ(zonehold::ScrollViewExtensions::GetSnapToPositionToBringChildIntoView(scroll, child), (Vec2{-10, 130}));
  EXPECT_EQ(zonehold::ScrollViewExtensions::GetSnapToPositionToBringChildIntoView(scroll, Vec2{5, 5}), (Vec2{-15, -25}));
}

}  // namespace
