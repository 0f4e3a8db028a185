#pragma once
// A battle map's editor data (data/scenes/Map<N>.json): the map's corners, both bases, the resource
// spots, the forest areas, where the arena board stands, the build camera's sizes, the opponent's
// grid step, the tray's four cards, the scene the result button loads, and, for the
// tutorial map, the points of its three guided builds.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/records/HouseSaver.h"
#include "engine/core/EditorData.h"
#include "engine/core/Math.h"

namespace engine {
class Runtime;
class Scene;
}

namespace zonehold {

struct BattleSpot {
  std::string kind;  // the spot's template ("Res_Wood", ...)
  engine::Vec2 at;
};

/// A forest area: a box centred at `at`, `size` wide and high.
struct BattleForest {
  engine::Vec2 at, size;
  bool Covers(engine::Vec2 p, float margin = 0) const;
};

struct BattleTutorial {
  engine::Vec2 sklad1, beacon, sklad2;
};

struct BattleMap {
  int buildIndex = 0;
  std::string name;
  engine::Vec2 cornerMin{-15, -30}, cornerMax{15, 30};
  std::optional<engine::Vec2> baseMy, baseEnemy;
  std::vector<BattleSpot> spots;
  std::vector<BattleForest> forests;
  std::string board;  // the arena board's template
  engine::Vec2 boardAt{};
  float orthoStart = 15, orthoMin = 6, orthoMax = 20;
  float gridStep = 1;
  std::vector<int> tray;  // the four cards' kinds, place 1 to 4
  int resultScene = 0;
  std::optional<BattleTutorial> tutorial;
};

/// The square the territory's geometry works in (its [0, 1000] less 500), on both axes.
inline constexpr engine::DataRange kMapSquare{-500, 500};
/// Every point of a map lies in this span on both axes: the square less the largest zone, so the
/// zone of a house built at the map's edge still lies in the square.
inline constexpr engine::DataRange kMapReach{kMapSquare.min + HouseTable::kMaxRadiusZona,
                                             kMapSquare.max - HouseTable::kMaxRadiusZona};
/// A map holds at most this many spots, and this many forests. The shipped maps hold a dozen of
/// each; every spot is a live object that each worker, soldier and opponent plan searches on every
/// look, so a thousand of them already slow a match to a crawl.
inline constexpr size_t kMaxMapItems = 100;

/// The area around the arena board that nothing is built on and the opponent's paths go round.
inline constexpr float kArenaAreaWidth = 10, kArenaAreaHeight = 12;

/// The data file of a battle scene (kFirstBattleScene .. kLastBattleScene).
std::string BattleMapFile(int buildIndex);

/// Reads a map; a missing or mistyped key is reported to the reader's report and keeps its default
/// (an absent base, spot list or board stays empty, so the map check names it).
BattleMap ReadBattleMap(const engine::DataReader& r, int buildIndex);
/// The map of a battle scene, read once per world (later calls report nothing again): from the
/// scene's own editor data, or from its file.
const BattleMap& LoadBattleMap(const engine::Scene& scene);
const BattleMap& LoadBattleMap(engine::EditorData& data, int buildIndex);

/// What is wrong with a map for a match: a base missing, no Wood or no Stone spot, a spot of an
/// unknown kind, no board, or the opponent's grid rules broken (a spot farther than 50 grid nodes
/// from its base, 1000 grid rows or more, its base's node under a forest); the tutorial's points
/// outside the starting zone or its warehouse points too far from a spot. `templateKnown` tells
/// registered templates.
std::vector<std::string> CheckBattleMap(const BattleMap& map,
                                        const std::function<bool(const std::string&)>& templateKnown);

/// What the rest of the data tells a map's check: the registered templates, the ground a base
/// stands on (the radius its template keeps other buildings off), the collider of each spot's
/// template, and the corners of the board's cells about its centre (none when the board cannot be
/// read).
struct BattleMapSurroundings {
  std::function<bool(const std::string&)> templateKnown;
  float baseRadius = 0;
  std::function<float(const std::string&)> spotCollider;  // null: a spot covers its point alone
  std::optional<std::pair<engine::Vec2, engine::Vec2>> boardCells;
};
/// CheckBattleMap, and: a spot or a forest on a base, a base whose grid node the forests, spots
/// and arena area cover (the opponent's grid starts there), and a board whose cells lie on the map.
std::vector<std::string> CheckBattleMap(const BattleMap& map, const BattleMapSurroundings& around);

/// Adds the map check of every registered battle scene to --check-data of `runtime`'s editor data.
void RegisterBattleMapCheck(engine::Runtime& runtime);

}  // namespace zonehold
