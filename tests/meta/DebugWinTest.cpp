// The debug win and loss: a faked match on the current arena goes through the boot scene and is
// settled when the menu comes back.
#include <gtest/gtest.h>

#include "MenuWorld.h"
#include "battle/records/DataArenaMM.h"
#include "battle/records/DataChestMM.h"
#include "meta/menu/M_ActMM.h"

using namespace zonehold;
using K = DataMainPeremen;
using meta_test::MenuWorld;

// Runs a win and then a loss, each in a fresh world, so the totals checked at the end come from
// one match. The level and the chest's start change inside the debug call itself, while cups,
// statistics and arena wins are read only after the menu's act has ended.
TEST(DebugWin, AFakedWinAndLossSettleThroughTheBootScene) {
  for (bool win : {true, false}) {
    MenuWorld w;
    w.BootToMenu();
    IDataMainManager& d = w.store();
    DataChestMM& chests = w.Find<DataChestMM>();
    ChestPlaceSave& place = *chests.Get_ChestPlaceSave(1);
    place.AddChest(1);
    place.StartProcessOpen(w.t.runtime.utcClock());
    // Copied by value, since the place is a live record whose start the call below moves.
    int64_t start = place.have_timeStartOpen;
    int level = d.Get<int32_t>(K::nLevel), cups = d.Get<int32_t>(K::Meta_CupCurent);
    w.Find<M_ActMM>().DEBAG_WIN(win);
    // An earlier start means more time has passed: 30 minutes are 18,000,000,000 ticks of 100 ns.
    EXPECT_EQ(chests.Get_ChestPlaceSave(1)->have_timeStartOpen, start - 30LL * 60 * 10'000'000) << "30 minutes on";
    EXPECT_EQ(d.Get<int32_t>(K::nLevel), level + (win ? 1 : 0));
    w.RunUntilIdle();
    w.sdk.Fire();
    w.RunUntilIdle();
    ASSERT_EQ(w.SceneName(), kMetaSceneName);
    // Looked up again, because the scene change replaces the menu's objects.
    M_ActMM& act = w.Find<M_ActMM>();
    // At most 1200 frames, 20 seconds at 60 a second, so an act that never ends fails instead of
    // hanging.
    for (int i = 0; i < 60 * 20 && !act.IsActEnded(); ++i) w.Frame();
    EXPECT_TRUE(act.IsActEnded());
    // A loss stops at zero: 4 cups become 0, not -6.
    EXPECT_EQ(d.Get<int32_t>(K::Meta_CupCurent), win ? cups + 30 : std::max(0, cups - 10)) << win;
    EXPECT_EQ(d.Get<int32_t>(win ? K::STAT_countWin : K::STAT_countLost), 1) << win;
    EXPECT_EQ(d.Get<int32_t>(K::GAME_numberArena), -1);
    EXPECT_EQ(w.Find<DataArenaMM>().Get_ArenaSave(1)->countWin, win ? 1 : 0);
  }
}
