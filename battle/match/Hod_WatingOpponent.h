#pragma once
// The wait for the opponent to finish its arena turn: window 13 is shown and the opponent hurries
// up; on the engine's own frame callback (the stack's pause does not stop it) the arena battle
// follows in the first frame that finds the opponent's arena turn ended. It accepts no request.
#include "battle/match/MatchHod.h"

namespace zonehold {

class IWindManager;

class Hod_WatingOpponent : public MatchHod {
 public:
  Hod_WatingOpponent() { WantCallbacks(kUpdate); }

  bool isActiv = false;

  void Inject(engine::Container& container) override;
  void Enter() override;
  void Exit() override;
  void Update() override;

 private:
  IWindManager* windManager = nullptr;
};

}  // namespace zonehold
