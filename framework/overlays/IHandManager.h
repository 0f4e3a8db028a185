#pragma once
// The tutorial's pointing hands. `Mir` variants take world points (projected through the main
// camera), `Pixel` variants screen pixels (divided by the hand canvas's scale factor), `Canvas`
// variants anchored positions on the hand canvas.
#include <utility>

#include "engine/core/Math.h"

namespace engine {
class Camera;
class Canvas;
class Object;
}  // namespace engine

namespace zonehold {

class HandAnimation;

class IHandManager {
 public:
  virtual ~IHandManager() = default;
  virtual float SPEED_ANIM() const = 0;
  virtual int COUNT_HAND_ANIM() const = 0;
  virtual std::pair<engine::Camera*, engine::Canvas*> Get_Camera_Canvas() const = 0;

  virtual void TabMir(engine::Vec3 posMir, bool isOneTab) = 0;
  virtual void TabPixel(engine::Vec2 posPIXEL, bool isOneTab) = 0;
  virtual void TabCanvas(engine::Vec2 PosCANCAS, bool isOneTab) = 0;

  virtual void ClickMir(engine::Vec3 posMir) = 0;
  virtual void ClickPixel(engine::Vec2 posPIXEL) = 0;
  virtual void ClickCanvas(engine::Vec2 PosCANCAS) = 0;
  virtual void ClickEnd() = 0;

  virtual void HoldMir(engine::Vec3 posMir) = 0;
  virtual void HoldPixel(engine::Vec2 posPIXEL) = 0;
  virtual void HoldCanvas(engine::Vec2 PosCANCAS) = 0;
  virtual void HoldEnd() = 0;

  /// A one-shot tap hand has finished.
  virtual void End_handAnimation(HandAnimation& handAnimation) = 0;
  /// Hides every hint but the joysticks and pops the hand layer.
  virtual void TurnOff() = 0;

  virtual void ShowInfinity() = 0;
  virtual void HideInfinity() = 0;
  virtual void ShowFollow() = 0;
  virtual void HideFollow() = 0;

  virtual void PingPongMir(engine::Vec3 pos1Mir, engine::Vec3 pos2Mir, float dur) = 0;
  virtual void PingPongPixel(engine::Vec2 pos1PIXEL, engine::Vec2 pos2PIXEL, float dur) = 0;
  virtual void PingPongCanvas(engine::Vec2 pos1CANCAS, engine::Vec2 pos2CANCAS, float dur) = 0;
  virtual void PingPongEnd() = 0;

  virtual void SwipeMir(engine::Vec3 pos1Mir, engine::Vec3 pos2Mir, float dur) = 0;
  virtual void SwipePixel(engine::Vec2 pos1PIXEL, engine::Vec2 pos2PIXEL, float dur) = 0;
  virtual void SwipeCanvas(engine::Vec2 pos1CANCAS, engine::Vec2 pos2CANCAS, float dur) = 0;
  virtual void SwipeEnd() = 0;

  virtual void SliderMir(engine::Vec3 pos1Mir, engine::Vec3 pos2Mir, float dur) = 0;
  virtual void SliderPixel(engine::Vec2 pos1PIXEL, engine::Vec2 pos2PIXEL, float dur) = 0;
  virtual void SliderCanvas(engine::Vec2 pos1CANCAS, engine::Vec2 pos2CANCAS, float dur) = 0;
  virtual void SliderEnd() = 0;

  virtual void ShowJoystick() = 0;
  virtual void HideJoystick() = 0;
  virtual void ShowJoystick2() = 0;
  virtual void HideJoystick2() = 0;
  virtual void ShowHoriz() = 0;
  virtual void HideHoriz() = 0;

  /// The shared static hand picture the drag-like hints move about.
  virtual engine::Object* HandStatic() const = 0;
};

}  // namespace zonehold
