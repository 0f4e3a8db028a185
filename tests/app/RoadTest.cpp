// The road of one match, end to end, by the real executable on one data folder: a won match and a
// lost one, each continued from the result window to the menu that settles it, then a match left
// mid-way and settled as abandoned by the next menu start. After each settling the files hold the
// settled values, and a further start settles nothing again. A win that completes an arena is
// settled through its completion chest, and a match played on a folder left in a settling is
// settled after the match that settling belongs to.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "Executable.h"
#include "battle/records/CardSaver.h"
#include "battle/records/DataArenaMM.h"
#include "battle/records/DataChestMM.h"
#include "engine/core/EditorData.h"
#include "engine/io/Files.h"
#include "engine/io/SettingsStore.h"
#include "framework/saves/DataMainManager.h"
#include "framework/saves/DataMainFile.h"
#include "framework/saves/RecordFile.h"
#include "meta/ladder/DataLigaMM.h"

using namespace zonehold;
using app_test::Executable;
using app_test::RunResult;
using K = DataMainPeremen;

namespace {

// The seeds: a quick win for the sensible player and a quick loss for the idle one.
constexpr const char* kWin = "--headless --player sensible --scene 5 --seed 38";
constexpr const char* kLoss = "--headless --player idle --scene 6 --seed 2";
// A quarter of a minute into a match: well inside its first build phase.
constexpr const char* kLeft = "--headless --player idle --scene 4 --seed 2 --frames 900";

constexpr K kKeys[] = {K::Meta_Gem,        K::Meta_hamer,     K::Meta_key,       K::Meta_Experience,
                       K::Meta_CupCurent,  K::STAT_countWin,  K::STAT_countLost, K::Meta_lvlLiga,
                       K::nLevel,          K::GAME_numberArena};

// What the files of a data folder hold: the store's settled keys, the flags, the first arena's
// record, the chests in their slots (by level) and the leaderboard's bytes.
struct Files {
  bool ok = false;
  std::map<K, int32_t> values;
  bool playStart = true, playEnd = true;
  ArenaSave arena1;
  std::vector<int32_t> chestLevels;
  std::vector<LiderSave> boardRows;
  int cardPoints = 0;
  std::string settings;
  std::vector<uint8_t> main, chests, arenas, board, cards;

  static Files Of(const std::string& dir) {
    Files f;
    auto bytes = [&](const char* name) { return engine::Files::ReadAll(dir + "/" + name).value_or(std::vector<uint8_t>{}); };
    f.main = bytes("DataMain.bin");
    f.chests = bytes("ChestPlaceSave.bin");
    f.arenas = bytes("ArenaSave.bin");
    f.board = bytes("LiderSave.bin");
    f.cards = bytes("CardSave.bin");
    std::vector<uint8_t> settings = bytes("settings.json");
    f.settings.assign(settings.begin(), settings.end());
    if (f.main.empty() || f.arenas.empty() || f.chests.empty() || f.board.empty()) return f;
    auto table = ReadDataMainFile(f.main);
    auto arenas = RecordListCodec<ArenaSave>().read(f.arenas);
    auto chests = RecordListCodec<ChestPlaceSave>().read(f.chests);
    auto board = DataLigaMM::Codec().read(f.board);
    if (!table || !arenas || !chests || !board) return f;
    for (K k : kKeys) f.values[k] = std::get<int32_t>(DataMain::Read(*table, k));
    f.playStart = std::get<bool>(DataMain::Read(*table, K::GAME_isPlayStart));
    f.playEnd = std::get<bool>(DataMain::Read(*table, K::GAME_isPlayEnd));
    for (const ArenaSave& a : *arenas)
      if (a.numberArena == 1) f.arena1 = a;
    for (const ChestPlaceSave& p : *chests)
      if (p.isHaveChest) f.chestLevels.push_back(p.have_lvlChest);
    f.boardRows = *board;
    if (auto cards = f.cards.empty() ? std::nullopt : RecordListCodec<CardSave>().read(f.cards))
      for (const CardSave& c : *cards) f.cardPoints += c.upgradePoints;
    f.ok = true;
    return f;
  }
  int32_t operator[](K k) const { return values.at(k); }
  bool Notes(const char* key) const { return settings.find(key) != std::string::npos; }
};

// The store's settled keys that changed from `before` to `after`, as after minus before.
std::map<K, int32_t> Delta(const Files& before, const Files& after) {
  std::map<K, int32_t> d;
  for (K k : kKeys)
    if (k != K::GAME_numberArena && after[k] != before[k]) d[k] = after[k] - before[k];
  return d;
}

}  // namespace

