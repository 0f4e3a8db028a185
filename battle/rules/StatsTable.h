#pragma once
// One kind's stat row: its health and its two attack records (against mobile fighters and against
// houses), with per-target overrides.
#include <string>
#include <vector>

#include "battle/rules/TypeStats.h"
#include "engine/core/EditorData.h"
#include "engine/core/Math.h"

namespace zonehold {

struct StatsTable {
  /// One attack: the pause before the next one and the damage of one hit, each a (lower, upper)
  /// pair drawn between its bounds.
  struct StatsAttack {
    /// Seconds.
    engine::Vec2 SpeedAttack{0, 0};
    engine::Vec2 Damage{0, 0};
    /// Carried with the record; no rule reads it.
    bool isDieAfterHit = false;
    bool operator==(const StatsAttack&) const = default;
  };
  /// The record used against one target kind instead of the general one.
  struct ExceptionStatsAttack {
    TypeStats typeStatsException = TypeStats::not_;
    StatsAttack statsAttack;
  };

  TypeStats typeStats = TypeStats::not_;
  /// A mobile fighter (unit or hero): attackers use their statsAttack_Unit against it.
  bool isUnit = true;
  float HP = 100;
  StatsAttack statsAttack_Unit;
  StatsAttack statsAttack_Build;
  /// Walked in order; the first entry for the target's kind wins.
  std::vector<ExceptionStatsAttack> ListExceptionStatsAttack;
};

void from_data(const engine::DataReader& r, StatsTable::StatsAttack& a);
void from_data(const engine::DataReader& r, StatsTable& t);

}  // namespace zonehold
