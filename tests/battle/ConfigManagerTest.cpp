// The end of a match: the hand-over flags, the difficulty steps and the arena's win count; the
// world's program-initialised flag; the number helpers.
#include "battle/rules/ConfigManager.h"

#include <gtest/gtest.h>

#include <limits>

#include "battle/records/DataArenaMM.h"
#include "engine/core/Log.h"
#include "framework/saves/DataMainManager.h"
#include "support/LoggedErrors.h"
#include "support/SaveFolder.h"
#include "support/TestRuntime.h"

using namespace zonehold;
using testing_support::SaveFolder;
using K = DataMainPeremen;

namespace {

// Both stores and the config work through the container of one save folder. The stores install
// their bindings first and the config is injected last. Arena 2 is the only arena row, so the
// cases that need a real arena use that number.
struct MatchEnd : ::testing::Test {
  SaveFolder folder;
  DataMainManager data;
  DataArenaMM arenas;
  ConfigManager config;

  void SetUp() override {
    data.InstallBindings(folder.container);
    ArenaTable row;
    row.numberArena = 2;
    row.arenaSaveBegin.numberArena = 2;
    arenas.arenaTableS = {row};
    arenas.InstallBindings(folder.container);
    arenas.OnCreate();
    config.Inject(folder.container);
  }
  void Flags(int arena, bool started, bool ended) {
    data.SetDataMain(K::GAME_numberArena, int32_t{arena}, false);
    data.SetDataMain(K::GAME_isPlayStart, started, false);
    data.SetDataMain(K::GAME_isPlayEnd, ended, false);
  }
  float F(K key) const { return data.Get<float>(key); }
  int I(K key) const { return data.Get<int32_t>(key); }
  bool B(K key) const { return data.Get<bool>(key); }
};

}  // namespace

// The cases run on one store, and Flags leaves the reward flags alone, so each case starts with
// those of the case before. The second must turn the first's win flag off, and the third must
// clear the loss flag the second set.
TEST_F(MatchEnd, AStartedAndEndedMatchWithAnArenaIsMarkedElseTheFlagsAreReset) {
  struct Case {
    int arena;
    bool started, ended, isWin;
    bool marked;
  } cases[] = {
      {2, true, true, true, true},   {2, true, true, false, true},  {0, true, true, true, false},
      {2, false, true, true, false}, {2, true, false, false, false},
  };
  for (const Case& c : cases) {
    Flags(c.arena, c.started, c.ended);
    // Read afresh in each case because the level adds up: the three wins raise it by one each, the
    // two losses leave it.
    int level = I(K::nLevel);
    config.SetGEME_END(c.isWin);
    SCOPED_TRACE(testing::Message() << "arena " << c.arena << " started " << c.started << " ended " << c.ended);
    EXPECT_EQ(I(K::nLevel), level + (c.isWin ? 1 : 0)) << "the difficulty step runs in both branches";
    if (c.marked) {
      EXPECT_EQ(B(K::GAME_isHaveReward_win), c.isWin);
      EXPECT_EQ(B(K::GAME_isHaveReward_loss), !c.isWin);
      EXPECT_EQ(I(K::GAME_numberArena), c.arena);
    } else {
      EXPECT_EQ(I(K::GAME_numberArena), -1);
      EXPECT_FALSE(B(K::GAME_isPlayStart) || B(K::GAME_isPlayEnd) || B(K::GAME_isHaveReward_win) ||
                   B(K::GAME_isHaveReward_loss));
    }
  }
  EXPECT_EQ(arenas.Get_ArenaSave(2)->countWin, 1) << "only the first win had its arena left to count in";
  int level = I(K::nLevel);
  // The second manager binds into the same container, so the first one's bindings go before it.
  // Being a new object, it can know the level only from what was saved.
  data.UninstallBindings();  // a later start reads the file
  DataMainManager reloaded;
  reloaded.InstallBindings(folder.container);
  EXPECT_EQ(reloaded.Get<int32_t>(K::nLevel), level) << "the steps are saved";
}

