#pragma once
// A soldier's fighting sub-phase, shared by both sides: every 0.2 to 0.4 s it looks for the
// nearest opposing house or unit in play, wherever it is, and runs at it; it strikes while the
// target is in play and touched. A pause ends the loop; play starts a new one with the countdowns
// as they were.
#include "engine/core/Handle.h"
#include "engine/core/StateHash.h"
#include "framework/subjects/GameSubject.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "framework/flow/HodSub.h"

namespace engine {
class TaskManager;
}

namespace zonehold {

class AttackMM;
class House;
class IPoolManager;
class ISubjectManager;
class Unit_Soldat;

class HodSub_Unit_Soldat : public HodSub, public engine::IStateHashed {
 public:
  bool first = false;  // editor data

  bool isFirst() const override { return first; }
  bool IsGame() const override;
  void Inject(engine::Container& container) override;
  void Enter() override;
  void Exit() override { ctsMain.Cancel(); }
  void Dispose() override {}
  void Process_Pause() override;
  void Process_Play() override { Start(); }

  /// Starts the fight loop; `house1` is the barracks that made the soldier.
  void StartSoldat(House& house1);

  float timeCorrectMove = 0;
  float timeAttack = 0;
  /// The target of the latest search, when it found one.
  GameSubject* Target() const { return hasTarget ? gameSubjectFIND.Get() : nullptr; }
  int Strikes() const { return strikes; }
  void HashState(engine::StateHasher& h) const override {
    h.Add(timeCorrectMove);
    h.Add(timeAttack);
    h.Add(strikes);
  }

 protected:
  explicit HodSub_Unit_Soldat(bool isMy1) : isMy(isMy1) {}
  void OnDestroy() override { ctsMain.Cancel(); }

 private:
  void Start();
  engine::Task<> Process11();
  void Step(float dt);

  bool isMy;
  engine::CancellationSource ctsMain;
  Unit_Soldat* unit_Soldat = nullptr;
  engine::Handle<House> house;
  engine::Handle<GameSubject> gameSubjectFIND;
  bool hasTarget = false;
  int strikes = 0;
  ISubjectManager* subjectManager = nullptr;
  AttackMM* attackMM = nullptr;
  IPoolManager* poolManager = nullptr;
  engine::TaskManager* tasks = nullptr;
};

}  // namespace zonehold
