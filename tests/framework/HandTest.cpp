/*
 * Drives the on-screen hand hints through HandManager in a small scene and checks what a player
 * would see. Each test calls Build first, starts a hint, advances the runtime by known amounts and
 * then looks at which objects are active, where they stand and whether the shared layer shows. Two
 * clocks matter: the figure eight and the click stand still at time scale 0, while the drag goes
 * on. Positions given in screen pixels are halved by the canvas scale factor of 2, and those given
 * to the Canvas calls are used as they are.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/tasks/TaskServices.h"
#include "engine/ui/Canvas.h"
#include "framework/overlays/HandCanvas.h"
#include "framework/overlays/HandManager.h"
#include "framework/flow/SceneStateManager.h"
#include "framework/input/TouchManager.h"
#include "support/TestRuntime.h"
#include "support/TouchServices.h"

using namespace zonehold;
using engine::Vec2;

namespace {

Vec2 Anchored(engine::Object& o) { return HandRect(o).AnchoredPosition(); }

// Compares by component; the checks made in the middle of a moving stroke pass a wider eps,
// because the sampled position depends on the step length.
void ExpectNear(Vec2 a, Vec2 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
}

// A scene with the state stack, the play state and the hand layer: its own state (kept on top by a
// HandCanvas), a canvas of scale factor 2, one widget of each kind, the static hand and one tap
// hand made from a template whose clip lasts 0.6 s (1.5 times faster: 0.4 s). The finger-following
// hints take the touch manager, as in a battle.
struct HandFixture : ::testing::Test {
  engine::Input input;
  testing_support::TestRuntime t;
  engine::TaskServices services{t.runtime};
  testing_support::TouchServices touchServices;
  SceneStateManager* stack = nullptr;
  SceneState* layer = nullptr;
  HandManager* hands = nullptr;
  engine::Object* staticHand = nullptr;
  engine::Object* figure = nullptr;
  engine::Object* sliderLine = nullptr;
  engine::Object* ring = nullptr;
  engine::Object* pressed = nullptr;
  engine::Object* idle = nullptr;

  // The body runs before the members are destroyed, so both detach while the runtime they were
  // attached to still exists.
  ~HandFixture() override {
    touchServices.events.Detach();
    input.Detach();
  }

  // Call once, before using the pointers above: they are filled in by the scene callback, which
  // runs when the scene is loaded. With widgets false, figure, sliderLine, ring, pressed and idle
  // stay null; the static hand is made either way.
  void Build(bool widgets = true, int tapHands = 1) {
    services.clips().AddClip({"TapHand", 0.6f, false, {}});
    t.runtime.RegisterTemplate("TapHandT", [](engine::Object& root, const nlohmann::json&) {
      root.AddComponent<HandAnimation>();
    });
    input.Attach(t.runtime);
    touchServices.Attach(t.runtime);
    // The runtime keeps this callback until the scene is loaded, so widgets and tapHands are
    // captured by value.
    t.runtime.RegisterScene(1, "Battle", [=, this](engine::Scene& s) {
      s.CreateObject("Touch").AddComponent<TouchManager>();
      engine::Object& root = s.CreateObject("Root");
      stack = &root.AddComponent<SceneStateManager>();
      auto& play = root.AddComponent<SceneState>();
      stack->InitialStates.emplace_back(play);
      engine::Object& h = s.CreateObject("Hands", &root);
      h.CreateContainer();
      layer = &h.AddComponent<SceneState>();
      layer->updateParentState = true;  // the game goes on under the hands
      h.AddComponent<HandCanvas>();
      // With factor 2, pixel (100, 100) becomes canvas (50, 50); a hint that forgot the conversion
      // would land at twice the expected position.
      h.AddComponent<engine::Canvas>().SetScaleFactor(2);
      hands = &h.AddComponent<HandManager>();
      hands->countHandAnim = tapHands;
      hands->pref_handAnimation = "TapHandT";
      staticHand = &s.CreateObject("Static", &h);
      hands->handStatic = *staticHand;
      // Leaves the manager with its layer, static hand and tap hands but no hint widgets, the
      // set-up for the test of missing widgets.
      if (!widgets) return;
      figure = &s.CreateObject("Figure", &h);
      s.CreateObject("Eight", &h).AddComponent<HandInfinity>().RT_hand = *figure;
      engine::Object& slider = s.CreateObject("Slider", &h);
      sliderLine = &s.CreateObject("Line", &slider);
      slider.AddComponent<HandSlider>().line = *sliderLine;
      engine::Object& click = s.CreateObject("Click", &h);
      ring = &s.CreateObject("Ring", &click);
      pressed = &s.CreateObject("Pressed", &click);
      pressed->transform().SetLocalPosition({0, -10, 0});
      idle = &s.CreateObject("Idle", &click);
      idle->transform().SetLocalPosition({5, 5, 0});
      auto& hc = click.AddComponent<HandClick>();
      hc.hand_all = click;
      hc.hand_krug = *ring;
      hc.hand_click = *pressed;
      hc.hand_just = *idle;
      s.CreateObject("Follow", &h).AddComponent<HandFollow>();
      s.CreateObject("Horiz", &h).AddComponent<HandHoriz>();
      s.CreateObject("PingPong", &h).AddComponent<HandPingPong>();
      engine::Object& swipe = s.CreateObject("Swipe", &h);
      swipe.AddComponent<HandSwipe>().line = s.CreateObject("Trail", &swipe);
      s.CreateObject("Joystick", &h).AddComponent<HandJoystick>();
      s.CreateObject("Joystick2", &h).AddComponent<HandJoystick2>();
    });
    t.runtime.LoadScene(1);
    t.Step();
  }
};

TEST_F(HandFixture, TheFigureEightRunsOnItsLayerAndGoesOnFromWhereItStopped) {
  Build();
  EXPECT_FALSE(layer->IsVisible());
  hands->ShowInfinity();
  EXPECT_TRUE(layer->IsVisible());
  // Four steps of 0.25 s bring the angle to 3 radians, which puts the figure near (-99.99,
  // -10.69).
  t.Run(1.0, 0.25);
  EXPECT_TRUE(layer->IsTopmost());
  // t = 1 s x speed 3, in radians: (cos t x 101, sin 2t x 0.5 x 76.5)
  ExpectNear(Anchored(*figure), {std::cos(3.0f) * 101, std::sin(6.0f) * 0.5f * 76.5f});

  hands->HideInfinity();
  EXPECT_FALSE(layer->IsVisible());
  // A second spent hidden must not move the angle on; the check for 3.0 below covers this stretch
  // as well as the one at time scale 0.
  t.Run(1.0, 0.25);
  hands->ShowInfinity();
  t.runtime.SetTimeScale(0);
  t.Run(1.0, 0.25);
  EXPECT_NEAR(hands->handInfinity->t, 3.0f, 1e-4f) << "not reset, and held while game time stands";
  t.runtime.SetTimeScale(1);
  // Half a second at speed 3 adds 1.5 to the kept 3.0, giving 4.5; a restart from zero would give
  // 1.5.
  t.Run(0.5, 0.25);
  EXPECT_NEAR(hands->handInfinity->t, 4.5f, 1e-4f);
}

TEST_F(HandFixture, TheLayerComesBackOnTopOfAWindowOpenedLater) {
  Build();
  hands->ShowInfinity();
  t.Step();
  engine::Object& w = t.runtime.ActiveScene()->CreateObject("Window");
  w.CreateContainer();
  SceneState& window = w.AddComponent<SceneState>();
  stack->Push(window);
  t.Step();  // the window becomes topmost; the layer, resigning, asks to go back on top
  EXPECT_TRUE(window.IsVisible());
  t.Step();  // taken at this walk
  EXPECT_TRUE(layer->IsTopmost());
  std::vector<ISceneState*> order = stack->States();
  // The three entries are the play state, the window and the layer on top, so the window in slot 1
  // lies directly under the layer.
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[1], &window);
  hands->HideInfinity();
  t.Step();
  EXPECT_TRUE(window.IsTopmost()) << "a hidden layer stays off the stack";
}

TEST_F(HandFixture, TheDragHintLoopsInRealTimeAndHidesWhenTold) {
  Build();
  hands->SliderPixel({100, 100}, {300, 100}, 1.0f);  // canvas (50, 50) to (150, 50)
  EXPECT_TRUE(layer->IsVisible());
  t.runtime.SetTimeScale(0);  // the drag ignores the game's time scale
  t.Step(0.01);
  EXPECT_TRUE(staticHand->ActiveSelf());
  EXPECT_TRUE(sliderLine->ActiveSelf());
  // Start and end share the same y, so the line needs no rotation.
  EXPECT_NEAR(sliderLine->transform().LocalEulerAngles().z, 0, 1e-3f);
  // Together with the first 0.01 s this is half of the one-second stroke: x = 50 + 100 x 0.5 =
  // 100, and the line's x scale equals the 50 canvas units covered so far.
  t.Run(0.49, 0.01);
  ExpectNear(Anchored(*staticHand), {100, 50}, 0.5f);  // in-out: half way at half time
  EXPECT_NEAR(sliderLine->transform().LocalScale().x, 50, 0.5f);
  // Now at 1.1 s, past the end of the stroke: the line keeps its full length of 100 although the
  // hand is hidden.
  t.Run(0.6, 0.01);
  EXPECT_FALSE(staticHand->ActiveSelf()) << "hidden for the pause after the stroke";
  EXPECT_NEAR(sliderLine->transform().LocalScale().x, 100, 1e-3f);
  // At 1.6 s the second stroke has begun but is still in its slow start; below 60 means less than
  // a tenth of the way from 50 to 150.
  t.Run(0.5, 0.01);
  EXPECT_TRUE(staticHand->ActiveSelf()) << "the next loop";
  EXPECT_LT(Anchored(*staticHand).x, 60);

  hands->SliderEnd();
  EXPECT_FALSE(staticHand->ActiveSelf());
  EXPECT_FALSE(sliderLine->ActiveSelf());
  EXPECT_FALSE(layer->IsVisible());
  // The time scale is still 0, but the drag runs in real time, so a loop that survived SliderEnd
  // would have a full second to show the hand again.
  t.Run(1.0, 0.1);
  EXPECT_FALSE(staticHand->ActiveSelf());
}

TEST_F(HandFixture, TheClickHintPressesInGameTime) {
  Build();
  // Canvas units go in unscaled, so the widget stands at exactly (40, 60).
  hands->ClickCanvas({40, 60});
  HandClick& c = *hands->handClick;
  EXPECT_TRUE(c.isWork);
  ExpectNear(Anchored(c.object()), {40, 60});
  // The hint opens with the idle hand: the pressed one is off and the ring is shrunk to nothing.
  EXPECT_FALSE(pressed->ActiveSelf());
  EXPECT_EQ(ring->transform().LocalScale().x, 0);
  t.Run(0.6, 0.05);
  EXPECT_TRUE(pressed->ActiveSelf()) << "pressed after the idle hand's half-second move";
  EXPECT_FALSE(idle->ActiveSelf());
  t.runtime.SetTimeScale(0);
  t.Run(1.0, 0.05);
  EXPECT_TRUE(pressed->ActiveSelf()) << "stopped with game time";
  t.runtime.SetTimeScale(1);
  // Only game time counts, so this makes 1.2 s in total, enough for the press to end and the idle
  // hand to return.
  t.Run(0.6, 0.05);
  EXPECT_TRUE(idle->ActiveSelf());
  hands->ClickEnd();
  EXPECT_FALSE(c.object().ActiveSelf());
  EXPECT_FALSE(layer->IsVisible());
}

// Tap hands move between a free and an active list. The last argument of the tap calls chooses
// between a lasting tap (false) and a one-shot (true), which returns its hand to the free list
// when the clip ends.
TEST_F(HandFixture, TapHandsAreReusedAndKeepTheLayerUntilTheNextEnd) {
  Build();
  ASSERT_EQ(hands->FreeTapHands().size(), 1u);
  HandAnimation* hand = hands->FreeTapHands()[0];
  EXPECT_FALSE(hand->object().ActiveSelf()) << "asleep until used";

  hands->TabCanvas({10, 10}, false);
  t.Run(0.2);
  // The free list is empty by now, so the active hand is taken again instead of a second one being
  // made.
  hands->TabCanvas({20, 30}, false);  // the one hand moves and starts over
  ASSERT_EQ(hands->ActiveTapHands().size(), 1u);
  EXPECT_EQ(hands->ActiveTapHands()[0], hand);
  ExpectNear(Anchored(hand->object()), {20, 30});
  // Well past the 0.4 s clip, so the hand is still there because the tap is lasting and not
  // because the clip is running.
  t.Run(1.0);
  EXPECT_TRUE(hand->object().ActiveSelf()) << "a lasting tap stays";

  hands->TabPixel({100, 100}, true);  // canvas (50, 50), one shot
  // 0.5 s outlasts the 0.4 s clip, so the one-shot has ended and freed its hand.
  t.Run(0.5);
  EXPECT_FALSE(hand->object().ActiveSelf());
  EXPECT_EQ(hands->FreeTapHands().size(), 1u);
  EXPECT_TRUE(layer->IsVisible()) << "the layer waits for an end or hide";
  // No figure eight was shown; hiding it still takes down the layer that the taps left up.
  hands->HideInfinity();
  EXPECT_FALSE(layer->IsVisible());
}

TEST_F(HandFixture, AQuickTapAtThePressPointInFollowModeShowsAOneShotTap) {
  Build();
  hands->ShowFollow();
  HandFollow& f = *hands->handFollow;
  // Passing false marks the finger going down; the calls without the flag report it afterwards.
  f.Do(Vec2{200, 200}, false);
  t.Step(0.1);
  f.Do(Vec2{200, 200});
  f.End({200, 200});
  EXPECT_EQ(hands->ActiveTapHands().size(), 1u);
  t.Run(0.5);
  EXPECT_EQ(hands->ActiveTapHands().size(), 0u);

  f.Do(Vec2{200, 200}, false);
  t.Step(0.1);
  // One pixel of movement is enough to rule out a tap. In canvas units the hand stands at (100.5,
  // 100), half of (201, 200).
  f.Do(Vec2{201, 200});
  EXPECT_TRUE(staticHand->ActiveSelf()) << "a moved finger shows the hand under it";
  ExpectNear(Anchored(*staticHand), {100.5f, 100});
  f.End({201, 200});
  EXPECT_FALSE(staticHand->ActiveSelf());
  EXPECT_EQ(hands->ActiveTapHands().size(), 0u) << "a tap that moved is no tap";
  hands->HideFollow();
  EXPECT_FALSE(layer->IsVisible());
}

TEST_F(HandFixture, MissingWidgetsAndTapHandsAreIdle) {
  Build(false, 0);
  // Must exist before the show calls, since it is asked afterwards for the messages they log.
  engine::LogCapture log;
  hands->ShowInfinity();
  hands->SliderCanvas({0, 0}, {1, 1}, 1);
  hands->TabCanvas({0, 0}, true);
  EXPECT_FALSE(layer->IsVisible()) << "nothing to show, so no layer";
  EXPECT_TRUE(log.Contains("no figure-eight hand"));
  EXPECT_TRUE(log.Contains("no tap hand"));
  // The hide and end calls must accept widgets that were never set, so callers need not check what
  // a scene contains.
  EXPECT_NO_THROW({
    hands->HideInfinity();
    hands->ClickEnd();
    hands->TurnOff();
  });
}

}  // namespace

namespace {

TEST_F(HandFixture, TurnOffHidesEveryHintButTheJoysticks) {
  Build();
  hands->ShowJoystick();
  HandJoystick& j = *hands->handJoystick;
  EXPECT_TRUE(j.object().ActiveSelf());
  // A shown joystick without a finger on it is parked far off at (-1000, -1000) while its object
  // stays active.
  ExpectNear(Anchored(j.object()), {-1000, -1000});
  j.Do(Vec2{300, 500}, false);  // the finger goes down
  ExpectNear(Anchored(j.object()), {150, 250});
  engine::Object& knob = t.runtime.ActiveScene()->CreateObject("Knob", &j.object());
  // Set only now, so the press above also shows that the joystick works without a knob.
  j.RT_Circl = knob;
  // Without the flag the value is a stick offset and not a screen position. Full deflection is 75
  // units, so (0.5, -1) puts the knob at (37.5, -75).
  j.Do(Vec2{0.5f, -1});  // the stick's offset
  ExpectNear(Anchored(knob), {37.5f, -75});
  j.End({300, 500});
  ExpectNear(Anchored(j.object()), {-1000, -1000});

  hands->ShowJoystick2();
  HandJoystick2& j2 = *hands->handJoystick2;
  j2.Do(Vec2{1, 0}, Vec2{200, 200});
  ExpectNear(Anchored(j2.object()), {-1000, -1000});  // no finger down yet
  j2.Do(Vec2{200, 200}, false);
  // The second argument is the centre in pixels: (240, 200) becomes (120, 100), where the press
  // alone would have left it at (100, 100).
  j2.Do(Vec2{1, 0}, Vec2{240, 200});  // the centre dragged along
  ExpectNear(Anchored(j2.object()), {120, 100});
  j2.End({300, 200});
  EXPECT_FALSE(j2.isTouch);
  ExpectNear(Anchored(j2.object()), {-1000, -1000});

  // Starts several hints at once, some sharing the static hand, so that TurnOff has to stop them
  // together.
  hands->PingPongCanvas({0, 0}, {100, 0}, 0.5f);
  hands->SwipeCanvas({0, 0}, {0, 100}, 0.5f);
  hands->ShowHoriz();
  hands->ClickCanvas({5, 5});
  hands->TabCanvas({1, 1}, false);
  t.Run(0.3);
  hands->TurnOff();
  EXPECT_FALSE(hands->handPingPong->isWork);
  EXPECT_FALSE(hands->handSwipe->isWork);
  EXPECT_FALSE(hands->handHoriz->isShow);
  EXPECT_FALSE(hands->handClick->isWork);
  EXPECT_TRUE(hands->ActiveTapHands().empty());
  EXPECT_FALSE(staticHand->ActiveSelf());
  EXPECT_FALSE(layer->IsVisible());
  EXPECT_TRUE(j.isShow && j2.isShow) << "the joysticks are left as they are";
  // Longer than the 0.5 s strokes, so a loop still running would have shown the static hand again.
  t.Run(1.0);
  EXPECT_FALSE(staticHand->ActiveSelf()) << "no loop left running";
}

}  // namespace
