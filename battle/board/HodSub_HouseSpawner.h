#pragma once
// The spawning loop of warehouses and barracks: every 5 frames, while fewer than five of its units
// are listed, one spawn (a frame, the ring's timer, the unit, a frame); with five listed, a second's
// wait and the dead ones pruned. A pause or Exit cancels it; play starts it afresh. A house without
// its stat row, or whose unit template is missing, spawns nothing (logged once by name).
#include <string>
#include <vector>

#include "battle/board/HodSub_HouseWork.h"
#include "engine/core/DataReferences.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Optional.h"
#include "engine/core/StateHash.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"

namespace engine {
class Canvas;
class Image;
class Object;
class TaskManager;
class TweenManager;
}  // namespace engine

namespace zonehold {

class CameraMM;
class Unit;

class HodSub_HouseSpawner : public HodSub_HouseWork, public engine::IStateHashed, public engine::IDataReferences {
 public:
  static constexpr int kMaxUnits = 5;

  /// The world canvas on the house and the spawn ring on it (the player's houses; editor data).
  engine::Canvas* myCanvas = nullptr;
  engine::Image* imgKrug = nullptr;
  /// Only the player's spawners show a ring.
  void References(engine::DataReferences& refs) const override {
    refs.OptionalField("myCanvas", myCanvas);
    refs.OptionalField("imgKrug", imgKrug);
  }

  void Inject(engine::Container& container) override;
  /// Gives the canvas the battle camera and empties the ring.
  void Init(GameSubject& gameSubject1) override;
  void Enter() override;
  void Exit() override;
  void Process_Pause() override;
  void Process_Play() override { Start(); }

  const std::vector<engine::Handle<Unit>>& Units() const { return list_Unit; }
  int Spawned() const { return spawned; }
  void HashState(engine::StateHasher& h) const override { h.Add(spawned); }

 protected:
  HodSub_HouseSpawner(bool isMy1, float ringSeconds1) : HodSub_HouseWork(isMy1), ringSeconds(ringSeconds1) {}
  void OnDestroy() override;

  /// The template of the units (the kind's editor data).
  virtual const std::string& UnitTemplate() const = 0;
  /// Where the next unit stands; false when it cannot be made now (logged by the kind).
  virtual bool SpawnAt(engine::Vec3& at) = 0;
  /// Puts the new unit to work (its sub-phase switched and started).
  virtual void StartUnit(engine::Object& unit) = 0;

  engine::CancellationSource cts;
  bool isOnDestroy = false;

 private:
  void Start();
  bool CanSpawn();
  engine::Task<> Process11();
  engine::Task<> NewUnit();
  void Ring(float fill);

  float ringSeconds;
  std::vector<engine::Handle<Unit>> list_Unit;
  int spawned = 0;
  bool reported = false;
  engine::TaskManager* tasks = nullptr;
  engine::TweenManager* tweens = nullptr;
  engine::Optional<CameraMM> cameraMM;  // a board without it (a test's) shows no ring
};

}  // namespace zonehold
