/*
 * Keeps one progress record per arena row: it judges and repairs the stored list, adds records for
 * rows that have none, answers lookups and tells listeners after each save. InstallBindings has to
 * come before OnCreate, because it supplies the settings store and the row index used by the
 * damage check. RecordFault looks at one record and LadderFault at the order in which arenas were
 * opened. RepairRecord takes its cup limits from the same CupRange as RecordFault, so the two
 * agree on what is valid.
 */
#include "battle/records/DataArenaMM.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "framework/saves/TableFile.h"

namespace zonehold {

// Built once, on the first call, and shared by later ones.
const engine::nrbf::RecordShape<ArenaSave>& ArenaSave::Shape() {
  static const auto shape = engine::nrbf::RecordShape<ArenaSave>("ArenaSave")
                                .Field("numberArena", &ArenaSave::numberArena)
                                .Field("isOpen", &ArenaSave::isOpen)
                                .Field("isComplete", &ArenaSave::isComplete)
                                .Field("countCurrentCup", &ArenaSave::countCurrentCup)
                                .Field("countWin", &ArenaSave::countWin);
  return shape;
}

// The cup numbers are read before the starting record is judged at the end, because RecordFault
// derives the allowed cups from countCup_max and countCup_win.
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
  // A starting record the loads would find damaged would make every fresh start's copy give way.
  if (std::string why = DataArenaMM::RecordFault(t.arenaSaveBegin, t); !why.empty()) r.Report("arenaSaveBegin", why);
  r.WarnUnknownKeys();
}

std::vector<ArenaTable> DataArenaMM::LoadTables(engine::EditorData& data) {
  return LoadTableFile<ArenaTable>(data, "tables/arenas.json");
}

DataArenaMM::DataArenaMM() : file_("ArenaSave", RecordListCodec<ArenaSave>()) {}

void DataArenaMM::InstallBindings(engine::Container& container) {
  AbstractService::InstallBindings(container);
  settings_ = &container.Resolve<engine::SettingsStore>();
  // The index reflects arenaTableS as it stands now, so the rows have to be set before the
  // bindings are installed.
  dict_numberArena_ArenaTable = IndexRows(arenaTableS, [](const ArenaTable& t) { return t.numberArena; }, "DataArenaMM");
}

// Table order matters here: Get_numberArena_FIRST takes the first incomplete record of the list.
std::vector<ArenaSave> DataArenaMM::StartingList() const {
  std::vector<ArenaSave> list;
  for (const ArenaTable& row : arenaTableS) list.push_back(row.arenaSaveBegin);
  return list;
}

namespace {

// The cups a record can hold: an incomplete arena below its need (0 when it needs none), a complete
// one from its need up to what the completing win can leave.
FieldRange CupRange(const ArenaSave& r, const ArenaTable& row) {
  // With a need of 100 and 30 cups a win, an incomplete arena holds 0 to 99 and a complete one 100
  // to 129, as a win from 99 leaves 129. The sum is made in long long, so large table values
  // cannot overflow it.
  const long long need = row.countCup_max;
  if (!r.isComplete) return {"countCurrentCup", r.countCurrentCup, 0, std::max(need - 1, 0LL)};
  return {"countCurrentCup", r.countCurrentCup, need, need + std::max(row.countCup_win - 1, 0)};
}

}  // namespace

// Reports the first fault only, since each later test runs just while `why` is empty. `row` has to
// be the record's own row: it sets the cup range and the starting flags, below which a record may
// not fall.
std::string DataArenaMM::RecordFault(const ArenaSave& r, const ArenaTable& row) {
  std::string why = OutOfRange(CupRange(r, row));
  if (why.empty()) why = OutOfRange({"countWin", r.countWin, 0, std::numeric_limits<int32_t>::max()});
  if (why.empty() && r.isComplete && !r.isOpen) why = "complete (isComplete) but not open (isOpen)";
  if (why.empty() && row.arenaSaveBegin.isOpen && !r.isOpen) why = "closed (isOpen), though it starts open";
  if (why.empty() && row.arenaSaveBegin.isComplete && !r.isComplete) why = "not complete (isComplete), though it starts complete";
  return why.empty() ? why : "arena " + std::to_string(r.numberArena) + ": " + why;
}

// Say arenas 1, 2 and 3 have no gate and only 1 starts open. Records with 1 and 3 open but 2
// closed set `closed` to 2, and row 3 is then reported. An arena that starts open is never the one
// reported.
std::string DataArenaMM::LadderFault(const std::vector<ArenaSave>& records, const std::vector<ArenaTable>& rows) {
  auto find = [&](int number) -> const ArenaSave* {
    for (const ArenaSave& s : records)
      if (s.numberArena == number) return &s;
    return nullptr;
  };
  // The ladder lists the rows the menu shows (those whose gate arena is open), in table order; the
  // menu opens the listed arenas from the first on, as the cups reach each one's need.
  // An arena the ladder does not list (its gate arena is closed) is never opened there.
  int closed = 0;
  for (const ArenaTable& row : rows) {
    const ArenaSave* r = find(row.numberArena);
    // A row without a record is judged by its starting state, which is also what AddMissingRecords
    // gives it.
    bool open = r ? r->isOpen : row.arenaSaveBegin.isOpen;
    bool opened = open && !row.arenaSaveBegin.isOpen;
    const std::string arena = "arena " + std::to_string(row.numberArena) + " is open (isOpen) while arena ";
    if (row.viewArena_whenOpenArena != 0) {
      const ArenaSave* gate = find(row.viewArena_whenOpenArena);
      if (!gate || !gate->isOpen) {
        if (opened) return arena + std::to_string(row.viewArena_whenOpenArena) + ", which lists it, is closed";
        // Leaves before `closed` is set, so an arena the ladder does not list does not hold back
        // those after it.
        continue;
      }
    }
    if (!open && closed == 0) closed = row.numberArena;
    if (opened && closed != 0) return arena + std::to_string(closed) + ", listed before it, is closed";
  }
  return {};
}

