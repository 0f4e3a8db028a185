#include "battle/rules/BattleDataCheck.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <set>

#include "battle/records/DataChestMM.h"
#include "battle/records/ResSaver.h"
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
constexpr const char* kConfig = "tables/config.json";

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

void CheckTemplate(engine::DataReport& report, const BattleDataCheck::TemplateKnown& known, const std::string& file,
                   const std::string& keyPath, const std::string& name) {
  if (!known(name))
    report.Problem(file + ": key \"" + keyPath + "\" names the template \"" + name + "\", which is not registered");
}

std::string Row(size_t row, const char* key) { return "[" + std::to_string(row) + "]." + key; }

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

void BattleDataCheck::Register(engine::Runtime& runtime) {
  runtime.editorData().RegisterCheck("battle", [](engine::EditorData& editorData) {
    Check(Load(editorData), editorData.Report());
  });
  runtime.editorData().RegisterCheck("battle tables", [&runtime](engine::EditorData& editorData) {
    CheckTables(editorData, [&runtime](const std::string& name) { return runtime.HasTemplate(name); });
  });
}

void BattleDataCheck::CheckTables(engine::EditorData& data, const TemplateKnown& known) {
  engine::DataReport& report = data.Report();
  std::vector<CardTable> cards = CardSaver::LoadTables(data);
  std::vector<HouseTable> houses = HouseSaver::LoadTables(data);
  std::vector<ResTable> resources = ResSaver::LoadTables(data);
  std::vector<HeroTable> heroes = HeroSaver::LoadTables(data);
  std::vector<ArenaTable> arenas = DataArenaMM::LoadTables(data);
  std::vector<ChestTable> chests = DataChestMM::LoadTables(data);

  Keys(report, kCards, cards, "typeCard", [](const CardTable& t) { return t.typeCard; });
  auto houseKinds = Keys(report, kHouses, houses, "typeHouse", [](const HouseTable& t) { return t.typeHouse; });
  Keys(report, kResources, resources, "typeRes", [](const ResTable& t) { return t.typeRes; });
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

  for (size_t i = 0; i < houses.size(); ++i) {
    CheckTemplate(report, known, kHouses, Row(i, "gameSubject_my"), houses[i].gameSubject_my);
    CheckTemplate(report, known, kHouses, Row(i, "gameSubject_enemy"), houses[i].gameSubject_enemy);
  }
  for (size_t i = 0; i < heroes.size(); ++i) CheckTemplate(report, known, kHeroes, Row(i, "gameSubject"), heroes[i].gameSubject);
  // Every arena cell is drawn with the template the config names. (A missing or mistyped key is
  // the reader's to name.)
  if (auto config = data.Find(kConfig, false); config && config->is_object() && config->contains("cellTemplate") &&
                                               (*config)["cellTemplate"].is_string())
    CheckTemplate(report, known, kConfig, "cellTemplate", (*config)["cellTemplate"].get<std::string>());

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
  std::set<TypeStats> need = {TypeStats::not_, TypeStats::Unit_Sword, TypeStats::Unit_Worker};
  for (const HouseTable& h : d.houses) need.insert(StatsOf(h.typeHouse));
  for (const HeroTable& h : d.heroes) need.insert(StatsOf(h.typeHero));
  for (TypeStats kind : need)
    if (!have.count(kind)) report.Problem("tables/stats.json: no row of kind " + Describe(kind));

  // Start prices.
  const CardTable* sklad = FindCard(d.cards, TypeCard::Sklad);
  const CardTable* beacon = FindCard(d.cards, TypeCard::Beacon);
  const CardTable* tower = FindCard(d.cards, TypeCard::Tower);
  if (!sklad || !beacon || !tower || !FindCard(d.cards, TypeCard::Barrack))
    report.Problem("tables/cards.json: a row of every card kind (Sklad, Tower, Barrack, Beacon) is needed");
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
  for (TypePool kind : {TypePool::arrow1, TypePool::arrow2, TypePool::arrow1_1}) {
    int rows = 0;
    for (const ArrowTable& a : d.arrows)
      if (a.typePool == kind) ++rows;
    if (rows != 1)
      report.Problem("tables/arrows.json: " + N(rows) + " rows of pool kind " + N(static_cast<int>(kind)) + ", one expected");
  }
}

}  // namespace zonehold
