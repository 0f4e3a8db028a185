#pragma once
// The match starter: what the boot step and the menu's battle button do before a match, in one
// step, for a run that plays a match by itself (`--player`). It marks the world as initialised,
// writes the per-match values (no resources, five hearts a side), sets the match hand-over flags for
// the first incomplete arena and saves, then loads the tutorial match (scene 2) while the tutorial
// is needed, else the map of the player's level. A forced scene plays that map instead: 3 to 8 as
// an ordinary match (the tutorial flag cleared, unsaved), 2 as the tutorial match.
//
// A folder left in a match's settling (its note stands) still owes that match: the menu that finds
// the note puts the noted stores back, the hand-over flags among them, and settles that match. So
// the starter first sends the run to the menu, as a plain start goes there, and the menu player
// (MenuPlayer.h) brings it back once the menu has settled it; only then is this match handed over.
#include <optional>

#include "framework/core/AbstractBehaviour.h"

namespace engine {
class Runtime;
class Scene;
class SettingsStore;
}  // namespace engine

namespace zonehold {

class DataArenaMM;
class IDataMainManager;
class MatchPlayerChoice;
class ISceneManager;

/// The scene a match plays: 2 while the tutorial is needed, else (nLevel - 2) % 6 + 3.
int PickBattleScene(bool isTutorialNeed, int nLevel);

/// What the boot step and the battle button leave for a match, in one step: the world marked
/// initialised, the per-match values, the hand-over flags for the first incomplete arena of
/// `dataArenaMM` (arena 1 without it), saved; then the scene to play: the pick, or `forcedScene`
/// with the tutorial flag set to match it (unsaved).
int HandOverMatch(engine::Runtime& runtime, IDataMainManager& store, DataArenaMM* dataArenaMM,
                  std::optional<int> forcedScene);

class MatchStarter : public AbstractBehaviour {
 public:
  /// The scene to play instead of the pick (2 to 8), or none.
  std::optional<int> forcedScene;

  void Inject(engine::Container& container) override;
  void OnStart() override;
  /// The scene the start loaded (0 before it ran).
  int Started() const { return started_; }

 private:
  /// Sends the run to the menu when the folder was left in a settling or with a match end not
  /// wholly saved (once a run); whether it did.
  bool SettleFirst();

  IDataMainManager* dataMainManager = nullptr;
  ISceneManager* sceneManager = nullptr;
  DataArenaMM* dataArenaMM = nullptr;
  engine::SettingsStore* settings = nullptr;
  MatchPlayerChoice* choice = nullptr;
  int started_ = 0;
};

/// The starter's scene (kMatchStarterScene): the kept root, the arena store and the starter.
void BuildMatchStarterScene(engine::Scene& scene, std::optional<int> forcedScene);
/// The hand-over of a battle scene opened directly (`--scene N`, no starter before it): done while
/// the scene loads, when its stores have loaded and before anything else in it is injected, so the
/// match reads what a starter-launched one reads (the result windows take the arena number then).
class MatchHandOver : public AbstractBehaviour {
 public:
  void Inject(engine::Container& container) override;
};

/// Loads `battleScene` at once with a MatchHandOver as its first object (for this load only).
void LoadHandedOver(engine::Runtime& runtime, int battleScene);

}  // namespace zonehold
