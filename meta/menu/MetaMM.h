#pragma once
// The menu scene's service: sends the player to the boot scene when the world was not started
// through it, switches the menu's tabs and is the entry into a match (StartGame). Each tab is a
// window: a switch closes the other tab windows (the Collect and Base windows stay, beneath) and
// every window opened between the bars from the tab left, then puts the chosen tab's window on top
// of the windows with the bars over it. The areas below the menu reach it
// as IMetaMenu.
//
// While a scene load is under way, a battle is on its way or a match is being settled the menu
// takes no taps: a full-screen blocker (set in the scene) is shown. The no-internet window, itself
// full-screen and on top, stands in for it while open, so that its close control can be pressed.
// The windows a settling opens for the player lie above the blocker: it then sits just over the
// settling's own scene state, under them.
#include <vector>

#include "engine/core/Handle.h"
#include "framework/core/AbstractService.h"
#include "framework/core/TrackedRef.h"
#include "framework/windows/TypeWind.h"
#include "meta/hub/IMetaMenu.h"

namespace zonehold {

class DataArenaMM;
class IDataMainManager;
class ISceneManager;
class ISceneStateManager;
class IWindManager;
class M_ActMM;
class M_ArenaMM;
class M_Bottom;
class SceneState;

class MetaMM : public AbstractService<MetaMM, IMetaMenu>, public IMetaMenu {
 public:
  MetaMM() { WantCallbacks(kUpdate); }

  /// Set in the scene: the menu's main state, and the blocker shown while the menu takes no taps.
  SceneState* sceneStateMain = nullptr;
  engine::Handle<engine::Object> blocker;
  /// The tab windows a switch closes.
  std::vector<TypeWind> allTypeWind;

  void Inject(engine::Container& c) override;
  void OnCreate() override;
  void OnStart() override;
  void Update() override;

  /// Switches to a tab; a value outside the tabs throws std::out_of_range naming "typeMetaVkladka".
  void OpenVkladka(TypeMetaVkladka typeMetaVkladka) override;
  /// Pays the arena's entry fee, writes the match hand-over flags for it, saves and opens the
  /// find-opponent window. Callers check the gems first. Once a battle is on its way a second call
  /// is logged and ignored.
  void StartGame(int numberArena) override;
  bool BattlePending() const { return battlePending_; }
  /// The player gave up waiting for the connection (closed the no-internet window): no battle is on
  /// its way any more and the menu takes taps again. The fee stays paid.
  void CallOffBattle();
  /// False while a load runs, a battle is on its way or a match is being settled.
  bool TakesTaps() const override;
  M_Bottom* Bottom() const { return m_Bottom; }
  /// False when the creation step sent the player to the boot scene.
  bool Started() const { return started_; }

  /// The window a tab opens (none for Shop).
  static TypeWind WindOf(TypeMetaVkladka tab);
  /// Whether some tab opens `wind`.
  static bool IsTabWind(TypeWind wind);

 private:
  IWindManager* windManager = nullptr;
  ISceneStateManager* sceneStateManager = nullptr;
  IDataMainManager* dataMainManager = nullptr;
  ISceneManager* sceneManager = nullptr;
  DataArenaMM* dataArenaMM = nullptr;
  M_ActMM* m_ActMM = nullptr;
  M_Bottom* m_Bottom = nullptr;
  bool started_ = false;
  bool battlePending_ = false;
  /// The blocker's canvas order as the scene sets it: over everything.
  int blockerOrder_ = 0;
};

}  // namespace zonehold
