#pragma once
// The match's first phase: marks the match started, tells the publisher, initialises the match
// services in their fixed order and, 0.1 s of real time later, writes the start resources and
// enters the build tutorial (the tutorial match) or the timed build. A scene started without the
// boot step goes to the boot scene instead and initialises nothing.
#include "battle/match/MatchHod.h"

namespace engine {
class PublisherSdk;
}

namespace zonehold {

class ArenaCellMM;
class ArenaHeroMM;
class ArenaMM;
class ControllArenaMM;
class ForestMM;
class GameSettingMM;
class HouseMM;
class IDataMainManager;
class ISceneManager;
class IUserActionManager;
class StoreArenaMM;
class StoreMM;
class TimeMM;
class TutorialMM;
class ZonaMM;

class Hod_Loading : public MatchHod {
 public:
  static constexpr float kStartDelay = 0.1f;
  static constexpr int kTweenCapacity = 625, kSequenceCapacity = 650;

  bool isFirst() const override { return true; }
  bool isPlayGame() const override { return false; }
  void Inject(engine::Container& container) override;
  void Enter() override;

  /// The scene's build tutorial, or null (GameSettingMM names its object at Init).
  static TutorialMM* FindTutorial(const GameSettingMM& gameSettingMM);

 private:
  void InitServices();
  void StartBuild();

  ISceneManager* sceneManager = nullptr;
  IDataMainManager* dataMainManager = nullptr;
  engine::PublisherSdk* publisher = nullptr;
  GameSettingMM* gameSettingMM = nullptr;
  ArenaMM* arenaMM = nullptr;
  ArenaCellMM* arenaCellMM = nullptr;
  ControllArenaMM* controllArenaMM = nullptr;
  StoreArenaMM* storeArenaMM = nullptr;
  ArenaHeroMM* arenaHeroMM = nullptr;
  ForestMM* forestMM = nullptr;
  ZonaMM* zonaMM = nullptr;
  HouseMM* houseMM = nullptr;
  IUserActionManager* userActionManager = nullptr;
  StoreMM* storeMM = nullptr;
  TimeMM* timeMM = nullptr;
};

}  // namespace zonehold
