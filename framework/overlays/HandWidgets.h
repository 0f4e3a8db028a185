#pragma once
// The widgets of the tutorial hands, one of each kind under the hand manager. Positions are
// anchored positions on the hand canvas. Each widget says whether it is in use through `isShow`
// (figure eight, sideways, both joysticks) or `isWork` (the others).
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tasks/Tween.h"
#include "engine/ui/UiRect.h"
#include "framework/core/AbstractBehaviour.h"
#include "framework/flow/ISceneState.h"
#include "framework/input/ITouchManager.h"
#include "framework/core/TrackedRef.h"

namespace engine {
class ClipPlayer;
class Canvas;
class Camera;
}  // namespace engine

namespace zonehold {

class IHandManager;

/// The widget's rect on the hand canvas (added when the object has none).
engine::UiRect& HandRect(engine::Object& o);

/// Forwards the touch-end notice to a widget whose other notices share its signature.
struct TouchEndRelay : IOnTouchEnd {
  std::function<void(engine::Vec2)> fn;
  void Do(engine::Vec2 posPixel) override { fn(posPixel); }
};

/// A tap hand: plays its tap clip at a point, once or until it is turned off.
class HandAnimation : public AbstractBehaviour {
 public:
  /// Editor data: the tap clip.
  std::string TapHand = "TapHand";

  void Tap(engine::Vec2 PosCANCAS, bool isOneTab);
  void TurnOff();
  bool IsPlaying() const;

  void Inject(engine::Container& c) override;

 protected:
  void OnCreate() override;

 private:
  TrackedRef<IHandManager> handManager;
  engine::ClipPlayer* clips_ = nullptr;
};

/// The click and hold hints: an idle hand that presses, a ring that pops.
class HandClick : public AbstractBehaviour {
 public:
  bool isWork = false;
  /// Editor data: the whole widget, the ring, the pressed and the idle hand pictures.
  engine::Handle<engine::Object> hand_all, hand_krug, hand_click, hand_just;
  engine::Vec3 hand_just_localPos{};
  engine::Tween mySequence;

  void StartClick(engine::Vec2 posCANCAS) { Start(posCANCAS, 0.3f, 0.3f, 0.5f); }
  void StartHold(engine::Vec2 posCANCAS) { Start(posCANCAS, 2.0f, 0.01f, 0.01f); }
  void EndClick();
  void EndHold() { EndClick(); }

  void Inject(engine::Container& c) override;

 protected:
  void OnCreate() override;

 private:
  void Start(engine::Vec2 pos, float wait, float shrink, float back);
  engine::TweenManager* tweens_ = nullptr;
};

/// A hand moved by its scene state's update along a curve of the phase `t` (radians).
class HandCurve : public AbstractBehaviour, public IOnUpdate {
 public:
  float speed = 3;
  engine::Handle<engine::Object> RT_hand;
  bool isShow = false;
  /// The phase in radians; it is never reset, so a hint shown again goes on from where it stopped.
  float t = 0;

  void Show();
  void Hide();
  void Do(float timeDelta) override;
  void Inject(engine::Container& c) override;

 protected:
  void OnStart() override;
  void OnEnable() override;
  virtual engine::Vec2 At(float phase) const = 0;

 private:
  TrackedRef<ISceneState> sceneState;
};

/// The figure eight: a hint to pan the camera.
class HandInfinity : public HandCurve {
 public:
  float h = 76.5f;
  float w = 101;

 protected:
  engine::Vec2 At(float phase) const override;
};

/// The sideways sway.
class HandHoriz : public HandCurve {
 protected:
  engine::Vec2 At(float phase) const override;
};

/// Shows the static hand under the player's finger (for recorded videos).
class HandFollow : public AbstractBehaviour, public IOnTouchBegin, public IOnTouchCurrent {
 public:
  bool isWork = false;
  engine::Vec2 FIRST_screenPoint{}, LAST_screenPoint{};
  /// Wall-clock seconds of the press.
  double FIRST_dateTime = 0;
  bool isView_screenPoint = false;

