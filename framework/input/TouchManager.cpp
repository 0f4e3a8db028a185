/*
 * Turns the primary pointer into notices on the touch lists. Press stores the reference points,
 * Held measures the finger against them, and Release closes whatever is still open. Strokes are
 * measured from the previous frame's position, the fixed joystick from the press point and the
 * floating one from a centre that can move. OnStart has to run before the first held frame,
 * because Held divides by the pixel sizes computed there.
 */
#include "framework/input/TouchManager.h"

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/io/UtcClock.h"
#include "engine/ui/EventSystem.h"

namespace zonehold {

namespace {
constexpr float kStill = 0.0001f;
bool IsStill(float d) { return -kStill < d && d < kStill; }

// One axis of the held branch: open, reverse, move or close the axis's stroke. Returns whether
// the axis moved this frame.
template <class BeginList, class EndList, class Current>
bool Axis(float delta, float frameDelta, float pauseMax, bool& open, bool& positive, float& pause,
          BeginList& begin, EndList& end, Current&& current) {
  if (IsStill(delta)) {
    if (open) {
      // Still time adds up across frames: with a limit of 0.03 s and frames of 0.0167 s, the
      // second still frame closes the stroke.
      pause += frameDelta;
      if (pause >= pauseMax) {
        for (auto& o : end.Enumerate()) o.Do();
        open = false;  // the timer stays; the next move clears it
      }
    }
    return false;
  }
  bool forward = delta > 0;
  if (!open) {
    positive = forward;
    for (auto& o : begin.Enumerate()) o.Do(forward);
    open = true;
  } else if (forward != positive) {
    // The stroke stays open through a reversal, so observers get a matching end before the new
    // begin.
    for (auto& o : end.Enumerate()) o.Do();
    positive = forward;
    for (auto& o : begin.Enumerate()) o.Do(forward);
  }
  // Runs in the opening and reversing frames too, so the move that triggered them is also
  // reported.
  current();
  pause = 0;
  return true;
}
}  // namespace

TouchManager::TouchManager() { WantCallbacks(kUpdate); }

void TouchManager::Inject(engine::Container& c) {
  input = &c.Resolve<engine::Input>();
  events = &c.Resolve<engine::EventSystem>();
  utcClock = &c.Resolve<engine::UtcClock>();
}

void TouchManager::OnStart() {
  engine::Vec2 screen = input->ScreenSize();
  coefficient__OnePixel_h = 1.0f / screen.y;
  coefficient__OnePixel_w = 1.0f / screen.x;
  joystickWidth_pixel = joystickWidth_coefficient * screen.x;
  joystick2_pixel = joystickHeight2_coefficient * screen.y;
  click_pixel = click_coefficient * screen.y;
}

int64_t TouchManager::NowTicks() const {
  return utcClock->NowTicks();
}

engine::Vec2 TouchManager::Get_mousePosition() const { return input->PointerPosition(); }

void TouchManager::Update() {
  engine::Vec2 pos = input->PointerPosition();
  if (input->PointerDown()) {
    Press(pos);
  } else if (input->PointerHeld()) {
    Held(pos);
  } else if (input->PointerUp()) {
    Release(pos);
  }
}

bool TouchManager::PressIsOverUI() const {
  return events->IsPointerOverUI(input->PointerFingerId());
}

void TouchManager::Press(engine::Vec2 pos) {
  bool isUI = PressIsOverUI();
  // Observers run before the press is recorded: IS_TouchNow is still false for them on a fresh
  // press, and a Joystick2_reset made here does not recentre.
  for (auto& o : onTouchBegin.Enumerate()) o.Do(pos, isUI);
  lastPos = startPos = centPos_joystick2 = pos;
  startDateTime = NowTicks();
  IsTouchNow = true;
}

void TouchManager::Held(engine::Vec2 pos) {
  for (auto& o : onTouchCurrent.Enumerate()) o.Do(pos);
  const float frameDelta = time().deltaTime;
  const float dx = pos.x - lastPos.x;
  const float dy = pos.y - lastPos.y;
  // Both axes are evaluated into variables before the test below, so a horizontal move cannot
  // short-circuit the vertical stroke.
  bool movedX = Axis(dx, frameDelta, pauseMaxTime, isHorizontal, isHorizontalToRight, pauseHorizontalTime,
                     onTouchBeginHorizontal, onTouchEndHorizontal, [&] {
                       for (auto& o : onTouchCurrentHorizontal.Enumerate())
                         o.Do(dx * coefficient__OnePixel_w, dx * coefficient__OnePixel_h);
                     });
  bool movedY = Axis(dy, frameDelta, pauseMaxTime, isVertical, isVerticalToTop, pauseVerticalTime,
                     onTouchBeginVertical, onTouchEndVertical, [&] {
                       for (auto& o : onTouchCurrentVertical.Enumerate()) o.Do(dy * coefficient__OnePixel_h);
                     });
  if (movedX || movedY) {
    engine::Vec2 v = (pos - startPos) / joystickWidth_pixel;
    // Beyond the radius only the direction is kept; with a radius of 300 pixels, a 150 pixel
    // offset gives 0.5 and a 600 pixel one gives 1.
    if (float len = v.Length(); len > 1) v = v / len;
    for (auto& o : onTouchJoystick.Enumerate()) o.Do(v);

    engine::Vec2 d = pos - centPos_joystick2;
    engine::Vec2 u = d / joystick2_pixel;
    // With a radius of 100 and the finger 150 to the right of the centre, the offset becomes 1 and
    // the centre moves 50 to the right. Turning back then takes effect at once, without first
    // crossing the extra distance.
    if (float len = u.Length(); len > 1) {
      u = u / len;
      // The centre is dragged along so that the finger sits on its rim.
      centPos_joystick2 = pos - d / d.Length() * joystick2_pixel;
    }
    for (auto& o : onTouchJoystick2.Enumerate()) o.Do(u, centPos_joystick2);
  }
  for (auto& o : onTouchCurrentEndUpdate.Enumerate()) o.Do(pos);
  // Updated after all notices, so the next frame's deltas start from this position.
  lastPos = pos;
}

void TouchManager::Release(engine::Vec2 pos) {
  // Only a press that was recorded can be clicked: its start point and time are this touch's.
  if (IsTouchNow && startPos.y - click_pixel < pos.y && pos.y < startPos.y + click_pixel &&
      startPos.x - click_pixel < pos.x && pos.x < startPos.x + click_pixel) {
    // The cast comes before the division, which keeps fractions of a second. The click is sent
    // before OnTouchEnd and the stroke ends.
    double seconds = static_cast<double>(NowTicks() - startDateTime) / engine::UtcClock::kTicksPerSecond;
    float dur = static_cast<float>(seconds);
    for (auto& o : onTouchClick.Enumerate()) o.Do(pos, dur);
  }
  for (auto& o : onTouchEnd.Enumerate()) o.Do(pos);
  if (isHorizontal) {
    for (auto& o : onTouchEndHorizontal.Enumerate()) o.Do();
    isHorizontal = false;
  }
  if (isVertical) {
    for (auto& o : onTouchEndVertical.Enumerate()) o.Do();
    isVertical = false;
  }
  for (auto& o : onTouchJoystick.Enumerate()) o.Do(engine::Vec2{});
  for (auto& o : onTouchJoystick2.Enumerate()) o.Do(engine::Vec2{}, centPos_joystick2);
  // Cleared last, so IS_TouchNow still answers true to the release observers of a recorded press.
  IsTouchNow = false;
}

// Without a touch the centre stays where it was and is sent with a zero offset. As this notifies
// OnTouchJoystick2, an observer of that list must not call it from its own notice.
void TouchManager::Joystick2_reset() {
  if (IsTouchNow) centPos_joystick2 = input->PointerPosition();
  for (auto& o : onTouchJoystick2.Enumerate()) o.Do(engine::Vec2{}, centPos_joystick2);
}

}  // namespace zonehold
