#pragma once
#include "framework/input/ITouchManager.h"
#include "kits/hero/Hero.h"

namespace zonehold {

/// The player's hero, driven by the floating joystick: the offset's length is the wanted speed and
/// its direction the wanted way; a release asks for speed 0 and keeps the way.
class Hero_PL_Std : public Zozavovaze::Hero, public IOnTouchJoystick2 {
 public:
  ITouchManager* touchManager = nullptr;

  void Init() override;
  void Do(engine::Vec2 offsetJoystick, engine::Vec2 centerJoystickPix) override;

  void Inject(engine::Container& c) override;

 protected:
  void OnEnable() override;
  void OnStart() override { Init(); }

 private:
  bool started_ = false;
  bool toldEarly_ = false;
};

}  // namespace zonehold
