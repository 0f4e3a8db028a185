/*
 * Draws a league's board of bots at random, keeps it sorted by cups and stores it through file_.
 * CupRange, BotCount and AvatarBound give the limits of the draw, and Damage tests a stored board
 * against the same three, so a change to one of them also decides which boards already on disk are
 * still accepted. Inject and InstallBindings must run before OnCreate, because the load needs the
 * settings and the damage check reads the handles and the league map.
 */
#include "meta/ladder/DataLigaMM.h"

#include <algorithm>
#include <stdexcept>

#include "battle/rules/ConfigMM.h"
#include "engine/core/Container.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "framework/saves/TableFile.h"
#include "framework/util/Rand.h"

namespace zonehold {

namespace {
constexpr const char* kLeagues = "tables/leagues.json";

// The sort is stable, so rows with equal cups keep their order and sorting a sorted board again
// changes nothing.
void SortBoard(std::vector<LiderSave>& list) {
  std::stable_sort(list.begin(), list.end(), [](const LiderSave& a, const LiderSave& b) { return a.countCup > b.countCup; });
}
}  // namespace

// The level and maxCup are required, while a missing sprite or name keeps its default. The range
// for the level is wider than the game uses; CheckTables applies the stricter numbering rule.
void from_data(const engine::DataReader& r, LigaTable& t) {
  r.Get("lvlLiga", t.lvlLiga, {0, 1000});
  r.GetOptional("sprite", t.sprite);
  r.Get("maxCup", t.maxCup, {0, kMaxAmount});
  r.GetOptional("nameLiga", t.nameLiga);
  r.WarnUnknownKeys();
}

const engine::nrbf::RecordShape<LiderSave>& LiderSave::Shape() {
  static const auto shape = engine::nrbf::RecordShape<LiderSave>("LiderSave")
                                .Field("isPL", &LiderSave::isPL)
                                .Field("indexImg", &LiderSave::indexImg)
                                .Field("nameUser", &LiderSave::nameUser)
                                .Field("countCup", &LiderSave::countCup);
  return shape;
}

namespace {
// The board's file as stored: the row limit, the rows in their stored order (the damage check
// looks at the order).
SaveCodec<std::vector<LiderSave>> StoredCodec() {
  SaveCodec<std::vector<LiderSave>> codec = RecordListCodec<LiderSave>();
  // The reader is copied out before codec.read is replaced, since the new lambda wraps the old one
  // and outlives this function.
  auto read = codec.read;
  codec.read = [read](std::span<const uint8_t> bytes) -> std::optional<std::vector<LiderSave>> {
    std::optional<std::vector<LiderSave>> list = read(bytes);
    // 299 rows pass and 300 throw. An empty optional from the inner reader is passed on as it is.
    if (list && list->size() > DataLigaMM::kMaxRows)
      throw std::runtime_error("it holds " + std::to_string(list->size()) + " rows, more than " +
                               std::to_string(DataLigaMM::kMaxRows));
    return list;
  };
  return codec;
}
}  // namespace

SaveCodec<std::vector<LiderSave>> DataLigaMM::Codec() {
  SaveCodec<std::vector<LiderSave>> codec = StoredCodec();
  auto read = codec.read;
  codec.read = [read](std::span<const uint8_t> bytes) -> std::optional<std::vector<LiderSave>> {
    std::optional<std::vector<LiderSave>> list = read(bytes);
    // Sorting here would hide rows stored out of order, which is why file_ is built with
    // StoredCodec instead and Damage sees the rows as they were written.
    if (list) SortBoard(*list);
    return list;
  };
  return codec;
}

DataLigaMM::DataLigaMM() : file_("LiderSave", StoredCodec()) {}

// Stops at the first fault and returns its text; an empty string accepts the board. Without
// configMM there are no handles, so a board with rows is refused.
std::string DataLigaMM::Damage(const std::vector<LiderSave>& board) const {
  if (board.empty()) return {};
  std::map<std::string, int> handles;
  int handleCount = 0;
  if (configMM)
    for (std::string& h : ConfigMM::SplitNickS(configMM->NickS)) ++handles[std::move(h)], ++handleCount;
  int low = board.front().countCup, high = low, avatar = 0;
  for (size_t i = 0; i < board.size(); ++i) {
    const LiderSave& row = board[i];
    std::string at = "row " + std::to_string(i);
    if (row.isPL) return at + " is the player's (isPL), which a board never holds";
    auto it = handles.find(row.nameUser);
    if (it == handles.end()) return at + " names \"" + row.nameUser + "\", which is no handle of the game";
    if (--it->second < 0) return at + " repeats the name \"" + row.nameUser + "\"";
    if (i > 0 && row.countCup > board[i - 1].countCup)
      return at + " has more cups (" + std::to_string(row.countCup) + ") than the row above";
    low = std::min(low, row.countCup);
    high = std::max(high, row.countCup);
    avatar = std::max(avatar, row.indexImg);
    // Needs its own test, because the maximum above starts at 0 and would hide a negative index.
    if (row.indexImg < 0) return at + " has avatar " + std::to_string(row.indexImg);
  }
  // The board of some league: as many bots as its draw gives, cups and avatars within its bounds.
  const int rows = static_cast<int>(board.size());
  const int avatars = configMM ? static_cast<int>(configMM->spriteAvatarS.size()) : 0;
  for (const auto& [lvlLiga, t] : dict_lvlLiga_LigaTable) {
    // CupRange also looks up the league below, so a league without that row is skipped here rather
    // than letting the lookup throw.
    if (lvlLiga < 1 || lvlLiga > kMaxLiga || (lvlLiga > 1 && !dict_lvlLiga_LigaTable.count(lvlLiga - 1))) continue;
    BoardRule range = CupRange(lvlLiga);
    // BotCount grows with n, so the ends of the draw, 200 and 299, give the fewest and most rows:
    // 66 to 99 in league 1, 100 to 149 in league 2, 200 to 299 above. Both are capped by the
    // handles, as in DrawLiderBoard.
    int fewest = std::min(BotCount(lvlLiga, 200), handleCount), most = std::min(BotCount(lvlLiga, 299), handleCount);
    // The upper cup bound is exclusive. With 4 avatars league 1 has a bound of 4 / 5 = 0, and
    // max(1, ...) still lets avatar 0 fit.
    if (rows >= fewest && rows <= most && low >= range.low && high < range.high &&
        avatar < std::max(1, AvatarBound(lvlLiga, avatars)))
      return {};
  }
  return std::to_string(rows) + " rows of cups " + std::to_string(low) + " to " + std::to_string(high) +
         " and avatars up to " + std::to_string(avatar) + " fit no league's board";
}

void DataLigaMM::Inject(engine::Container& c) {
  configMM = &c.Resolve<ConfigMM>();
  settings_ = &c.Resolve<engine::SettingsStore>();
}

void DataLigaMM::InstallBindings(engine::Container& container) {
  AbstractService::InstallBindings(container);
  dict_lvlLiga_LigaTable = IndexRows(ligaTableS, [](const LigaTable& t) { return t.lvlLiga; }, "DataLigaMM");
}

void DataLigaMM::OnCreate() {
  // No copy the game could have written: the board is drawn again for the league, as on a first
  // start (the menu draws a board when it finds none).
  file_.SetDamageCheck({[this](const std::vector<LiderSave>& board) { return Damage(board); },
                        [](std::vector<LiderSave>& board) { board.clear(); }});
  // The damage check is set before Start, so that it is in place when the stored board is loaded.
  file_.Start(*settings_, [] { return std::vector<LiderSave>{}; }, list_LiderSave);
}

// Returns what the file holds and leaves list_LiderSave alone.
std::vector<LiderSave> DataLigaMM::Load() {
  if (std::optional<std::vector<LiderSave>> list = file_.Load()) return std::move(*list);
  return {};
}

void DataLigaMM::Save_ChestSave() { file_.Save(list_LiderSave); }

// Looks in the map, which holds copies of the rows made at installation; later edits to ligaTableS
// do not show here.
const LigaTable& DataLigaMM::Get_LigaTable(int lvlLiga) const {
  auto it = dict_lvlLiga_LigaTable.find(lvlLiga);
  if (it == dict_lvlLiga_LigaTable.end()) throw std::out_of_range("DataLigaMM: no league " + std::to_string(lvlLiga));
  return it->second;
}

// With maxCup 100 and 200, 99 cups give league 1, 100 cups give league 2 because the bound is
// exclusive, and 250 cups run off the end and keep league 2. Gaps in the numbering are stepped
// over.
const LigaTable* DataLigaMM::Get_LigaTable_fromCup(int countCup) const {
  const LigaTable* found = nullptr;
  for (int k = 1; k <= kMaxLiga; ++k) {
    auto it = dict_lvlLiga_LigaTable.find(k);
    if (it == dict_lvlLiga_LigaTable.end()) continue;
    found = &it->second;
    if (countCup < found->maxCup) break;
  }
  return found;
}

DataLigaMM::BoardRule DataLigaMM::CupRange(int lvlLiga) const {
  const LigaTable& t = Get_LigaTable(lvlLiga);
  // A board reaches 5 cups below the end of the league before: with ends at 100 and 200, league 2
  // runs from 95 up to 199.
  int low = t.lvlLiga == 1 ? 0 : Get_LigaTable(t.lvlLiga - 1).maxCup - 5;
  return {low, t.maxCup};
}

// Whole-number division: n = 250 gives 83, 125 and 250 bots for leagues 1, 2 and 3.
int DataLigaMM::BotCount(int lvlLiga, int n) { return lvlLiga == 1 ? n / 3 : lvlLiga == 2 ? n / 2 : n; }

// An exclusive bound on the avatar index that widens with the league: 20 avatars give 4, 5, 6, 10
// and then 20.
int DataLigaMM::AvatarBound(int lvlLiga, int avatars) {
  switch (lvlLiga) {
    case 1: return avatars / 5;
    case 2: return avatars / 4;
    case 3: return avatars / 3;
    case 4: return avatars / 2;
    default: return avatars;
  }
}

int DataLigaMM::AvatarOf(const LiderSave& row) const {
  int count = static_cast<int>(configMM->spriteAvatarS.size());
  return row.indexImg >= 0 && row.indexImg < count ? row.indexImg : 0;
}

// The board in memory is replaced before the write, so it is already the new one if the save
// throws.
void DataLigaMM::Set_LiderBoard(int lvlLiga) {
  DrawLiderBoard(lvlLiga);
  Save_ChestSave();
}

// The old board is cleared first, so a league the table lacks throws with the board left empty.
void DataLigaMM::DrawLiderBoard(int lvlLiga) {
  list_LiderSave.clear();
  BoardRule range = CupRange(lvlLiga);
  if (range.low > range.high)
    throw std::out_of_range("DataLigaMM: league " + std::to_string(lvlLiga) + " starts above its maxCup");
  Rand r = rand();
  int count = BotCount(lvlLiga, r.Int(200, 300));
  int avatars = AvatarBound(lvlLiga, static_cast<int>(configMM->spriteAvatarS.size()));
  std::vector<std::string> handles = ConfigMM::SplitNickS(configMM->NickS);
  int handleCount = static_cast<int>(handles.size());
  if (count >= handleCount && handleCount > 0) count = handleCount;  // never draw more handles than there are
  if (handleCount == 0) count = 0;
  std::vector<int> drawn;
  drawn.reserve(static_cast<size_t>(count));
  list_LiderSave.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    // The indexes already used are handed in so that no handle comes twice. This needs count to be
    // no more than handleCount, or the last bots would have no index left.
    int h = r.Int_without(handleCount, drawn);
    drawn.push_back(h);
    LiderSave row;
    row.indexImg = r.Int(avatars);
    row.nameUser = handles[static_cast<size_t>(h)];
    row.countCup = r.Int(range.low, range.high);
    row.isPL = false;
    list_LiderSave.push_back(std::move(row));
  }
  // Damage refuses a row with more cups than the one above, so the board must be in order before
  // it is saved.
  SortBoard(list_LiderSave);
}

