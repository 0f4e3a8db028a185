#pragma once
// Live building against the opponent with the 60 s countdown: the tray, the build camera and the
// live-play state are on, the opponent's build loops run and the board plays. It accepts the
// arena (the countdown's end), the loss (the player's base fell) and the win (the opponent's).
#include "battle/match/MatchHod.h"

namespace zonehold {

class ISceneStateManager;
class ISubjectManager;
class StoreMM;
class TimeMM;

class Hod_Build : public MatchHod {
 public:
  static constexpr float kDur = 60, kDurRed = 10;

  void Inject(engine::Container& container) override;
  void Enter() override;
  /// The countdown is not stopped: it belongs to TimeMM.
  void Exit() override;
  void TrySwichHod(const HodKind& kind) override;
  using MatchHod::TrySwichHod;

 private:
  StoreMM* storeMM = nullptr;
  ISceneStateManager* sceneStateManager = nullptr;
  ISubjectManager* subjectManager = nullptr;
  TimeMM* timeMM = nullptr;
};

}  // namespace zonehold