TEST_F(Executable, AWonALostAndAnAbandonedMatchAreSettledInTheMenuOnOneFolder) {
  const std::string dir = tmp.File("player");
  const std::string on = " --data-dir " + dir;
  // A start that only boots into the menu and lets it settle whatever the last match left.
  auto menuStart = [&] { return Run("--headless --frames 400" + on); };
  // Settled: the flags reset in the file, and a further start changes none of the files.
  auto settledOnce = [&](const Files& f, const char* what) {
    EXPECT_EQ(f[K::GAME_numberArena], -1) << what;
    EXPECT_FALSE(f.playStart) << what;
    EXPECT_FALSE(f.playEnd) << what;
    RunResult again = menuStart();
    EXPECT_EQ(again.exitCode, 0) << again.err;
    Files next = Files::Of(dir);
    EXPECT_EQ(next.main, f.main) << what << ": the next start settles nothing again";
    EXPECT_EQ(next.arenas, f.arenas) << what;
    EXPECT_EQ(next.chests, f.chests) << what;
    EXPECT_EQ(next.board, f.board) << what << ": the board is not drawn again";
  };

  // The first start from a fresh folder: a win in arena 1 (no entry fee) at level 1.
  RunResult win = Run(std::string(kWin) + " --to-menu" + on);
  ASSERT_EQ(win.exitCode, 0) << win.out << win.err;
  EXPECT_NE(win.out.find("match: win seed=38"), std::string::npos) << win.out;
  EXPECT_NE(win.err.find("Continue pressed"), std::string::npos) << "the way back is the result window's button";
  EXPECT_NE(win.Line("menu").find("settled"), std::string::npos) << win.out;
  Files afterWin = Files::Of(dir);
  ASSERT_TRUE(afterWin.ok) << "every save of the road is readable";
  Files fresh;  // the store's defaults: what a first start reads
  for (K k : kKeys) fresh.values[k] = std::get<int32_t>(DataMain::Read({}, k));
  // Two gems, eight hammers and a key; 20 experience and 30 cups; the win counted, a level up.
  EXPECT_EQ(Delta(fresh, afterWin), (std::map<K, int32_t>{{K::Meta_Gem, 2},
                                                           {K::Meta_hamer, 8},
                                                           {K::Meta_key, 1},
                                                           {K::Meta_Experience, 20},
                                                           {K::Meta_CupCurent, 30},
                                                           {K::STAT_countWin, 1},
                                                           {K::nLevel, 1}}));
  EXPECT_EQ(afterWin.arena1.countCurrentCup, 30);
  EXPECT_EQ(afterWin.arena1.countWin, 1) << "the match end counts the win in the arena's record";
  EXPECT_FALSE(afterWin.arena1.isComplete);
  EXPECT_EQ(afterWin.chestLevels, std::vector<int32_t>{1}) << "arena 1 gives a chest of level 1";
  // The first menu start draws the first league's board: a third of 200 to 300 bots, their cups
  // within the league's, the most first.
  EXPECT_GE(afterWin.boardRows.size(), 66u);
  EXPECT_LE(afterWin.boardRows.size(), 100u);
  for (size_t i = 0; i < afterWin.boardRows.size(); ++i) {
    const LiderSave& row = afterWin.boardRows[i];
    EXPECT_FALSE(row.isPL) << "the board holds bots only";
    EXPECT_GE(row.countCup, 0);
    EXPECT_LE(row.countCup, 100);
    if (i > 0) {
      EXPECT_LE(row.countCup, afterWin.boardRows[i - 1].countCup) << i;
    }
  }
  EXPECT_NE(win.Line("menu").find("cups=30 league=1 experience=20"), std::string::npos) << win.Line("menu");
  settledOnce(afterWin, "win");

  // A loss on the same folder: 10 cups taken, a key and 10 experience of consolation.
  RunResult loss = Run(std::string(kLoss) + " --to-menu" + on);
  ASSERT_EQ(loss.exitCode, 0) << loss.out << loss.err;
  EXPECT_NE(loss.out.find("match: loss seed=2"), std::string::npos) << loss.out;
  Files afterLoss = Files::Of(dir);
  ASSERT_TRUE(afterLoss.ok);
  EXPECT_EQ(Delta(afterWin, afterLoss), (std::map<K, int32_t>{{K::Meta_key, 1},
                                                               {K::Meta_Experience, 10},
                                                               {K::Meta_CupCurent, -10},
                                                               {K::STAT_countLost, 1}}));
  EXPECT_EQ(afterLoss.arena1.countCurrentCup, 20);
  EXPECT_EQ(afterLoss.arena1.countWin, 1);
  EXPECT_EQ(afterLoss.chestLevels, afterWin.chestLevels) << "a loss adds no chest";
  EXPECT_EQ(afterLoss.board, afterWin.board) << "a loss leaves the board as it was";
  settledOnce(afterLoss, "loss");

  // A match left mid-way: the started flag is in the file when the run ends ...
  RunResult left = Run(std::string(kLeft) + on);
  EXPECT_EQ(left.exitCode, 3) << left.out << left.err;
  EXPECT_NE(left.out.find("match: none"), std::string::npos) << left.out;
  Files leftFiles = Files::Of(dir);
  ASSERT_TRUE(leftFiles.ok);
  EXPECT_TRUE(leftFiles.playStart);
  EXPECT_FALSE(leftFiles.playEnd);
  EXPECT_EQ(leftFiles[K::GAME_numberArena], 1);
  EXPECT_TRUE(Delta(afterLoss, leftFiles).empty()) << "nothing is paid before the menu settles it";
  // ... and the next menu start settles it as a loss without consolation.
  RunResult next = menuStart();
  EXPECT_EQ(next.exitCode, 0) << next.err;
  Files afterLeft = Files::Of(dir);
  ASSERT_TRUE(afterLeft.ok);
  EXPECT_EQ(Delta(afterLoss, afterLeft), (std::map<K, int32_t>{{K::Meta_CupCurent, -10}, {K::STAT_countLost, 1}}));
  EXPECT_EQ(afterLeft.arena1.countCurrentCup, 10);
  EXPECT_EQ(afterLeft.chestLevels, afterWin.chestLevels);
  EXPECT_EQ(afterLeft.board, afterLoss.board);
  settledOnce(afterLeft, "abandoned");
}

