#pragma once
// The single-pointer gesture service and the callbacks of its thirteen lists. Screen points are
// float pixels with the origin at the bottom-left and y growing upward. Each callback interface has
// the one method `Do`; every list follows the ObserverList re-entrancy rule (a list must not be
// notified from inside one of its own observers).
#include "engine/core/Math.h"
#include "framework/core/ObserverList.h"

namespace zonehold {

/// The finger went down; `isUI` is true when it landed on a UI element.
class IOnTouchBegin {
 public:
  virtual ~IOnTouchBegin() = default;
  virtual void Do(engine::Vec2 posPixel, bool isUI) = 0;
};

/// Each frame the finger is held, first of that frame's notices.
class IOnTouchCurrent {
 public:
  virtual ~IOnTouchCurrent() = default;
  virtual void Do(engine::Vec2 posPixel) = 0;
};

/// The finger lifted.
class IOnTouchEnd {
 public:
  virtual ~IOnTouchEnd() = default;
  virtual void Do(engine::Vec2 posPixel) = 0;
};

/// Each frame the finger is held, last of that frame's notices.
class IOnTouchCurrentEndUpdate {
 public:
  virtual ~IOnTouchCurrentEndUpdate() = default;
  virtual void Do(engine::Vec2 posPixel) = 0;
};

/// A horizontal stroke opened (or turned round) toward the right when `isToRight`.
class IOnTouchBeginHorizontal {
 public:
  virtual ~IOnTouchBeginHorizontal() = default;
  virtual void Do(bool isToRight) = 0;
};

/// A frame's horizontal move, as fractions of the screen width and of the screen height.
class IOnTouchCurrentHorizontal {
 public:
  virtual ~IOnTouchCurrentHorizontal() = default;
  virtual void Do(float CoefficientMove_width, float CoefficientMove_hight) = 0;
};

/// The horizontal stroke closed (stillness, reversal or release).
class IOnTouchEndHorizontal {
 public:
  virtual ~IOnTouchEndHorizontal() = default;
  virtual void Do() = 0;
};

/// A vertical stroke opened (or turned round) toward the top when `isToTop`.
class IOnTouchBeginVertical {
 public:
  virtual ~IOnTouchBeginVertical() = default;
  virtual void Do(bool isToTop) = 0;
};

/// A frame's vertical move, as a fraction of the screen height.
class IOnTouchCurrentVertical {
 public:
  virtual ~IOnTouchCurrentVertical() = default;
  virtual void Do(float CoefficientMove_hight) = 0;
};

/// The vertical stroke closed.
class IOnTouchEndVertical {
 public:
  virtual ~IOnTouchEndVertical() = default;
  virtual void Do() = 0;
};

/// The fixed joystick (centred on the press point): an offset of length at most 1.
class IOnTouchJoystick {
 public:
  virtual ~IOnTouchJoystick() = default;
  virtual void Do(engine::Vec2 offsetJoystick) = 0;
};

/// The floating joystick: an offset of length at most 1 and its centre in pixels.
class IOnTouchJoystick2 {
 public:
  virtual ~IOnTouchJoystick2() = default;
  virtual void Do(engine::Vec2 offsetJoystick, engine::Vec2 centerJoystickPix) = 0;
};

/// A release close to its press point; `dur` is the wall-clock seconds the finger was down.
class IOnTouchClick {
 public:
  virtual ~IOnTouchClick() = default;
  virtual void Do(engine::Vec2 posPixel, float dur) = 0;
};

class ITouchManager {
 public:
  virtual ~ITouchManager() = default;
  virtual ObserverList<IOnTouchBegin>& OnTouchBegin() = 0;
  virtual ObserverList<IOnTouchCurrent>& OnTouchCurrent() = 0;
  virtual ObserverList<IOnTouchEnd>& OnTouchEnd() = 0;
  virtual ObserverList<IOnTouchCurrentEndUpdate>& OnTouchCurrentEndUpdate() = 0;
  virtual ObserverList<IOnTouchBeginHorizontal>& OnTouchBeginHorizontal() = 0;
  virtual ObserverList<IOnTouchCurrentHorizontal>& OnTouchCurrentHorizontal() = 0;
  virtual ObserverList<IOnTouchEndHorizontal>& OnTouchEndHorizontal() = 0;
  virtual ObserverList<IOnTouchBeginVertical>& OnTouchBeginVertical() = 0;
  virtual ObserverList<IOnTouchCurrentVertical>& OnTouchCurrentVertical() = 0;
  virtual ObserverList<IOnTouchEndVertical>& OnTouchEndVertical() = 0;
  virtual ObserverList<IOnTouchJoystick>& OnTouchJoystick() = 0;
  virtual ObserverList<IOnTouchJoystick2>& OnTouchJoystick2() = 0;
  virtual ObserverList<IOnTouchClick>& OnTouchClick() = 0;

  /// Recentres the floating joystick on the finger (when one is down) and tells its list.
  virtual void Joystick2_reset() = 0;
  /// A touch is in progress (a press was recorded and has not lifted).
  virtual bool IS_TouchNow() const = 0;
  /// The finger's current position.
  virtual engine::Vec2 Get_mousePosition() const = 0;
};

}  // namespace zonehold
