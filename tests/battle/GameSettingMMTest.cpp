// The opponent drawn when a match loads.
#include "battle/rules/GameSettingMM.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "battle/rules/ConfigMM.h"
#include "framework/util/Rand.h"
#include "tests/battle/BattleFixtures.h"
#include "tests/battle/MatchScene.h"

using namespace zonehold;
using namespace battle_test;
using K = DataMainPeremen;

namespace {

// Collects the distinct results of many draws, so a test can check a range by its ends or by its
// whole content. The streams are static, so later calls carry on the random sequence instead of
// repeating it.
std::set<int> Draws(int c, int w, int n, int times = 400) {
  static engine::RandomStreams streams{21};
  std::set<int> seen;
  for (int i = 0; i < times; ++i) seen.insert(GameSettingMM::DrawEnemyCup(Rand(streams), c, w, n));
  return seen;
}

}  // namespace

TEST(OpponentCups, DrawnAroundThePlayersCupsAndBounded) {
  // Up to level 9: [c - 5, c + 10), every draw below 3 turned into 3.
  std::set<int> low = Draws(0, 4, 9);
  // The range is [-5, 10), so the draws from -5 to 2 all become 3 and 9 is the highest.
  EXPECT_EQ(low, (std::set<int>{3, 4, 5, 6, 7, 8, 9}));
  // From level 10 on the wins in a row count: [c + 8w - 10, c + n + 10w + 10).
  std::set<int> mid = Draws(100, 2, 10);
  // 100 + 16 - 10 gives 106 as the lowest, and 100 + 10 + 20 + 10 gives 140, which is excluded, so
  // 139 is the highest.
  EXPECT_EQ(*mid.begin(), 106);
  EXPECT_EQ(*mid.rbegin(), 139);
  // The range starts at 0 + 320 - 10 = 310, beyond the limit, so every draw ends as 200.
  EXPECT_EQ(Draws(0, 40, 50), (std::set<int>{200})) << "at most 200 above the player";
  EXPECT_EQ(*Draws(500, 0, 5).begin(), 495) << "the floor of 3 does not lift a range that lies above it";
}

TEST(OpponentDraw, WritesCupsNameAndAvatarUnsavedAndFindsTheTutorial) {
  MatchScene m([](engine::Scene& s) {
    auto& config = *s.Find("Config")->GetComponent<ConfigMM>();
    config.statsTableS = FixedRows(1);
    // The names are split at commas and the space after a comma is dropped, while spaces inside a
    // name stay.
    config.NickS = "Ash fox, Redking,Тихий волк";
    config.spriteAvatarS = {"a", "b", "c"};
    s.CreateObject("TutorialMM");
  });
  auto& settings = m.Get<GameSettingMM>("GameSetting");
  m.data->SetDataMain(K::Meta_CupCurent, int32_t{50}, false);
  m.data->SetDataMain(K::isTutorialNeed, true, false);
  m.t.runtime.SetSeed(3);
  std::set<std::string> names;
  std::set<int> avatars;
  // Sixty draws from a fixed seed are enough for each of the three names and avatars to turn up.
  for (int i = 0; i < 60; ++i) {
    settings.Init(nullptr);
    names.insert(m.data->Get<std::string>(K::BUF_Enemy_name));
    avatars.insert(m.data->Get<int32_t>(K::BUF_Enemy_AvataindexActiv));
    int cup = m.data->Get<int32_t>(K::BUF_Enemy_Cup);
    EXPECT_TRUE(cup >= 45 && cup < 60) << cup;
  }
  EXPECT_EQ(names, (std::set<std::string>{"Ash fox", "Redking", "Тихий волк"}));
  EXPECT_EQ(avatars, (std::set<int>{0, 1, 2}));
  EXPECT_TRUE(settings.isTutorial);
  EXPECT_TRUE(settings.tutorialMM.IsValid());
  EXPECT_FALSE(m.folder.Exists("DataMain.bin")) << "the drawn opponent is not saved";

  // With no pictures there is no range to draw an index from.
  m.Get<ConfigMM>("Config").spriteAvatarS.clear();
  settings.Init(nullptr);
  EXPECT_EQ(m.data->Get<int32_t>(K::BUF_Enemy_AvataindexActiv), 0) << "no pictures: avatar 0";
}
