#pragma once
// The battle's services as every battle scene has them, built by one function that the battle
// scenes and the battle's test fixtures share; a test's stand-ins take a service's place.
#include <functional>

#include "battle/scene/BattleMap.h"

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace zonehold {

/// What a test puts in place of a service the battle's assembly makes: a set slot is called with
/// the service's object (named as in the game's scenes) instead of the real service being added.
struct BattleStandIns {
  std::function<void(engine::Object&)> zona;   ///< "Zona": the territory (ZonaMM)
  std::function<void(engine::Object&)> enemy;  ///< "Enemy": the opponent (Enemy2MM) and its path grid
  std::function<void(engine::Object&)> wallet;  ///< "GameSetting": the player's wallet (PlayerWallet)
};

/// The match's rules and stores (stat rows, records, the arena and chest stores, the match's end),
/// its pool and its services in the order the loading phase starts them (settings, registry,
/// combat, the arena's, territory, spots, houses, the opponent and its grid), as every battle scene
/// has them. The battle's test fixtures build their scenes' services with it as well.
void BuildBattleServices(engine::Scene& scene, const BattleMap& map, const BattleStandIns& standIns = {});
/// The match's pool ("Pool"), with a prototype of every kind a match asks for: the arrows, the
/// arena's effects, then the board's pooled rows (a house's blast, the resource icons). A fixture
/// that plays part of a match takes its pool from here too.
void BuildBattlePool(engine::Scene& scene);

}  // namespace zonehold
