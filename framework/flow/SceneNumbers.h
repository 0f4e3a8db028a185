#pragma once
// Every scene of the game by its build index, the number the scene manager loads it by
// (ISceneManager::LoadSceneAsync) and the world registers it under. They stand here, below the
// battle, the menu, the players and the demos, because each of those loads or registers scenes
// of the others: a match goes back to the boot scene, the boot step opens the menu or the
// tutorial match, the menu a battle, a scripted run its starter. A scene-load button names its
// scene by the same number in its editor data.
namespace zonehold {

/// The boot scene: the kept root and the boot step, which hands over to the menu (or, on a first
/// start, to the tutorial match).
inline constexpr int kBootScene = 0;
/// The menu.
inline constexpr int kMetaScene = 1;
/// The battle scenes, one a map: the tutorial match first, then the ladder's maps.
inline constexpr int kFirstBattleScene = 2, kLastBattleScene = 8, kTutorialBattleScene = 2;

/// The demos and fixtures that `--scene N` opens.
inline constexpr int kKitsSceneIndex = 9;        ///< the breaking and cutting kits
inline constexpr int kPooledKitsSceneIndex = 10;  ///< the pooled kits
inline constexpr int kHeroKitsSceneIndex = 11;    ///< the hero kits
inline constexpr int kTestSceneIndex = 100;       ///< the test scene
inline constexpr int kArenaSceneIndex = 101;      ///< the merge arena's board with both armies
inline constexpr int kTerritorySceneIndex = 102;  ///< the territory fixture

/// The match starter's scene, which only a `--player` run opens.
inline constexpr int kMatchStarterScene = 103;
/// The empty scene the host loads when it closes, so the scene in play closes with everything its
/// components call still alive.
inline constexpr int kClosingScene = 999;

}  // namespace zonehold