namespace {

// A folder whose player has done the tutorial and the menu's tours, is at level 5 (past the level
// whose chests give fixed points) and has won `cups` cups in arena 1, as the game's own stores
// write it.
void PutCups(const std::string& dir, int cups) {
  engine::SettingsStore settings(dir + "/settings.json");
  WriteDataVersion(settings);
  for (const char* tour : {"M_Tutorial_1", "M_Tutorial_2", "M_Tutorial_3", "M_Tutorial_4"}) settings.SetInt(tour, 1);
  engine::Container c;
  c.Bind(settings);
  DataMainManager main;
  main.InstallBindings(c);
  main.SetDataMain(K::isTutorialNeed, false, false);
  main.SetDataMain(K::nLevel, int32_t{5}, false);
  main.SetDataMain(K::Meta_CupCurent, int32_t{cups}, false);
  main.SetDataMain(K::Meta_CupOnlyPlus, int32_t{cups}, true);
  engine::EditorData data(std::string(ZH_SOURCE_DIR) + "/data");
  DataArenaMM arenas;
  arenas.arenaTableS = DataArenaMM::LoadTables(data);
  arenas.InstallBindings(c);
  arenas.OnCreate();
  arenas.Get_ArenaSave(1)->countCurrentCup = cups;
  arenas.Save_ArenaSave();
}

}  // namespace

