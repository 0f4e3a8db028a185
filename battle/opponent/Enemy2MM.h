#pragma once
// The computer opponent: its own five resource counters, its expansion plans (one EnemyDo per
// resource spot, walking the path grid from its base and pushing its territory with beacons,
// answering the other side's territory with towers and barracks, and building warehouses at the
// spot), a tower answer to opposing units near its territory, and its turn in the merge arena. It
// sits on one object with its path grid (PathEnemy). Its numbers are editor data (OpponentTuning).
//
// It plays for the side `isMy` given at setup: its base, its territory, its houses, its wallet
// and its arena cells are that side's. The match's opponent plays the opponent's side (its wallet
// is its own counters, raised by the difficulty's income factor); the mirror player is the same
// opponent on the player's side, paying from the player's wallet, its build pause at the default
// upper end, driven by the player rather than by the phases.
//
// How the match drives the opponent's side (that one binds itself as the phases' IMatchOpponent):
//   Init()             once at loading, after the house service's Init (both bases stand) and the
//                      card tray: counters from the start resources, the grid, the spots by distance
//   GoToBuild()        on entering a normal build phase (never the tutorial's): new plans and the
//                      tower answer; StopBuild() on leaving it (the plans run on by themselves)
//   GoToArena()        on entering the arena phase: the arena turn starts at the normal pace
//   SetWaitNorm(false) on entering the wait for the opponent (the fast pace)
//   IS_ArenaProcess()  polled each frame while waiting: false once the arena turn has ended
//   StopArena()        on leaving the wait for the opponent
#include <array>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "battle/rules/IMatchOpponent.h"
#include "battle/records/TypeCard.h"
#include "battle/records/TypeHouse.h"
#include "battle/records/TypeRes.h"
#include "battle/opponent/OpponentTuning.h"
#include "battle/rules/ISideWallet.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "framework/core/AbstractService.h"

namespace engine {
class TaskManager;
}

namespace zonehold {

class ArenaCellMM;
class ArenaHeroMM;
class CardSaver;
class CellOne;
class EnemyDo;
class GameSettingMM;
class GameSubject;
class House;
class HouseMM;
class HouseSaver;
class IDataMainManager;
class ISubjectManager;
class PathEnemy;
class ResMir;
class ResMM;
class StoreArenaMM;
class ZonaMM;
struct CardTable;
struct HouseTable;

class Enemy2MM : public AbstractService<Enemy2MM>, public IMatchOpponent {
 public:
  /// One house the opponent placed: its kind, where, when (real time), and whether the build
  /// pace held it (a plan's build) or not (the tower answer).
  struct Placement {
    TypeHouse typeHouse = TypeHouse::not_;
    engine::Vec2 pos{};
    float realTime = 0;
    bool paced = false;
    /// For telling houses apart only: it may be gone since.
    const House* house = nullptr;
  };

  /// The side it plays for (false: the opponent's); set before the scene installs.
  bool isMy = false;

  // Services, from the container at injection.
  IDataMainManager* dataMainManager = nullptr;
  StoreArenaMM* storeArenaMM = nullptr;
  GameSettingMM* gameSettingMM = nullptr;
  ZonaMM* zonaMM = nullptr;
  ResMM* resMM = nullptr;
  HouseMM* houseMM = nullptr;
  ISubjectManager* subjectManager = nullptr;
  ArenaCellMM* arenaCellMM = nullptr;
  ArenaHeroMM* arenaHeroMM = nullptr;
  CardSaver* cardSaver = nullptr;
  HouseSaver* houseSaver = nullptr;
  engine::TaskManager* tasks = nullptr;
  /// The wallet of its side.
  ISideWallet* wallet = nullptr;
  /// Its numbers (data/tables/opponent.json), read at injection.
  OpponentTuning tuning;

  float MAIN_countGame_Wood = 100, MAIN_countGame_Stone = 100, MAIN_countGame_Food = 0, MAIN_countGame_Silk = 0,
        MAIN_countGame_Gold = 0;
  engine::CancellationSource cts;
  /// The path grid on the same object.
  engine::Handle<PathEnemy> pathEnemy;
  /// Seconds of real time since start-up: the earliest moment of the next paced build.
  float dateTimeNextBuild = 0;
  /// The plans started in the current build phase, of those the service owns (forgotten here
  /// before any of them is freed).
  std::vector<EnemyDo*> list_EnemyDo;
  /// Every resource spot, nearest to its base first.
  std::vector<engine::Handle<ResMir>> list_ResMir;
  /// The arena turn's pace: normal, or fast while the player waits.
  bool isWaitNorm = true;
  std::vector<CellOne*> listCellOne;  // scratch of one step, refilled before each use
  /// Every house placed, in order.
  std::vector<Placement> placements;
  /// Houses made that found no place and were disposed.
  int disposed = 0;

