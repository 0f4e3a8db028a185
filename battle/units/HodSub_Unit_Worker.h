#pragma once
// A worker's working sub-phase, shared by both sides: walk to the spot, work 5 to 10 s, carry the
// load home, rest 1 s, pay one unit, again and again. A pause freezes it where it stands with its
// timers; play walks it on. Once its warehouse is dead it stops and stands idle.
#include "battle/records/TypeRes.h"
#include "battle/rules/ResIncome.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/StateHash.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "framework/flow/HodSub.h"

namespace engine {
class TaskManager;
}

namespace zonehold {

class House;
class ResMir;
class Unit_Worker;

class HodSub_Unit_Worker : public HodSub, public engine::IStateHashed {
 public:
  bool first = false;  // editor data

  bool isFirst() const override { return first; }
  bool IsGame() const override;
  void Inject(engine::Container& container) override;
  void Enter() override;
  void Exit() override;
  void Dispose() override {}
  void Process_Pause() override;
  void Process_Play() override;

  /// Starts the work loop for `house1`, collecting from `resMir1`.
  void StartWorking(House& house1, ResMir& resMir1);
  /// Waits `time` seconds of unpaused game time.
  engine::Task<> Wait(float time);

  bool isPouse = false;
  /// Where it walks while `isWalking`.
  engine::Vec2 posTarget{};
  bool isWalking = false;
  /// The loop has ended because the warehouse is gone.
  bool IsStranded() const { return stranded; }
  void HashState(engine::StateHasher& h) const override {
    h.Add(isPouse);
    h.Add(isWalking);
    h.Add(stranded);
  }

 protected:
  explicit HodSub_Unit_Worker(bool isMy1) : isMy(isMy1) {}
  void OnDestroy() override;

 private:
  engine::Task<> Process11();
  void WalkTo(engine::Vec2 to);
  void Stand();
  bool HouseAlive() const;
  bool Touching(const engine::Object& o) const;

  bool isMy;
  engine::CancellationSource cts;
  Unit_Worker* unit_Worker = nullptr;
  engine::Handle<House> house;
  engine::Handle<ResMir> resMir;
  engine::TaskManager* tasks = nullptr;
  ResIncome income;
  bool stranded = false;
};

}  // namespace zonehold
