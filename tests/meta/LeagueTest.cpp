// The league store: the league of a cup count, the generated boards of each league, the stored
// board (the Mono-made fixtures byte for byte, unreadable and unsorted copies), and the league
// table's data rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>

#include "MenuWorld.h"
#include "battle/rules/ConfigMM.h"
#include "engine/nrbf/ListWriter.h"
#include "engine/nrbf/StreamCheck.h"
#include "framework/saves/RotatingSaveFile.h"
#include "meta/ladder/DataLigaMM.h"

using namespace zonehold;
using K = DataMainPeremen;
using meta_test::MenuWorld;

namespace {

// Tests DataLigaMM on two footings. Lookups by cup count run on a bare store filled with a few
// rows, while tests of drawn, saved or recovered boards boot a MenuWorld, which supplies the
// names, pictures and save files. Boards reach the store either as bytes handed to its codec or as
// files put in the save folder before the boot. A seed is set only where two worlds must draw the
// same board; the other drawn boards are held to limits that fit whatever was drawn.
std::vector<uint8_t> Golden(const std::string& name) {
  std::ifstream in(std::string(ZH_SOURCE_DIR) + "/tests/engine/nrbf/golden/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The store alone with the given rows, indexed as installation does.
std::unique_ptr<DataLigaMM> Leagues(std::vector<std::pair<int, int>> numberAndMax) {
  auto store = std::make_unique<DataLigaMM>();
  for (auto [n, max] : numberAndMax) {
    LigaTable t;
    t.lvlLiga = n;
    t.maxCup = max;
    store->ligaTableS.push_back(t);
    // The row goes into the list and the index by number alike, so a lookup through either sees
    // the same leagues.
    store->dict_lvlLiga_LigaTable[n] = t;
  }
  return store;
}

}  // namespace

TEST(League, CupCountsFallInTheFirstLeagueWhoseEndExceedsThem) {
  auto leagues = Leagues({{1, 50}, {2, 200}, {3, 500}});
  DataLigaMM& store = *leagues;
  // A league's maxCup is its exclusive end: 49 cups are still league 1, 50 are already league 2.
  // Counts at or past the last end stay in the last league, and negative ones fall in the first.
  const std::pair<int, int> cases[] = {{0, 1}, {49, 1}, {50, 2}, {199, 2}, {200, 3}, {499, 3}, {500, 3}, {99999, 3}, {-5, 1}};
  for (auto [cups, league] : cases) {
    const LigaTable* t = store.Get_LigaTable_fromCup(cups);
    ASSERT_NE(t, nullptr) << cups;
    EXPECT_EQ(t->lvlLiga, league) << cups << " cups";
  }
  // Gaps are skipped; leagues above 29 are never looked at; an empty table gives none.
  EXPECT_EQ(Leagues({{1, 50}, {3, 500}})->Get_LigaTable_fromCup(60)->lvlLiga, 3);
  // League 30 ends at 900 and would hold 60 cups, but the search stops at 29, so the result falls
  // back to league 1 although 60 is past its end.
  EXPECT_EQ(Leagues({{1, 50}, {30, 900}})->Get_LigaTable_fromCup(60)->lvlLiga, 1);
  EXPECT_EQ(Leagues({})->Get_LigaTable_fromCup(0), nullptr);
  // Asking by number throws for a league that is not there, whereas asking by cups returns null
  // when there are no leagues.
  EXPECT_THROW(store.Get_LigaTable(4), std::out_of_range);
}

TEST(League, BoardsPerLeagueKeepTheirBoundsAndUseEveryHandlePositionOnce) {
  MenuWorld w;
  w.BootToMenu();
  DataLigaMM& store = w.Find<DataLigaMM>();
  const ConfigMM& config = w.Find<ConfigMM>();
  std::vector<std::string> handles = ConfigMM::SplitNickS(config.NickS);
  std::map<std::string, int> inList;
  // The list may hold a handle more than once, so a name may appear on a board as often as it is
  // listed, and no more.
  for (const auto& h : handles) ++inList[h];
  int avatars = static_cast<int>(config.spriteAvatarS.size());
  for (const LigaTable& league : store.ligaTableS) {
    int n = league.lvlLiga;
    store.Set_LiderBoard(n);
    const auto& board = store.list_LiderSave;
    // From league 2 up, bots may start five cups below the previous league's end: with league 1
    // ending at 100, league 2's lowest count is 95.
    int low = n == 1 ? 0 : store.Get_LigaTable(n - 1).maxCup - 5;
    // Both ends are inclusive. The 299 allowed from league 3 on is also the most rows the codec
    // accepts, so the two limits must move together.
    auto [minBots, maxBots] = n == 1 ? std::pair{66, 99} : n == 2 ? std::pair{100, 149} : std::pair{200, 299};
    EXPECT_GE(static_cast<int>(board.size()), minBots) << "league " << n;
    EXPECT_LE(static_cast<int>(board.size()), maxBots) << "league " << n;
    std::map<std::string, int> used;
    for (size_t i = 0; i < board.size(); ++i) {
      const LiderSave& r = board[i];
      EXPECT_FALSE(r.isPL);
      EXPECT_GE(r.countCup, low) << "league " << n;
      EXPECT_LT(r.countCup, league.maxCup) << "league " << n;
      // The bound is exclusive, and the max keeps picture 0 allowed even if the bound comes out as
      // 0.
      EXPECT_LT(r.indexImg, std::max(1, DataLigaMM::AvatarBound(n, avatars))) << "league " << n;
      if (i > 0) {
        EXPECT_GE(board[i - 1].countCup, r.countCup) << "most cups first";
      }
      ++used[r.nameUser];
    }
    // A name missing from the handle list gets a count of 0 here, so an invented name fails as
    // well as one used too often.
    for (auto& [name, count] : used) EXPECT_LE(count, inList[name]) << name << " drawn from one position twice";
  }
  // With 12 pictures, a league 1 bot may have index 0 or 1, a league 4 bot 0 to 5, and a league 7
  // bot any of them.
  EXPECT_EQ(DataLigaMM::AvatarBound(1, 12), 2);
  EXPECT_EQ(DataLigaMM::AvatarBound(4, 12), 6);
  EXPECT_EQ(DataLigaMM::AvatarBound(7, 12), 12);
}

TEST(League, ASeedRepeatsItsBoardAndTheBoardIsReadBackWholeAtTheNextStart) {
  std::vector<LiderSave> first;
  {
    MenuWorld w;
    // The seed has to be set before the boot, because the board is drawn during it.
    w.t.runtime.SetSeed(7);
    w.BootToMenu();
    first = w.Find<DataLigaMM>().list_LiderSave;
    // Without this check, two empty boards would compare equal below and the test would prove
    // nothing.
    ASSERT_FALSE(first.empty()) << "an empty board is generated at the menu's start";
    w.loader().LoadSceneAsync(kMetaScene);
    w.RunUntilIdle();
    w.Frame();
    EXPECT_EQ(w.Find<DataLigaMM>().list_LiderSave, first) << "read back, same order";
  }
  MenuWorld again;
  again.t.runtime.SetSeed(7);
  again.BootToMenu();
  EXPECT_EQ(again.Find<DataLigaMM>().list_LiderSave, first);
}

TEST(League, TheMonoMadeFilesReadToTheirRowsAndWriteBackByteForByte) {
  auto codec = DataLigaMM::Codec();
  std::vector<uint8_t> bytes = Golden("LiderSave.bin");
  auto rows = codec.read(bytes);
  ASSERT_TRUE(rows);
  // A repeated name, a Cyrillic one and an empty one all pass the codec: whether a name belongs on
  // a board is judged by Damage, not here. The rows already run from most cups to fewest, so the
  // sort on load leaves their order, and thus the bytes written back, unchanged.
  std::vector<LiderSave> expected = {{false, 4, "NightOwl", 480}, {false, 0, "Грифон", 311}, {false, 2, "NightOwl", 196},
                                     {false, 1, "", 0}};
  EXPECT_EQ(*rows, expected);
  // The store writes the runtime's stream, then its check after the end record.
  auto stream = [](const std::vector<uint8_t>& file) {
    // The fixtures hold the bare stream, so the check is verified and cut off before the bytes are
    // compared.
    engine::nrbf::CheckedStream split = engine::nrbf::SplitStreamCheck(file);
    EXPECT_EQ(split.check, engine::nrbf::CheckedStream::Check::Holds);
    return std::vector<uint8_t>(split.stream.begin(), split.stream.end());
  };
  EXPECT_EQ(stream(codec.write(*rows)), bytes);
  std::vector<uint8_t> empty = Golden("LiderSaveEmpty.bin");
  auto none = codec.read(empty);
  // An empty board is a successful read with no rows, distinct from a read that yields no value.
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty());
  EXPECT_EQ(stream(codec.write(*none)), empty);
}

TEST(League, StoredBoardsAreUntrusted) {
  auto codec = DataLigaMM::Codec();
  std::vector<LiderSave> tooMany(300, LiderSave{false, 0, "x", 1});
  std::vector<uint8_t> big = engine::nrbf::WriteList(LiderSave::Shape(), tooMany);
  EXPECT_THROW(codec.read(big), std::runtime_error) << "more than 299 rows is no board of ours";
  tooMany.pop_back();
  // One row fewer gives 299, the largest board allowed, which pins the limit from both sides.
  EXPECT_NO_THROW(codec.read(engine::nrbf::WriteList(LiderSave::Shape(), tooMany)));

  std::vector<LiderSave> unsorted = {{false, 0, "a", 5}, {false, 0, "b", 9}, {false, 0, "c", 5}, {false, 0, "d", 7}};
  auto sorted = codec.read(engine::nrbf::WriteList(LiderSave::Shape(), unsorted));
  ASSERT_TRUE(sorted);
  std::string order;
  for (auto& r : *sorted) order += r.nameUser;
  EXPECT_EQ(order, "bdac") << "sorted on load, equal cups in stored order";

  // A bot's avatar outside the pictures reads 0 wherever it shows.
  MenuWorld w;
  w.BootToMenu();
  EXPECT_EQ(w.Find<DataLigaMM>().AvatarOf({false, 999, "kept", 12}), 0);
}

// What the game never writes in a board makes the copy damaged; the drawn board itself is clean.
TEST(League, ABoardTheDrawCouldNotHaveMadeIsDamaged) {
  MenuWorld w;
  w.BootToMenu();
  DataLigaMM& store = w.Find<DataLigaMM>();
  // Drawn for league 1 explicitly, because the cases below rely on its limits: 66 to 99 rows, each
  // under 100 cups.
  store.DrawLiderBoard(1);
  const std::vector<LiderSave> drawn = store.list_LiderSave;
  // The changes below index rows 3 and 4 and shrink the board to 10, so enough rows must exist
  // first.
  ASSERT_GE(drawn.size(), 66u);
  EXPECT_EQ(store.Damage(drawn), "");
  // No rows at all is accepted, though a board of 10 is refused below for having too few.
  EXPECT_EQ(store.Damage({}), "") << "a fresh start's empty board";
  using Change = void (*)(std::vector<LiderSave>&);
  // Each case pairs a piece of the expected reason with one change to a fresh copy of the drawn
  // board. Setting the front row to 100 cups keeps the order intact but leaves league 1, whose
  // counts stop at 99; league 2 cannot take the board either, as it needs at least 100 rows and
  // the draw gives at most 99.
  const std::pair<const char*, Change> cases[] = {
      {"isPL", [](std::vector<LiderSave>& b) { b[3].isPL = true; }},
      {"no handle of the game", [](std::vector<LiderSave>& b) { b[3].nameUser += "x"; }},
      {"repeats the name", [](std::vector<LiderSave>& b) { b[4].nameUser = b[3].nameUser; }},
      {"than the row above", [](std::vector<LiderSave>& b) { std::swap(b.front(), b.back()); }},
      {"fit no league", [](std::vector<LiderSave>& b) { b.resize(10); }},  // too few bots for any league
      {"fit no league", [](std::vector<LiderSave>& b) { b.front().countCup = 100; }},  // above league 1's cups
      {"fit no league", [](std::vector<LiderSave>& b) { b.back().indexImg = 1000; }},
      {"has avatar -1", [](std::vector<LiderSave>& b) { b.back().indexImg = -1; }},
  };
  for (auto [why, change] : cases) {
    std::vector<LiderSave> board = drawn;
    change(board);
    EXPECT_NE(store.Damage(board).find(why), std::string::npos) << why << ": " << store.Damage(board);
  }
}

// At a start a damaged copy gives way to an older clean one; with none clean the board is drawn
// again for the player's league, as on a first start.
TEST(League, ADamagedBoardGivesWayToAnOlderCopyOrIsDrawnAgain) {
  std::vector<LiderSave> clean;
  {
    MenuWorld w;
    w.BootToMenu();
    clean = w.Find<DataLigaMM>().list_LiderSave;
  }
  ASSERT_FALSE(clean.empty());
  std::vector<LiderSave> damaged = clean;
  // The file still decodes without trouble; only the rule that names come from the game's handles
  // rejects it.
  damaged[0].nameUser = "kept";
  for (bool olderClean : {true, false}) {
    SCOPED_TRACE(olderClean ? "an older clean copy" : "no clean copy");
    MenuWorld w;
    WriteDataVersion(w.folder.settings);
    // Three bytes are no readable stream, so the load has to move on to the copies beside the main
    // file.
    w.folder.Put("LiderSave.bin", {1, 2, 3});
    w.folder.Put("LiderSave_new.bin", engine::nrbf::WriteList(LiderSave::Shape(), damaged));
    if (olderClean) w.folder.Put("LiderSave_old.bin", engine::nrbf::WriteList(LiderSave::Shape(), clean));
    // The capture must be in place before the boot, since the warnings are logged while the board
    // loads.
    engine::LogCapture log;
    w.BootToMenu();
    DataLigaMM& store = w.Find<DataLigaMM>();
    EXPECT_TRUE(log.Contains("LiderSave_new.bin skipped: it is damaged: row 0 names \"kept\"", engine::LogLevel::Warning));
    if (olderClean) {
      EXPECT_EQ(store.list_LiderSave, clean);
    } else {
      EXPECT_TRUE(log.Contains("No copy of " + store.FilePath() + " is undamaged", engine::LogLevel::Warning));
      EXPECT_NE(store.list_LiderSave, damaged);
      EXPECT_EQ(store.Damage(store.list_LiderSave), "") << "a board drawn again";
      // The new board is for league 1, whose smallest size is 66.
      EXPECT_GE(store.list_LiderSave.size(), 66u);
    }
  }
}

TEST(League, AFirstStartWritesAnEmptyBoardBeforeAnyIsDrawn) {
  testing_support::SaveFolder folder(false);
  testing_support::TestRuntime t;
  t.runtime.projectContainer().Bind(folder.settings);
  t.EmptyScene();
  DataLigaMM* store = nullptr;
  t.runtime.editorData().SetRoot(std::string(ZH_SOURCE_DIR) + "/data");
  t.runtime.Build("Leagues", nullptr, [&](engine::Object& root) {
    // The names and faces a board is drawn from.
    root.AddComponent<ConfigMM>().LoadEditorData(t.runtime.editorData());
    store = &root.AddComponent<DataLigaMM>();
    // One league is on hand while the store is built, yet the file must still hold no rows:
    // installing writes the empty board and leaves drawing for later.
    store->ligaTableS = {{1, "", 100, "One"}};
  });
  ASSERT_TRUE(folder.Exists("LiderSave.bin"));
  auto rows = DataLigaMM::Codec().read(folder.Bytes("LiderSave.bin"));
  ASSERT_TRUE(rows);
  EXPECT_TRUE(rows->empty());
}

TEST(League, DataRulesRejectGapsNonRisingEndsAndTooManyLeagues) {
  auto problems = [](std::vector<std::pair<int, int>> rows) {
    std::vector<LigaTable> t;
    for (auto [n, max] : rows) t.push_back({n, "", max, ""});
    engine::DataReport report;
    DataLigaMM::CheckTables(t, report, "tables/leagues.json");
    // The number of problems is compared, not just its presence, so a single flaw must be reported
    // once and not again for other rows.
    return report.Problems().size();
  };
  EXPECT_EQ(problems({{1, 100}, {2, 250}, {3, 450}}), 0u);
  EXPECT_EQ(problems({{1, 100}, {3, 250}}), 1u) << "a gap";
  EXPECT_EQ(problems({{2, 100}}), 1u) << "no league 1";
  EXPECT_EQ(problems({{1, 0}}), 1u) << "maxCup 0";
  EXPECT_EQ(problems({{1, 100}, {2, 100}}), 1u) << "not rising";
  EXPECT_EQ(problems({}), 1u);
  std::vector<std::pair<int, int>> thirty;
  // Numbers run 1 to 30 without a gap and ends rise from 10 to 300, so the count is the only rule
  // broken. The limit matches the cup lookup, which never looks past league 29.
  for (int i = 1; i <= 30; ++i) thirty.push_back({i, i * 10});
  EXPECT_EQ(problems(thirty), 1u) << "more than 29 leagues";
  // The game's own table passes.
  testing_support::TestRuntime t;
  t.runtime.editorData().SetRoot(std::string(ZH_SOURCE_DIR) + "/data");
  std::vector<LigaTable> game = DataLigaMM::LoadTables(t.runtime.editorData());
  EXPECT_EQ(game.size(), 10u);
  engine::DataReport report;
  DataLigaMM::CheckTables(game, report, "tables/leagues.json");
  EXPECT_TRUE(report.Ok());
  // The first and last ends are fixed here on purpose of the data: the damage cases above also
  // count on league 1 ending at 100, so a change to the table has to be carried into both tests.
  EXPECT_EQ(game.front().maxCup, 100);
  EXPECT_EQ(game.back().maxCup, 4000);
}
