#include "battle/records/DataArenaMM.h"

#include <algorithm>
#include <stdexcept>

#include "framework/saves/TableFile.h"

namespace zonehold {

const engine::nrbf::RecordShape<ArenaSave>& ArenaSave::Shape() {
  static const auto shape = engine::nrbf::RecordShape<ArenaSave>("ArenaSave")
                                .Field("numberArena", &ArenaSave::numberArena)
                                .Field("isOpen", &ArenaSave::isOpen)
                                .Field("isComplete", &ArenaSave::isComplete)
                                .Field("countCurrentCup", &ArenaSave::countCurrentCup)
                                .Field("countWin", &ArenaSave::countWin);
  return shape;
}

void from_data(const engine::DataReader& r, ArenaTable& t) {
  ReadKeyAndBegin(r, "numberArena", t.numberArena, "arenaSaveBegin", t.arenaSaveBegin, &ArenaSave::numberArena);
  r.Get("countCup_win", t.countCup_win, {0, kMaxAmount});
  r.Get("countCup_loss", t.countCup_loss, {0, kMaxAmount});
  r.Get("countCup_max", t.countCup_max, {0, kMaxAmount});
  r.GetOptional("plusCup_forOpenArena", t.plusCup_forOpenArena, {0, kMaxAmount});
  r.GetOptional("viewArena_whenOpenArena", t.viewArena_whenOpenArena, {0, 1000});
  r.GetOptional("sprite", t.sprite);
  r.GetOptional("Enter_Gem", t.Enter_Gem, {0, kMaxAmount});
  r.GetOptional("Win_lvlChest", t.Win_lvlChest, {0, 1000});
  r.GetOptional("Win_Key", t.Win_Key, {0, kMaxAmount});
  r.GetOptional("Win_Gem", t.Win_Gem, {0, kMaxAmount});
  r.WarnUnknownKeys({"numberArena", "arenaSaveBegin", "countCup_win", "countCup_loss", "countCup_max",
                     "plusCup_forOpenArena", "viewArena_whenOpenArena", "sprite", "Enter_Gem", "Win_lvlChest", "Win_Key",
                     "Win_Gem"});
}

std::vector<ArenaTable> DataArenaMM::LoadTables(engine::EditorData& data) {
  return LoadTableFile<ArenaTable>(data, "tables/arenas.json");
}

DataArenaMM::DataArenaMM() : file_("ArenaSave", RecordListCodec<ArenaSave>()) {}

void DataArenaMM::InstallBindings(engine::Container& container) {
  AbstractService::InstallBindings(container);
  settings_ = &container.Resolve<engine::SettingsStore>();
  dict_numberArena_ArenaTable = IndexRows(arenaTableS, [](const ArenaTable& t) { return t.numberArena; }, "DataArenaMM");
}

std::vector<ArenaSave> DataArenaMM::StartingList() const {
  std::vector<ArenaSave> list;
  for (const ArenaTable& row : arenaTableS) list.push_back(row.arenaSaveBegin);
  return list;
}

void DataArenaMM::OnCreate() {
  if (!settings_) return;
  // A record of an arena without a row, or a second record of one, is damage; with no rows there
  // is nothing to judge by.
  KeyCounts allowed;
  for (const ArenaTable& row : arenaTableS) ++allowed[row.numberArena];
  auto number = [](const ArenaSave& s) { return s.numberArena; };
  if (!allowed.empty())
    file_.SetDamageCheck({[allowed, number](const std::vector<ArenaSave>& l) { return UnusableRecords(l, allowed, number, "arena"); },
                          [allowed, number](std::vector<ArenaSave>& l) { DropUnusableRecords(l, allowed, number); }});
  file_.Start(*settings_, [this] { return StartingList(); }, list_ArenaSave, [this] { Save_ArenaSave(); });
  AddMissingRecords(
      list_ArenaSave, arenaTableS, [](const ArenaTable& t) { return t.numberArena; },
      [](const ArenaSave& s) { return s.numberArena; }, [](const ArenaTable& t) { return t.arenaSaveBegin; }, "DataArenaMM");
}

void DataArenaMM::Save_ArenaSave() {
  file_.Save(list_ArenaSave);
  for (IOnChangeArena& o : onChangeArena_.Enumerate()) o.Do();
}

const ArenaTable& DataArenaMM::Get_ArenaTable(int numberArena) const {
  auto it = dict_numberArena_ArenaTable.find(numberArena);
  if (it == dict_numberArena_ArenaTable.end())
    throw std::out_of_range("DataArenaMM: no arena row " + std::to_string(numberArena));
  return it->second;
}

ArenaSave* DataArenaMM::Get_ArenaSave(int numberArena) {
  for (ArenaSave& s : list_ArenaSave)
    if (s.numberArena == numberArena) return &s;
  return nullptr;
}

int DataArenaMM::Get_numberArena_FIRST() const {
  for (const ArenaSave& s : list_ArenaSave)
    if (!s.isComplete) return s.numberArena;
  return 1;
}

int DataArenaMM::Get_Enter_Gem(int numberArena) {
  const ArenaSave* save = Get_ArenaSave(numberArena);
  if (!save) throw std::out_of_range("DataArenaMM: no arena record " + std::to_string(numberArena));
  if (numberArena == Get_numberArena_FIRST() || save->isComplete) return 0;
  return Get_ArenaTable(numberArena).Enter_Gem;
}

void DataArenaMM::Clear() {
  list_ArenaSave = StartingList();
  Save_ArenaSave();
}

}  // namespace zonehold
