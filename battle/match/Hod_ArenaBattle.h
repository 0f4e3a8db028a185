#pragma once
// The arena battle: window 14 follows the fight, both sides' heroes fight, and the side that loses
// loses a heart. The opponent's last heart gives the win, the player's the loss; otherwise, after
// the banner, the heroes are rebuilt on their cells and building resumes. When neither side has a
// hero left at the same test, the player wins. It accepts no request.
#include "battle/match/MatchHod.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"

namespace zonehold {

class ArenaHeroMM;
class IDataMainManager;
class IUIJustManager;
class IWindManager;

class Hod_ArenaBattle : public MatchHod {
 public:
  static constexpr float kStartDelay = 0.5f, kCloseWindow = 3, kWinBanner = 2, kLostBanner = 3;
  static constexpr int kTestEveryFrames = 5;

  void Inject(engine::Container& container) override;
  void Enter() override;
  void Dispose() override { cts.Cancel(); }

 private:
  engine::Task<> BattleProcess(engine::CancellationToken ct);

  ArenaHeroMM* arenaHeroMM = nullptr;
  IUIJustManager* uiJustManager = nullptr;
  IWindManager* windManager = nullptr;
  IDataMainManager* dataMainManager = nullptr;
  engine::CancellationSource cts;
};

}  // namespace zonehold