// The levels sit on both sides of two thresholds, 5 | 6 and 20 | 21. A win adds 0.05 to the income
// factor at level 5 but 0.03 at level 6, and only from 6 does it lengthen the streak. The longest
// wait moves at level 21 and not at 20. Starting values near a limit show the clamp: income stays
// within 0.5 to 1.1, damage within 0.5 to 1.5, the wait within 2 to 5 seconds.
TEST_F(MatchEnd, DifficultyStepsStayWithinTheKeysLimits) {
  struct Case {
    bool isWin;
    int level;
    float k201, d202, w203;
    float k201After, d202After, w203After;
  } cases[] = {
      {true, 5, 0.85f, 1.0f, 5, 0.9f, 0.934f, 5},      {true, 6, 0.9f, 1.05f, 5, 0.93f, 1.0f, 5},
      {true, 21, 1.1f, 1.5f, 2.2f, 1.1f, 1.35f, 2},   {true, 20, 0.5f, 0.5f, 5, 0.57f, 0.5f, 5},
      {false, 21, 0.55f, 1.0f, 4, 0.5f, 1.2f, 5},     {false, 20, 1.1f, 1.45f, 3, 0.95f, 1.5f, 3},
  };
  for (const Case& c : cases) {
    data.SetDataMain(K::nLevel, int32_t{c.level}, false);
    data.SetDataMain(K::USER_countWinPodrjt, int32_t{3}, false);
    data.SetDataMain(K::Difficult_kofIncomeGold_enemy, c.k201, false);
    data.SetDataMain(K::Difficult_kofDamage_myUnit_hit_enemyBase, c.d202, false);
    data.SetDataMain(K::Difficult_maxSecondWaitEnemy, c.w203, false);
    config.SetGEME_END(c.isWin);
    SCOPED_TRACE(testing::Message() << (c.isWin ? "win" : "loss") << " at level " << c.level);
    EXPECT_NEAR(F(K::Difficult_kofIncomeGold_enemy), c.k201After, 1e-5);
    EXPECT_NEAR(F(K::Difficult_kofDamage_myUnit_hit_enemyBase), c.d202After, 1e-5);
    EXPECT_NEAR(F(K::Difficult_maxSecondWaitEnemy), c.w203After, 1e-5);
    // The streak starts at 3 in each case: a win from level 6 makes it 4, a win at level 5 leaves
    // it, a loss sets it to 0.
    EXPECT_EQ(I(K::USER_countWinPodrjt), c.isWin ? (c.level >= 6 ? 4 : 3) : 0);
  }
}

TEST_F(MatchEnd, AFailedSaveIsAWarningAndTheMatchEndCompletes) {
  Flags(2, true, true);
  // A folder that can be neither written nor kept aside holds each new copy's name: the writes
  // of the main data and of the arena store fail.
  for (const char* base : {"ArenaSave", "DataMain"}) {
    ASSERT_TRUE(engine::Files::MakeFolders(folder.File(std::string(base) + "_new.bin")));
    // The inner folder keeps the .bad folder from being empty, since a rename may replace an empty
    // folder but not a full one.
    ASSERT_TRUE(engine::Files::MakeFolders(folder.File(std::string(base) + "_new.bad/full")));
  }
  EXPECT_NO_THROW(config.SetGEME_END(true));
  EXPECT_EQ(arenas.Get_ArenaSave(2)->countWin, 1) << "the win stays counted for the next save";
  EXPECT_TRUE(B(K::GAME_isHaveReward_win));
  EXPECT_EQ(I(K::nLevel), 2);
}

// PROGRAM_isInit returns a reference to a flag kept per runtime, so it can be assigned through the
// call. A flag shared by the whole process would still be true in the second world.
TEST(ProgramInit, EachWorldStartsUninitialised) {
  {
    testing_support::TestRuntime world;
    EXPECT_FALSE(ConfigManager::PROGRAM_isInit(world.runtime));
    ConfigManager::PROGRAM_isInit(world.runtime) = true;
    EXPECT_TRUE(ConfigManager::PROGRAM_isInit(world.runtime));
    world.EmptyScene();
    EXPECT_TRUE(ConfigManager::PROGRAM_isInit(world.runtime)) << "it outlives scene loads";
  }
  testing_support::TestRuntime next;
  EXPECT_FALSE(ConfigManager::PROGRAM_isInit(next.runtime));
}

// Grouping starts at 999, not 1000, hence the leading zero group. Larger numbers are cut, not
// rounded: 123456789 gives 123 M. T here stands for thousands of millions, so 50000000000 is 50 T.
// Prices are cut as well, 106.3125 to 106.
TEST(ConfigManagerNumbers, KeptAsTheGameHasThem) {
  EXPECT_EQ(ConfigManager::Get_string_GameNumber(998), "998");
  EXPECT_EQ(ConfigManager::Get_string_GameNumber(999), "0 999");
  EXPECT_EQ(ConfigManager::Get_string_GameNumber(12345), "12 K");
  EXPECT_EQ(ConfigManager::Get_string_GameNumber(1234567), "1 234 K");
  EXPECT_EQ(ConfigManager::Get_string_GameNumber(123456789), "123 M");
  EXPECT_EQ(ConfigManager::Get_string_GameNumber(int64_t{5000000000}), "5 000 M");
  EXPECT_EQ(ConfigManager::Get_string_GameNumber(int64_t{50000000000}), "50 T");
  EXPECT_EQ(ConfigManager::PriceMoney_BuyCar(0, 5, 80), 106) << "80 keys price as none: 81 × 3.5 × 0.375";
  EXPECT_EQ(ConfigManager::PriceMoney_BuyCar(0, 5, 81), 318);
  EXPECT_EQ(ConfigManager::PriceMoney_merge(0, 2, 0), 6);
  // A price too large for the integer comes back as the lowest negative value, not clamped to the
  // highest, so a caller cannot take it for a very high price.
  EXPECT_EQ(ConfigManager::PriceMoney_BuyCar(0, 2000, 81), std::numeric_limits<int64_t>::min()) << "out of range";
  EXPECT_EQ(ConfigManager::Boost_Get_PriceMoney(3), 405);
  EXPECT_EQ(ConfigManager::Speed_Get_PriceMoney(2), 405);
  EXPECT_EQ(ConfigManager::Get_partLevel(6), std::make_pair(2, 3));
  EXPECT_EQ(ConfigManager::Get_Money_oneTap__withBoost(3, 1), 14);
}
