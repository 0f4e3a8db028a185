/*
 * Feeds scripted finger events into a runtime with a touch manager and compares the notices it
 * sends, frame by frame, as text. The world sets up input, services and the manager, and a probe
 * subscribed to its observables turns each notice into a word. A test feeds an event, runs one
 * frame and takes the words, so both the order within a frame and the frame itself are checked.
 * Separate tests cover the pixel thresholds, presses over UI, wall clock against game time, a
 * throwing observer and recentring the floating joystick.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/io/UtcClock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRect.h"
#include "framework/input/TouchManager.h"
#include "support/LoggedErrors.h"
#include "support/TestRuntime.h"
#include "support/TouchServices.h"

using namespace zonehold;
using engine::Vec2;
using testing_support::TestRuntime;

namespace {

// The screen is 1000 x 2000 pixels: the click box's half-size is 20, the fixed joystick's radius
// 300, the floating one's 172; a pixel is 0.001 of the width and 0.0005 of the height.
constexpr Vec2 kScreen{1000, 2000};

std::string F(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// Writes one word per notice, with its arguments where they tell something.
struct TouchProbe {
  std::vector<std::string> log;
  ObserverRelay<IOnTouchBegin, Vec2, bool> begin{[this](Vec2, bool ui) { Add(ui ? "Begin(ui)" : "Begin"); }};
  ObserverRelay<IOnTouchCurrent, Vec2> current{[this](Vec2) { Add("Current"); }};
  ObserverRelay<IOnTouchEnd, Vec2> end{[this](Vec2) { Add("End"); }};
  ObserverRelay<IOnTouchCurrentEndUpdate, Vec2> currentEnd{[this](Vec2) { Add("CurEnd"); }};
  ObserverRelay<IOnTouchBeginHorizontal, bool> beginH{[this](bool r) { Add(r ? "BeginH(R)" : "BeginH(L)"); }};
  ObserverRelay<IOnTouchCurrentHorizontal, float, float> curH{
      [this](float w, float h) { Add("CurH(" + F(w) + "," + F(h) + ")"); }};
  ObserverRelay<IOnTouchEndHorizontal> endH{[this] { Add("EndH"); }};
  ObserverRelay<IOnTouchBeginVertical, bool> beginV{[this](bool up) { Add(up ? "BeginV(T)" : "BeginV(B)"); }};
  ObserverRelay<IOnTouchCurrentVertical, float> curV{[this](float h) { Add("CurV(" + F(h) + ")"); }};
  ObserverRelay<IOnTouchEndVertical> endV{[this] { Add("EndV"); }};
  ObserverRelay<IOnTouchJoystick, Vec2> joy{[this](Vec2 v) { Add("Joy(" + F(v.x) + "," + F(v.y) + ")"); }};
  ObserverRelay<IOnTouchJoystick2, Vec2, Vec2> joy2{
      [this](Vec2 v, Vec2 c) { Add("Joy2(" + F(v.x) + "," + F(v.y) + "@" + F(c.x) + "," + F(c.y) + ")"); }};
  ObserverRelay<IOnTouchClick, Vec2, float> click{[this](Vec2, float dur) { Add("Click(" + F(dur) + ")"); }};
  // Declared after the relays and so destroyed before them, while the relays it was given still
  // exist.
  ObserverHandleManager subs;

  // The relays capture this probe's address, so it must stay where it was built; the world keeps
  // it behind a pointer for that reason.
  explicit TouchProbe(ITouchManager& m) {
    subs.Observe(m.OnTouchBegin(), begin);
    subs.Observe(m.OnTouchCurrent(), current);
    subs.Observe(m.OnTouchEnd(), end);
    subs.Observe(m.OnTouchCurrentEndUpdate(), currentEnd);
    subs.Observe(m.OnTouchBeginHorizontal(), beginH);
    subs.Observe(m.OnTouchCurrentHorizontal(), curH);
    subs.Observe(m.OnTouchEndHorizontal(), endH);
    subs.Observe(m.OnTouchBeginVertical(), beginV);
    subs.Observe(m.OnTouchCurrentVertical(), curV);
    subs.Observe(m.OnTouchEndVertical(), endV);
    subs.Observe(m.OnTouchJoystick(), joy);
    subs.Observe(m.OnTouchJoystick2(), joy2);
    subs.Observe(m.OnTouchClick(), click);
  }
  void Add(const std::string& s) { log.push_back(s); }
  /// The notices since the last call, joined by spaces.
  std::string Take() {
    std::string out;
    for (auto& s : log) out += (out.empty() ? "" : " ") + s;
    // Emptied on each call, so an empty result means that no notice came since the last one.
    log.clear();
    return out;
  }
};

// A runtime with input, the UI event system and a UTC clock, the touch manager in a scene and,
// when asked, one full-width UI panel over the top half of the screen.
struct TouchWorld {
  engine::Input input;
  TestRuntime t;
  testing_support::TouchServices services;
  // Refers into services, so it has to be declared after it.
  engine::ManualUtcClock& utc = services.utc;
  TouchManager* touch = nullptr;
  std::unique_ptr<TouchProbe> probe;

  explicit TouchWorld(bool withPanel = false) {
    // The size must be known before the first frame, since the manager takes its thresholds from
    // it once.
    input.SetScreenSize(kScreen);
    input.Attach(t.runtime);
    services.Attach(t.runtime);
    t.EmptyScene();
    t.runtime.Build("Touch", nullptr, [&](engine::Object& root) {
      touch = &root.AddComponent<TouchManager>();
      if (!withPanel) return;
      engine::Object& canvas = root.scene().CreateObject("Canvas", &root);
      canvas.AddComponent<engine::UiRect>();
      canvas.AddComponent<engine::Canvas>();
      engine::Object& panel = root.scene().CreateObject("TopPanel", &canvas);
      auto& r = panel.AddComponent<engine::UiRect>();
      r.SetSizeDelta({kScreen.x, kScreen.y / 2});
      // The panel is 1000 pixels high. Moved 500 up from the screen's centre at y 1000, its own
      // centre lies at 1500 and it covers y 1000 to 2000.
      r.SetAnchoredPosition({0, kScreen.y / 4});
      panel.AddComponent<engine::Image>();
    });
    probe = std::make_unique<TouchProbe>(*touch);
    Frame();  // starts the manager: the pixel sizes come from the screen
  }
  ~TouchWorld() {
    // The probe goes first, while the manager it observes is still alive in the runtime; the event
    // system and the input are then detached before the members are destroyed.
    probe.reset();
    services.events.Detach();
    input.Detach();
  }
  void Frame(double dt = 1.0 / 60.0) { t.Step(dt); }
};

// One frame of a scripted touch: events fed before the frame runs.
struct Feed {
  enum Kind { Press, Move, Release, PressRelease, None } kind;
  Vec2 at;
  double dt = 1.0 / 60.0;
};

struct Script {
  const char* name;
  std::vector<Feed> frames;
  std::vector<std::string> expected;  // the notices of each frame
};

// One finger id is used throughout, so the events of a script belong to a single touch.
// PressRelease queues both events before the same frame, and None lets a frame pass without any.
void Apply(engine::Input& in, const Feed& f) {
  switch (f.kind) {
    case Feed::Press: in.FeedTouch(7, engine::TouchPhase::Began, f.at); break;
    case Feed::Move: in.FeedTouch(7, engine::TouchPhase::Moved, f.at); break;
    case Feed::Release: in.FeedTouch(7, engine::TouchPhase::Ended, f.at); break;
    case Feed::PressRelease:
      in.FeedTouch(7, engine::TouchPhase::Began, f.at);
      in.FeedTouch(7, engine::TouchPhase::Ended, f.at);
      break;
    case Feed::None: break;
  }
}

}  // namespace

TEST(TouchManager, ScriptedTouchesGiveTheirNoticesInOrder) {
  // The numbers follow from the screen size. A move of 50 pixels right is 50 / 1000 = 0.05 of the
  // width and 50 / 2000 = 0.025 of the height; the fixed joystick gives 50 / 300 = 0.166667 and
  // the floating one 50 / 172 = 0.290698. At 600 pixels both clamp to 1 and the floating centre is
  // dragged to 700 - 172 = 528. A still frame lasts 1/60 s, so the second one brings the still
  // time to 0.033 s and closes the stroke. Click durations are 0 because the manual clock is not
  // advanced.
  const std::vector<Script> scripts = {
      {"tap",
       {{Feed::Press, {100, 100}}, {Feed::Release, {105, 100}}},
       {"Begin", "Click(0) End Joy(0,0) Joy2(0,0@100,100)"}},
      {"drag right: deltas from the press point, then from the last frame",
       {{Feed::Press, {100, 100}}, {Feed::Move, {150, 100}}, {Feed::Move, {160, 100}}, {Feed::Release, {160, 100}}},
       {"Begin",
        "Current BeginH(R) CurH(0.05,0.025) Joy(0.166667,0) Joy2(0.290698,0@100,100) CurEnd",
        "Current CurH(0.01,0.005) Joy(0.2,0) Joy2(0.348837,0@100,100) CurEnd",
        "End EndH Joy(0,0) Joy2(0,0@100,100)"}},
      {"a resting finger: only the held notices",
       {{Feed::Press, {100, 100}}, {Feed::None, {}}, {Feed::None, {}}},
       {"Begin", "Current CurEnd", "Current CurEnd"}},
      {"a stroke closes on the frame its still time reaches 0.03 s, and opens again on the next move",
       {{Feed::Press, {100, 100}}, {Feed::Move, {100, 140}}, {Feed::None, {}}, {Feed::None, {}},
        {Feed::Move, {100, 150}}},
       {"Begin", "Current BeginV(T) CurV(0.02) Joy(0,0.133333) Joy2(0,0.232558@100,100) CurEnd",
        "Current CurEnd", "Current EndV CurEnd",
        "Current BeginV(T) CurV(0.005) Joy(0,0.166667) Joy2(0,0.290698@100,100) CurEnd"}},
      {"a reversal ends the stroke and begins it the other way in one frame",
       {{Feed::Press, {500, 100}}, {Feed::Move, {510, 100}}, {Feed::Move, {505, 100}}},
       {"Begin", "Current BeginH(R) CurH(0.01,0.005) Joy(0.0333333,0) Joy2(0.0581395,0@500,100) CurEnd",
        "Current EndH BeginH(L) CurH(-0.005,-0.0025) Joy(0.0166667,0) Joy2(0.0290698,0@500,100) CurEnd"}},
      {"a diagonal opens both strokes, the horizontal first; a release closes both after the end",
       {{Feed::Press, {100, 500}}, {Feed::Move, {110, 490}}, {Feed::Release, {110, 490}}},
       {"Begin",
        "Current BeginH(R) CurH(0.01,0.005) BeginV(B) CurV(-0.005) Joy(0.0333333,-0.0333333) "
        "Joy2(0.0581395,-0.0581395@100,500) CurEnd",
        "Click(0) End EndH EndV Joy(0,0) Joy2(0,0@100,500)"}},
      {"past the click box: no click; the joysticks clamp to length 1 and the floating one follows",
       {{Feed::Press, {100, 100}}, {Feed::Move, {700, 100}}, {Feed::Release, {700, 100}}},
       {"Begin", "Current BeginH(R) CurH(0.6,0.3) Joy(1,0) Joy2(1,0@528,100) CurEnd",
        "End EndH Joy(0,0) Joy2(0,0@528,100)"}},
      {"a release exactly on the click box's edge is not a click",
       {{Feed::Press, {100, 100}}, {Feed::Release, {120, 100}}},
       {"Begin", "End Joy(0,0) Joy2(0,0@100,100)"}},
      {"a press and a release in one frame: the begin, then the click and the end",
       {{Feed::PressRelease, {300, 300}}, {Feed::None, {}}, {Feed::None, {}}},
       {"Begin", "Click(0) End Joy(0,0) Joy2(0,0@300,300)", ""}},
      {"a move of exactly 0.0001 pixel is a move",
       {{Feed::Press, {0, 100}}, {Feed::Move, {0.0001f, 100}}},
       {"Begin", "Current BeginH(R) CurH(1e-07,5e-08) Joy(3.33333e-07,0) Joy2(5.81395e-07,0@0,100) CurEnd"}},
      {"a move just under 0.0001 pixel is still",
       {{Feed::Press, {0, 100}}, {Feed::Move, {0.00009f, 100}}},
       {"Begin", "Current CurEnd"}},
  };
  for (const Script& s : scripts) {
    SCOPED_TRACE(s.name);
    // Each script gets its own world, so no open stroke or joystick centre carries over from the
    // one before.
    TouchWorld w;
    // Stops here on a mismatch, since the loop indexes both lists with the same counter.
    ASSERT_EQ(s.frames.size(), s.expected.size());
    for (size_t i = 0; i < s.frames.size(); ++i) {
      Apply(w.input, s.frames[i]);
      w.Frame(s.frames[i].dt);
      // Taken after every frame, so a notice that comes a frame early or late fails even when the
      // overall order is right.
      EXPECT_EQ(w.probe->Take(), s.expected[i]) << "frame " << i;
    }
  }
}

TEST(TouchManager, ThresholdsFollowTheScreenAtStart) {
  TouchWorld w;
  EXPECT_FLOAT_EQ(w.touch->ClickPixel(), 20);
  EXPECT_FLOAT_EQ(w.touch->JoystickWidthPixel(), 300);
  EXPECT_FLOAT_EQ(w.touch->Joystick2Pixel(), 172);
  // A far smaller screen would give other thresholds if they were worked out again on the next
  // frame.
  w.input.SetScreenSize({10, 10});
  w.Frame();
  EXPECT_FLOAT_EQ(w.touch->ClickPixel(), 20) << "not recomputed later";
}

TEST(TouchManager, PressOverUIIsReported) {
  TouchWorld ui(true);
  ui.input.FeedTouch(1, engine::TouchPhase::Began, {500, 1500});  // on the top panel
  ui.Frame();
  EXPECT_EQ(ui.probe->Take(), "Begin(ui)");
  ui.input.FeedTouch(1, engine::TouchPhase::Ended, {500, 1500});
  ui.Frame();
  // Drops the notices of the release, so the next comparison sees the second press alone.
  ui.probe->Take();
  ui.input.FeedTouch(1, engine::TouchPhase::Began, {500, 500});  // below it
  ui.Frame();
  EXPECT_EQ(ui.probe->Take(), "Begin");
}

TEST(TouchManager, ClickDurationIsWallClockTimeAndAStillStrokeStaysOpenAtTimeScaleZero) {
  TouchWorld w;
  w.t.runtime.SetTimeScale(0);
  w.input.FeedTouch(1, engine::TouchPhase::Began, {100, 100});
  w.Frame();
  // Ten pixels is enough to open a horizontal stroke and still inside the click box of 20, so the
  // release can count as a click.
  w.input.FeedTouch(1, engine::TouchPhase::Moved, {110, 100});
  w.Frame();
  w.probe->Take();
  // Thirty frames of 1/60 s make half a second, far beyond the 0.03 s that closes a still stroke.
  // That time is counted in game time, which stands still here, so each frame brings just two
  // notices and no EndH.
  for (int i = 0; i < 30; ++i) w.Frame();
  EXPECT_EQ(w.probe->log.size(), 60u) << "only Current and CurEnd while still: no game time passes";
  w.probe->Take();
  // Only the UTC clock moves, so the 2.5 in the click must come from it and not from the frames.
  w.utc.AdvanceSeconds(2.5);
  w.input.FeedTouch(1, engine::TouchPhase::Ended, {110, 100});
  w.Frame();
  EXPECT_EQ(w.probe->Take(), "Click(2.5) End EndH Joy(0,0) Joy2(0,0@100,100)");
  EXPECT_FALSE(w.touch->IS_TouchNow());
}

TEST(TouchManager, AFailingBeginObserverLeavesThePressUnrecordedSoItsReleaseIsNoClick) {
  TouchWorld w;
  // The exception leaves the manager's update in the middle of the press, before the touch is
  // recorded as down.
  ObserverRelay<IOnTouchBegin, Vec2, bool> thrower{[](Vec2, bool) { throw std::runtime_error("observer fault"); }};
  ObserverHandleManager subs;
  subs.Observe(w.touch->OnTouchBegin(), thrower);
  // Near the origin, where a click box around the never recorded start point would lie.
  w.input.FeedTouch(1, engine::TouchPhase::Began, {5, 5});
  {
    // Scoped to this one frame, so the expected error covers the press and not the release below.
    testing_support::ExpectLoggedError fault("TouchManager.Update: observer fault");
    w.Frame();  // the frame loop logs the exception
  }
  EXPECT_FALSE(w.touch->IS_TouchNow());
  // Discards whatever the probe heard before the exception cut the press short.
  w.probe->Take();
  w.input.FeedTouch(1, engine::TouchPhase::Ended, {5, 5});
  w.Frame();
  // The release still ends the touch and zeroes both joysticks, but there is no Click, although
  // (5, 5) lies within 20 pixels of the origin. The floating centre reads 0,0 because the press
  // never set it.
  EXPECT_EQ(w.probe->Take(), "End Joy(0,0) Joy2(0,0@0,0)");
}

TEST(TouchManager, Joystick2ResetRecentresOnTheFinger) {
  TouchWorld w;
  w.input.FeedTouch(1, engine::TouchPhase::Began, {100, 100});
  w.Frame();
  // The finger is about 54 pixels from the press point, within the radius of 172, so the floating
  // centre has not followed it and is still at (100, 100).
  w.input.FeedTouch(1, engine::TouchPhase::Moved, {150, 120});
  w.Frame();
  w.probe->Take();
  w.touch->Joystick2_reset();
  // The notice is sent from within the call, with no frame run: the centre is now under the
  // finger, so the vector is zero.
  EXPECT_EQ(w.probe->Take(), "Joy2(0,0@150,120)");
  EXPECT_EQ(w.touch->Get_mousePosition(), (Vec2{150, 120}));
}
