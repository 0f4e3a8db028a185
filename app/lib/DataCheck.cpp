#include "app/lib/DataCheck.h"

#include "battle/scene/BattleMap.h"

#include <algorithm>
#include <functional>
#include <map>

#include "battle/records/CardSaver.h"
#include "battle/records/DataArenaMM.h"
#include "battle/records/DataChestMM.h"
#include "battle/records/HeroSaver.h"
#include "battle/records/HouseSaver.h"
#include "battle/records/ResSaver.h"
#include "battle/board/BoardTemplates.h"
#include "battle/map/MapTemplates.h"
#include "battle/opponent/OpponentTuning.h"
#include "battle/rules/BattleDataCheck.h"
#include "engine/core/DataReferences.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsLayers.h"
#include "meta/ladder/DataLigaMM.h"

namespace zonehold {

using engine::DataReport;

const std::vector<std::string>& TemplatesNotYetRegistered() {
  static const std::vector<std::string> names = {};  // every template the tables name is registered
  return names;
}

namespace {

constexpr const char* kCards = "tables/cards.json";
constexpr const char* kHouses = "tables/houses.json";
constexpr const char* kResources = "tables/resources.json";
constexpr const char* kHeroes = "tables/heroes.json";
constexpr const char* kArenas = "tables/arenas.json";
constexpr const char* kChests = "tables/chests.json";

// The same shape as the row readers' own reports: file, key path, what is wrong.
void Bad(DataReport& report, const char* file, size_t row, const std::string& key, const std::string& what) {
  report.Problem(std::string(file) + ": key \"[" + std::to_string(row) + "]." + key + "\" " + what);
}

// Rows by key; a key met again is reported (the stores refuse such a table when they install).
template <class Row, class KeyOf>
std::map<int, size_t> Keys(DataReport& report, const char* file, const std::vector<Row>& rows, const char* key,
                           KeyOf keyOf) {
  std::map<int, size_t> index;
  for (size_t i = 0; i < rows.size(); ++i) {
    int k = static_cast<int>(keyOf(rows[i]));
    auto [at, fresh] = index.emplace(k, i);
    if (!fresh) Bad(report, file, i, key, "repeats " + std::to_string(k) + ", the key of row " + std::to_string(at->second));
  }
  return index;
}

using TemplateKnown = std::function<bool(const std::string&)>;

void CheckTemplate(DataReport& report, const TemplateKnown& known, const char* file, size_t row, const char* key,
                   const std::string& name) {
  if (!known(name)) Bad(report, file, row, key, "names the template \"" + name + "\", which is not registered");
}

void CheckTables(engine::EditorData& data, const TemplateKnown& known) {
  DataReport& report = data.Report();
  // Reading the rows reports missing and mistyped fields.
  std::vector<CardTable> cards = CardSaver::LoadTables(data);
  std::vector<HouseTable> houses = HouseSaver::LoadTables(data);
  std::vector<ResTable> resources = ResSaver::LoadTables(data);
  std::vector<HeroTable> heroes = HeroSaver::LoadTables(data);
  std::vector<ArenaTable> arenas = DataArenaMM::LoadTables(data);
  std::vector<ChestTable> chests = DataChestMM::LoadTables(data);

  Keys(report, kCards, cards, "typeCard", [](const CardTable& t) { return t.typeCard; });
  auto houseKinds = Keys(report, kHouses, houses, "typeHouse", [](const HouseTable& t) { return t.typeHouse; });
  Keys(report, kResources, resources, "typeRes", [](const ResTable& t) { return t.typeRes; });
  Keys(report, kHeroes, heroes, "typeHero", [](const HeroTable& t) { return t.typeHero; });
  auto chestLevels = Keys(report, kChests, chests, "lvlChest", [](const ChestTable& t) { return t.lvlChest; });

  for (size_t i = 0; i < houses.size(); ++i) {
    CheckTemplate(report, known, kHouses, i, "gameSubject_my", houses[i].gameSubject_my);
    CheckTemplate(report, known, kHouses, i, "gameSubject_enemy", houses[i].gameSubject_enemy);
  }
  for (size_t i = 0; i < heroes.size(); ++i) CheckTemplate(report, known, kHeroes, i, "gameSubject", heroes[i].gameSubject);

  for (size_t i = 0; i < cards.size(); ++i) {
    int kind = static_cast<int>(cards[i].typeHouse);
    if (!houseKinds.count(kind))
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
          "is " + std::to_string(a.viewArena_whenOpenArena) + ", not in 0 to " + std::to_string(a.numberArena - 1) +
              " (an arena before this one, or 0)");
  }

  for (size_t i = 0; i < chests.size(); ++i) {
    auto range = [&](const char* key, const IntPair& p) {
      if (p.x > p.y)
        Bad(report, kChests, i, key, "has x " + std::to_string(p.x) + " above y " + std::to_string(p.y));
    };
    range("countGem", chests[i].countGem);
    range("countCard", chests[i].countCard);
  }
}

}  // namespace

DataReport CheckGameData(engine::Runtime& runtime) {
  engine::EditorData& data = runtime.editorData();
  BattleDataCheck::Register(runtime);
  OpponentTuning::Register(runtime);
  DataLigaMM::RegisterCheck(runtime);
  BoardTemplates::Register(runtime);  // the board's templates, as the game registers them
  MapTemplates::Register(runtime);
  data.CheckAll();  // every file parses; registered checks run
  engine::PhysicsLayers::Load(data);
  engine::PhysicsLayers::Load(data, engine::PhysicsLayers::kDataFile3D);
  const auto& later = TemplatesNotYetRegistered();
  TemplateKnown known = [&](const std::string& name) {
    return runtime.HasTemplate(name) || std::find(later.begin(), later.end(), name) != later.end();
  };
  CheckTables(data, known);
  // Every battle scene needs both bases, Wood and Stone spots and the arena board to play a match.
  for (int i = kFirstBattleScene; i <= kLastBattleScene; ++i)
    if (runtime.FindScene(i))
      for (const std::string& problem : CheckBattleMap(LoadBattleMap(data, i), known)) data.Report().Problem(problem);
  engine::CheckSceneReferences(runtime, data.Report(), known);
  return data.Report();
}

}  // namespace zonehold
