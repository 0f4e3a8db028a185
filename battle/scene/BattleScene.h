#pragma once
// The seven battle scenes (2 the tutorial match, 3 to 8 the maps of the ladder), each assembled
// from its map data (battle/scene/BattleMap.h): the kept root, the match's services in the order the
// loading phase starts them, the board (spots, forests, the arena board), the camera, the HUD, the
// tray, the windows and the result button.
#include <string>
#include <vector>

#include "battle/scene/BattleMap.h"
#include "battle/scene/BattleServices.h"

namespace engine {
class Runtime;
class Scene;
}  // namespace engine

namespace zonehold {

/// Builds `map`'s scene into `scene` (a test's `standIns` in place of some services), then runs
/// the world's BattleSceneHooks on it.
void BuildBattleScene(engine::Scene& scene, const BattleMap& map, const BattleStandIns& standIns = {});
/// Registers scenes 2 to 8 ("Map2" ... "Map8"); each reads its data file when it is built.
void RegisterBattleScenes(engine::Runtime& runtime);
/// What the board's rows (templates/board.json) lack for a match, one line each: a warehouse's or
/// barracks' unitTemplate that names no row of its units' kind, and a pool kind the match asks for
/// that neither a pooled row nor an arena effect gives.
std::vector<std::string> CheckBattleBoard(engine::Runtime& runtime);

}  // namespace zonehold
