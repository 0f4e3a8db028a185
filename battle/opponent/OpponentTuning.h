#pragma once
// The opponent's own numbers (data/tables/opponent.json): the pace and reach of its plans, its
// tower answer and its arena turn. A number out of its range is reported with its key and keeps
// its default, so no loop of the opponent can stall on a step of 0.
#include <string>
#include <vector>

#include "battle/records/CardSaver.h"
#include "engine/core/EditorData.h"

namespace engine {
class Runtime;
}

namespace zonehold {

struct OpponentTuning {
  static constexpr const char* kFile = "tables/opponent.json";

  // A plan.
  /// The most predecessors a plan's path trace follows back toward the base.
  int pathLength = 50;
  /// The pause before a plan traces its path, and between its steps (seconds, drawn in the range).
  float planStartMin = 1, planStartMax = 2;
  float planStepMin = 1.5f, planStepMax = 5;
  /// The other side's territory within this of the frontier point is answered by a tower or barracks.
  float frontierAlert = 3;
  /// The chance (percent) that the answer is a tower rather than barracks.
  int towerChance = 50;
  /// Barracks stand this many steps back from the frontier, toward the plan's own base.
  float barracksBack = 5;
  /// The pause after an answer (seconds, drawn in the range).
  float answerPauseMin = 10, answerPauseMax = 15;
  /// A full spot with the other side's territory within this reach gets two towers, this many
  /// steps and twice as many toward the other side's base.
  float spotTowerReach = 10;
  float spotTowerStep = 1;
  /// No paced build while an opposing unit is within this squared distance of a house's centre, or
  /// of a warehouse's spot.
  float houseHoldBack = 3, skladHoldBack = 5;
  /// A warehouse's places: `skladTries` tries a pass, in rings from `skladRingFrom` growing by
  /// `skladRingStep` while below `skladRingTo`.
  float skladRingFrom = 2.5f, skladRingStep = 0.3f, skladRingTo = 10;
  int skladTries = 30;

  // The service.
  /// The plan manager looks every this many seconds, and starts a plan while at most
  /// `plansAtOnce` of the phase run.
  double planPoll = 0.3;
  int plansAtOnce = 1;
  /// The tower answer looks every this many seconds, once the stone reaches `towerStone`, at
  /// opposing units within `towerReach` of its territory, and builds `towerAheadMin` to
  /// `towerAheadMax` in front of them.
  double towerEvery = 3;
  int towerStone = 35;
  float towerReach = 3;
  float towerAheadMin = 1, towerAheadMax = 2;
  /// The pause between paced builds (seconds): from `buildPauseMin` to the difficulty's upper end
  /// on the opponent's side, to `buildPauseMax` on the player's (or without a difficulty value).
  float buildPauseMin = 2, buildPauseMax = 5;
  /// A held build looks again every this many seconds.
  double pacePoll = 0.15;
  /// A house's places: tries at distances from `placeFrom` growing by `placeStep` while below `placeTo`.
  float placeFrom = 0.3f, placeStep = 0.3f, placeTo = 10;

  // The arena turn.
  float arenaStartMin = 1, arenaStartMax = 2;
  float arenaPaceMin = 0.5f, arenaPaceMax = 2.5f, arenaHurryMax = 1;
  /// With more than `cellsAhead` open cells and more than the other side, a cell is opened only
  /// when the `keepCellsChance` draw fails.
  int cellsAhead = 6;
  int keepCellsChance = 95;
  /// The chance of opening a cell with one free cell left, and with two.
  int openOneFreeChance = 50, openTwoFreeChance = 25;
  int epicHeroChance = 50;

  /// Reads data/tables/opponent.json; problems go to `data`'s report, each bad number keeping its
  /// default.
  static OpponentTuning Load(engine::EditorData& data);
  /// What the numbers break against the card prices (the tower answer's stone against the tower's).
  static void Check(const OpponentTuning& tuning, const std::vector<CardTable>& cards, engine::DataReport& report);
  /// Adds the checks to --check-data of `runtime`'s editor data.
  static void Register(engine::Runtime& runtime);
};
void from_data(const engine::DataReader& r, OpponentTuning& t);

}  // namespace zonehold
