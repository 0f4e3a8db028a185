#pragma once
// One expansion plan of the opponent toward one resource spot: after a short pause it traces the
// grid path from the spot back toward its base, then in steps of 1.5 to 5 s pushes its territory
// along that path with beacons (towers or barracks where the other side's territory is near),
// builds warehouses once the spot is inside its territory, and ends when the spot holds two, with
// two towers toward the other side when its territory is within 10 (the numbers are its
// service's OpponentTuning). Nothing but the plan itself ends it: it
// outlives its build phase. A target that cannot be traced, or a path with no point in the
// opponent's territory, ends the plan (logged once).
#include <string>
#include <utility>
#include <vector>

#include "battle/records/TypeCard.h"
#include "battle/board/ResMir.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"

namespace zonehold {

class Enemy2MM;

class EnemyDo {
 public:
  /// The owner, which outlives its plans.
  Enemy2MM* enemy2MM;
  engine::Handle<ResMir> resMirTARGET;
  engine::CancellationSource cts;
  /// From the target back toward the base.
  std::vector<engine::Vec2> pathPos;
  std::vector<std::pair<engine::Vec2, engine::Handle<ResMir>>> listPosBuf;

  explicit EnemyDo(Enemy2MM& owner) : enemy2MM(&owner) {}

  /// Starts the plan for `resMirTARGET1` (a running one is cancelled first).
  void StartProcess_Res(ResMir& resMirTARGET1);
  /// The plan's routine is still running.
  bool IS_doing() const { return routine_.IsValid() && !routine_.IsDone(); }
  /// Why the plan ended early (empty while it runs, or when it ended as planned).
  const std::string& EndReason() const { return endReason_; }

  engine::Task<> GoTo_RES();
  engine::Task<> BuildSklad(ResMir& resMirFind);
  /// A paced build of the card's house near `centrForBuild`; false when a row is missing.
  engine::Task<bool> BuildHouse(TypeCard typeCard_THIS, engine::Vec2 centrForBuild);
  /// The first point of the path (from the target end) inside the opponent's territory; false
  /// when there is none.
  bool GetPos_OnPath_forBuild(engine::Vec2& pos) const;
  /// Traces the path from the node of `toPos2`; false when it has no free node or is not flooded.
  bool Set_pathPos(engine::Vec2 toPos2);
  float GetSecondDelay() const;

 private:
  void End(std::string reason);

  engine::Task<> routine_;
  std::string endReason_;
};

}  // namespace zonehold
