#pragma once
// What the match's eight phases share: none is first but the loading, every one counts as play,
// a request is refused unless the phase accepts its kind, and the board (every unit's current
// sub-phase, then every house's) is paused or resumed the same way by the build phases.
#include <optional>

#include "battle/match/CameraMMLink.h"
#include "engine/core/Optional.h"
#include "framework/flow/Hod.h"

namespace engine {
class RunControl;
class TaskManager;
class TweenManager;
}  // namespace engine

namespace zonehold {

class IMatchOpponent;
class ISubjectManager;
class IUserActionManager;
class HodSub;

class MatchHod : public Hod {
 public:
  bool isFirst() const override { return false; }
  bool isPlayGame() const override { return true; }
  void Enter() override {}
  void Exit() override {}
  /// Ends the phase's routines (a cancelled wait ends its routine at the next tick).
  void Dispose() override {}
  /// Refuses: phases that accept a kind override this.
  void TrySwichHod(const HodKind&) override {}
  using Hod::TrySwichHod;

  void Inject(engine::Container& container) override;

  /// Calls `step` on the current sub-phase of every unit of both sides in the registry's order,
  /// then of every house.
  static void EachUnitThenHouse(ISubjectManager& subjectManager, void (HodSub::*step)());

 protected:
  HodManager& Manager() const;

  engine::TaskManager* tasks = nullptr;
  engine::TweenManager* tweens = nullptr;
  /// Whoever started the run, told of the match's moments (none in scenes run without one).
  /// The run that reports matches: the executable binds one, a scene played alone has none.
  engine::Optional<engine::RunControl> runControl;
  /// The battle camera and the opponent (null when the scene has none).
  IBattleCamera* cameraMM = nullptr;
  IMatchOpponent* enemy2MM = nullptr;
  /// Ends a drag still in progress (building's end): nothing is placed or paid outside building.
  void CancelDrag() const;

 private:
  std::optional<CameraMMLink> cameraLink_;
  IUserActionManager* userActionManager_ = nullptr;
};

}  // namespace zonehold
