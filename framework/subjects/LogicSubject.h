#pragma once
// The game logic part of a subject; the game's houses, units, heroes and deposits derive from it.
#include "framework/core/AbstractBehaviour.h"

namespace zonehold {

class GameSubject;

class LogicSubject : public AbstractBehaviour {
 public:
  /// Called by the subject's Init, before its sub-phases are initialised.
  virtual void Init(GameSubject& gameSubject1) { gameSubject = &gameSubject1; }
  GameSubject* Subject() const { return gameSubject; }

 protected:
  GameSubject* gameSubject = nullptr;
};

}  // namespace zonehold
