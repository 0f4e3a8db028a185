// The arena card's win and loss after a match, on the manual clock: how long each takes, what it
// does to the arena's cups, and what completion shows and pays (with the completion, not when the
// reward's icons land), and that the icons' landing releases the currency counters.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "battle/records/DataArenaMM.h"
#include "engine/tasks/TaskManager.h"
#include "MenuWorld.h"
#include "meta/ladder/M_ArenaMM.h"
#include "meta/menu/M_ActMM.h"

using namespace zonehold;
using K = DataMainPeremen;
using meta_test::MenuWorld;

namespace {

// Arena 1 of the game's table: +30 a win, -10 a loss, 300 to complete, 2 gems a win.
struct Case {
  const char* name;
  bool open, complete;
  int cups;
  enum { Win, Loss, AutoLoss } what;
  double seconds;  // until the task ends
  int cupsAfter;
  bool completeAfter;
};

const Case kCases[] = {
    {"win on a locked arena", false, false, 100, Case::Win, 0, 100, false},
    {"win on a complete arena", true, true, 300, Case::Win, 1, 300, true},
    {"win short of completion", true, false, 100, Case::Win, 1, 130, false},
    {"win that completes exactly", true, false, 270, Case::Win, 3, 300, true},
    {"loss on a locked arena", false, false, 100, Case::Loss, 0, 100, false},
    {"loss of more cups than there are", true, false, 5, Case::Loss, 1, 0, false},
    {"loss on a complete arena", true, true, 300, Case::Loss, 1, 300, true},
    {"left match on a complete arena", true, true, 300, Case::AutoLoss, 0, 300, true},
    {"left match on an incomplete arena", true, false, 50, Case::AutoLoss, 1, 40, false},
};

TEST(ArenaResult, TimingsAndCupsOfWinsAndLosses) {
  for (const Case& c : kCases) {
    MenuWorld w;
    w.BootToMenu();
    DataArenaMM& store = w.Find<DataArenaMM>();
    ArenaSave& save = *store.Get_ArenaSave(1);
    save.isOpen = c.open;
    save.isComplete = c.complete;
    save.countCurrentCup = c.cups;
    M_Arena& card = w.Find<M_ArenaMM>().Get_MArena(0);
    int gems = w.store().Get<int32_t>(K::Meta_Gem), hammers = w.store().Get<int32_t>(K::Meta_hamer);
    engine::Task<> task = w.services.tasks().Start(
        card, c.what == Case::Win ? card.ArenaWin({}) : card.ArenaLoss({}, c.what == Case::AutoLoss));
    int frames = 0;
    while (!task.IsDone() && frames < 600) {
      w.Frame();
      ++frames;
    }
    EXPECT_EQ(task.Status(), engine::TaskStatus::Succeeded) << c.name;
    EXPECT_NEAR(frames / 60.0, c.seconds, 1.5 / 60) << c.name;
    EXPECT_EQ(save.countCurrentCup, c.cupsAfter) << c.name;
    EXPECT_EQ(save.isComplete, c.completeAfter) << c.name;
    bool completedNow = c.completeAfter && !c.complete;
    EXPECT_EQ(w.store().Get<int32_t>(K::Meta_Gem) - gems, completedNow ? 10 : 0) << c.name;
    EXPECT_EQ(w.store().Get<int32_t>(K::Meta_hamer) - hammers, completedNow ? 40 : 0) << c.name;
    if (c.open && !c.complete) {
      EXPECT_EQ(card.txt_Text_cup.Get()->Text(), std::to_string(c.cupsAfter) + " / 300") << c.name;
    }
  }
}

// Boots to the menu with arena 1 (open, incomplete) at `cups`; its record and its card.
std::pair<ArenaSave&, M_Arena&> ArenaOneAt(MenuWorld& w, int cups) {
  w.BootToMenu();
  ArenaSave& save = *w.Find<DataArenaMM>().Get_ArenaSave(1);
  save.countCurrentCup = cups;
  return {save, w.Find<M_ArenaMM>().Get_MArena(0)};
}

TEST(ArenaResult, TheSliderMovesOverASecondAndCompletionIsPaidAsItIsSaved) {
  MenuWorld w;
  auto [save, card] = ArenaOneAt(w, 270);
  card.Init(0, 0);  // redraw at 270 cups
  ASSERT_FLOAT_EQ(card.mySlider_cup.Get()->Value(), 0.9f);
  int gems = w.store().Get<int32_t>(K::Meta_Gem);
  engine::Task<> task = w.services.tasks().Start(card, card.ArenaWin({}));
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) w.Frame();
  };
  EXPECT_EQ(w.store().Get<int32_t>(K::Meta_Gem), gems + 10) << "completion pays as it is saved, before any icon lands";
  frames(30);
  float mid = card.mySlider_cup.Get()->Value();
  EXPECT_GT(mid, 0.9f);
  EXPECT_LT(mid, 1.0f);
  EXPECT_EQ(card.txt_Text_cup.Get()->Text(), M_Arena::CupText(mid * 300, 300)) << "the label follows the slider";
  EXPECT_FALSE(card.gobArenaCompleted.Get()->ActiveSelf());
  frames(32);  // past 1 s
  EXPECT_FLOAT_EQ(card.mySlider_cup.Get()->Value(), 1.0f);
  EXPECT_EQ(card.txt_Text_cup.Get()->Text(), "300 / 300");
  EXPECT_TRUE(card.gobArenaCompleted.Get()->ActiveSelf());
  EXPECT_FALSE(card.gobViewCup.Get()->ActiveSelf());
  frames(32);
  EXPECT_EQ(w.store().Get<int32_t>(K::Meta_Gem), gems + 10) << "the landing icons pay nothing more";
  EXPECT_FALSE(task.IsDone());
  frames(92);
  EXPECT_TRUE(task.IsDone());
}

