// The tutorial hand and the four menu tours, played by taps on the menu scene.
#include <gtest/gtest.h>

#include "battle/records/DataChestMM.h"
#include "engine/io/SettingsStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/platform/Haptics.h"
#include "framework/windows/IWindManager.h"
#include "battle/records/CardSaver.h"
#include "MenuWorld.h"
#include "meta/cards/M_ButSet.h"
#include "meta/menu/M_ActMM.h"
#include "meta/menu/MetaMM.h"
#include "meta/tutorials/M_TutorialMM.h"
#include "meta/tutorials/M_Tutorials.h"

using namespace zonehold;
using K = DataMainPeremen;

namespace {

struct TourWorld : meta_test::MenuWorld {
  // The menu goes while the task and tween services still live (its chest views hold tweens).
  ~TourWorld() { t.EmptyScene(); }
  /// Boots into the menu at level `nLevel` with the given done flags.
  void Start(int nLevel) {
    t.runtime.LoadScene(kBootScene);
    store().SetDataMain(K::nLevel, int32_t{nLevel}, false);
    BootToMenu();
  }
  M_TutorialMM& mm() { return Find<M_TutorialMM>(); }
  IWindManager& winds() { return t.runtime.ActiveScene()->container().Resolve<IWindManager>(); }
  engine::SettingsStore& settings() { return folder.settings; }
  ChestPlaceSave& slot0() { return *Find<DataChestMM>().Get_ChestPlaceSave(0); }
  int CardPoints() {
    int sum = 0;
    for (const CardSave& c : Find<CardSaver>().Get_list_Save()) sum += c.upgradePoints;
    return sum;
  }

