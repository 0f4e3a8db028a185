#pragma once
// The league store: the editor's league rows and the generated leaderboard of the player's current
// league (bots only; the ranks windows put the player among them), kept in "LiderSave.bin".
#include <map>
#include <string>
#include <vector>

#include "engine/core/EditorData.h"
#include "engine/io/SettingsStore.h"
#include "framework/core/AbstractService.h"
#include "framework/saves/RecordFile.h"
#include "framework/saves/RotatingSaveFile.h"

namespace zonehold {

class ConfigMM;

/// One league's editor row.
struct LigaTable {
  int32_t lvlLiga = 0;
  /// The league's picture, named by its character.
  std::string sprite;
  /// The cup count at which the league ends (exclusive).
  int32_t maxCup = 0;
  std::string nameLiga;
};
void from_data(const engine::DataReader& r, LigaTable& t);

/// One stored leaderboard row.
struct LiderSave {
  bool isPL = false;
  int32_t indexImg = 0;
  std::string nameUser;
  int32_t countCup = 0;

  bool operator==(const LiderSave&) const = default;
  static const engine::nrbf::RecordShape<LiderSave>& Shape();
};

class DataLigaMM : public AbstractService<DataLigaMM> {
 public:
  /// Leagues above this number are never looked at.
  static constexpr int kMaxLiga = 29;
  /// A stored board of more rows than this is unreadable (a board holds at most 299 bots).
  static constexpr size_t kMaxRows = 299;

  DataLigaMM();

  /// Editor data, set before installation: the league rows in ascending order.
  std::vector<LigaTable> ligaTableS;
  std::map<int, LigaTable> dict_lvlLiga_LigaTable;
  /// The board, most cups first.
  std::vector<LiderSave> list_LiderSave;

  void Inject(engine::Container& c) override;
  /// Binds itself and indexes the rows; two rows of one league throw std::logic_error.
  void InstallBindings(engine::Container& container) override;
  /// Loads the board by the data-version gate (a fresh start saves an empty board at once).
  void OnCreate() override;

  /// std::out_of_range for a league the table lacks.
  const LigaTable& Get_LigaTable(int lvlLiga) const;
  /// The first league (ascending, 1 to 29) whose maxCup exceeds the cups, else the highest of
  /// them; null when the table holds none of 1 to 29.
  const LigaTable* Get_LigaTable_fromCup(int countCup) const;
  /// Draws a new board for the league and saves it.
  void Set_LiderBoard(int lvlLiga);
  /// The draw alone: handle, avatar and cups per bot, then the sort; nothing is saved.
  void DrawLiderBoard(int lvlLiga);
  /// Writes the board; a failed write throws (SaveError) and leaves the files as they were.
  void Save_ChestSave();
  /// The store as the journal of several stores' changes sees it.
  JournalStore Journaled() { return file_.Journaled(list_LiderSave, [this] { Save_ChestSave(); }); }
  /// The first readable copy, sorted (most cups first, equal cups in stored order), or an empty list.
  std::vector<LiderSave> Load();
  const std::vector<LigaTable>& Get_ligaTableS() const { return ligaTableS; }
  std::vector<LiderSave>& Get_listLiderSave() { return list_LiderSave; }

  /// The avatar index a stored bot shows: its own when it names a picture, else 0.
  int AvatarOf(const LiderSave& row) const;

  std::string FilePath() const { return file_.Paths().FilePath; }

  /// The game's league rows (data/tables/leagues.json).
  static std::vector<LigaTable> LoadTables(engine::EditorData& data);
  /// The league table's rules: numbered 1..N without gaps (N at most 29), maxCup above 0 and rising.
  static void CheckTables(const std::vector<LigaTable>& rows, engine::DataReport& report, const std::string& file);
  /// Adds the league check to --check-data.
  static void RegisterCheck(engine::Runtime& runtime);
  /// The codec of the board's file (the row limit and the sort on load included).
  static SaveCodec<std::vector<LiderSave>> Codec();
  /// What in a stored board the game never writes ("" for none): a player's row, a name that is
  /// no handle of the game or is repeated, rows out of order, or rows that fit no league's draw
  /// (the bot count, the cup range and the avatars of one league). An empty board is a fresh one.
  std::string Damage(const std::vector<LiderSave>& board) const;

  /// Bounds of a league's board: cups in [low, high), `count` bots drawn from n in [200, 300).
  struct BoardRule {
    int low = 0, high = 0;
  };
  BoardRule CupRange(int lvlLiga) const;
  static int BotCount(int lvlLiga, int n);
  static int AvatarBound(int lvlLiga, int avatars);

 private:
  ConfigMM* configMM = nullptr;
  StoreFile<std::vector<LiderSave>> file_;
  engine::SettingsStore* settings_ = nullptr;
};

}  // namespace zonehold
