#pragma once
// An arena hero's logic: its side, level, health and looks, the hits it takes and its death.
// Health is the stat row's HP × 1.5 per level above 1, doubled again at level 5 (where the model is
// drawn twice as large); healthMax stays the row's HP.
#include <string>
#include <vector>

#include "battle/records/TypeHero.h"
#include "battle/rules/IFighter.h"
#include "battle/rules/TypeStats.h"
#include "engine/core/Object.h"
#include "engine/core/StateHash.h"
#include "framework/subjects/LogicSubject.h"

namespace engine {
class MeshRenderer;
class TweenManager;
}  // namespace engine

namespace zonehold {

class ConfigMM;
class Hero_animUnit;
class IPoolManager;
class MaterialTable;

class Hero : public LogicSubject, public IFighter, public engine::IStateHashed {
 public:
  // Editor data.
  /// The angle about z while standing on its cell.
  float startRot = 0;
  bool isArcher = false;
  TypeStats typeStats = TypeStats::not_;
  /// The renderers that take the level's look.
  std::vector<engine::MeshRenderer*> myRendererS;
  /// One look per level, for each side.
  std::vector<std::string> myMaterial_my, myMaterial_enemy;
  /// The model, doubled in size from level 5.
  engine::Object* gobVIZUAL = nullptr;
  /// The shape the level's pips are drawn on (HeroLevelLook): its radius and sides; a radius of 0
  /// keeps the renderers' meshes as they are.
  float lookRadius = 0;
  int lookSides = 8;

  int heroLVL = 1;
  TypeHero typeHero = TypeHero::not_;
  bool isMy = true;
  bool isProcessMerge = false;
  Hero_animUnit* hero_animUnit = nullptr;
  float health = 100, healthMax = 100;
  bool isAlive = true;

  void Inject(engine::Container& container) override;
  void Init(GameSubject& gameSubject1) override;
  void SetMy(bool isMy1);
  /// The side's look of the level (the last one past the array's end; nothing without looks) and
  /// the level's pips.
  void SetVisual();
  void SetLvL(int newLvl);
  void MinusHealth(float minusHealth) override;
  virtual void Die();
  /// Leaves the registry and the board; safe to run twice.
  void Dispose();

  /// The health of a hero of `hp` at `lvl`.
  static float HealthOfLevel(float hp, int lvl);

  TypeStats Get_typeStats() const override { return typeStats; }
  bool IsDie() const override { return !isAlive; }
  int Get_lvlHero() const override { return heroLVL; }
  void HashState(engine::StateHasher& h) const override {
    h.Add(heroLVL);
    h.Add(health);
    h.Add(isAlive);
    h.Add(isMy);
    h.Add(isProcessMerge);
  }

 private:
  ConfigMM* configMM = nullptr;
  IPoolManager* poolManager = nullptr;
  MaterialTable* materials = nullptr;
  engine::TweenManager* tweens = nullptr;
  bool disposed_ = false;
};

}  // namespace zonehold