  /// Frames until the hand shows (false when it does not within `seconds`).
  bool WaitHand(double seconds = 5) {
    for (double s = 0; s < seconds; s += 1.0 / 60) {
      if (SceneName() != "Meta") return false;
      if (mm().isProcessHAND) return true;
      Frame();
    }
    return SceneName() == "Meta" && mm().isProcessHAND;
  }
  engine::Vec2 HandPoint() {
    engine::Vec3 p = M_TutorialMM::TargetPoint(*mm().hand_all.Get());
    return {p.x, p.y};
  }
  /// Waits for the hand and taps it where it shows; false when no hand came.
  bool TapHand() {
    if (!WaitHand()) return false;
    ui.Tap(HandPoint());
    return !mm().isProcessHAND;
  }
  /// True when the hand points at the target.
  bool HandAt(const engine::Handle<engine::Object>& target) {
    engine::Vec3 at = M_TutorialMM::TargetPoint(*target.Get());
    engine::Vec2 h = HandPoint();
    return std::abs(at.x - h.x) < 1 && std::abs(at.y - h.y) < 1;
  }
  void Seconds(double s) {
    for (double x = 0; x < s; x += 1.0 / 60) Frame();
  }
};

TEST(TutorialHand, RestartsOnANewTargetAndAnswersOnlyWhileShown) {
  TourWorld w;
  w.Start(1);
  M_TutorialMM& mm = w.mm();
  EXPECT_FALSE(mm.CanvasShown());
  EXPECT_FALSE(mm.hand_all.Get()->ActiveSelf());
  mm.ButtonHand();  // idle: nothing
  EXPECT_FALSE(mm.isProcessHAND);
  EXPECT_FALSE(mm.hand_all.Get()->ActiveSelf());

  mm.ON_CanvasTutorial();
  mm.ON_hand({100, 200, 0});
  EXPECT_TRUE(mm.isProcessHAND);
  w.Seconds(0.6);  // past the press: the pressing picture shows, the ring has grown
  EXPECT_TRUE(mm.hand_click.Get()->ActiveSelf());
  EXPECT_FALSE(mm.hand_just.Get()->ActiveSelf());
  EXPECT_GT(mm.hand_krug.Get()->transform().LocalScale().x, 0.1f);

  mm.ON_hand({300, 500, 0});  // restarts from its first step at the new place
  EXPECT_FALSE(mm.hand_click.Get()->ActiveSelf());
  EXPECT_TRUE(mm.hand_just.Get()->ActiveSelf());
  EXPECT_EQ(mm.hand_krug.Get()->transform().LocalScale().x, 0.0f);
  EXPECT_EQ(mm.hand_just.Get()->transform().LocalPosition().x, mm.hand_just_localPos.x);
  w.Frame();
  engine::Vec2 at = w.HandPoint();
  EXPECT_NEAR(at.x, 300, 1);
  EXPECT_NEAR(at.y, 500, 1);
  w.Seconds(2.25);  // one and a half passes: loops without end
  EXPECT_TRUE(mm.hand_click.Get()->ActiveSelf());

  w.ui.Tap({20, 20});  // elsewhere: the canvas takes it, nothing answers
  EXPECT_TRUE(mm.isProcessHAND);
  w.ui.Tap(at);  // mid-pass: hidden at once
  EXPECT_FALSE(mm.isProcessHAND);
  EXPECT_FALSE(mm.hand_all.Get()->ActiveSelf());
}

// Over the tab bar the hand's pictures would hang below the screen: it points down from above
// there, and up from below elsewhere, always drawn on screen through a whole pass.
TEST(TutorialHand, ItsPicturesStayOnScreenOverEveryTarget) {
  TourWorld w;
  w.Start(1);
  M_TutorialMM& mm = w.mm();
  mm.ON_CanvasTutorial();
  w.Seconds(0.1);  // laid out, as a tour lets it be before its first hand
  const std::pair<const char*, engine::Vec3> targets[] = {
      {"the Base tab", M_TutorialMM::TargetPoint(*mm.VKL_base.Get())}, {"mid-screen", {300, 500, 0}}};
  for (const auto& [what, at] : targets) {
    SCOPED_TRACE(what);
    mm.ON_hand(at);
    for (int frame = 0; frame < 90; ++frame) {  // a whole pass and more
      w.Frame();
      engine::Canvas* canvas = mm.canvasTutorial.Get()->GetComponent<engine::Canvas>();
      for (const engine::CanvasEntry& e : canvas->Entries()) {
        // The hand's pictures (its button's clear hit area is not drawn).
        if (!e.graphic->object().transform().IsChildOf(mm.hand_all.Get()->transform()) || e.graphic->GetColor().a <= 0) continue;
        engine::RectF b = engine::QuadBounds(e.quad);
        EXPECT_GE(b.y, -0.5f) << e.graphic->Path() << " at frame " << frame;
        EXPECT_LE(b.y + b.h, 960.5f) << e.graphic->Path() << " at frame " << frame;
      }
    }
    EXPECT_NEAR(w.HandPoint().y, at.y, 1) << "the ring stays on the target";
  }
}

TEST(Tours, PickedByLevelAndRunOnlyWhileNotDone) {
  struct Case {
    int nLevel;
    const char* key;  // set to `value` before the start, or null
    int value;
    bool runs;
  };
  const Case cases[] = {{1, nullptr, 0, false}, {6, nullptr, 0, false}, {2, "M_Tutorial_1", 1, false},
                        {2, "M_Tutorial_1", 2, true}, {3, "M_Tutorial_1", 1, true},  {3, "M_Tutorial_2", 1, false},
                        {4, nullptr, 0, true},     {5, "M_Tutorial_4", 1, false}};
  for (const Case& c : cases) {
    TourWorld w;
    if (c.key) w.settings().SetInt(c.key, c.value);
    w.Start(c.nLevel);
    if (!c.runs) {
      w.Seconds(0.5);
      EXPECT_FALSE(w.mm().CanvasShown()) << c.nLevel;
      EXPECT_FALSE(w.mm().isProcessHAND) << c.nLevel;
    } else {
      EXPECT_TRUE(w.mm().CanvasShown()) << c.nLevel;
      EXPECT_TRUE(w.WaitHand()) << c.nLevel;
    }
  }
}

TEST(Tours, TheFirstLeavesAChestUnlockingAndStartsArenaOneForFree) {
  TourWorld w;
  w.t.runtime.LoadScene(kBootScene);
  w.store().SetDataMain(K::Meta_Gem, int32_t{7}, false);
  w.Start(2);
  M_Tutorial_1& tour = w.Find<M_Tutorial_1>();
  ASSERT_TRUE(w.WaitHand());
  EXPECT_TRUE(w.HandAt(w.mm().CHEST_1));
  EXPECT_TRUE(w.slot0().isHaveChest);
  EXPECT_EQ(w.slot0().have_statusChest, StatusChest::closed);
  EXPECT_EQ(w.slot0().have_lvlChest, 1);

  // While the hand shows, a tap anywhere else does nothing.
  w.ui.Tap({45, 55});  // the Cards tab
  EXPECT_FALSE(w.winds().IsOpenWind(TypeWind::Meta_Cards));
  EXPECT_TRUE(w.mm().isProcessHAND);

  ASSERT_TRUE(w.TapHand());
  EXPECT_TRUE(w.winds().IsOpenWind(TypeWind::Meta_Chest));
  ASSERT_TRUE(w.WaitHand());
  EXPECT_TRUE(w.HandAt(tour.GOB_ButtonStartOpenChest));
  EXPECT_FALSE(tour.IsDone());
  ASSERT_TRUE(w.TapHand());
  EXPECT_FALSE(w.winds().IsOpenWind(TypeWind::Meta_Chest));
  EXPECT_EQ(w.slot0().have_statusChest, StatusChest::processOpen);
  ASSERT_TRUE(w.WaitHand());
  EXPECT_TRUE(tour.IsDone()) << "set before the last hand";
  EXPECT_TRUE(w.HandAt(w.mm().BUT_game));
  ASSERT_TRUE(w.TapHand());
  EXPECT_TRUE(w.Find<MetaMM>().BattlePending());
  EXPECT_EQ(w.store().Get<int32_t>(K::GAME_numberArena), 1);
  EXPECT_EQ(w.store().Get<int32_t>(K::Meta_Gem), 7) << "arena 1 costs nothing";
  EXPECT_TRUE(w.mm().CanvasShown()) << "left shown: the battle leaves the menu";
  ASSERT_FALSE(w.haptics.Played().empty());
  EXPECT_EQ(w.haptics.Played().back(), engine::HapticPreset::SoftImpact);
}

TEST(Tours, ARestartRewritesSlotZeroAndLeavingMidTourRunsItAgain) {
  TourWorld w;
  w.Start(2);
  ASSERT_TRUE(w.WaitHand());
  w.slot0().Set_empty();
  w.Find<M_Tutorial_1>().StartTutor();
  EXPECT_FALSE(w.slot0().isHaveChest) << "the new pass waits four frames first";
  ASSERT_TRUE(w.TapHand());  // the old pass's hand; the old pass has ended
  ASSERT_TRUE(w.WaitHand());
  EXPECT_TRUE(w.slot0().isHaveChest);
  EXPECT_TRUE(w.HandAt(w.mm().CHEST_1)) << "the new pass starts from its first step";
  EXPECT_FALSE(w.winds().IsOpenWind(TypeWind::Meta_Chest));

  // The second tour is done as its free chest opens: left before, it runs again and grants the
  // chest then; left after, it never runs again, so the chest is granted once.
  TourWorld v;
  v.Start(3);
  ASSERT_TRUE(v.WaitHand());
  EXPECT_TRUE(v.HandAt(v.mm().CHEST_1));
  v.t.runtime.LoadScene(kMetaScene);  // the menu again, at the same level, before the tap
  v.Frame();
  ASSERT_TRUE(v.TapHand());
  EXPECT_TRUE(v.winds().IsOpenWind(TypeWind::Meta_OpenChest));
  const int once = v.CardPoints();
  EXPECT_EQ(once, 15 + 5 + 3) << "a level-3 chest's points, granted";
  EXPECT_TRUE(v.Find<M_Tutorial_2>().IsDone()) << "done as the chest opens";
  EXPECT_FALSE(v.slot0().isHaveChest) << "emptied once the window has it";
  v.t.runtime.LoadScene(kMetaScene);  // left after the tap
  v.Frame();
  EXPECT_FALSE(v.WaitHand(2)) << "the tour does not run again";
  EXPECT_EQ(v.CardPoints(), once) << "granted once";
}

// The chest-opening window closes at the seventh click when it comes 2 s or more after the sixth;
// otherwise the tour moves on after the tenth.
TEST(Tours, TheSecondOpensAChestThenTheCards) {
  for (bool slowSeventh : {true, false}) {
    TourWorld w;
    w.Start(3);
    M_Tutorial_2& tour = w.Find<M_Tutorial_2>();
    ASSERT_TRUE(w.WaitHand());
    EXPECT_EQ(w.slot0().have_statusChest, StatusChest::needOpen);
    ASSERT_TRUE(w.TapHand());
    EXPECT_TRUE(w.winds().IsOpenWind(TypeWind::Meta_OpenChest));
    int hands = 0;
    while (w.WaitHand() && w.HandAt(tour.GOB_chestJust) && hands < 20) {
      if (slowSeventh && hands == 6) w.Seconds(2.1);
      ASSERT_TRUE(w.TapHand());
      ++hands;
    }
    EXPECT_EQ(hands, slowSeventh ? 7 : 10);
    EXPECT_EQ(w.winds().IsOpenWind(TypeWind::Meta_OpenChest), !slowSeventh);
    EXPECT_TRUE(w.HandAt(w.mm().VKL_cards));
    ASSERT_TRUE(w.TapHand());
    EXPECT_TRUE(w.winds().IsOpenWind(TypeWind::Meta_Cards));
    // 0.6 s later the hand points at the battle button's place, with the Cards tab still open.
    EXPECT_FALSE(w.WaitHand(0.55));
    ASSERT_TRUE(w.WaitHand(0.2));
    EXPECT_TRUE(tour.IsDone());
    EXPECT_TRUE(w.HandAt(w.mm().BUT_game));
    EXPECT_TRUE(w.winds().IsOpenWind(TypeWind::Meta_Cards)) << "the Cards tab opened for good";
    EXPECT_FALSE(w.winds().IsOpenWind(TypeWind::Meta_Battle));
    ASSERT_TRUE(w.TapHand());
    EXPECT_EQ(w.store().Get<int32_t>(K::GAME_numberArena), 1);
  }
}

TEST(Tours, TheTabToursPressTheirButtonsAndHideTheCanvas) {
  {
    TourWorld w;
    w.Start(4);
    M_Tutorial_3& tour = w.Find<M_Tutorial_3>();
    ASSERT_TRUE(w.WaitHand());
    EXPECT_TRUE(w.HandAt(w.mm().VKL_collect));
    ASSERT_TRUE(w.TapHand());
    EXPECT_TRUE(w.winds().IsOpenWind(TypeWind::Meta_Collect));
    ASSERT_TRUE(w.TapHand());  // set 2
    EXPECT_EQ(w.store().Get<int32_t>(K::nomerSetActiv), 2);
    EXPECT_FALSE(tour.IsDone());
    ASSERT_TRUE(w.TapHand());  // set 1
    EXPECT_EQ(w.store().Get<int32_t>(K::nomerSetActiv), 1);
    EXPECT_TRUE(tour.IsDone());
    EXPECT_FALSE(w.mm().CanvasShown());
  }
  {
    TourWorld w;
    w.t.runtime.LoadScene(kBootScene);
    w.store().SetDataMain(K::Meta_hamer, int32_t{5}, false);
    w.Start(5);
    M_Tutorial_4& tour = w.Find<M_Tutorial_4>();
    ASSERT_TRUE(w.WaitHand());
    EXPECT_TRUE(w.HandAt(w.mm().VKL_base));
    ASSERT_TRUE(w.TapHand());
    EXPECT_TRUE(w.winds().IsOpenWind(TypeWind::Meta_Base)) << "the locked tab opens for the tour";
    ASSERT_TRUE(w.TapHand());  // gold: 1 hammer
    ASSERT_TRUE(w.TapHand());  // hit points: 1 hammer
    EXPECT_EQ(w.store().Get<int32_t>(K::Meta_hamer), 3);
    EXPECT_TRUE(tour.IsDone());
    EXPECT_FALSE(w.mm().CanvasShown());
    EXPECT_FALSE(w.WaitHand(1));
    w.ui.Tap({45, 55});  // the Cards tab takes taps again
    EXPECT_TRUE(w.winds().IsOpenWind(TypeWind::Meta_Cards));
  }
}

// A fresh player from the first start: the boot step, the tutorial match (its flag cleared as the
// match would clear it), then a scripted win at each level from 1 to 4; each menu visit after a
// win settles it and then plays the tour of the level reached, once.
TEST(Tours, AFreshPlayerMeetsEachTourOnceThroughScriptedWins) {
  TourWorld w;
  // Runs until the loads are over and the scene is not the boot scene, firing the SDK there.
  auto boot = [&] {
    for (int i = 0; i < 60 * 30; ++i) {
      w.Frame();
      if (w.loader().IsLoading()) continue;
      if (w.SceneName() == "Boot") w.sdk.Fire();
      else if (!w.SceneName().empty()) break;
    }
    w.Frame();
  };
  w.t.runtime.LoadScene(kBootScene);
  boot();
  ASSERT_EQ(w.mapsLoaded, std::vector<int>{2}) << "a fresh start plays the tutorial match";
  w.store().SetDataMain(K::isTutorialNeed, false, true);
  w.loader().LoadSceneAsync(0);  // the result window's way back
  boot();
  ASSERT_EQ(w.SceneName(), "Meta");
  EXPECT_FALSE(w.WaitHand(2)) << "level 1 has no tour";

  const char* keys[] = {"M_Tutorial_1", "M_Tutorial_2", "M_Tutorial_3", "M_Tutorial_4"};
  for (int level = 2; level <= 5; ++level) {
    w.Find<M_ActMM>().DEBAG_WIN(true);
    boot();
    ASSERT_EQ(w.SceneName(), "Meta") << level;
    EXPECT_EQ(w.store().Get<int32_t>(K::nLevel), level);
    size_t mapsBefore = w.mapsLoaded.size();
    int hands = 0;
    EXPECT_TRUE(w.WaitHand(20)) << "the tour begins once the win is settled: " << level << " " << w.SceneName();
    while (w.WaitHand(4) && hands < 30) {
      ASSERT_TRUE(w.TapHand());
      ++hands;
    }
    EXPECT_GE(hands, 3) << level;
    EXPECT_EQ(w.settings().GetInt(keys[level - 2]), 1) << level;
    if (level <= 3) {  // the chest tours end in a battle on arena 1
      for (int i = 0; i < 60 * 10 && (w.mapsLoaded.size() < mapsBefore + 1 || w.loader().IsLoading()); ++i) w.Frame();
      ASSERT_EQ(w.mapsLoaded.size(), mapsBefore + 1) << "the tour's battle: " << level;
      w.loader().LoadSceneAsync(0);
      boot();
      EXPECT_FALSE(w.WaitHand(2)) << "a tour runs once: " << level;
    }
  }
  for (const char* k : keys) EXPECT_EQ(w.settings().GetInt(k), 1) << k;
}

}  // namespace
