/*
 * Feeds mouse and touch input into a world of canvases and checks which object gets which pointer
 * event, and when. A frame finds the topmost target under a pointer, sends exit and enter when
 * that target changes, and passes press, release and click on to handlers and button listeners. A
 * press is remembered until its release, so the tests also move, drag or destroy things in
 * between. The last test ends the input and event services before the scene, to check the order of
 * shutdown.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "support/LoggedErrors.h"

using namespace engine;
using ui_test::UiWorld;

namespace {

// Records the pointer events an object receives.
class Recorder : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
 public:
  // Not owned, and to be set before the first event, since Note writes through it. Two recorders
  // share one log, so the order between objects can be checked as well.
  std::vector<std::string>* log = nullptr;
  void Note(const char* what) { log->push_back(object().Name() + ":" + what); }
  void OnPointerEnter(PointerEventData&) override { Note("enter"); }
  void OnPointerExit(PointerEventData&) override { Note("exit"); }
  void OnPointerDown(PointerEventData&) override { Note("down"); }
  void OnPointerUp(PointerEventData&) override { Note("up"); }
  void OnPointerClick(PointerEventData&) override { Note("click"); }
};

// The canvas centre is (270, 480) on the 540 x 960 screen.
constexpr Vec2 kCentre{270, 480};

TEST(UiEvents, ClickGoesToTheTopmostTargetAndGroupsThatDoNotBlockLetItThrough) {
  UiWorld w;
  Canvas& canvas = w.MakeCanvas("Canvas");
  Button& below = w.MakeButton(canvas.object(), "Below", {}, {200, 100});
  Button& above = w.MakeButton(canvas.object(), "Above", {}, {100, 50});  // later sibling: drawn on top
  int belowClicks = 0, aboveClicks = 0;
  below.onClick.AddListener([&] { ++belowClicks; });
  above.onClick.AddListener([&] { ++aboveClicks; });

  w.Tap(kCentre);
  EXPECT_EQ(aboveClicks, 1);
  EXPECT_EQ(belowClicks, 0);

  // At x 350 the pointer is past the small button, which ends at 320, but inside the large one,
  // which ends at 370.
  w.Tap(kCentre + Vec2{80, 0});  // outside the small one, inside the large one
  EXPECT_EQ(belowClicks, 1);

  auto& group = above.object().AddComponent<UiGroup>();
  group.SetBlocksRaycasts(false);
  w.Tap(kCentre);
  EXPECT_EQ(aboveClicks, 1);
  EXPECT_EQ(belowClicks, 2) << "a group that does not block raycasts lets the click through";

  group.SetBlocksRaycasts(true);
  group.SetInteractable(false);
  w.Tap(kCentre);
  EXPECT_EQ(aboveClicks, 1) << "a group that is not interactable disables its buttons";
  EXPECT_EQ(belowClicks, 2) << "but still takes the pointer";

  group.SetInteractable(true);
  // The button's own switch differs from a group that lets rays through: the disabled button still
  // takes the tap. The count of 3 at the end confirms it, as only the tap after the deactivation
  // adds to the 2.
  above.SetInteractable(false);
  w.Tap(kCentre);
  EXPECT_EQ(aboveClicks, 1);
  above.SetInteractable(true);
  above.object().SetActive(false);
  w.Tap(kCentre);
  EXPECT_EQ(belowClicks, 3) << "an inactive element is no target";
}

TEST(UiEvents, HigherSortingOrderWinsOverHierarchy) {
  UiWorld w;
  Canvas& top = w.MakeCanvas("Top", 5);
  Canvas& bottom = w.MakeCanvas("Bottom", 0);  // made later, but sorted below
  Button& a = w.MakeButton(top.object(), "A", {}, {100, 100});
  Button& b = w.MakeButton(bottom.object(), "B", {}, {100, 100});
  int ca = 0, cb = 0;
  a.onClick.AddListener([&] { ++ca; });
  b.onClick.AddListener([&] { ++cb; });
  w.Tap(kCentre);
  EXPECT_EQ(ca, 1);
  EXPECT_EQ(cb, 0);
  // Moves the canvas from 5 to -1, below the other's 0; the next tap must follow the new order.
  top.SetSortingOrder(-1);
  w.Tap(kCentre);
  EXPECT_EQ(cb, 1);
  EXPECT_EQ(w.events.Raycast(kCentre), &b.object());
}

TEST(UiEvents, EnterDownUpClickExitInOrderAndClickNeedsTheSameObject) {
  UiWorld w;
  Canvas& canvas = w.MakeCanvas("Canvas");
  std::vector<std::string> log;
  auto& left = w.Element(canvas.object(), "L", {-100, 0}, {100, 100});
  auto& right = w.Element(canvas.object(), "R", {100, 0}, {100, 100});
  for (UiRect* r : {&left, &right}) {
    r->object().AddComponent<Image>();
    r->object().AddComponent<Recorder>().log = &log;
  }
  // A touch: enters on landing, leaves on lifting.
  w.input.FeedTouch(1, TouchPhase::Began, kCentre + Vec2{-100, 0});
  // The landing and the lifting get a frame each, so the log shows the events of both.
  w.Frame();
  w.input.FeedTouch(1, TouchPhase::Ended, kCentre + Vec2{-100, 0});
  w.Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"L:enter", "L:down", "L:up", "L:click", "L:exit"}));

  // Pressed on one, released on the other: up to the pressed one, no click.
  log.clear();
  w.input.FeedTouch(1, TouchPhase::Began, kCentre + Vec2{-100, 0});
  w.Frame();
  w.input.FeedTouch(1, TouchPhase::Moved, kCentre + Vec2{-100, 5});  // below the drag threshold
  w.Frame();
  w.input.FeedTouch(1, TouchPhase::Moved, kCentre + Vec2{100, 0});
  w.Frame();
  w.input.FeedTouch(1, TouchPhase::Ended, kCentre + Vec2{100, 0});
  w.Frame();
  // The press belongs to L until the finger lifts: hovering moves to R, but the up goes to L. R
  // gets no up and no click, only the exit that follows the lifted finger.
  EXPECT_EQ(log, (std::vector<std::string>{"L:enter", "L:down", "L:exit", "R:enter", "L:up", "R:exit"}));
}

TEST(UiEvents, PressAndReleaseWithinOneFrameStillClick) {
  UiWorld w;
  Canvas& canvas = w.MakeCanvas("Canvas");
  Button& b = w.MakeButton(canvas.object(), "B", {}, {100, 100});
  int clicks = 0;
  b.onClick.AddListener([&] { ++clicks; });
  // Both edges arrive before a frame has run. The first frame handles the press and the release
  // waits for the second, so a quick tap is not lost; the click therefore comes one frame late.
  w.input.FeedMouseButton(true, kCentre);
  w.input.FeedMouseButton(false, kCentre);
  w.Frame();
  EXPECT_EQ(clicks, 0);
  w.Frame();
  EXPECT_EQ(clicks, 1);
}

TEST(UiEvents, PointerOverUiFollowsEachFinger) {
  UiWorld w;
  Canvas& canvas = w.MakeCanvas("Canvas");
  auto& panel = w.Element(canvas.object(), "Panel", {0, 300}, {540, 100});
  panel.object().AddComponent<Image>();
  auto& label = w.Element(canvas.object(), "Caption", {}, {540, 100});
  label.object().AddComponent<Label>().SetText("not a target");

  w.input.FeedTouch(10, TouchPhase::Began, {270, 780});  // on the panel
  w.input.FeedTouch(11, TouchPhase::Began, {270, 480});  // on the label, which takes no pointer
  w.Frame();
  // Asks with the finger id the input reports for the touch, not with the 10 it was fed.
  EXPECT_TRUE(w.events.IsPointerOverUI(w.input.GetTouch(0).fingerId));
  EXPECT_FALSE(w.events.IsPointerOverUI(w.input.GetTouch(1).fingerId));
  // Without an id the question covers all pointers, so one finger on the panel is enough.
  EXPECT_TRUE(w.events.IsPointerOverUI());
  w.input.FeedTouch(10, TouchPhase::Ended, {270, 780});
  w.input.FeedTouch(11, TouchPhase::Ended, {270, 480});
  w.Frame();
  w.Frame();
  EXPECT_FALSE(w.events.IsPointerOverUI());

  // The mouse hovers with its button up.
  w.Move({270, 780});
  EXPECT_TRUE(w.events.IsPointerOverUI());
  // The mouse is pointer -1 and keeps a raycast result even while no button is down.
  EXPECT_EQ(w.events.Pointer(-1)->CurrentRaycast(), &panel.object());
}

TEST(UiEvents, DragPastTheThresholdTakesThePointerFromTheButton) {
  UiWorld w;
  Canvas& canvas = w.MakeCanvas("Canvas");
  auto& view = w.Element(canvas.object(), "View", {}, {300, 300});
  view.object().AddComponent<Image>();
  auto& scroll = view.object().AddComponent<ScrollView>();
  auto& content = w.Element(view.object(), "Content", {}, {300, 300});
  scroll.SetContent(&content);
  Button& b = w.MakeButton(content.object(), "B", {}, {100, 100});
  int clicks = 0;
  b.onClick.AddListener([&] { ++clicks; });

  // The press starts on the button, but 60 pixels of movement make it a drag for the scroll view
  // around it.
  w.Drag(kCentre, kCentre + Vec2{0, 60});
  EXPECT_EQ(clicks, 0) << "a drag is no click";
  EXPECT_FALSE(b.IsPressed()) << "the button got its up when the drag began";
  // The content must be back in place by now: left 60 pixels higher, the button would span y 490
  // to 590 and this tap at 480 would miss it.
  w.Tap(kCentre);
  EXPECT_EQ(clicks, 1);
}

TEST(UiEvents, ATargetDestroyedWhilePressedIsDropped) {
  UiWorld w;
  Canvas& canvas = w.MakeCanvas("Canvas");
  Button& b = w.MakeButton(canvas.object(), "B", {}, {100, 100});
  int clicks = 0;
  b.onClick.AddListener([&] { ++clicks; });
  w.Down(kCentre);
  // The object goes between press and release, so the pointer must forget it: the later up may
  // neither click nor find a target.
  b.object().Destroy();
  w.Frame();
  w.Up(kCentre);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(w.events.IsPointerOverUI());
}

TEST(UiEvents, AThrowingListenerIsLoggedAndRoutingGoesOn) {
  UiWorld w;
  Canvas& canvas = w.MakeCanvas("Canvas");
  Button& b = w.MakeButton(canvas.object(), "B", {}, {100, 100});
  int after = 0;
  b.onClick.AddListener([] { throw std::runtime_error("boom"); });
  {
    // The message names the object by its path, which tells where the listener sat. The
    // expectation covers only the tap in this block.
    testing_support::ExpectLoggedError fault("Exception in ui event on Canvas/B: boom");
    w.Tap(kCentre);
  }
  // The throwing listener has to go before the second tap, which checks that the same button still
  // works after the error.
  b.onClick.RemoveAllListeners();
  b.onClick.AddListener([&] { ++after; });
  w.Tap(kCentre);
  EXPECT_EQ(after, 1);
}

}  // namespace

namespace {

TEST(UiEvents, CanvasesAndFieldsOutlivingTheServicesTouchNothingFreed) {
  testing_support::TestRuntime t;
  Scene& scene = t.EmptyScene();
  // The scene owns the canvas, so this pointer stays valid after the block that ends the services.
  Canvas* canvas;
  {
    // Locals are destroyed in reverse order: the event system first, then the input, both while
    // the runtime and its scene live on.
    Input input;
    EventSystem events;
    input.Attach(t.runtime);
    events.Attach(t.runtime);
    Object& root = scene.CreateObject("Canvas");
    root.AddComponent<UiRect>();
    canvas = &root.AddComponent<Canvas>();
    Object& f = scene.CreateObject("Field", &root);
    f.AddComponent<UiRect>();
    f.AddComponent<Image>();
    InputField& field = f.AddComponent<InputField>();
    // Leaves the field focused with text input requested, so the services end while a control is
    // still using them.
    field.Activate();
    EXPECT_TRUE(input.TextInputWanted());
    EXPECT_EQ(events.Canvases().size(), 1u);
  }  // the services shut down first
  t.Step();
  // Switching the canvas off and on, and stepping, makes it work without an event system; a
  // pointer kept to the old one would be used here.
  canvas->object().SetActive(false);
  canvas->object().SetActive(true);
  t.Step();
}  // then the scene goes with the runtime

}  // namespace
