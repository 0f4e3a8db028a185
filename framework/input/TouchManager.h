#pragma once
// The single-pointer gesture service. Once a frame (its own frame callback, outside the scene-state
// stack, so it reads the finger while windows pause the play beneath them) it reads the primary
// pointer and runs exactly one of three branches:
//   press    OnTouchBegin only; then the press is recorded (start point, time, IsTouchNow).
//   held     OnTouchCurrent; the horizontal axis, then the vertical one (a stroke opens on the
//            first move, a reversal ends it and begins it again the other way in one frame, and
//            pauseMaxTime of still frame time closes it); when either axis moved, the fixed then
//            the floating joystick; OnTouchCurrentEndUpdate last.
//   release  OnTouchClick (only for a recorded press released inside the click box), OnTouchEnd,
//            the open strokes' ends, both joysticks zeroed; IsTouchNow false.
// A press and a release that fall in one frame still give both: the input reports the release in
// the next frame, so the press branch runs, then the release branch (click and end included).
// An axis is still while its delta lies strictly between -0.0001 and 0.0001 pixels. The pixel
// sizes derive from the screen at start and are not recomputed. An observer's exception ends that
// frame's processing where it stands.
#include <cstdint>

#include "engine/core/Container.h"
#include "framework/core/AbstractService.h"
#include "framework/input/ITouchManager.h"

namespace engine {
class EventSystem;
class Input;
class UtcClock;
}  // namespace engine

namespace zonehold {

class TouchManager : public AbstractService<ITouchManager>, public ITouchManager {
 public:
  TouchManager();

  /// Takes the input, the UI event system (is a press over UI) and the UTC clock (click durations).
  void Inject(engine::Container& container) override;

  ObserverList<IOnTouchBegin>& OnTouchBegin() override { return onTouchBegin; }
  ObserverList<IOnTouchCurrent>& OnTouchCurrent() override { return onTouchCurrent; }
  ObserverList<IOnTouchEnd>& OnTouchEnd() override { return onTouchEnd; }
  ObserverList<IOnTouchCurrentEndUpdate>& OnTouchCurrentEndUpdate() override { return onTouchCurrentEndUpdate; }
  ObserverList<IOnTouchBeginHorizontal>& OnTouchBeginHorizontal() override { return onTouchBeginHorizontal; }
  ObserverList<IOnTouchCurrentHorizontal>& OnTouchCurrentHorizontal() override { return onTouchCurrentHorizontal; }
  ObserverList<IOnTouchEndHorizontal>& OnTouchEndHorizontal() override { return onTouchEndHorizontal; }
  ObserverList<IOnTouchBeginVertical>& OnTouchBeginVertical() override { return onTouchBeginVertical; }
  ObserverList<IOnTouchCurrentVertical>& OnTouchCurrentVertical() override { return onTouchCurrentVertical; }
  ObserverList<IOnTouchEndVertical>& OnTouchEndVertical() override { return onTouchEndVertical; }
  ObserverList<IOnTouchJoystick>& OnTouchJoystick() override { return onTouchJoystick; }
  ObserverList<IOnTouchJoystick2>& OnTouchJoystick2() override { return onTouchJoystick2; }
  ObserverList<IOnTouchClick>& OnTouchClick() override { return onTouchClick; }

  void Joystick2_reset() override;
  bool IS_TouchNow() const override { return IsTouchNow; }
  engine::Vec2 Get_mousePosition() const override;

  /// One frame of touch reading (the frame callback).
  void Update() override;

  // Editor data (defaults set here; a scene may override them before start).
  /// Seconds of stillness that close an open stroke.
  float pauseMaxTime = 0.03f;
  /// The fixed joystick's radius as a fraction of the screen width.
  float joystickWidth_coefficient = 0.3f;
  /// The floating joystick's radius as a fraction of the screen height.
  float joystickHeight2_coefficient = 0.086f;
  /// The click box's half-size as a fraction of the screen height.
  float click_coefficient = 0.01f;

  // Derived at start, in pixels (read by tests and diagnostics).
  float JoystickWidthPixel() const { return joystickWidth_pixel; }
  float Joystick2Pixel() const { return joystick2_pixel; }
  float ClickPixel() const { return click_pixel; }

 protected:
  void OnStart() override;

 private:
  void Press(engine::Vec2 pos);
  void Held(engine::Vec2 pos);
  void Release(engine::Vec2 pos);
  bool PressIsOverUI() const;
  int64_t NowTicks() const;

  ObserverList<IOnTouchBegin> onTouchBegin;
  ObserverList<IOnTouchCurrent> onTouchCurrent;
  ObserverList<IOnTouchEnd> onTouchEnd;
  ObserverList<IOnTouchCurrentEndUpdate> onTouchCurrentEndUpdate;
  ObserverList<IOnTouchBeginHorizontal> onTouchBeginHorizontal;
  ObserverList<IOnTouchCurrentHorizontal> onTouchCurrentHorizontal;
  ObserverList<IOnTouchEndHorizontal> onTouchEndHorizontal;
  ObserverList<IOnTouchBeginVertical> onTouchBeginVertical;
  ObserverList<IOnTouchCurrentVertical> onTouchCurrentVertical;
  ObserverList<IOnTouchEndVertical> onTouchEndVertical;
  ObserverList<IOnTouchJoystick> onTouchJoystick;
  ObserverList<IOnTouchJoystick2> onTouchJoystick2;
  ObserverList<IOnTouchClick> onTouchClick;

  float coefficient__OnePixel_w = 0;
  float coefficient__OnePixel_h = 0;
  engine::Vec2 lastPos;
  engine::Vec2 startPos;
  int64_t startDateTime = 0;  // UTC ticks of 100 ns
  bool IsTouchNow = false;
  bool isHorizontal = false;
  bool isVertical = false;
  bool isHorizontalToRight = false;
  bool isVerticalToTop = false;
  float pauseHorizontalTime = 0;
  float pauseVerticalTime = 0;
  float joystickWidth_pixel = 0;
  float joystick2_pixel = 0;
  engine::Vec2 centPos_joystick2;
  float click_pixel = 0;

  engine::Input* input = nullptr;
  engine::EventSystem* events = nullptr;
  engine::UtcClock* utcClock = nullptr;
};

}  // namespace zonehold
