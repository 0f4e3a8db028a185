#pragma once
// The match result service of the menu: at every menu start it settles the last match from the
// match hand-over flags (a win, a loss, a match left or ended without a result, or nothing), pays
// and animates it step by step, and tells its observers when the settling is over.
//
// While a match is being settled its scene state lies on the stack (the menu takes no taps; the
// windows the settling opens for the player lie above it and take theirs), its own data observer
// is locked (isLockUpdate) and the currency counters hold their values
// (isLockUpdateInfoRes, cleared by the arena card's reward flights as they land). A sequence
// that fails part-way still pops its state and clears both locks; a cancelled one (the menu went
// away) does nothing more. The areas below the menu reach the service as IMatchResult.
//
// A settling is one change of its stores (MatchSettling.h): a stop, or a failed save, before its
// last step is saved leaves the match unsettled, and it is paid whole by the next start.
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Canvas.h"
#include "framework/core/AbstractService.h"
#include "framework/core/ObserverList.h"
#include "framework/saves/IOnChangeDataMain.h"
#include "meta/hub/IMatchResult.h"

namespace engine {
class SettingsStore;
class TaskManager;
class TweenManager;
}  // namespace engine

namespace zonehold {

struct ArenaTable;
class CardSaver;
class ConfigManager;
class DataArenaMM;
class DataChestMM;
class DataLigaMM;
class IDataMainManager;
class ISceneManager;
class ISceneStateManager;
class IWindManager;
class M_ArenaMM;
class M_ChestMM;
class M_Experience;
class M_liga;
class SceneState;
struct SettlingStores;

class M_ActMM : public AbstractService<M_ActMM, IMatchResult>, public IMatchResult, public IOnChangeDataMain {
 public:
  /// Set in the scene: the four groups a settling fades in step by step.
  engine::Handle<engine::UiGroup> group_Experience, group_Arena, group_MainButton, group_Chest;

  /// The service's own data observer ignores changes while set.
  bool isLockUpdate = false;
  /// The currency counters do not follow changes while set.
  bool isLockUpdateInfoRes = false;

  void Inject(engine::Container& c) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnDestroy() override;

  /// Starts settling (once per menu start; the menu service calls it).
  void StartAct();
  /// The dispatcher: cancels a previous run, then settles whatever the flags say.
  engine::Task<> StartAct1();
  engine::Task<> StartAct_WIN(int GAME_numberArena);
  engine::Task<> StartAct_LOSS(int GAME_numberArena);
  engine::Task<> StartAct_LOSS_AUTO(int GAME_numberArena);
  /// Opens, one after the other, every arena whose cup need is met.
  engine::Task<> TRY_ArenaOpen();

  void Do(DataMainPeremen dataMainPeremen1, const BoxedValue& oldValue, const BoxedValue& newValue) override;

  /// Fakes a finished match on the current arena (fee paid, flags set, match end booked), moves
  /// unlocking chests 30 minutes on and goes to the boot scene, which comes back to settle it.
  /// Nothing calls it but tests and debugging.
  void DEBAG_WIN(bool isWin);
  void NewCard() {}

  /// Told once a settling is over and the locks are clear.
  ObserverList<IOnEndAct>& OnEndAct() override { return onEndAct_; }
  /// True once this menu visit's settling has ended (in whichever way).
  bool IsActEnded() const override { return actEnded_; }
  /// The counters' lock is isLockUpdateInfoRes.
  bool CountersLocked() const override { return isLockUpdateInfoRes; }
  void ReleaseCounters() override { isLockUpdateInfoRes = false; }
  /// True when this visit's settling failed (a save of its payments could not be written): the
  /// match is then left to be settled by the next start.
  bool SettleFailed() const { return settleFailed_; }
  /// When this visit's settling was put back and the last match still stands unsettled, settles it
  /// again (true): the battle button waits, so that a new match's hand-over never writes over it.
  /// That settling plays on a failing disk: kept in memory, it never blocks the next press.
  bool SettleAgainFirst();
  /// True while a settling sequence holds the menu.
  bool IsSettling() const { return settling_; }
  /// The scene state a settling pushes; the windows it opens for the player lie above it. Null
  /// when the scene gives none.
  SceneState* SettlingState() { return OwnState(); }

 private:
  void ResetFlags();
  /// `pay()`, then ResetFlags: the payments and the cleared flags reach the file in one save. A
  /// failed save goes on to the caller (the dispatcher then puts every store back).
  void PayAndReset(const std::function<void()>& pay);
  SettlingStores Stores();
  void Fade(const engine::Handle<engine::UiGroup>& group);
  void SetAlphas0();
  void EndSettling();
  SceneState* OwnState();
  bool ArenaKnown(int numberArena) const;
  void ChooseStartPage();
  /// What a sequence keeps from before the match's payments; the carousel moves to the arena.
  struct Before {
    const ArenaTable* row;
    bool complete;
    int cups, experience;
  };
  Before Begin(int numberArena);
  /// (A frame,) 0.3 s, the league badge from `cupsBefore`, then 2.5 s after a rise, else 1 s.
  engine::Task<> LeagueStep(int cupsBefore, bool firstFrame);

  IDataMainManager* dataMainManager = nullptr;
  IWindManager* windManager = nullptr;
  ISceneStateManager* sceneStateManager = nullptr;
  ISceneManager* sceneManager = nullptr;
  DataArenaMM* dataArenaMM = nullptr;
  DataChestMM* dataChestMM = nullptr;
  DataLigaMM* dataLigaMM = nullptr;
  CardSaver* cardSaver = nullptr;
  M_ArenaMM* m_ArenaMM = nullptr;
  M_ChestMM* m_ChestMM = nullptr;
  ConfigManager* configManager = nullptr;
  engine::SettingsStore* settings = nullptr;
  engine::TaskManager* tasks = nullptr;
  engine::TweenManager* tweens = nullptr;
  M_liga* m_liga = nullptr;
  M_Experience* m_Experience = nullptr;

  engine::CancellationSource cts;
  engine::Task<> run_;
  ObserverList<IOnEndAct> onEndAct_;
  bool actEnded_ = false;
  bool settleFailed_ = false;
  bool settling_ = false;
  bool forBattle_ = false;  // the next settling is made again for the battle button: it plays on
  std::string settlingKey_;  // the journal entry of the settling under way
};

}  // namespace zonehold
