#include "battle/rules/BattleDataCheck.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "battle/records/DataChestMM.h"
#include "battle/records/ResSaver.h"
#include "battle/records/TypeCard.h"
#include "battle/records/TypeRes.h"
#include "battle/rules/ConfigMM.h"
#include "battle/rules/GameSettingMM.h"
#include "engine/core/Log.h"
#include "framework/saves/TableFile.h"

namespace zonehold {

namespace {

std::string N(int n) { return std::to_string(n); }

const CardTable* FindCard(const std::vector<CardTable>& cards, TypeCard kind) {
  for (const CardTable& c : cards)
    if (c.typeCard == kind) return &c;
  return nullptr;
}

constexpr const char* kCards = "tables/cards.json";
constexpr const char* kHouses = "tables/houses.json";
constexpr const char* kResources = "tables/resources.json";
constexpr const char* kHeroes = "tables/heroes.json";
constexpr const char* kArenas = "tables/arenas.json";
constexpr const char* kChests = "tables/chests.json";

// The same shape as the row readers' own reports: file, key path, what is wrong.
void Bad(engine::DataReport& report, const char* file, size_t row, const std::string& key, const std::string& what) {
  report.Problem(std::string(file) + ": key \"[" + std::to_string(row) + "]." + key + "\" " + what);
}

// Rows by key; a key met again is reported (the stores refuse such a table when they install).
template <class Row, class KeyOf>
std::map<int, size_t> Keys(engine::DataReport& report, const char* file, const std::vector<Row>& rows, const char* key,
                           KeyOf keyOf) {
  std::map<int, size_t> index;
  for (size_t i = 0; i < rows.size(); ++i) {
    int k = static_cast<int>(keyOf(rows[i]));
    auto [at, fresh] = index.emplace(k, i);
    if (!fresh) Bad(report, file, i, key, "repeats " + std::to_string(k) + ", the key of row " + std::to_string(at->second));
  }
  return index;
}

template <class K, size_t N>
bool Known(const K (&known)[N], K kind) {
  return std::find(std::begin(known), std::end(known), kind) != std::end(known);
}

}  // namespace

TypeStats BattleDataCheck::StatsOf(TypeHouse typeHouse) {
  switch (typeHouse) {
    case TypeHouse::Base: return TypeStats::House_base;
    case TypeHouse::Sklad: return TypeStats::House_sklad;
    case TypeHouse::Barrack: return TypeStats::House_barrack;
    case TypeHouse::Beacon: return TypeStats::House_beacon;
    case TypeHouse::Tower: return TypeStats::House_tower;
    default: return TypeStats::not_;
  }
}

TypeStats BattleDataCheck::StatsOf(TypeHero typeHero) {
  switch (typeHero) {
    case TypeHero::Simple_Sword: return TypeStats::Hero_sword;
    case TypeHero::Simple_Archer: return TypeStats::Hero_archer;
    case TypeHero::Epic_Sword: return TypeStats::HeroHorse_sword;
    case TypeHero::Epic_Archer: return TypeStats::HeroHorse_archer;
    default: return TypeStats::not_;
  }
}

engine::DataNeed BattleDataCheck::StatRow(std::vector<TypeStats> kinds, std::string why) {
  engine::DataNeed need{"stat row", {}, std::move(why)};
  for (TypeStats k : kinds) need.kinds.push_back(Describe(k));
  return need;
}

std::vector<TypeStats> BattleDataCheck::HeroStats() {
  std::vector<TypeStats> kinds;
  for (TypeHero h : kEveryTypeHero) kinds.push_back(StatsOf(h));
  return kinds;
}

engine::DataNeed BattleDataCheck::ResourceRow(std::string why) { return {"resource kind", {}, std::move(why)}; }
engine::DataNeed BattleDataCheck::CardRow(std::string why) { return {"card kind", {}, std::move(why)}; }

namespace {

// Lets references name the rows of the table `file` by their key (`keyOf`), of the kind `kindOf`
// gives for a key. Without the file (one line of its own) a key is taken for what it says.
template <class Row, class KeyOf, class KindOf>
void RegisterRows(engine::EditorData& editor, std::string what, std::string file,
                  std::vector<Row> (*load)(engine::EditorData&), KeyOf keyOf, KindOf kindOf) {
  using Key = decltype(keyOf(std::declval<const Row&>()));
  editor.RegisterReferents(
      std::move(what),
      [&editor, file, load, keyOf, kindOf](const std::string& name) -> std::optional<std::string> {
        if (!editor.Find(file, false)) return kindOf(static_cast<Key>(std::atoi(name.c_str())));
        for (const Row& row : load(editor))
          if (std::to_string(static_cast<long long>(keyOf(row))) == name) return kindOf(keyOf(row));
        return std::nullopt;
      },
      "which has no row in " + file);
}

}  // namespace

void BattleDataCheck::Register(engine::Runtime& runtime) {
  engine::EditorData& editor = runtime.editorData();
  // What references name: a stat row by its kind, a resource or a card by the row of its kind.
  RegisterRows(editor, "stat row", "tables/stats.json", &ConfigMM::LoadTables, [](const StatsTable& t) { return t.typeStats; },
               [](TypeStats kind) { return Describe(kind); });
  RegisterRows(editor, "resource kind", kResources, &ResSaver::LoadTables, [](const ResTable& t) { return t.typeRes; },
               [](TypeRes) { return std::string("resource"); });
  RegisterRows(editor, "card kind", kCards, &CardSaver::LoadTables, [](const CardTable& t) { return t.typeCard; },
               [](TypeCard) { return std::string("card"); });
  runtime.editorData().RegisterCheck("battle", [](engine::EditorData& editorData) {
    Check(Load(editorData), editorData.Report());
  });
  runtime.editorData().RegisterCheck("battle tables", [](engine::EditorData& editorData) { CheckTables(editorData); });
}

void BattleDataCheck::CheckTables(engine::EditorData& data) {
  engine::DataReport& report = data.Report();
  std::vector<CardTable> cards = CardSaver::LoadTables(data);
  std::vector<HouseTable> houses = HouseSaver::LoadTables(data);
  std::vector<ResTable> resources = ResSaver::LoadTables(data);
  std::vector<HeroTable> heroes = HeroSaver::LoadTables(data);
  std::vector<ArenaTable> arenas = DataArenaMM::LoadTables(data);
  std::vector<ChestTable> chests = DataChestMM::LoadTables(data);

  auto cardKinds = Keys(report, kCards, cards, "typeCard", [](const CardTable& t) { return t.typeCard; });
  auto houseKinds = Keys(report, kHouses, houses, "typeHouse", [](const HouseTable& t) { return t.typeHouse; });
  auto resourceKinds = Keys(report, kResources, resources, "typeRes", [](const ResTable& t) { return t.typeRes; });
  auto heroKinds = Keys(report, kHeroes, heroes, "typeHero", [](const HeroTable& t) { return t.typeHero; });
  auto chestLevels = Keys(report, kChests, chests, "lvlChest", [](const ChestTable& t) { return t.lvlChest; });

  // The match asks the tables for every kind: a base for each side, every card's house, every
  // hero the arena sells. (A row without a usable kind is named already; the kind it lost is not
  // named again.)
  auto everyKind = [&](const char* file, const std::map<int, size_t>& have, const char* what, const auto& known) {
    if (have.count(0) || !data.Find(file)) return;  // a missing file is one line of its own
    for (auto kind : known)
      if (!have.count(static_cast<int>(kind)))
        report.Problem(std::string(file) + ": no row of " + what + " kind " + std::to_string(static_cast<int>(kind)));
  };
  everyKind(kHouses, houseKinds, "house", kEveryTypeHouse);
  everyKind(kHeroes, heroKinds, "hero", kEveryTypeHero);
  everyKind(kResources, resourceKinds, "resource", kEveryTypeRes);
  everyKind(kCards, cardKinds, "card", kEveryTypeCard);

  // (The templates the rows name are held to their kinds as references.)

  for (size_t i = 0; i < cards.size(); ++i) {
    int kind = static_cast<int>(cards[i].typeHouse);
    if (!houseKinds.count(kind) && !Known(kEveryTypeHouse, cards[i].typeHouse))  // a known one is named above
      Bad(report, kCards, i, "typeHouse",
          "names house kind " + std::to_string(kind) + ", which has no row in " + kHouses);
  }

  // Arenas are addressed by number - 1, so they are numbered 1 to N in order.
  for (size_t i = 0; i < arenas.size(); ++i) {
    const ArenaTable& a = arenas[i];
    int expected = static_cast<int>(i) + 1;
    if (a.numberArena != expected)
      Bad(report, kArenas, i, "numberArena",
          "is " + std::to_string(a.numberArena) + ", not " + std::to_string(expected) +
              ": arenas are numbered 1 to N in order");
    if (a.Win_lvlChest < 1) {
      Bad(report, kArenas, i, "Win_lvlChest", "is " + std::to_string(a.Win_lvlChest) + ", below 1");
    } else if (!chestLevels.count(a.Win_lvlChest)) {
      // (Completion's chest one level up may lack a row: the chest store then shows its highest.)
      Bad(report, kArenas, i, "Win_lvlChest",
          "names chest level " + std::to_string(a.Win_lvlChest) + ", which has no row in " + kChests);
    }
    if (a.viewArena_whenOpenArena < 0 || a.viewArena_whenOpenArena >= a.numberArena)
      Bad(report, kArenas, i, "viewArena_whenOpenArena",
          "is " + std::to_string(a.viewArena_whenOpenArena) + ", not in 0 to " +
              std::to_string(static_cast<long long>(a.numberArena) - 1) + " (an arena before this one, or 0)");
  }

}

BattleDataCheck::Data BattleDataCheck::Load(engine::EditorData& data) {
  Data d;
  ConfigMM config;
  config.LoadEditorData(data);
  d.stats = config.statsTableS;
  d.nickS = config.NickS;
  d.avatars = config.spriteAvatarS;
  d.arrows = ArrowTable::LoadTables(data);
  d.cards = CardSaver::LoadTables(data);
  d.houses = HouseSaver::LoadTables(data);
  d.heroes = HeroSaver::LoadTables(data);
  d.arenas = DataArenaMM::LoadTables(data);
  return d;
}

void BattleDataCheck::Check(const Data& d, engine::DataReport& report) {
  // Stat rows: one per kind, for every kind that a house, unit or hero uses and for `not`.
  std::set<TypeStats> have;
  for (const StatsTable& t : d.stats) {
    if (!have.insert(t.typeStats).second) report.Problem("tables/stats.json: two rows of kind " + Describe(t.typeStats));
    auto pause = [&](const StatsTable::StatsAttack& a, const char* which) {
      // (The reader holds the span in order.)
      if (a.SpeedAttack.x <= 0)
        report.Problem("tables/stats.json: " + Describe(t.typeStats) + " " + which +
                       ".SpeedAttack must be above 0 (a pause of 0 makes its attacker spin)");
    };
    pause(t.statsAttack_Unit, "statsAttack_Unit");
    pause(t.statsAttack_Build, "statsAttack_Build");
  }
  // A row of every kind (`not` the fallback of a row's missing kind): the game has no other.
  for (TypeStats kind : kEveryTypeStats)
    if (!have.count(kind)) report.Problem("tables/stats.json: no row of kind " + Describe(kind));

  // Start prices.
  const CardTable* sklad = FindCard(d.cards, TypeCard::Sklad);
  const CardTable* beacon = FindCard(d.cards, TypeCard::Beacon);
  // (A row of every card kind is the table check's.)
  if (sklad && beacon) {
    int wood = 2 * sklad->priceWood + beacon->priceWood, stone = 2 * sklad->priceStone + beacon->priceStone;
    if (wood > GameSettingMM::kStartRes_Wood || stone > GameSettingMM::kStartRes_Stone)
      report.Problem("tables/cards.json: two warehouses and a beacon (the tutorial's builds) cost " + N(wood) +
                     " wood and " + N(stone) + " stone, more than the start resources");
  }

  // Player handles.
  std::vector<std::string> nicks = ConfigMM::SplitNickS(d.nickS);
  if (nicks.size() != kNickCount)
    report.Problem("tables/names.txt: " + N(static_cast<int>(nicks.size())) + " handles, " +
                   N(static_cast<int>(kNickCount)) + " expected");
  for (size_t i = 0; i < nicks.size(); ++i)
    if (nicks[i].empty()) report.Problem("tables/names.txt: handle " + N(static_cast<int>(i) + 1) + " is empty");

  // Arenas.
  // (Numbering, chest levels and the range of viewArena_whenOpenArena are the general table check's.)
  int lastView = 0;
  for (size_t i = 0; i < d.arenas.size(); ++i) {
    const ArenaTable& a = d.arenas[i];
    std::string row = "tables/arenas.json: row " + N(static_cast<int>(i) + 1);
    if (a.viewArena_whenOpenArena < lastView)
      report.Problem(row + ": shown before a row that is hidden longer (viewArena_whenOpenArena falls)");
    lastView = std::max(lastView, a.viewArena_whenOpenArena);
  }
  if (d.arenas.empty()) report.Problem("tables/arenas.json: no arenas");
  else if (!d.arenas.front().arenaSaveBegin.isOpen) report.Problem("tables/arenas.json: arena 1 must start open");

  // Looks.
  if (d.avatars.size() < kAvatarCount)
    report.Problem("tables/config.json: " + N(static_cast<int>(d.avatars.size())) + " avatar faces, at least " +
                   N(static_cast<int>(kAvatarCount)) + " needed");
  // One prototype a kind (which kinds the match asks for, the board's check names).
  std::map<TypePool, int> arrows;
  for (const ArrowTable& a : d.arrows) ++arrows[a.typePool];
  for (auto [kind, rows] : arrows)
    if (rows > 1)
      report.Problem("tables/arrows.json: " + N(rows) + " rows of pool kind " + N(static_cast<int>(kind)) + ", one expected");
}

}  // namespace zonehold
