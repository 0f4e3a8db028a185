#pragma once
// The battle's checks of the game's editor data, run by --check-data: stat rows for every kind the
// house, unit and hero rows use (and `not`, the rows' fallback), no kind twice, the start prices
// (the tutorial's two warehouses and a beacon fit the start resources; the opponent's own numbers
// are checked against the cards by OpponentTuning),
// the number of player handles, arenas shown in order and the first one open, enough avatar
// faces, and the arrows' pool prototypes; and the tables' references: rows numbered in order, keys
// not repeated, the rows other rows name, a row of every kind in each kind table; and what
// references name (a stat row, a resource or a card kind), found for the check of references.
#include <functional>
#include <string>
#include <vector>

#include "battle/records/CardSaver.h"
#include "battle/records/DataArenaMM.h"
#include "battle/records/HeroSaver.h"
#include "battle/records/HouseSaver.h"
#include "battle/records/ResSaver.h"
#include "battle/rules/ArrowTable.h"
#include "battle/rules/StatsTable.h"
#include "engine/core/EditorData.h"
#include "engine/core/Runtime.h"

namespace zonehold {

class BattleDataCheck {
 public:
  /// The editor data the checks read.
  struct Data {
    std::vector<StatsTable> stats;
    std::vector<CardTable> cards;
    std::vector<HouseTable> houses;
    std::vector<HeroTable> heroes;
    std::vector<ArenaTable> arenas;
    std::vector<ArrowTable> arrows;
    std::vector<std::string> avatars;
    std::string nickS;
  };

  /// The number of player handles the game's list holds.
  static constexpr size_t kNickCount = 674;
  /// Avatar faces the menu offers.
  static constexpr size_t kAvatarCount = 12;

  /// Adds the checks to --check-data of `runtime`'s editor data.
  static void Register(engine::Runtime& runtime);
  /// Writes to `data`'s report every broken reference between the record tables (cards, houses,
  /// resources, heroes, arenas, chests) and every kind table that lacks a kind of the game. (The
  /// templates and rows they name are held to their kinds as references: engine::DataNeed.)
  static void CheckTables(engine::EditorData& data);
  /// Reads the game's battle data (problems of reading go to `data`'s report).
  static Data Load(engine::EditorData& data);
  /// Writes every broken rule to `report`.
  static void Check(const Data& data, engine::DataReport& report);

  /// The stat kind of a house or hero row's kind (`not_` for a kind without one).
  static TypeStats StatsOf(TypeHouse typeHouse);
  static TypeStats StatsOf(TypeHero typeHero);

  /// What a `typeStats` reference needs: a row of tables/stats.json of one of `kinds`, for `why`
  /// ("a hero fights with it"). The check names a row of another kind, or one the table lacks.
  static engine::DataNeed StatRow(std::vector<TypeStats> kinds, std::string why);
  /// The stat kinds of the arena's heroes.
  static std::vector<TypeStats> HeroStats();
  /// What a resource kind or a card kind names: a row of tables/resources.json, of
  /// tables/cards.json.
  static engine::DataNeed ResourceRow(std::string why);
  static engine::DataNeed CardRow(std::string why);

};

}  // namespace zonehold