  Enemy2MM();
  ~Enemy2MM() override;

  /// On the opponent's side: binds the service as Enemy2MM and as IMatchOpponent (the player's
  /// side binds nothing; its player drives it).
  void InstallBindings(engine::Container& container) override;
  void UninstallBindings() override;
  void Inject(engine::Container& container) override;
  void Init() override;
  void GoToBuild() override;
  void StopBuild() override;
  void GoToArena() override;
  void SetWaitNorm(bool isWaitNorm1) override { isWaitNorm = isWaitNorm1; }
  void StopArena() override;
  /// The arena turn was started and is still running.
  bool IS_ArenaProcess() const override;

  /// Adds f × the opponent's income factor to the counter of `typeRes`; a kind outside Wood..Silk
  /// throws std::invalid_argument naming "typeRes".
  virtual void PLUS_GameRes(TypeRes typeRes, float f);
  /// The counter of `typeRes` (0 for a kind outside Wood..Silk).
  float GameRes(TypeRes typeRes) const;
  /// The counter of `typeRes` itself; a kind outside Wood..Silk throws std::invalid_argument.
  float& Counter(TypeRes typeRes);

  void Set_next_dateTimeNextBuild();
  /// The service's build (the tower answer's): affordable, paid, paced anew, placed. False when
  /// the card or house row is missing.
  engine::Task<bool> BuildHouse(TypeCard typeCard_THIS, engine::Vec2 centrForBuild);
  engine::Task<> GoToGAME();
  engine::Task<> GoToTOWER();
  engine::Task<> GoToArena1();
  bool GoToArena1_AddCell();
  bool GoToArena1_Merge();
  bool GoToArena1_newHero();
  /// Whether its side can pay `price` for an arena purchase; the opponent's is paid at once.
  bool BuyInArena(std::initializer_list<ResAmount> price);

  /// Every plan still kept (also those of earlier phases, until they end).
  size_t PlanCount() const { return plans_.size(); }
  /// What makes a battle map unplayable for the opponent, after Init (empty when it is fine).
  std::vector<std::string> CheckMap() const;

  // Its side and the other.
  engine::Vec2 BaseOwn() const;
  engine::Vec2 BaseOther() const;
  /// Whether `p` (or, for a positive radius, the circle around it) touches its own territory, or
  /// the other side's.
  bool InOwn(engine::Vec2 p, float radius = 0) const;
  bool InOther(engine::Vec2 p, float radius = 0) const;

  // The shared steps of the builds (also the plans').
  float Now() const;
  /// The card row and its house row; false, with the reason in `why`, when one is missing.
  bool Rows(TypeCard typeCard, const CardTable*& card, const HouseTable*& house, std::string& why) const;
  /// Waits until the card is affordable and pays it in the same step.
  engine::Task<> Pay(const CardTable& card, engine::CancellationToken token);
  /// Waits, checking first and then every 0.15 s, for the build pace and for no player unit
  /// within squared distance `disSQR` of `at`.
  engine::Task<> WaitPace(engine::Vec2 at, float disSQR, engine::CancellationToken token);
  /// The opponent's house of the row, made far off the map and being placed; null (logged) when
  /// its template is missing.
  House* MakeHouse(const HouseTable& house);
  /// Up to 33 tries at growing distances from `centr`; a house that finds no place is disposed.
  bool PlaceHouse(House& house, engine::Vec2 centr, bool paced);
  /// Notes a placement.
  void Placed(const House& house, bool paced);
  /// Starts a plan for `spot` and lists it.
  void StartPlan(ResMir& spot);

 private:
  static int Slot(TypeRes typeRes);

  std::vector<std::unique_ptr<EnemyDo>> plans_;
  engine::Task<> arena_;
  engine::Container* boundAsOpponent_ = nullptr;
};

}  // namespace zonehold
