#pragma once
// The first match's build phase: the tray is on and the build tutorial leads; no countdown, no
// camera call, no opponent loop and no state of its own. It accepts only the arena, which the
// tutorial asks for at its end (so neither base's fall ends the match here).
#include "battle/match/MatchHod.h"

namespace zonehold {

class GameSettingMM;
class ISubjectManager;
class StoreMM;

class Hod_BuildTutorial : public MatchHod {
 public:
  void Inject(engine::Container& container) override;
  void Enter() override;
  void Exit() override;
  void TrySwichHod(const HodKind& kind) override;
  using MatchHod::TrySwichHod;

 private:
  StoreMM* storeMM = nullptr;
  ISubjectManager* subjectManager = nullptr;
  GameSettingMM* gameSettingMM = nullptr;
};

}  // namespace zonehold