// A win from 270 cups completes arena 1: the run taps through the completion chest's window as a
// player would, the menu settles the match whole, and the chest's card points are granted once.
TEST_F(Executable, AWinThatCompletesAnArenaIsSettledThroughItsChestWhichPaysOnce) {
  const std::string dir = tmp.File("player");
  PutCups(dir, 270);
  RunResult win = Run(std::string(kWin) + " --to-menu --data-dir " + dir);
  ASSERT_EQ(win.exitCode, 0) << win.out << win.err;
  EXPECT_NE(win.out.find("match: win seed=38"), std::string::npos) << win.out;
  EXPECT_NE(win.Line("menu").find("settled frames="), std::string::npos) << win.out;
  EXPECT_NE(win.Line("menu").find("cups=300 "), std::string::npos) << win.out;
  EXPECT_EQ(win.err.find("cannot be tapped"), std::string::npos) << win.err;
  Files after = Files::Of(dir);
  ASSERT_TRUE(after.ok);
  EXPECT_TRUE(after.arena1.isComplete);
  EXPECT_EQ(after.arena1.countCurrentCup, 300);
  EXPECT_TRUE(after.cardPoints == 5 || after.cardPoints == 6) << after.cardPoints << ": a level-2 chest's points";
  EXPECT_FALSE(after.Notes("MATCH_settling")) << after.settings;
  EXPECT_FALSE(after.Notes("CHEST_opening")) << after.settings;
  // A further start settles nothing again: no points granted twice.
  RunResult again = Run("--headless --frames 400 --data-dir " + dir);
  EXPECT_EQ(again.exitCode, 0) << again.err;
  Files next = Files::Of(dir);
  EXPECT_EQ(next.cards, after.cards);
  EXPECT_EQ(next.main, after.main);
}

// A folder left in a settling (the menu that settled a win went away half-way) owes that win. A
// match played on it by the match starter is settled after it: the menu settles the win first,
// then the starter hands the new match over, and the menu it goes back to settles that one.
TEST_F(Executable, AMatchOnAFolderLeftInASettlingIsSettledAfterTheMatchItOwes) {
  const std::string dir = tmp.File("player");
  const std::string on = " --data-dir " + dir;
  RunResult win = Run(std::string(kWin) + on);  // won, not yet settled
  ASSERT_EQ(win.exitCode, 0) << win.out << win.err;
  RunResult cut = Run("--headless --frames 150" + on);  // a menu start that ends in the settling
  EXPECT_EQ(cut.exitCode, 0) << cut.err;
  Files left = Files::Of(dir);
  ASSERT_TRUE(left.Notes("MATCH_settling")) << "the run ends while the menu settles: " << left.settings;

  RunResult loss = Run(std::string(kLoss) + " --to-menu" + on);
  ASSERT_EQ(loss.exitCode, 0) << loss.out << loss.err;
  EXPECT_NE(loss.out.find("match: loss seed=2"), std::string::npos) << loss.out;
  EXPECT_NE(loss.Line("menu").find("wins=1 losses=1"), std::string::npos) << loss.out;
  Files after = Files::Of(dir);
  ASSERT_TRUE(after.ok);
  // The win's 30 cups and the loss's 10 taken; a key each, 20 and 10 experience, the win's chest.
  EXPECT_EQ(after[K::STAT_countWin], 1);
  EXPECT_EQ(after[K::STAT_countLost], 1);
  EXPECT_EQ(after[K::Meta_CupCurent], 20);
  EXPECT_EQ(after[K::Meta_key], 2);
  EXPECT_EQ(after[K::Meta_Experience], 30);
  EXPECT_EQ(after.arena1.countCurrentCup, 20);
  EXPECT_EQ(after.chestLevels, std::vector<int32_t>{1});
  EXPECT_EQ(after[K::GAME_numberArena], -1);
  EXPECT_FALSE(after.Notes("MATCH_settling")) << after.settings;
}
