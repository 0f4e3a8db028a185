#pragma once
// The arena progress store: one record per arena of the ladder (opened, completed, cups, wins),
// its editor rows (cups, entry fee, rewards) and its rotating save file "ArenaSave.bin". The match
// end counts a won match in it; the menu shows it and changes cups, completion and opening.
#include <map>
#include <string>
#include <vector>

#include "engine/core/EditorData.h"
#include "engine/io/SettingsStore.h"
#include "framework/core/AbstractService.h"
#include "framework/core/ObserverList.h"
#include "framework/saves/RecordFile.h"
#include "framework/saves/RotatingSaveFile.h"

namespace zonehold {

/// The stored progress in one arena.
struct ArenaSave {
  int32_t numberArena = 0;
  bool isOpen = false;
  bool isComplete = false;
  int32_t countCurrentCup = 0;
  int32_t countWin = 0;

  bool operator==(const ArenaSave&) const = default;
  /// The stored layout, field by field in the stored order.
  static const engine::nrbf::RecordShape<ArenaSave>& Shape();
};

/// One arena's editor row.
struct ArenaTable {
  int32_t numberArena = 0;
  /// The record a new player starts with.
  ArenaSave arenaSaveBegin;
  int32_t countCup_win = 0;
  int32_t countCup_loss = 0;
  /// The cup count at which the arena's progress is full.
  int32_t countCup_max = 0;
  int32_t plusCup_forOpenArena = 0;
  /// An arena that must be open before the menu lists this one (0: always listed).
  int32_t viewArena_whenOpenArena = 0;
  /// The arena's picture, named by its character.
  std::string sprite;
  int32_t Enter_Gem = 0;
  int32_t Win_lvlChest = -1;
  int32_t Win_Key = 0;
  int32_t Win_Gem = 0;
};
void from_data(const engine::DataReader& r, ArenaTable& t);

/// Told after every save of the arena records.
class IOnChangeArena {
 public:
  virtual ~IOnChangeArena() = default;
  virtual void Do() = 0;
};

class DataArenaMM : public AbstractService<DataArenaMM> {
 public:
  DataArenaMM();

  /// Binds itself and indexes the rows; two rows with one number stop the installation
  /// (std::logic_error).
  void InstallBindings(engine::Container& container) override;
  /// Loads the records by the data-version gate; a row without a stored record gets its
  /// starting record.
  void OnCreate() override;

  /// Writes the records, then tells the observers. A write error reaches the caller and nobody
  /// is told; an observer's error reaches it after the files have rotated.
  void Save_ArenaSave();
  /// The store as the journal of several stores' changes sees it.
  JournalStore Journaled() { return file_.Journaled(list_ArenaSave, [this] { Save_ArenaSave(); }); }
  /// The row of `numberArena`; std::out_of_range when there is none.
  const ArenaTable& Get_ArenaTable(int numberArena) const;
  /// The first record of `numberArena`, live, or null.
  ArenaSave* Get_ArenaSave(int numberArena);
  /// The number of the first record that is not complete; 1 when all are (or there are none).
  int Get_numberArena_FIRST() const;
  /// The entry fee in gems: 0 for the first incomplete arena and for a completed one, else the
  /// row's Enter_Gem. The arena must have a record and a row (std::out_of_range otherwise).
  int Get_Enter_Gem(int numberArena);
  std::vector<ArenaSave>& Get_list_ArenaSave() { return list_ArenaSave; }
  const std::vector<ArenaTable>& Get_arenaTableS() const { return arenaTableS; }
  /// Starts the records again from the rows and saves.
  void Clear();
  ObserverList<IOnChangeArena>& OnChangeArena() { return onChangeArena_; }

  std::string FilePath() const { return file_.Paths().FilePath; }
  std::string FilePath_new() const { return file_.Paths().FilePath_new; }
  std::string FilePath_old() const { return file_.Paths().FilePath_old; }

  /// The game's arena rows (data/tables/arenas.json).
  static std::vector<ArenaTable> LoadTables(engine::EditorData& data);

  /// What of one record lies outside the range the game writes into it, named ("" when nothing):
  /// countCurrentCup 0 to the row's countCup_max - 1 while incomplete (0 when that is 0), and from
  /// countCup_max to countCup_max + countCup_win - 1 once complete (the completing win may pass the
  /// need, and the record keeps it), countWin not negative, a complete arena open,
  /// and an arena whose starting record is open or complete still so (nothing closes an arena or
  /// undoes its completion).
  static std::string RecordFault(const ArenaSave& record, const ArenaTable& row);
  /// What the records hold together that the menu never leaves ("" when nothing): an arena open
  /// while an arena listed before it on the ladder is closed (the menu opens them in order).
  static std::string LadderFault(const std::vector<ArenaSave>& records, const std::vector<ArenaTable>& rows);
  /// The records' fields brought into range, for a damaged copy that has to serve: cups and wins
  /// to the nearest end, a complete or starting-open arena opened, a starting-complete one
  /// completed. Arenas open out of ladder order stay open.
  static void RepairRecord(ArenaSave& record, const ArenaTable& row);

  /// The editor rows, in the editor's order. Set before installation.
  std::vector<ArenaTable> arenaTableS;
  std::map<int, ArenaTable> dict_numberArena_ArenaTable;
  std::vector<ArenaSave> list_ArenaSave;

 private:
  std::vector<ArenaSave> StartingList() const;

  ObserverList<IOnChangeArena> onChangeArena_;
  StoreFile<std::vector<ArenaSave>> file_;
  engine::SettingsStore* settings_ = nullptr;
};

}  // namespace zonehold