void DataArenaMM::RepairRecord(ArenaSave& r, const ArenaTable& row) {
  // The order counts: completeness decides whether the arena must be open, and then which cup
  // range applies. With a need of 100, an incomplete record holding 250 cups is cut to 99 and
  // stays incomplete.
  r.isComplete = r.isComplete || row.arenaSaveBegin.isComplete;
  r.isOpen = r.isOpen || r.isComplete || row.arenaSaveBegin.isOpen;
  FieldRange cups = CupRange(r, row);
  ClampField(r.countCurrentCup, cups.lo, cups.hi);
  ClampField(r.countWin, 0, std::numeric_limits<int32_t>::max());
}

void DataArenaMM::OnCreate() {
  if (!settings_) return;
  // A record of an arena without a row, or a second record of one, is damage, and so is a field
  // outside its range or arenas open out of ladder order; with no rows there is nothing to judge by.
  KeyCounts allowed;
  for (const ArenaTable& row : arenaTableS) ++allowed[row.numberArena];
  // This and `allowed` are captured by copy below, so the checks handed to file_ do not refer to
  // locals of this method.
  auto number = [](const ArenaSave& s) { return s.numberArena; };
  if (!allowed.empty())
    file_.SetDamageCheck({[this, allowed, number](const std::vector<ArenaSave>& l) {
                            // Records without a row have to be ruled out first: the later checks
                            // look the row up with at(), which throws for an unknown arena. The
                            // repair drops such records first for the same reason.
                            std::string why = UnusableRecords(l, allowed, number, "arena");
                            if (why.empty())
                              why = FaultyRecords(l, [this](const ArenaSave& r) {
                                return RecordFault(r, dict_numberArena_ArenaTable.at(r.numberArena));
                              });
                            if (why.empty()) why = LadderFault(l, arenaTableS);
                            return why;
                          },
                          [this, allowed, number](std::vector<ArenaSave>& l) {
                            DropUnusableRecords(l, allowed, number);
                            for (ArenaSave& r : l) RepairRecord(r, dict_numberArena_ArenaTable.at(r.numberArena));
                          }});
  file_.Start(*settings_, [this] { return StartingList(); }, list_ArenaSave, [this] { Save_ArenaSave(); });
  // Comes after Start, so that it completes the list Start has settled; a row added to the table
  // later gets its starting record here.
  AddMissingRecords(
      list_ArenaSave, arenaTableS, [](const ArenaTable& t) { return t.numberArena; },
      [](const ArenaSave& s) { return s.numberArena; }, [](const ArenaTable& t) { return t.arenaSaveBegin; }, "DataArenaMM");
}

void DataArenaMM::Save_ArenaSave() {
  file_.Save(list_ArenaSave);
  // Listeners run once the save call has returned, and find the new state in list_ArenaSave.
  for (IOnChangeArena& o : onChangeArena_.Enumerate()) o.Do();
}

const ArenaTable& DataArenaMM::Get_ArenaTable(int numberArena) const {
  auto it = dict_numberArena_ArenaTable.find(numberArena);
  if (it == dict_numberArena_ArenaTable.end())
    throw std::out_of_range("DataArenaMM: no arena row " + std::to_string(numberArena));
  return it->second;
}

// The pointer leads into list_ArenaSave, so it must not be kept across Clear or anything else that
// replaces or grows the list. An unknown number gives null, where Get_ArenaTable throws.
ArenaSave* DataArenaMM::Get_ArenaSave(int numberArena) {
  for (ArenaSave& s : list_ArenaSave)
    if (s.numberArena == numberArena) return &s;
  return nullptr;
}

// Looks at isComplete alone, not at whether the arena is open; 1 is the answer when all are
// complete or the list is empty.
int DataArenaMM::Get_numberArena_FIRST() const {
  for (const ArenaSave& s : list_ArenaSave)
    if (!s.isComplete) return s.numberArena;
  return 1;
}

int DataArenaMM::Get_Enter_Gem(int numberArena) {
  const ArenaSave* save = Get_ArenaSave(numberArena);
  if (!save) throw std::out_of_range("DataArenaMM: no arena record " + std::to_string(numberArena));
  // With arena 1 complete and 2 and 3 not, entering 1 or 2 is free and only 3 costs its Enter_Gem.
  if (numberArena == Get_numberArena_FIRST() || save->isComplete) return 0;
  return Get_ArenaTable(numberArena).Enter_Gem;
}

void DataArenaMM::Clear() {
  list_ArenaSave = StartingList();
  Save_ArenaSave();
}

}  // namespace zonehold
