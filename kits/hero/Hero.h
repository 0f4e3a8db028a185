#pragma once
// The root of the framework's joystick hero (apart from the match's own hero): it finds its mover
// and rotator on its object or below and initialises them.
#include "framework/core/AbstractBehaviour.h"
#include "kits/hero/HeroMover.h"
#include "kits/hero/HeroRot.h"

namespace zonehold::Zozavovaze {

class Hero : public AbstractBehaviour {
 public:
  HeroRot* heroRot = nullptr;
  HeroMover* heroMover = nullptr;

  /// Finds and initialises the parts; a missing one is logged and the hero takes no input.
  virtual void Init();
  bool IsInitialised() const { return heroRot && heroMover; }
};

}  // namespace zonehold::Zozavovaze