TEST(ArenaResult, CancellingEndsAtTheNextWaitAndKeepsTheSavedCups) {
  MenuWorld w;
  auto [save, card] = ArenaOneAt(w, 100);
  engine::CancellationSource cts;
  engine::Task<> task = w.services.tasks().Start(card, card.ArenaWin(cts.Token()));
  w.Frame();
  cts.Cancel();
  w.Frame();
  w.Frame();
  EXPECT_EQ(task.Status(), engine::TaskStatus::Canceled);
  EXPECT_EQ(save.countCurrentCup, 130);
}

TEST(ArenaResult, TheRewardIconsReleaseTheCountersAsTheyLand) {
  // The settling holds the currency counters; the card's icons let go of them on landing
  // (about 1.2 s after the card starts), and a left match flies none.
  struct Flight {
    const char* name;
    bool win, left;
    bool released;
  };
  const Flight flights[] = {{"win", true, false, true}, {"loss", false, false, true}, {"left match", false, true, false}};
  for (const Flight& f : flights) {
    MenuWorld w;
    auto [save, card] = ArenaOneAt(w, 100);
    M_ActMM& act = w.Find<M_ActMM>();
    act.isLockUpdateInfoRes = true;
    engine::Task<> task = w.services.tasks().Start(card, f.win ? card.ArenaWin({}) : card.ArenaLoss({}, f.left));
    for (int i = 0; i < 30; ++i) w.Frame();
    EXPECT_TRUE(act.isLockUpdateInfoRes) << f.name << ": held while the icons fly";
    for (int i = 0; i < 90; ++i) w.Frame();
    EXPECT_EQ(act.isLockUpdateInfoRes, !f.released) << f.name;
  }
}

TEST(ArenaResult, CupLabelRoundsHalvesToEven) {
  const std::pair<float, const char*> cases[] = {{2.5f, "2 / 9"}, {3.5f, "4 / 9"}, {3.49f, "3 / 9"}, {0, "0 / 9"}};
  for (auto [cups, text] : cases) EXPECT_EQ(M_Arena::CupText(cups, 9), text) << cups;
}

}  // namespace
