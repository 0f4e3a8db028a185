#pragma once
// The combat service: every hit of a match goes through it. It picks the attack record from the
// stat rows, draws the damage, applies a hero's level multiplier, flies the arrows and finally hands
// the hit to the target, which owns its health and its death.
//
// A fighter is a GameSubject whose logic part implements IFighter. Arrows and delayed shots hold
// handles: a target freed while an arrow flies takes nothing, and the arrow still goes back to its
// pool. A target that only died (not freed) still receives the hit and ignores it.
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <utility>
#include <vector>

#include "battle/rules/StatsTable.h"
#include "engine/core/Math.h"
#include "framework/core/AbstractService.h"
#include "framework/pools/TypePool.h"

namespace engine {
class TweenManager;
}

namespace zonehold {

class ConfigMM;
class GameSubject;
class IFighter;
class IPoolManager;

class AttackMM : public AbstractService<AttackMM> {
 public:
  /// Arrow speeds in units per second of game time, and their hand-back delays in real seconds.
  static constexpr float kTowerArrowSpeedUnit = 7, kTowerArrowBackUnit = 0.1f;
  static constexpr float kTowerArrowSpeedHouse = 4, kTowerArrowBackHouse = 0.2f;
  static constexpr float kArcherDelay = 0.1f, kArcherArrowSpeed = 6, kArcherArrowBack = 0.2f;

  void Inject(engine::Container& container) override;
  void Init() {}

  /// A soldier's blow on a unit or a house, dealt at once. Returns the record used (the fallback
  /// when either party is dead or the target is neither).
  StatsTable::StatsAttack PehotaUnitAttackSubject(GameSubject& unit2From, GameSubject& gameSubjectTo);
  /// A tower's shot: an arrow flies to where the target stands now; the hit lands on arrival.
  StatsTable::StatsAttack TowerAttackSubject(GameSubject& houseThis, GameSubject& gameSubjectTo);
  /// A swordsman hero's blow on a hero, × 1.5 per level above 1 and × 2 more at level 5.
  StatsTable::StatsAttack HeroAttackSubject(GameSubject& heroFrom, GameSubject& gameSubjectTo);
  /// An archer hero's shot: the damage is fixed now, the arrow leaves 0.1 s (real) later.
  StatsTable::StatsAttack HeroArcherAttackSubject(GameSubject& heroFrom, GameSubject& gameSubjectTo);

  /// The record of `typeStatsFrom` against `typeStatsTo` (std::out_of_range for a kind without a row).
  StatsTable::StatsAttack GetStatsAttack(TypeStats typeStatsFrom, TypeStats typeStatsTo) const;
  /// The `not` row's statsAttack_Unit: the pause of an attack that dealt nothing.
  StatsTable::StatsAttack Fallback() const;

  /// Degrees: 90 or 270 straight up or down, else the direction of (dx, dy) in [0, 360); with
  /// `upIsZero` measured from up instead (90 − a).
  static float GetAngle(float dx, float dy, bool upIsZero);
  /// Wraps into (−180, 180]; a non-finite angle gives NaN.
  static float FixAngle(float angle);
  /// The turn of an arrow shot from `from` at `to`: FixAngle(GetAngle(from − to) − 90).
  static float ArrowAngle(engine::Vec3 from, engine::Vec3 to);
  /// `damage` × 1.5^(level − 1), doubled again at level 5.
  static float HeroDamage(float damage, int lvlHero);

 private:
  /// The subject's fighter part. The cast from a logic part to its fighter side is worked out once
  /// per class and reused (a hot path: every hit asks twice).
  IFighter* Fighter(GameSubject& subject);
  /// Both parties' fighter sides when both are alive; nulls otherwise.
  std::pair<IFighter*, IFighter*> Alive(GameSubject& from, GameSubject& to);
  float DrawDamage(const StatsTable::StatsAttack& a) const;
  void FlyArrow(TypePool typePool, engine::Vec3 from, GameSubject& target, bool turn, float speed, float back,
                float damage, bool backBeforeHit);

  IPoolManager* poolManager = nullptr;
  ConfigMM* configMM = nullptr;
  engine::TweenManager* tweens = nullptr;
  struct Cast {
    const std::type_info* type;
    std::ptrdiff_t offset;  // from the logic part to its fighter side; kNotAFighter when none
  };
  static constexpr std::ptrdiff_t kNotAFighter = PTRDIFF_MIN;
  std::vector<Cast> casts_;
};

}  // namespace zonehold
