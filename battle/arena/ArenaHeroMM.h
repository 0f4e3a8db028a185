#pragma once
// The arena's heroes: placing them on cells, buying and merging them, starting the fight, the win
// tests and health sums, and rebuilding both armies from the cells after a fight. Only the
// player's side checks the shop and pays here; the opponent keeps its own accounts.
#include <vector>

#include "battle/records/TypeHero.h"
#include "battle/arena/IOnChangeHero.h"
#include "engine/core/DataReferences.h"
#include "engine/tasks/Tween.h"
#include "framework/core/AbstractService.h"
#include "framework/pools/PoolManager.h"
#include "framework/core/ObserverList.h"

namespace zonehold {

class ArenaCellMM;
class CellOne;
class GameSubject;
class Hero;
class HeroSaver;
class IDataMainManager;
class ISubjectManager;
class StoreArenaMM;

class ArenaHeroMM : public AbstractService<ArenaHeroMM>, public engine::IDataReferences {
 public:
  /// Seconds of a merge's move, and of the grow of a placed or merged hero.
  static constexpr float kMergeMove = 0.5f, kGrow = 1.0f;
  static constexpr int kMaxLevel = 5;

  void Inject(engine::Container& container) override;
  /// The pool kinds the arena takes copies of: the archers' arrow, and the effects of a blow, a
  /// hero's death and a cell's opening (looks only, but a scene without them shows none of them
  /// all match long).
  static constexpr PoolManager::Need kPoolNeeds[] = {
      {"archer arrow", TypePool::arrow1_1},
      {"hero blow", TypePool::PX_attak},
      {"hero death", TypePool::FX_StarBoom},
      {"arena cell opening", TypePool::PX_openCell},
  };
  /// Asks the scene's pool for kPoolNeeds.
  void References(engine::DataReferences& refs) const override;
  /// The loading phase's start; the hero service needs nothing more than its injection.
  void Init();

  ObserverList<IOnChangeHero>& OnChangeHero() { return onChangeHero_; }
  void Do_OnChangeHero();

  /// A hero of that kind and level on a free cell of the side drawn evenly; nothing without one.
  void CreateHero_freeCell(TypeHero typeHero, bool isMy11, int lvl);
  /// A hero on that cell. A kind without a row or template is logged and places nothing.
  Hero* CreateHero_onCell(TypeHero typeHero, bool isMy11, int lvl, CellOne& cellOne);

  /// Ends every merge still moving (the merged hero stands on its cell at full size), then sends
  /// every hero into the fight: the heroes' first turn stops every tween on them, a merge's move
  /// included, and a merge paid for would otherwise be lost.
  void GoFight();
  float GetHP_BattleMy() const { return HP(true); }
  float GetHP_BattleEnemy() const { return HP(false); }
  /// No opponent hero is registered (true as well with no hero at all).
  bool isWinMy() const { return !AnyHero(false); }
  bool isWinEnemy() const { return !AnyHero(true); }
  /// Disposes the heroes left, last to first, and rebuilds every recorded cell's hero.
  void ReHero();

  void TryBuy_Simple(bool isMy11);
  void TryBuy_Epic(bool isMy11);
  void TryBuy_SimpleMerge(bool isMy11);
  void TryBuy_EpicMerge(bool isMy11);
  bool IS_SimpleMerge(bool isMy11) { return CanMerge_getLVL(TypeHero::Simple_Sword, isMy11) != 0 || CanMerge_getLVL(TypeHero::Simple_Archer, isMy11) != 0; }
  bool IS_EpicMerge(bool isMy11) { return CanMerge_getLVL(TypeHero::Epic_Sword, isMy11) != 0 || CanMerge_getLVL(TypeHero::Epic_Archer, isMy11) != 0; }
  /// The highest level (at most 4) that two of the side's heroes of that kind share outside a
  /// merge; 0 when none.
  int CanMerge_getLVL(TypeHero typeHero, bool isMy11);
  void Do_Merge(TypeHero typeHero, int lvl, bool isMy11);

 private:
  std::vector<GameSubject*> Heroes() const;
  bool AnyHero(bool isMy) const;
  float HP(bool isMy) const;
  float Stock(int key) const;
  void Pay(int key, float price);
  void TryBuy(bool isMy11, bool epic);
  void TryMerge(bool isMy11, bool epic);

  StoreArenaMM* storeArenaMM = nullptr;
  ArenaCellMM* arenaCellMM = nullptr;
  ISubjectManager* subjectManager = nullptr;
  IDataMainManager* dataMainManager = nullptr;
  HeroSaver* heroSaver = nullptr;
  engine::TweenManager* tweens = nullptr;
  ObserverList<IOnChangeHero> onChangeHero_;
  std::vector<CellOne*> listFree, listCellOne;
  /// The moves of the merges under way.
  std::vector<engine::Tween> mergeMoves_;
  /// Set while GoFight ends the merges: a merged hero then takes its full size at once.
  bool endingMerges_ = false;
};

}  // namespace zonehold
