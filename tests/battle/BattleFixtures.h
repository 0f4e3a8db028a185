#pragma once
// Small battle fixtures: stat rows built in code, and a fighter that counts the hits it takes.
#include <vector>

#include "battle/rules/IFighter.h"
#include "battle/rules/StatsTable.h"
#include "framework/subjects/LogicSubject.h"

namespace battle_test {

using zonehold::StatsTable;
using zonehold::TypeStats;

inline StatsTable::StatsAttack Attack(float pauseLo, float pauseHi, float damageLo, float damageHi) {
  StatsTable::StatsAttack a;
  a.SpeedAttack = {pauseLo, pauseHi};
  a.Damage = {damageLo, damageHi};
  return a;
}

inline StatsTable Row(TypeStats kind, bool isUnit, StatsTable::StatsAttack vsUnit = {}, StatsTable::StatsAttack vsBuild = {}) {
  StatsTable t;
  t.typeStats = kind;
  t.isUnit = isUnit;
  t.statsAttack_Unit = vsUnit;
  t.statsAttack_Build = vsBuild;
  return t;
}

/// Every kind, each attack dealing exactly its damage (lower = upper bound), `not` pausing 0.3 s.
inline std::vector<StatsTable> FixedRows(float damage) {
  std::vector<StatsTable> rows;
  for (TypeStats k : zonehold::kEveryTypeStats) {
    bool unit = static_cast<int>(k) < 100 || static_cast<int>(k) > 200;
    if (k == TypeStats::not_) rows.push_back(Row(k, true, Attack(0.3f, 0.3f, 0, 0), Attack(0.3f, 0.3f, 0, 0)));
    else rows.push_back(Row(k, unit, Attack(1, 1, damage, damage), Attack(2, 2, damage / 2, damage / 2)));
  }
  return rows;
}

struct Hits {
  int calls = 0;
  float taken = 0;
};

/// What a test fighter is and has taken. The hit counter outlives the fighter, so a test can see
/// that a freed one took nothing.
struct FighterData {
  virtual ~FighterData() = default;
  TypeStats kind = TypeStats::not_;
  bool dead = false;
  int level = 1;
  Hits* hits = nullptr;
};

/// A house, unit or hero as the combat service sees it; `Bases` place its fighter side.
template <class... Bases>
struct FighterOf : zonehold::LogicSubject, Bases..., FighterData, zonehold::IFighter {
  TypeStats Get_typeStats() const override { return kind; }
  bool IsDie() const override { return dead; }
  int Get_lvlHero() const override { return level; }
  void MinusHealth(float damage) override {
    ++hits->calls;
    if (!dead) hits->taken += damage;
  }
};

struct Padding {
  virtual ~Padding() = default;
  double pad[3] = {};
};
using TestFighter = FighterOf<>;
/// Another class, whose fighter side lies elsewhere in the object.
using WideFighter = FighterOf<Padding>;

}  // namespace battle_test