std::vector<LigaTable> DataLigaMM::LoadTables(engine::EditorData& data) { return LoadTableFile<LigaTable>(data, kLeagues); }

// Reports each problem it meets and goes on, so one run shows them together.
void DataLigaMM::CheckTables(const std::vector<LigaTable>& rows, engine::DataReport& report, const std::string& file) {
  auto bad = [&](size_t i, const char* key, const std::string& what) {
    report.Problem(file + ": key \"[" + std::to_string(i) + "]." + key + "\" " + what);
  };
  if (rows.empty()) report.Problem(file + ": holds no league (league 1 is needed)");
  if (rows.size() > static_cast<size_t>(kMaxLiga))
    report.Problem(file + ": holds " + std::to_string(rows.size()) + " leagues, more than " + std::to_string(kMaxLiga));
  for (size_t i = 0; i < rows.size(); ++i) {
    int expected = static_cast<int>(i) + 1;
    if (rows[i].lvlLiga != expected)
      bad(i, "lvlLiga",
          "is " + std::to_string(rows[i].lvlLiga) + ", not " + std::to_string(expected) + ": leagues are numbered 1 to N in order");
    if (rows[i].maxCup <= 0) bad(i, "maxCup", "is " + std::to_string(rows[i].maxCup) + ", not above 0");
    // With two leagues both ending at 100, cups below 100 stop at the first and
    // Get_LigaTable_fromCup could reach the second only as the last resort, hence the strict rise.
    if (i > 0 && rows[i].maxCup <= rows[i - 1].maxCup)
      bad(i, "maxCup", "is " + std::to_string(rows[i].maxCup) + ", not above the league before (" +
                           std::to_string(rows[i - 1].maxCup) + ")");
  }
}

void DataLigaMM::RegisterCheck(engine::Runtime& runtime) {
  // The rows are read anew from the editor data, so the check needs no DataLigaMM instance.
  runtime.editorData().RegisterCheck("leagues", [](engine::EditorData& data) {
    CheckTables(LoadTables(data), data.Report(), kLeagues);
  });
}

}  // namespace zonehold