  void Show();
  void Hide();
  void Do(engine::Vec2 posPixel, bool isUI) override;
  void Do(engine::Vec2 posPixel) override;  // held
  void End(engine::Vec2 posPixel);

  void Inject(engine::Container& c) override;

 protected:
  void OnEnable() override;

 private:
  TouchEndRelay endRelay_;
  float Scale() const;
  void Place(engine::Vec2 posPixel);
  TrackedRef<IHandManager> handManager;
  ITouchManager* touchManager = nullptr;
  engine::Canvas* myCanvas = nullptr;
  engine::Handle<engine::Object> handStatic;
};

/// What both joystick hints share: shown off screen until a finger goes down, a knob, and going
/// back off screen when the finger lifts.
class HandJoystickBase : public AbstractBehaviour, public IOnTouchBegin {
 public:
  engine::Handle<engine::Object> RT_Circl;
  bool isShow = false;

  void Show();
  virtual void Hide();
  virtual void End(engine::Vec2 posPixel);
  void Inject(engine::Container& c) override;

 protected:
  void OnEnable() override;
  float Scale() const;
  void PlaceKnob(engine::Vec2 at);
  ITouchManager* touchManager = nullptr;

 private:
  TouchEndRelay endRelay_;
};

/// The fixed joystick: shown where the finger goes down, the knob follows the stick's offset.
class HandJoystick : public HandJoystickBase, public IOnTouchJoystick {
 public:
  void Do(engine::Vec2 posPixel, bool isUI) override;
  void Do(engine::Vec2 offsetJoystick) override;

 protected:
  void OnEnable() override;
};

/// The floating joystick: follows the stick's centre while the finger is down.
class HandJoystick2 : public HandJoystickBase, public IOnTouchJoystick2 {
 public:
  bool isTouch = false;
  float radiusCirclCanvas = 62;

  void Hide() override;
  void End(engine::Vec2 posPixel) override;
  void Do(engine::Vec2 posPixel, bool isUI) override;
  void Do(engine::Vec2 offsetJoystick, engine::Vec2 centerJoystickPix) override;

 protected:
  void OnEnable() override;
};

/// The static hand moved back and forth between two points, in real time.
class HandPingPong : public AbstractBehaviour {
 public:
  bool isWork = false;
  engine::Tween mySequence;

  void ShowPingPong(engine::Vec2 pos1, engine::Vec2 pos2, float dur);
  void HidePingPong();
  void Inject(engine::Container& c) override;

 private:
  TrackedRef<IHandManager> handManager;
  engine::TweenManager* tweens_ = nullptr;
};

/// The swipe and drag hints: the static hand runs from one point to another, a trail growing
/// behind it; in real time.
class HandStroke : public AbstractBehaviour {
 public:
  bool isWork = false;
  /// Editor data: the trail, one canvas unit long at x-scale 1.
  engine::Handle<engine::Object> line;
  engine::Tween mySequence;

  void Show(engine::Vec2 pos1, engine::Vec2 pos2, float dur);
  void Hide();
  void Inject(engine::Container& c) override;

 protected:
  void OnCreate() override;
  virtual engine::Ease StrokeEase() const = 0;
  virtual float PauseFactor() const = 0;

 private:
  TrackedRef<IHandManager> handManager;
  engine::TweenManager* tweens_ = nullptr;
};

class HandSwipe : public HandStroke {
 public:
  void ShowSwipe(engine::Vec2 pos1, engine::Vec2 pos2, float dur) { Show(pos1, pos2, dur); }
  void HideSwipe() { Hide(); }

 protected:
  engine::Ease StrokeEase() const override { return engine::Ease::InQuint; }
  float PauseFactor() const override { return 1; }
};

class HandSlider : public HandStroke {
 public:
  void ShowSlider(engine::Vec2 pos1, engine::Vec2 pos2, float dur) { Show(pos1, pos2, dur); }
  void HideSlider() { Hide(); }

 protected:
  engine::Ease StrokeEase() const override { return engine::Ease::InOutQuart; }
  float PauseFactor() const override { return 0.5f; }
};

}  // namespace zonehold
