#pragma once
// What the win and the loss share: on entry the publisher hears that the game finished (completed,
// score 10, the level), the end (GAME_isPlayEnd) is recorded for the menu and saved with the
// difficulty step as one change (ConfigManager.SetGEME_END), then the result sequence plays: banner, window, banner, each after
// its wait. A failed save is logged and the sequence still plays. The sequence is owned by the
// phase, so it ends with the scene. No phase follows an end phase; it accepts no request.
#include <array>

#include "battle/match/MatchHod.h"
#include "engine/tasks/Task.h"
#include "framework/overlays/TypeUIJust.h"
#include "framework/windows/TypeWind.h"

namespace engine {
class PublisherSdk;
}

namespace zonehold {

class ConfigManager;
class IDataMainManager;
class IUIJustManager;
class IWindManager;

class Hod_MatchEnd : public MatchHod {
 public:
  static constexpr int kScore = 10;

  void Inject(engine::Container& container) override;
  void Enter() override;

 protected:
  struct Sequence {
    bool isWin;
    TypeUIJust first;
    TypeWind window;
    TypeUIJust last;
    /// Seconds of game time before the first banner, the window and the last banner.
    std::array<float, 3> waits;
  };
  explicit Hod_MatchEnd(Sequence sequence) : sequence_(sequence) {}

 private:
  engine::Task<> PlaySequence();

  Sequence sequence_;
  IDataMainManager* dataMainManager = nullptr;
  IUIJustManager* uiJustManager = nullptr;
  IWindManager* windManager = nullptr;
  ConfigManager* configManager = nullptr;
  engine::PublisherSdk* publisher = nullptr;
};

}  // namespace zonehold
