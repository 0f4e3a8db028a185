#pragma once
// The logic part of a worker or a soldier: its hit points from its stat row and its death, after
// which it sinks, shrinks away and is deactivated.
#include "battle/rules/IFighter.h"
#include "battle/rules/TypeStats.h"
#include "engine/core/StateHash.h"
#include "framework/subjects/LogicSubject.h"

namespace engine {
class TweenManager;
}

namespace zonehold {

class ConfigMM;
class IPoolManager;
class Unit2_animUnit;

class Unit : public LogicSubject, public IFighter, public engine::IStateHashed {
 public:
  TypeStats typeStats = TypeStats::not_;  // editor data
  float health = 100, healthMax = 100;
  bool isAlive = true;
  Unit2_animUnit* unit2_animUnit = nullptr;

  void Inject(engine::Container& container) override;
  /// Takes the animations (and plays idle) and the hit points of the stat row; a kind without a
  /// row is logged with the unit's name and keeps 100.
  void Init(GameSubject& gameSubject1) override;
  /// Ignored when dead; a unit left at 0.01 or less dies.
  void MinusHealth(float minusHealth) override;
  void Dispose();

  TypeStats Get_typeStats() const override { return typeStats; }
  bool IsDie() const override { return !isAlive; }
  void HashState(engine::StateHasher& h) const override;

 protected:
  /// Sub-phase HodSub_empty, out of the registry, the effect in 70 % of deaths, 2 units down over
  /// 0.8 s and shrinking over 0.9 s to Dispose (again after 1 s of real time).
  virtual void Die();

  ConfigMM* configMM = nullptr;
  IPoolManager* poolManager = nullptr;
  engine::TweenManager* tweens = nullptr;
};

}  // namespace zonehold
