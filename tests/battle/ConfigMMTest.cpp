// The stat rows' index, the level formulas and the player handles.
#include "battle/rules/ConfigMM.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "support/LoggedErrors.h"
#include "tests/battle/BattleFixtures.h"

using namespace zonehold;
using namespace battle_test;

// A missing row costs one log line at installation; the lookup throws for that kind alone, so
// Hero_archer is still found beside the gap.
TEST(ConfigMM, AKindWithoutARowIsLoggedAtLoadAndStillRaisesWhenAsked) {
  ConfigMM config;
  config.statsTableS = FixedRows(1);
  std::erase_if(config.statsTableS, [](const StatsTable& t) { return t.typeStats == TypeStats::House_tower; });
  engine::Container container;
  testing_support::ExpectLoggedError noRow("stat rows: no row of kind House_tower (104)");
  config.InstallBindings(container);
  EXPECT_EQ(noRow.Count(), 1u);
  EXPECT_THROW(config.GetStatsTable(TypeStats::House_tower), std::out_of_range);
  EXPECT_EQ(config.GetStatsTable(TypeStats::Hero_archer).typeStats, TypeStats::Hero_archer);
}

// The pushed row repeats a kind FixedRows already holds. Where a missing row is only logged, a
// duplicate stops the installation.
TEST(ConfigMM, TwoRowsOfOneKindStopTheInstallation) {
  ConfigMM config;
  config.statsTableS = FixedRows(1);
  config.statsTableS.push_back(Row(TypeStats::Unit_Sword, true));
  engine::Container container;
  EXPECT_THROW(config.InstallBindings(container), std::logic_error);
}

TEST(ConfigMM, LevelFormulas) {
  StatsTable t;
  t.HP = 100;
  EXPECT_FLOAT_EQ(ConfigMM::Get_HPBuild(t, 3, 1), 216);
  EXPECT_FLOAT_EQ(ConfigMM::Get_HPBuild(t, 0, -1), 100) << "a power below 1 is 1";
  auto [lo, hi] = ConfigMM::Get_DamageBuild(Attack(1, 1, 10, 20), 2, 2);
  EXPECT_FLOAT_EQ(lo, 27);
  EXPECT_FLOAT_EQ(hi, 54);

  // At rank 0 each level takes 0.05 s off, from 5 s at level 1 to 4.5 s at level 11, then 0.045 s.
  // Each rank multiplies by 0.65: level 21 at rank 1 gives (4.5 - 10 × 0.045) × 0.65 = 2.6325.
  // Level 0 counts as level 1.
  struct Case {
    int level, rank;
    float seconds;
  } cases[] = {{2, 0, 4.95f}, {10, 0, 4.55f}, {11, 0, 4.5f}, {12, 0, 4.455f}, {1, 2, 2.1125f}, {0, 0, 5}, {21, 1, 2.6325f}};
  for (const Case& c : cases)
    EXPECT_NEAR(ConfigMM::Get_countSecond_for1GameGold_for1Field(c.level, c.rank), c.seconds, 1e-5)
        << "level " << c.level << " rank " << c.rank;
  EXPECT_FLOAT_EQ(ConfigMM::Get_countSecond_for1GameGold_for1Field(3, 1, 0.5f), 5 * 0.25f * 0.65f);
  EXPECT_EQ(ConfigMM::Get_countSecond_for1Unit(30, 2), 5);
}

// Empty pieces are kept, so n commas give n + 1 handles and an empty text gives one empty handle,
// not an empty list.
TEST(ConfigMM, HandlesAreSplitAtEveryCommaAndTrimmed) {
  struct Case {
    std::string text;
    std::vector<std::string> handles;
  } cases[] = {
      {"Ash fox, Redking,Тихий волк ", {"Ash fox", "Redking", "Тихий волк"}},
      {"  one  ", {"one"}},
      {"a,,b", {"a", "", "b"}},
      {"", {""}},
      {"last,\n", {"last", ""}},
  };
  for (const Case& c : cases) EXPECT_EQ(ConfigMM::SplitNickS(c.text), c.handles) << c.text;
}
