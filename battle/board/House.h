#pragma once
// The logic part of every building: its hit points from its stat row, its placement test, its
// death and the working sub-phase its kind enters once it stands. One player and one opponent
// class per kind derive from it.
#include <memory>

#include "battle/records/TypeHouse.h"
#include "battle/rules/IFighter.h"
#include "battle/rules/TypeStats.h"
#include "engine/core/Math.h"
#include "engine/core/DataReferences.h"
#include "engine/core/Optional.h"
#include "engine/core/StateHash.h"
#include "framework/subjects/LogicSubject.h"

namespace engine {
class Object;
class TweenManager;
}  // namespace engine

namespace zonehold {

class CameraMM;
class ConfigMM;
class IPoolManager;
class M2Model;
class ResMir;
class UI_HP;
class ZonaMM;

class House : public LogicSubject, public IFighter, public engine::IStateHashed, public engine::IDataReferences {
 public:
  // Editor data.
  TypeHouse typeHouse = TypeHouse::not_;
  /// Clearance radius of the placement test.
  float radius = 1;
  /// The child whose collider keeps other buildings away; active only while the house works.
  engine::Object* GOB_colliderForBuilding = nullptr;
  TypeStats typeStats = TypeStats::not_;

  float health = 100, healthMax = 100;
  bool isAlive = true;
  /// For a warehouse: the spot it collects from, set once it is placed.
  ResMir* sborResMir = nullptr;
  UI_HP* ui_HP = nullptr;
  /// The house's own zone polygon, made when its zone is first claimed and reused by every rebuild.
  std::shared_ptr<const M2Model> m2Model_forZona;

  void Inject(engine::Container& container) override;
  /// Takes the bar, gives the house's canvas the battle camera, hides the building collider and
  /// reads the hit points of the stat row. A kind without a row is logged with the house's name;
  /// the house keeps 100 hit points and its spawners make nothing (HasStats).
  void Init(GameSubject& gameSubject1) override;
  /// Its building collider is needed.
  void References(engine::DataReferences& refs) const override {
    refs.Field("GOB_colliderForBuilding", GOB_colliderForBuilding);
  }
  /// Activates the building collider; each kind then enters its working sub-phase.
  virtual void SET_HodSub_House_Work();
  virtual void Begin_FindBuild() {}
  virtual void End_FindBuild() {}
  /// Whether the house may stand at `posMir`: the territory's placement rule for its `radius` and
  /// side (ZonaMM::IS_canBuildHere; a house without a subject counts as the opponent's).
  bool IS_canBuildHere(engine::Vec2 posMir) const;
  /// Hides the building collider and enters the placing sub-phase.
  void SET_HodSub_House_FindBuild();
  /// Deactivates the house for good; a second call changes nothing.
  void Dispose();

  /// Whether Init found the stat row.
  bool HasStats() const { return hasStats; }
  engine::Vec2 Pos2() const;

  // IFighter.
  TypeStats Get_typeStats() const override { return typeStats; }
  bool IsDie() const override { return !isAlive; }
  /// Ignored when dead; the bar shows the new ratio, then a house left at 0.01 or less dies.
  void MinusHealth(float minusHealth) override;

  void HashState(engine::StateHasher& h) const override;

 protected:
  /// The death: sub-phase HodSub_empty (its Exit runs while the house is still listed), bar
  /// hidden, out of the registry, the effect in 70 % of deaths, shrink over 0.9 s, then Dispose
  /// (again after 1 s of real time). A second call is ignored.
  virtual void Die();

  ZonaMM* zonaMM = nullptr;
  ConfigMM* configMM = nullptr;
  IPoolManager* poolManager = nullptr;
  engine::TweenManager* tweens = nullptr;
  // A board without the battle camera (a test's) draws no bar.
  engine::Optional<CameraMM> cameraMM;
  bool hasStats = false;
};

}  // namespace zonehold
