/*
 * Feeds mouse, finger, wheel, key and text events into an Input and checks what a frame sees of
 * them. Events are fed first and the state is read after Advance, which stands for one frame; a
 * further Advance carries touches on to their next phase even when nothing new was fed. Mouse
 * presses, the wheel's pinch and the Ctrl mirror all appear in the same list of touches as real
 * fingers, with the pointer following the primary one. The last test attaches the Input to a
 * runtime, whose Step then does the advancing.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include "support/TestRuntime.h"

using engine::Input;
using engine::Key;
using engine::TouchPhase;
using engine::Vec2;

namespace {

float Distance(const engine::Touch& a, const engine::Touch& b) { return Vec2::Distance(a.position, b.position); }

TEST(Input, MouseIsTheFirstTouchThroughItsPhases) {
  Input in;
  in.FeedMouseButton(true, {10, 20});
  in.Advance();
  ASSERT_EQ(in.TouchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).fingerId, 0);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(in.PointerDown());
  EXPECT_TRUE(in.PointerHeld());
  EXPECT_EQ(in.PointerFingerId(), 0);

  // Nothing was fed, yet the phase moves on: Began and PointerDown last a single frame, and a
  // resting press becomes Stationary.
  in.Advance();
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_FALSE(in.PointerDown());

  in.FeedMouseMove({15, 18});
  in.Advance();
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
  // The delta is measured from the previous frame, (15, 18) - (10, 20) = (5, -2), while
  // startPosition keeps the place of the press.
  EXPECT_EQ(in.GetTouch(0).deltaPosition, (Vec2{5, -2}));
  EXPECT_EQ(in.GetTouch(0).startPosition, (Vec2{10, 20}));

  in.FeedMouseButton(false, {16, 18});
  in.Advance();
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(in.PointerUp());
  EXPECT_FALSE(in.PointerHeld());
  EXPECT_EQ(in.PointerPosition(), (Vec2{16, 18}));

  // An ended touch stays listed for one frame so that its end can be seen; after that the list is
  // empty and the pointer's id is -1, meaning none.
  in.Advance();
  EXPECT_EQ(in.TouchCount(), 0);
  EXPECT_FALSE(in.PointerUp());
  EXPECT_EQ(in.PointerFingerId(), -1);
}

TEST(Input, PressAndReleaseInOneFrameGiveBothAcrossTwoFrames) {
  Input in;
  in.FeedMouseButton(true, {5, 5});
  in.FeedMouseButton(false, {6, 5});
  in.Advance();
  ASSERT_EQ(in.TouchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(in.GetTouch(0).position, (Vec2{5, 5}));  // the release's move waits with it
  EXPECT_TRUE(in.PointerDown());
  // No event is fed here: this frame works off the release held back from the one before.
  in.Advance();
  ASSERT_EQ(in.TouchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(in.GetTouch(0).position, (Vec2{6, 5}));
  EXPECT_TRUE(in.PointerUp());
  in.Advance();
  EXPECT_EQ(in.TouchCount(), 0);

  // A release and a new press in one frame (a quick second tap): the end now, the new begin next.
  in.FeedTouch(7, TouchPhase::Began, {1, 1});
  // The finger has to be down already, so that the end and the new press fed next meet in one
  // frame.
  in.Advance();
  in.FeedTouch(7, TouchPhase::Ended, {1, 1});
  in.FeedTouch(7, TouchPhase::Began, {3, 3});
  in.Advance();
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(in.PointerUp());
  in.Advance();
  ASSERT_EQ(in.TouchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(in.GetTouch(0).position, (Vec2{3, 3}));
  EXPECT_TRUE(in.PointerDown());
}

TEST(Input, FingersTakeTheLowestFreeIdAndThePrimaryStaysUntilItLifts) {
  Input in;
  // The ids fed in, 100 and 200, are not the ones reported: touches get small ids of their own, 0
  // and 1.
  in.FeedTouch(100, TouchPhase::Began, {0, 0});
  in.FeedTouch(200, TouchPhase::Began, {50, 0});
  in.Advance();
  ASSERT_EQ(in.TouchCount(), 2);
  EXPECT_EQ(in.GetTouch(0).fingerId, 0);
  EXPECT_EQ(in.GetTouch(1).fingerId, 1);
  EXPECT_EQ(in.PointerFingerId(), 0);

  in.FeedTouch(200, TouchPhase::Moved, {60, 0});
  in.Advance();
  EXPECT_EQ(in.FindTouch(1)->phase, TouchPhase::Moved);
  EXPECT_EQ(in.FindTouch(0)->phase, TouchPhase::Stationary);
  EXPECT_EQ(in.PointerPosition(), (Vec2{0, 0}));  // the second finger does not move the pointer

  in.FeedTouch(100, TouchPhase::Ended, {0, 0});
  in.Advance();
  EXPECT_TRUE(in.PointerUp());
  in.Advance();
  EXPECT_EQ(in.PointerFingerId(), -1);  // the remaining finger does not become primary
  // The finger fed as 200 still holds id 1, so the new one takes 0, and with no primary left it
  // becomes the pointer.
  in.FeedTouch(300, TouchPhase::Began, {9, 9});
  in.Advance();
  EXPECT_EQ(in.FindTouch(0)->position, (Vec2{9, 9}));  // id 0 is free again
  EXPECT_EQ(in.PointerFingerId(), 0);

  // Events for unknown fingers and reserved ids are ignored.
  in.FeedTouch(999, TouchPhase::Moved, {1, 1});
  in.FeedTouch(-1, TouchPhase::Began, {1, 1});
  in.Advance();
  EXPECT_EQ(in.TouchCount(), 2);
}

TEST(Input, WheelMakesATwoFingerPinchAboutTheCursor) {
  Input in;
  // The height of 1000 sets the starting spread checked below: 0.2 * 1000 = 200.
  in.SetScreenSize({500, 1000});
  in.FeedMouseMove({100, 200});
  in.FeedWheel(2);
  in.Advance();
  ASSERT_EQ(in.TouchCount(), 2);
  EXPECT_TRUE(in.GetTouch(0).synthetic && in.GetTouch(1).synthetic);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(in.GetTouch(1).phase, TouchPhase::Began);
  EXPECT_FLOAT_EQ(Distance(in.GetTouch(0), in.GetTouch(1)), 200);  // 0.2 of the screen height
  EXPECT_FALSE(in.PointerDown());  // a pinch is not a press

  // The turn of 2 widens the pinch from 200 to 300, 50 for each unit of wheel, and the midpoint
  // stays at the cursor.
  in.Advance();  // the starting turn spreads the fingers now
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_FLOAT_EQ(Distance(in.GetTouch(0), in.GetTouch(1)), 300);
  EXPECT_EQ((in.GetTouch(0).position + in.GetTouch(1).position) * 0.5f, (Vec2{100, 200}));

  // With the pinch already under way the turn counts in the same frame: 300 - 4 * 50 = 100.
  in.FeedWheel(-4);
  in.Advance();
  EXPECT_FLOAT_EQ(Distance(in.GetTouch(0), in.GetTouch(1)), 100);
  EXPECT_FLOAT_EQ(in.WheelDelta(), -4);

  // The limit of 20 frames makes a pinch that never lifts fail the test instead of looping for
  // ever.
  int frames = 0;
  while (in.TouchCount() > 0 && frames < 20) {
    in.Advance();
    ++frames;
  }
  EXPECT_LT(frames, 20) << "the pinch lifts once the wheel rests";
}

TEST(Input, CtrlDragAddsAMirroredSecondTouch) {
  Input in;
  in.FeedKey(Key::Ctrl, true);
  in.FeedMouseButton(true, {100, 100});
  in.Advance();
  ASSERT_EQ(in.TouchCount(), 2);
  EXPECT_FALSE(in.GetTouch(0).synthetic);
  EXPECT_TRUE(in.GetTouch(1).synthetic);
  EXPECT_EQ(in.GetTouch(1).phase, TouchPhase::Began);

  in.FeedMouseMove({130, 140});
  in.Advance();
  // The second touch mirrors the first about the press point: 2 * (100, 100) - (130, 140) = (70,
  // 60). The two are then (60, 80) apart, a distance of 100.
  EXPECT_EQ(in.GetTouch(1).position, (Vec2{70, 60}));
  EXPECT_EQ(in.GetTouch(1).phase, TouchPhase::Moved);
  EXPECT_FLOAT_EQ(Distance(in.GetTouch(0), in.GetTouch(1)), 100);

  in.FeedMouseButton(false, {130, 140});
  in.Advance();
  EXPECT_EQ(in.GetTouch(1).phase, TouchPhase::Ended);
  in.Advance();
  EXPECT_EQ(in.TouchCount(), 0);

  in.FeedKey(Key::Ctrl, false);  // without the modifier a drag stays one touch
  in.FeedMouseButton(true, {1, 1});
  in.Advance();
  EXPECT_EQ(in.TouchCount(), 1);
}

TEST(Input, TextAndKeysLastOneFrame) {
  Input in;
  in.FeedText("ab");
  in.FeedText("в");
  // Unlike a pointer press, a key pressed and released within one frame is not spread over two: it
  // reads as pressed but not held.
  in.FeedKey(Key::Backspace, true);
  in.FeedKey(Key::Backspace, false);
  in.Advance();
  EXPECT_EQ(in.TextThisFrame(), "abв");
  EXPECT_TRUE(in.KeyPressed(Key::Backspace));
  EXPECT_FALSE(in.KeyHeld(Key::Backspace));
  in.Advance();
  EXPECT_EQ(in.TextThisFrame(), "");
  EXPECT_FALSE(in.KeyPressed(Key::Backspace));
}

TEST(Input, AttachedInputAdvancesInTheFrameAndResolves) {
  testing_support::TestRuntime t;
  t.EmptyScene();
  {
    // The inner scope destroys the Input while the runtime lives on, so the checks after it show
    // that destruction takes it out of both the container and the frame.
    Input in;
    in.Attach(t.runtime);
    EXPECT_EQ(t.runtime.projectContainer().TryResolve<Input>(), &in);
    in.FeedMouseButton(true, {1, 1});
    t.Step();
    EXPECT_TRUE(in.PointerDown());
  }
  EXPECT_EQ(t.runtime.projectContainer().TryResolve<Input>(), nullptr);
  t.Step();  // the system is gone with it
}

}  // namespace
