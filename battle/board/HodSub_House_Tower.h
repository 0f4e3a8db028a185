#pragma once
// A tower at work: claims its zone and, through every phase, shoots the nearest opposing house or
// unit in play strictly within the squared range, then waits a draw from its attack pause; with
// nothing in range it looks again 0.1 s later.
#include "battle/board/HodSub_House_Beacon.h"
#include "engine/core/Handle.h"
#include "engine/core/StateHash.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"

namespace engine {
class TaskManager;
}

namespace zonehold {

class AttackMM;
class ISubjectManager;

class HodSub_House_Tower : public HodSub_House_Beacon, public engine::IStateHashed {
 public:
  /// The squared range.
  float DalnostSQW = 23;
  float timeAttack = 0;

  void Inject(engine::Container& container) override;
  void Enter() override;
  void Exit() override;
  int Shots() const { return shots; }
  void HashState(engine::StateHasher& h) const override {
    h.Add(timeAttack);
    h.Add(shots);
  }

 protected:
  using HodSub_House_Beacon::HodSub_House_Beacon;
  void OnDestroy() override;

 private:
  engine::Task<> Process11();

  engine::CancellationSource ctsMain;
  GameSubject* gameSubjectFIND = nullptr;
  int shots = 0;
  ISubjectManager* subjectManager = nullptr;
  AttackMM* attackMM = nullptr;
  engine::TaskManager* tasks = nullptr;
};

}  // namespace zonehold
