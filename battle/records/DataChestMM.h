#pragma once
// The chest slot store: four chest places with the chest each holds and its unlocking state, the
// chest levels' editor rows and the rotating save file "ChestPlaceSave.bin". The battle's win
// window reads it; the menu adds, unlocks and opens chests.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/EditorData.h"
#include "engine/io/SettingsStore.h"
#include "engine/io/UtcClock.h"
#include "framework/core/AbstractService.h"
#include "framework/core/ObserverList.h"
#include "framework/saves/RecordFile.h"
#include "framework/saves/RotatingSaveFile.h"

namespace zonehold {

/// A chest's state in its place.
enum class StatusChest : int32_t { not_ = 0, closed = 1, processOpen = 2, needOpen = 3 };

/// One chest place.
struct ChestPlaceSave {
  int32_t indexPlace = 0;
  bool isHaveChest = false;
  /// -1: no chest.
  int32_t have_lvlChest = -1;
  StatusChest have_statusChest = StatusChest::not_;
  /// UTC ticks (100 ns since 0001-01-01) when unlocking started; 0 when not unlocking.
  int64_t have_timeStartOpen = 0;

  /// An empty place takes a closed chest of `lvlChest`; a place holding a chest is left as it is.
  void AddChest(int lvlChest);
  /// A closed chest starts unlocking now; anything else is left as it is.
  void StartProcessOpen(engine::UtcClock& clock);
  /// An unlocking chest becomes ready to open; anything else is left as it is.
  void Set_needOpen();
  /// Empties the place, whatever it held.
  void Set_empty();

  bool operator==(const ChestPlaceSave&) const = default;
  /// The stored layout, field by field in the stored order.
  static const engine::nrbf::RecordShape<ChestPlaceSave>& Shape();
};

/// A pair of integers (a range's bounds).
struct IntPair {
  int32_t x = 0;
  int32_t y = 0;
};

/// One chest level's editor row.
struct ChestTable {
  int32_t lvlChest = 0;
  int32_t countMinutForOpen = 0;
  /// The chest's picture, named by its character.
  std::string sprite;
  IntPair countGem;
  IntPair countCard;
  int32_t keyForOpen = 0;
};
void from_data(const engine::DataReader& r, ChestTable& t);

/// Told after every save of the chest places; `isAnima`: whether views animate the change.
class IOnChangeChest {
 public:
  virtual ~IOnChangeChest() = default;
  virtual void Do(bool isAnima) = 0;
};

class DataChestMM : public AbstractService<DataChestMM> {
 public:
  /// The number of chest places.
  static constexpr int kPlaces = 4;

  DataChestMM();

  /// Binds itself and indexes the rows; two rows of one level stop the installation
  /// (std::logic_error).
  void InstallBindings(engine::Container& container) override;
  /// Loads the places by the data-version gate (saving a fresh start with isAnima false); a
  /// place index 0 to 3 missing from the file is added empty, and loaded chests are repaired
  /// (RepairLoaded; saved when any was). Then a chest opening left unfinished by the last run
  /// is completed (ChestOpening.h), when the main data store and the card saver are bound.
  void OnCreate() override;
  /// The latest instant of the clock's range (ticks of 9999-12-31 23:59:59.9999999).
  static constexpr int64_t kMaxTicks = 3155378975999999999LL;
  /// A chest of no known status reads as closed; an unlocking chest whose start is 0 or outside
  /// the clock's range unlocks from `nowTicks`. Each repair is logged; true when any was made.
  static bool RepairLoaded(std::vector<ChestPlaceSave>& places, int64_t nowTicks);
  /// The level of the chest the first menu tutorial puts into a place.
  static constexpr int kTutorialChestLevel = 1;
  /// What a loaded copy holds that the places' operations never leave ("" when nothing): a place
  /// index outside 0 to 3 or given twice, a chest of unknown status or unlocking start, an empty
  /// place with a chest's fields, a chest of a level none of `levels` is (when given: the levels
  /// a chest can be added with). A copy with such damage gives way to an older one.
  static std::string Damage(const std::vector<ChestPlaceSave>& places, const std::set<int>& levels = {});
  /// The levels a place's chest can have: the chest table's (an arena's win chest names one) and
  /// the tutorial's.
  std::set<int> ChestLevels() const;
  /// The rule for a damaged copy that has to serve: unusable places dropped (the missing ones come
  /// back empty), empty places cleared.
  static void RepairPlaces(std::vector<ChestPlaceSave>& places);

  /// Writes the places, then tells the observers `isAnima`. Errors as for the arena store.
  void Save_ChestSave(bool isAnima);
  /// The store as the journal of several stores' changes sees it.
  JournalStore Journaled() { return file_.Journaled(list_ChestPlaceSave, [this] { Save_ChestSave(false); }); }
  /// The row of `lvlChest`, else the row of the highest level; std::out_of_range for an empty table.
  const ChestTable& Get_ChestTable(int lvlChest) const;
  /// The first place with `indexPlace`, live, or null.
  ChestPlaceSave* Get_ChestPlaceSave(int indexPlace);
  /// Some place holds an unlocking chest.
  bool IS_processOpen() const;
  /// Some place holds no chest.
  bool IS_haveEmptyPlace() const;
  std::vector<ChestPlaceSave>& Get_list_ChestPlaceSave() { return list_ChestPlaceSave; }
  const std::vector<ChestTable>& Get_chestTableS() const { return chestTableS; }
  /// Empties every place and saves.
  void Clear();
  ObserverList<IOnChangeChest>& OnChangeChest() { return onChangeChest_; }

  std::string FilePath() const { return file_.Paths().FilePath; }
  std::string FilePath_new() const { return file_.Paths().FilePath_new; }
  std::string FilePath_old() const { return file_.Paths().FilePath_old; }

  /// The game's chest rows (data/tables/chests.json).
  static std::vector<ChestTable> LoadTables(engine::EditorData& data);

  /// The editor rows, in the editor's order. Set before installation.
  std::vector<ChestTable> chestTableS;
  std::map<int, ChestTable> dict_lvlChest_ChestTable;
  std::vector<ChestPlaceSave> list_ChestPlaceSave;

 private:
  static std::vector<ChestPlaceSave> StartingList();

  ObserverList<IOnChangeChest> onChangeChest_;
  StoreFile<std::vector<ChestPlaceSave>> file_;
  engine::SettingsStore* settings_ = nullptr;
  engine::Container* container_ = nullptr;
};

}  // namespace zonehold
