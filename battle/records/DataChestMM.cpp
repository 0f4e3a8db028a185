/*
 * Keeps the chest places in memory and moves each chest through closed, unlocking and ready to
 * open, then back to an empty place. InstallBindings must run before OnCreate, because it fetches
 * the settings and indexes the rows by level. OnCreate loads the list, fills gaps, repairs it and
 * finishes an interrupted opening. The place methods change memory alone, so a change reaches the
 * disk and the observers through Save_ChestSave. PlaceFault states which field combinations these
 * methods may leave, and loaded copies are judged by it.
 */
#include "battle/records/DataChestMM.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

#include "battle/records/CardSaver.h"
#include "battle/records/ChestOpening.h"
#include "engine/core/Container.h"
#include "framework/saves/IDataMainManager.h"
#include "framework/saves/SaveOrWarn.h"
#include "framework/saves/TableFile.h"

namespace zonehold {

// The shape is built on the first call and shared by later ones. The order of the entries is the
// stored order, so moving or renaming one changes the file layout.
const engine::nrbf::RecordShape<ChestPlaceSave>& ChestPlaceSave::Shape() {
  static const auto shape = engine::nrbf::RecordShape<ChestPlaceSave>("ChestPlaceSave")
                                .Field("indexPlace", &ChestPlaceSave::indexPlace)
                                .Field("isHaveChest", &ChestPlaceSave::isHaveChest)
                                .Field("have_lvlChest", &ChestPlaceSave::have_lvlChest)
                                .Enum("have_statusChest", &ChestPlaceSave::have_statusChest, "StatusChest")
                                .Field("have_timeStartOpen", &ChestPlaceSave::have_timeStartOpen);
  return shape;
}

// The call gives no sign when the place is taken, so a caller who must know checks isHaveChest
// first. The level is not checked here, but Damage rejects a stored level missing from a non-empty
// level set.
void ChestPlaceSave::AddChest(int lvlChest) {
  if (isHaveChest) return;
  isHaveChest = true;
  have_lvlChest = lvlChest;
  have_statusChest = StatusChest::closed;
  have_timeStartOpen = 0;
}

// Status and start change together, since PlaceFault accepts a positive start for an unlocking
// chest and demands 0 for the others.
void ChestPlaceSave::StartProcessOpen(engine::UtcClock& clock) {
  if (!isHaveChest || have_statusChest != StatusChest::closed) return;
  have_statusChest = StatusChest::processOpen;
  have_timeStartOpen = clock.NowTicks();
}

// The elapsed time is not checked here; the caller decides that the wait is over.
void ChestPlaceSave::Set_needOpen() {
  if (!isHaveChest || have_statusChest != StatusChest::processOpen) return;
  have_statusChest = StatusChest::needOpen;
  // A start left on a ready chest would make PlaceFault report the copy as damaged at the next
  // load.
  have_timeStartOpen = 0;
}

// These are exactly the values PlaceFault demands of an empty place, so changing one means
// changing both.
void ChestPlaceSave::Set_empty() {
  isHaveChest = false;
  have_lvlChest = -1;
  have_statusChest = StatusChest::not_;
  have_timeStartOpen = 0;
}

void from_data(const engine::DataReader& r, ChestTable& t) {
  r.Get("lvlChest", t.lvlChest, {0, 1000});
  r.Get("countMinutForOpen", t.countMinutForOpen, {0, kMaxAmount});
  r.GetOptional("sprite", t.sprite);
  // An opened chest draws its gems and cards from these spans.
  r.GetSpan("countGem", t.countGem, {0, kMaxAmount}, false);
  r.GetSpan("countCard", t.countCard, {0, kMaxAmount}, false);
  r.GetOptional("keyForOpen", t.keyForOpen, {0, kMaxAmount});
  r.WarnUnknownKeys();
}

std::vector<ChestTable> DataChestMM::LoadTables(engine::EditorData& data) {
  return LoadTableFile<ChestTable>(data, "tables/chests.json");
}

DataChestMM::DataChestMM() : file_("ChestPlaceSave", RecordListCodec<ChestPlaceSave>()) {}

// The index holds copies of the rows, so chestTableS must be filled before this call, and later
// edits to it do not reach Get_ChestTable.
void DataChestMM::InstallBindings(engine::Container& container) {
  AbstractService::InstallBindings(container);
  settings_ = &container.Resolve<engine::SettingsStore>();
  container_ = &container;
  dict_lvlChest_ChestTable = IndexRows(chestTableS, [](const ChestTable& t) { return t.lvlChest; }, "DataChestMM");
}

// Only the index needs setting, as a default ChestPlaceSave is already a valid empty place. The
// result holds indices 0 to 3.
std::vector<ChestPlaceSave> DataChestMM::StartingList() {
  std::vector<ChestPlaceSave> list(kPlaces);
  for (int i = 0; i < kPlaces; ++i) list[i].indexPlace = i;
  return list;
}

namespace {

// What a chest place's fields allow together, as the place's operations leave them.
std::string PlaceFault(const ChestPlaceSave& p) {
  std::string at = "place " + std::to_string(p.indexPlace);
  if (!p.isHaveChest) {
    if (p.have_lvlChest != -1 || p.have_statusChest != StatusChest::not_ || p.have_timeStartOpen != 0)
      return at + " holds no chest but a chest's level, state or start";
    return {};
  }
  StatusChest s = p.have_statusChest;
  if (s != StatusChest::closed && s != StatusChest::processOpen && s != StatusChest::needOpen)
    return at + " holds a chest of unknown status " + std::to_string(static_cast<int>(s));
  // An unlocking chest needs a start from 1 to kMaxTicks, so a start of 0 is a fault here although
  // every other state requires it.
  if (s == StatusChest::processOpen && (p.have_timeStartOpen <= 0 || p.have_timeStartOpen > DataChestMM::kMaxTicks))
    return at + " unlocks from " + std::to_string(p.have_timeStartOpen) + ", outside the clock's range";
  if (s != StatusChest::processOpen && p.have_timeStartOpen != 0)
    return at + " has an unlocking start but does not unlock";
  return {};
}

}  // namespace

std::string DataChestMM::Damage(const std::vector<ChestPlaceSave>& places, const std::set<int>& levels) {
  KeyCounts allowed;
  // Each index from 0 to 3 is allowed once. This runs before the field checks, and the first fault
  // found is the one returned.
  for (int i = 0; i < kPlaces; ++i) allowed[i] = 1;
  std::string why = UnusableRecords(places, allowed, [](const ChestPlaceSave& p) { return p.indexPlace; }, "place index");
  if (!why.empty()) return why;
  for (const ChestPlaceSave& p : places) {
    if (std::string fault = PlaceFault(p); !fault.empty()) return fault;
    // An empty level set switches this check off.
    if (p.isHaveChest && !levels.empty() && !levels.count(p.have_lvlChest))
      return "place " + std::to_string(p.indexPlace) + " holds a chest of level " + std::to_string(p.have_lvlChest) +
             " (have_lvlChest), which no chest row or reward gives";
  }
  return {};
}

// With rows for levels 0, 2 and 3 the result is 0, 1, 2 and 3. An empty table gives an empty set,
// because the tutorial level alone would make Damage reject chests of all other levels.
std::set<int> DataChestMM::ChestLevels() const {
  std::set<int> levels;
  for (const auto& [level, row] : dict_lvlChest_ChestTable) levels.insert(level);
  if (!levels.empty()) levels.insert(kTutorialChestLevel);
  return levels;
}

// Levels are not looked at here, so a chest of an unlisted level keeps its place.
void DataChestMM::RepairPlaces(std::vector<ChestPlaceSave>& places) {
  KeyCounts allowed;
  for (int i = 0; i < kPlaces; ++i) allowed[i] = 1;
  DropUnusableRecords(places, allowed, [](const ChestPlaceSave& p) { return p.indexPlace; });
  for (ChestPlaceSave& p : places)
    if (!p.isHaveChest && !PlaceFault(p).empty()) p.Set_empty();
  // Chests of unknown status or start are repaired once the clock is known (RepairLoaded).
}

void DataChestMM::OnCreate() {
  if (!settings_) return;
  // The check goes in before Start loads the list, and it holds its own copy of the levels.
  file_.SetDamageCheck({[levels = ChestLevels()](const std::vector<ChestPlaceSave>& places) { return Damage(places, levels); },
                        RepairPlaces});
  file_.Start(*settings_, StartingList, list_ChestPlaceSave, [this] { Save_ChestSave(false); });
  auto byIndex = [](const ChestPlaceSave& p) { return p.indexPlace; };
  AddMissingRecords(list_ChestPlaceSave, StartingList(), byIndex, byIndex,
                    [](const ChestPlaceSave& empty) { return empty; }, "DataChestMM");
  // (A store driven by hand, outside a world, has no clock to repair by.)
  // A repair the disk does not take is made again at the next start.
  if (LifeState() != Life::Made && RepairLoaded(list_ChestPlaceSave, runtime().utcClock().NowTicks()))
    SaveOrWarn([this] { Save_ChestSave(false); });
  // A chest opening the game did not finish saving is completed once its stores are loaded; a
  // scene without the main store and the cards leaves it to the next start.
  if (settings_->HasKey(kChestOpeningKey) && container_) {
    // Either store may be unbound, which gives null and leaves the settings key for a later start.
    auto* main = container_->TryResolve<IDataMainManager>();
    auto* cards = container_->TryResolve<CardSaver>();
    if (main && cards) {
      try {
        // The places are loaded and repaired by now, so the completion works on a usable list. An
        // exception is logged and does not stop the start.
        CompleteChestOpening(container_->Resolve<engine::SettingsStore>(), *main, *cards, *this);
      } catch (const std::exception& e) {
        engine::Log::Error("DataChestMM: the interrupted chest opening could not be completed ({}); the next start tries again",
                           e.what());
      }
    }
  }
}

// Empty places are skipped, and a repaired chest keeps its level. An unlocking chest with start 0,
// for example, gets nowTicks and so begins its wait anew.
bool DataChestMM::RepairLoaded(std::vector<ChestPlaceSave>& places, int64_t nowTicks) {
  bool repaired = false;
  for (ChestPlaceSave& p : places) {
    if (!p.isHaveChest) continue;
    StatusChest s = p.have_statusChest;
    if (s != StatusChest::closed && s != StatusChest::processOpen && s != StatusChest::needOpen) {
      engine::Log::Damage("DataChestMM: place {} holds a chest of unknown status {}; it reads as closed", p.indexPlace,
                          static_cast<int>(s));
      p.have_statusChest = StatusChest::closed;
      // A closed chest must have start 0, so the old value goes with the unknown status.
      p.have_timeStartOpen = 0;
      repaired = true;
    } else if (s == StatusChest::processOpen && (p.have_timeStartOpen <= 0 || p.have_timeStartOpen > kMaxTicks)) {
      engine::Log::Damage("DataChestMM: place {} unlocks from {}, outside the clock's range; it unlocks from now",
                          p.indexPlace, p.have_timeStartOpen);
      p.have_timeStartOpen = nowTicks;
      repaired = true;
    }
  }
  return repaired;
}

// Saving comes first, so observers are told of places already written.
void DataChestMM::Save_ChestSave(bool isAnima) {
  file_.Save(list_ChestPlaceSave);
  for (IOnChangeChest& o : onChangeChest_.Enumerate()) o.Do(isAnima);
}

const ChestTable& DataChestMM::Get_ChestTable(int lvlChest) const {
  if (dict_lvlChest_ChestTable.empty()) throw std::out_of_range("DataChestMM: the chest table is empty");
  auto it = dict_lvlChest_ChestTable.find(lvlChest);
  // The map is sorted by level, so its last entry is the highest. With rows 0, 1 and 2, both level
  // 7 and level -1 get row 2.
  return it != dict_lvlChest_ChestTable.end() ? it->second : dict_lvlChest_ChestTable.rbegin()->second;
}

// The search goes by the stored index, not the position in the list. The pointer must not be kept
// across anything that replaces or resizes the list, such as Clear.
ChestPlaceSave* DataChestMM::Get_ChestPlaceSave(int indexPlace) {
  for (ChestPlaceSave& s : list_ChestPlaceSave)
    if (s.indexPlace == indexPlace) return &s;
  return nullptr;
}

// A chest that is ready to open does not count, so it does not hide that no unlocking is running.
bool DataChestMM::IS_processOpen() const {
  for (const ChestPlaceSave& s : list_ChestPlaceSave)
    if (s.isHaveChest && s.have_statusChest == StatusChest::processOpen) return true;
  return false;
}

bool DataChestMM::IS_haveEmptyPlace() const {
  for (const ChestPlaceSave& s : list_ChestPlaceSave)
    if (!s.isHaveChest) return true;
  return false;
}

// The list is replaced before the write, so if saving throws, memory is already empty while the
// error reaches the caller.
void DataChestMM::Clear() {
  list_ChestPlaceSave = StartingList();
  Save_ChestSave(false);
}

}  // namespace zonehold
