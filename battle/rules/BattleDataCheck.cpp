#include "battle/rules/BattleDataCheck.h"

#include <set>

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
}

BattleDataCheck::Data BattleDataCheck::Load(engine::EditorData& data) {
  Data d;
  ConfigMM config;
  config.LoadEditorData(data);
  d.stats = config.statsTableS;
  d.nickS = config.NickS;
  d.avatars = config.spriteAvatarS;
  d.arrows = ArrowTable::LoadTables(data);
  d.cards = Quietly(data, CardSaver::LoadTables);
  d.houses = Quietly(data, HouseSaver::LoadTables);
  d.heroes = Quietly(data, HeroSaver::LoadTables);
  d.arenas = Quietly(data, DataArenaMM::LoadTables);
  return d;
}

void BattleDataCheck::Check(const Data& d, engine::DataReport& report) {
  // Stat rows: one per kind, for every kind that a house, unit or hero uses and for `not`.
  std::set<TypeStats> have;
  for (const StatsTable& t : d.stats) {
    if (!have.insert(t.typeStats).second) report.Problem("tables/stats.json: two rows of kind " + Describe(t.typeStats));
    auto pause = [&](const StatsTable::StatsAttack& a, const char* which) {
      if (a.SpeedAttack.x <= 0 || a.SpeedAttack.y < a.SpeedAttack.x)
        report.Problem("tables/stats.json: " + Describe(t.typeStats) + " " + which +
                       ".SpeedAttack must be above 0 and rising (a pause of 0 makes its attacker spin)");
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
