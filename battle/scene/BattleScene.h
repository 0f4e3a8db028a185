#pragma once
// The seven battle scenes (2 the tutorial match, 3 to 8 the maps of the ladder), each assembled
// from its map data (battle/scene/BattleMap.h): the kept root, the match's services in the order the
// loading phase starts them, the board (spots, forests, the arena board), the camera, the HUD, the
// tray, the windows and the result button. What a run adds to every battle (a scripted player)
// attaches through BattleSceneHooks once the scene is assembled.
#include "battle/scene/BattleMap.h"

#include <functional>

namespace engine {
class Object;
class Runtime;
class Scene;
}  // namespace engine

namespace zonehold {

/// What a test puts in place of a service the battle's assembly makes: a set slot is called with
/// the service's object (named as in the game's scenes) instead of the real service being added.
struct BattleStandIns {
  std::function<void(engine::Object&)> zona;   ///< "Zona": the territory (ZonaMM)
  std::function<void(engine::Object&)> enemy;  ///< "Enemy": the opponent (Enemy2MM) and its path grid
};

/// The match's rules and stores (stat rows, records, the arena and chest stores, the match's end),
/// its pool and its services in the order the loading phase starts them (settings, registry,
/// combat, the arena's, territory, spots, houses, the opponent and its grid), as every battle scene
/// has them. The battle's test fixtures build their scenes' services with it as well.
void BuildBattleServices(engine::Scene& scene, const BattleMap& map, const BattleStandIns& standIns = {});

/// Builds `map`'s scene into `scene`, then runs the world's BattleSceneHooks on it.
void BuildBattleScene(engine::Scene& scene, const BattleMap& map);
/// Registers scenes 2 to 8 ("Map2" ... "Map8"); each reads its data file when it is built.
void RegisterBattleScenes(engine::Runtime& runtime);

}  // namespace zonehold
