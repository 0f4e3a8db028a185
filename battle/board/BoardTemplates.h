#pragma once
// The board's object templates, built from data/templates/board.json: the ten houses (both sides
// of every kind), the worker and the soldier, the resource spots, and the pooled effects and icons. One row a template; `kind`
// names the class of its logic part.
#include <string>
#include <vector>

#include "battle/records/TypeHouse.h"
#include "battle/records/TypeRes.h"
#include "battle/rules/TypeStats.h"
#include "engine/core/EditorData.h"
#include "engine/core/Runtime.h"
#include "framework/pools/TypePool.h"

namespace zonehold {

struct HouseTable;

struct BoardTemplate {
  std::string name{};
  /// "HouseMy_Sklad" ... "HouseEnemy_Beacon", "Unit_Worker", "Unit_Soldat", "ResMir" or "Pool".
  std::string kind{};
  TypeStats typeStats = TypeStats::not_;
  /// Houses: the placement clearance; units and spots: unused.
  float radius = 1;
  /// The solid main collider's radius.
  float collider = 0.8f;
  /// Houses: the radius of the child collider that keeps other buildings away.
  float forBuilding = 1;
  /// Warehouses and barracks: the template of their units.
  std::string unitTemplate{};
  /// Units: world units per second.
  float speedMove = 1.5f;
  /// Spots: the resource.
  TypeRes typeRes = TypeRes::not_;
  /// Pooled effects and icons: their kind, the copies prepared, the picture (a character) and
  /// its size in world units; an effect's seconds on show.
  TypePool typePool = TypePool::not_;
  int countPool = 10;
  std::string sprite{};
  float size = 0.5f;
  float timeHide = 1;
  /// Houses: the radius of the zone their kind claims (`radiusZona` of the house table that names
  /// the template), drawn as the zone circle of a tower or beacon being placed. Not read from the
  /// row: Register takes it from the house tables.
  float radiusZona = 0;
};
void from_data(const engine::DataReader& r, BoardTemplate& t);

struct BoardTemplates {
  /// data/templates/board.json.
  static std::vector<BoardTemplate> LoadTables(engine::EditorData& data);
  /// Registers every row; a row of an unknown kind (its reader names it) is left out.
  /// A house template takes its zone's radius from the row of `houses` that names it.
  static void Register(engine::Runtime& runtime, const std::vector<BoardTemplate>& rows,
                       const std::vector<HouseTable>& houses = {});
  /// The game's rows (data/templates/board.json), with the zones of data/tables/houses.json.
  static void Register(engine::Runtime& runtime);
  /// The house kind a house template's class stands for (`not_` for other kinds).
  static TypeHouse HouseOf(const std::string& kind);
  /// Whether `kind` names a class a row can be built as.
  static bool IsKind(const std::string& kind);
  /// One line for each row whose kind is not what its users build from it: the house of each
  /// side that a row of `houses` names (of that side and the row's house kind), and the template
  /// of each resource spot in `spots` (template name, then the file that places it; kind ResMir).
  /// Each row is named once, for its first user; a name that is no row is the template checks'.
  static std::vector<std::string> CheckKinds(const std::vector<BoardTemplate>& rows,
                                             const std::vector<HouseTable>& houses,
                                             const std::vector<std::pair<std::string, std::string>>& spots);
};

}  // namespace zonehold
