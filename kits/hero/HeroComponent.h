#pragma once
#include "framework/core/AbstractBehaviour.h"

namespace zonehold {

namespace Zozavovaze {
class Hero;
}

/// A part of the joystick hero; idle (no input, no updates) until started.
class HeroComponent : public AbstractBehaviour {
 public:
  Zozavovaze::Hero* hero = nullptr;
  bool isComponentWork = false;

  virtual void InitComponent(Zozavovaze::Hero* hero1) { hero = hero1; }
  virtual void StartComponent() { isComponentWork = true; }
  virtual void StopComponent() { isComponentWork = false; }
};

}  // namespace zonehold
