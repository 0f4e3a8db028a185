#include <gtest/gtest.h>

#include <stdexcept>

#include "battle/records/CardSaver.h"
#include "battle/records/DataArenaMM.h"
#include "engine/ui/EventSystem.h"
#include "framework/flow/SceneStateManager.h"
#include "framework/windows/IWindManager.h"
#include "framework/windows/WindManager.h"
#include "MenuWorld.h"
#include "support/MemoryFiles.h"
#include "engine/render/RenderApi.h"
#include "meta/ladder/M_ArenaMM.h"
#include "meta/ladder/M_WindInfoArena.h"
#include "meta/ladder/M_but_PVP.h"
#include "meta/menu/M_Bottom.h"
#include "meta/menu/M_Wind_FindOpponent.h"
#include "meta/menu/MetaMM.h"

using namespace zonehold;
using K = DataMainPeremen;
using meta_test::MenuWorld;

namespace {

IWindManager& Winds(MenuWorld& w) { return w.t.runtime.ActiveScene()->container().Resolve<IWindManager>(); }

TEST(Menu, StartedBeforeTheBootStepGoesBackToTheBootScene) {
  MenuWorld w;
  w.t.runtime.LoadScene(kMetaScene);
  EXPECT_FALSE(w.Find<MetaMM>().Started());
  EXPECT_FALSE(Winds(w).IsOpenAnyWind()) << "no tab was set up";
  w.RunUntilIdle();
  EXPECT_EQ(w.SceneName(), "Boot");
}

TEST(Menu, OpensOnTheBattleTabWithBaseLockedAndTheLevelShown) {
  MenuWorld w;
  w.t.runtime.LoadScene(kBootScene);
  w.store().SetDataMain(K::nLevel, int32_t{7}, false);
  w.BootToMenu();
  ASSERT_EQ(w.SceneName(), "Meta");
  EXPECT_TRUE(Winds(w).IsOpenWind(TypeWind::Meta_Battle));
  M_Bottom& bottom = w.Find<M_Bottom>();
  EXPECT_TRUE(bottom.Button(TypeMetaVkladka::Battle)->isActiv);
  EXPECT_TRUE(bottom.Button(TypeMetaVkladka::Base)->isLock);
  EXPECT_EQ(w.Path("Main/Canvas/TopBar/Level/Text").GetComponent<engine::Label>()->Text(), "7 Level");
}

TEST(Menu, LevelBelowOneReadsOne) {
  MenuWorld w;
  w.t.runtime.LoadScene(kBootScene);
  w.store().SetDataMain(K::nLevel, int32_t{0}, false);
  w.BootToMenu();
  EXPECT_EQ(w.Path("Main/Canvas/TopBar/Level/Text").GetComponent<engine::Label>()->Text(), "1 Level");
}

TEST(Menu, TabTapsSwitchWindows) {
  struct Step {
    const char* tab;  // the tab button's object name, or "" for an OpenVkladka(Shop) call
    std::vector<TypeWind> open, closed;
  };
  const Step steps[] = {
      {"TabCards", {TypeWind::Meta_Cards}, {TypeWind::Meta_Battle}},
      {"TabCollect", {TypeWind::Meta_Collect}, {TypeWind::Meta_Cards}},
      {"TabBattle", {TypeWind::Meta_Battle, TypeWind::Meta_Collect}, {}},  // Collect stays open
      {"TabBase", {TypeWind::Meta_Battle}, {TypeWind::Meta_Base}},         // locked: nothing
      {"TabRanks", {TypeWind::Meta_Ranks}, {TypeWind::Meta_Battle}},
      {"", {TypeWind::Meta_Collect}, {TypeWind::Meta_Ranks, TypeWind::Meta_Battle, TypeWind::Meta_Cards, TypeWind::Meta_Events}},
  };
  MenuWorld w;
  w.BootToMenu();
  MetaMM& meta = w.Find<MetaMM>();
  for (const Step& s : steps) {
    if (*s.tab) w.Path(std::string("Main/Canvas/M_Bottom/") + s.tab).GetComponent<engine::Button>()->Click();
    else meta.OpenVkladka(TypeMetaVkladka::Shop);
    w.Frame();
    for (TypeWind t : s.open) EXPECT_TRUE(Winds(w).IsOpenWind(t)) << s.tab << " " << int(t);
    for (TypeWind t : s.closed) EXPECT_FALSE(Winds(w).IsOpenWind(t)) << s.tab << " " << int(t);
  }
  EXPECT_THROW(meta.OpenVkladka(static_cast<TypeMetaVkladka>(9)), std::out_of_range);
  meta.OpenVkladka(TypeMetaVkladka::Base);  // the tutorial's way in lifts the lock
  EXPECT_TRUE(Winds(w).IsOpenWind(TypeWind::Meta_Base));
  EXPECT_FALSE(w.Find<M_Bottom>().Button(TypeMetaVkladka::Base)->isLock);
}

// The window on top: the highest state of the stack that is a window's own (the bars' state and
// the overlays' are not windows).
AbstractWind* TopWindow(MenuWorld& w) {
  auto states = w.Find<SceneStateManager>().States();
  const auto& winds = w.Find<WindManager>().Dictionary_Type_Wind;
  for (auto s = states.rbegin(); s != states.rend(); ++s)
    for (const auto& [kind, ref] : winds)
      if (AbstractWind* a = ref.Get(); a && static_cast<ISceneState*>(a->sceneStateTHIS()) == *s) return a;
  return nullptr;
}

std::string Name(AbstractWind* a) { return a ? std::to_string(static_cast<int>(a->typeWind)) : "none"; }

// A way to a window: the buttons tapped in turn, the window they open, a control of that window a
// tap should reach once it is up, and, for a window over the whole screen, its close control.
struct WayIn {
  const char* name;
  std::vector<const char*> taps;
  TypeWind wind;
  const char* reach;
  const char* close = nullptr;
};

constexpr const char* kTabs = "Main/Canvas/M_Bottom/";
constexpr const char* kPlay = "Winds/Wind1201/Panel/Body/group_play/";

// Taps each of `taps` as a finger would (it must reach the button), then lets two frames pass.
void TapAll(MenuWorld& w, const std::vector<std::string>& taps, const std::string& context) {
  auto& events = w.t.runtime.projectContainer().Resolve<engine::EventSystem>();
  for (const std::string& path : taps) {
    std::string why;
    EXPECT_TRUE(events.Click(w.Path(path), &why)) << context << ": the tap on " << path << " did not land: " << why;
    w.Frame();
    w.Frame();
  }
}

// The window of `way` is on top, and a tap on its control reaches it.
void ExpectOnTop(MenuWorld& w, const WayIn& way, const std::string& context) {
  EXPECT_EQ(Name(TopWindow(w)), std::to_string(static_cast<int>(way.wind)))
      << context << ": " << way.name << "'s window is not the top window";
  std::string why = w.t.runtime.projectContainer().Resolve<engine::EventSystem>().Unpressable(w.Path(way.reach));
  EXPECT_EQ(why, "") << context << ": a tap on " << way.reach << " does not reach it";
}

std::vector<std::string> Paths(const WayIn& way) {
  std::vector<std::string> out;
  for (const char* t : way.taps) out.push_back(t);
  return out;
}

TEST(MenuWindows, EveryTabAndWindowButtonPutsItsWindowOnTopWhateverWasLeftOpen) {
  auto tab = [](const char* name) { return std::string(kTabs) + name; };
  const std::string cards = tab("TabCards"), collect = tab("TabCollect"), battle = tab("TabBattle"),
                    base = tab("TabBase"), ranks = tab("TabRanks"), events = tab("TabEvents");
  const std::string info = std::string(kPlay) + "but_Info", gear = std::string(kPlay) + "Settings";
  // The windows a player can leave open while the tab bar stays in reach.
  const WayIn left[] = {
      {"the arena info", {battle.c_str(), info.c_str()}, TypeWind::Meta_InfoArena, "Winds/Wind1205/Panel/Body/Close"},
      {"Collect", {collect.c_str()}, TypeWind::Meta_Collect, "Winds/Wind1401/Panel/Body/Set1"},
      {"Base", {base.c_str()}, TypeWind::Meta_Base, "Winds/Wind1213/Panel/Body"},
      {"Cards", {cards.c_str()}, TypeWind::Meta_Cards, "Winds/Wind1101/Panel/Body"},
      {"Battle", {battle.c_str()}, TypeWind::Meta_Battle, info.c_str()},
      {"Ranks", {ranks.c_str()}, TypeWind::Meta_Ranks, "Winds/Wind1302/Panel/Body"},
      {"Events", {events.c_str()}, TypeWind::Meta_Events, "Winds/Wind1301/Panel/Body"},
  };
  // What can be tapped beside them: the tabs and the top bar's avatar, and on the Battle window
  // (itself left open) its info and settings buttons.
  std::vector<WayIn> openers;
  for (const WayIn& l : left)
    if (l.taps.size() == 1) openers.push_back(l);
  openers.push_back({"the profile", {"Main/Canvas/TopBar/Avatar"}, TypeWind::Meta_Profile,
                     "Winds/Wind1212/Panel/Body/Close", "Winds/Wind1212/Panel/Body/Close"});
  const WayIn onBattle[] = {
      // (The Battle tab is open, so its tap does nothing: the info window is closed by its own button.)
      {"the info button", {info.c_str()}, TypeWind::Meta_InfoArena, "Winds/Wind1205/Panel/Body/Close",
       "Winds/Wind1205/Panel/Body/Close"},
      {"the settings button", {gear.c_str()}, TypeWind::Meta_Setting, "Winds/Wind1214/Panel/Body/Panel/Close",
       "Winds/Wind1214/Panel/Body/Panel/Close"},
  };

  MenuWorld w;
  w.BootToMenu();
  w.Find<MetaMM>().OpenVkladka(TypeMetaVkladka::Base);  // the fourth tour's way in: the Base tab stays open to taps
  w.Frame();
  for (const WayIn& first : left) {
    std::vector<const WayIn*> next;
    for (const WayIn& o : openers)
      // The open tab takes no taps, and the arena info's tab is Battle.
      if (o.taps.front() != first.taps.front()) next.push_back(&o);
    if (first.wind == TypeWind::Meta_Battle)
      for (const WayIn& o : onBattle) next.push_back(&o);
    for (const WayIn* o : next) {
      const std::string context = std::string(first.name) + " left open, then " + o->name;
      // (Over the Battle window the arena info hides its own button: once on top, it is not tapped again.)
      auto openFirst = [&](const std::string& when) {
        if (AbstractWind* top = TopWindow(w); !top || top->typeWind != first.wind) TapAll(w, Paths(first), when);
        ExpectOnTop(w, first, when);
      };
      openFirst(context + " (before)");
      TapAll(w, Paths(*o), context);
      ExpectOnTop(w, *o, context);
      // A window over the whole screen hides the tab bar: closed, it leaves the first one on top.
      if (o->close) TapAll(w, {o->close}, context + " (closing)");
      openFirst(context + " (again)");
    }
  }
}

TEST(Carousel, ListsTheShownArenasWithTheirRunningUnlockNeed) {
  MenuWorld w;
  w.BootToMenu();
  M_ArenaMM& arenas = w.Find<M_ArenaMM>();
  // Rows 1 to 3 are always listed; row 4 onwards wait for arena 2 (and so on) to open.
  ASSERT_EQ(arenas.list_M_Arena.size(), 3u);
  EXPECT_EQ(arenas.ScrollView()->PaginatedElementsCount(), 3);
  EXPECT_EQ(arenas.indexArenaCurent, 0);
  M_Arena& second = arenas.Get_MArena(1);
  EXPECT_EQ(second.nomerArena, 2);
  EXPECT_FALSE(second.isOpen);
  EXPECT_EQ(second.textNeedCup.Get()->Text(), "Win 300 more cups\nto unlock!");
  EXPECT_EQ(arenas.Get_MArena(2).textNeedCup.Get()->Text(), "Win 700 more cups\nto unlock!");
  EXPECT_EQ(arenas.Get_MArena(0).textArena.Get()->Text(), "Arena 1");
  EXPECT_THROW(arenas.Get_MArena(3), std::out_of_range);

  // Opening arena 2 lists arena 4 at the next build.
  w.store().SetDataMain(K::Meta_CupOnlyPlus, int32_t{300}, false);
  second.Update_needCupForOpen(300);
  EXPECT_TRUE(second.isNeedOpen);
  EXPECT_EQ(second.textNeedCup.Get()->Text(), "Win 0 more cups\nto unlock!");
  second.OpenArena();
  EXPECT_TRUE(second.isOpen);
  EXPECT_TRUE(w.Find<DataArenaMM>().Get_ArenaSave(2)->isOpen);
}

TEST(BattleButton, FollowsTheCurrentArenaAndTheGems) {
  struct Case {
    int page;
    bool open, complete;
    int gems;
    bool interactable, feeShown, pulse;
    float alpha;
  };
  // Arena 1 is the first incomplete one (no fee); arena 2 costs 5 gems.
  const Case cases[] = {
      {0, true, false, 0, true, false, true, 1},   {0, true, true, 50, false, false, false, 0.35f},
      {1, true, false, 5, true, true, true, 1},    {1, true, false, 4, true, true, false, 1},
      {1, false, false, 50, false, true, false, 0.35f},
  };
  for (const Case& c : cases) {
    MenuWorld w;
    w.BootToMenu();
    DataArenaMM& store = w.Find<DataArenaMM>();
    store.Get_ArenaSave(c.page + 1)->isOpen = c.open;
    store.Get_ArenaSave(c.page + 1)->isComplete = c.complete;
    w.store().SetDataMain(K::Meta_Gem, int32_t{c.gems}, false);
    M_but_PVP& button = w.Find<M_but_PVP>();
    button.UpdateButton(c.page);
    std::string at = "page " + std::to_string(c.page) + " gems " + std::to_string(c.gems);
    EXPECT_EQ(button.buttonThis.Get()->Interactable(), c.interactable) << at;
    EXPECT_EQ(button.group_fee.Get()->object().ActiveSelf(), c.feeShown) << at;
    EXPECT_EQ(button.group_notfee.Get()->object().ActiveSelf(), !c.feeShown) << at;
    EXPECT_FLOAT_EQ(button.group_fee.Get()->Alpha(), c.alpha) << at;
    EXPECT_EQ(button.Pulsing(), c.pulse) << at;
    int fee = store.Get_Enter_Gem(c.page + 1);
    engine::Color price = button.textPrice.Get()->GetColor();
    EXPECT_EQ(price.g, c.gems >= fee ? 1.0f : 0.0f) << at << ": white when covered, red when not";
  }
}

TEST(BattleButton, PulsesToOneAndATenthAndBackEveryPointSevenSecondsAndARedrawRestartsIt) {
  MenuWorld w;
  w.BootToMenu();
  w.store().SetDataMain(K::Meta_Gem, int32_t{50}, false);
  M_but_PVP& button = w.Find<M_but_PVP>();
  button.UpdateButton(0);
  ASSERT_TRUE(button.Pulsing());
  engine::Transform& t = button.buttonThis.Get()->transform();
  auto scaleAfter = [&](int frames) {
    for (int i = 0; i < frames; ++i) w.Frame();
    return t.LocalScale();
  };
  EXPECT_FLOAT_EQ(t.LocalScale().x, 1.0f);
  float mid = scaleAfter(21).x;  // 0.35 s
  EXPECT_GT(mid, 1.0f);
  EXPECT_LT(mid, 1.1f);
  engine::Vec3 top = scaleAfter(21);  // 0.7 s: the far end
  EXPECT_NEAR(top.x, 1.1f, 1e-3f);
  EXPECT_NEAR(top.y, 1.1f, 1e-3f);
  EXPECT_NEAR(scaleAfter(42).x, 1.0f, 1e-3f) << "back at 1.4 s";
  EXPECT_NEAR(scaleAfter(42).x, 1.1f, 1e-3f) << "and out again at 2.1 s: it loops without end";
  EXPECT_TRUE(button.Pulsing());

  scaleAfter(21);
  button.UpdateButton(0);  // a redraw mid-pulse starts again from 1
  EXPECT_FLOAT_EQ(t.LocalScale().x, 1.0f);
  EXPECT_NEAR(scaleAfter(42).x, 1.1f, 1e-3f);

  w.store().SetDataMain(K::Meta_Gem, int32_t{0}, false);
  DataArenaMM& store = w.Find<DataArenaMM>();
  store.Get_ArenaSave(1)->isComplete = true;
  button.UpdateButton(0);  // nothing to play: the pulse stops at scale 1
  EXPECT_FALSE(button.Pulsing());
  EXPECT_FLOAT_EQ(scaleAfter(30).x, 1.0f);
}

TEST(BattleEntry, APressPaysWritesTheHandOverAndLoadsTheLevelsMapAfterTheDelay) {
  MenuWorld w;
  w.t.runtime.LoadScene(kBootScene);
  w.store().SetDataMain(K::nLevel, int32_t{4}, false);
  w.BootToMenu();
  M_ArenaMM& arenas = w.Find<M_ArenaMM>();
  DataArenaMM& store = w.Find<DataArenaMM>();
  store.Get_ArenaSave(1)->isComplete = true;  // arena 2 becomes the first incomplete one: no fee
  for (int n : {2, 3}) {  // opened since the cards were drawn: as the cards' own unlock leaves them
    store.Get_ArenaSave(n)->isOpen = true;
    arenas.Get_MArena(n - 1).isOpen = true;
  }
  w.store().SetDataMain(K::Meta_Gem, int32_t{12}, false);
  arenas.ScrollView()->GotoPage(2);  // arena 3: 10 gems
  w.Frame();
  ASSERT_EQ(arenas.indexArenaCurent, 2);

  engine::Button& press = *w.Find<M_but_PVP>().buttonThis.Get();
  press.Click();
  EXPECT_EQ(w.store().Get<int32_t>(K::Meta_Gem), 2);
  EXPECT_EQ(w.store().Get<int32_t>(K::GAME_numberArena), 3);
  EXPECT_FALSE(w.store().Get<bool>(K::GAME_isPlayStart));
  EXPECT_TRUE(Winds(w).IsOpenWind(TypeWind::Meta_FindOpponent));
  EXPECT_EQ(w.Path("Winds/Wind1204/Panel/Body/Arena/Text").GetComponent<engine::Label>()->Text(), "Arena 3");
  EXPECT_TRUE(w.Path("Winds/Wind1204/Panel/Body/Grandient2").ActiveSelf());
  w.store().SetDataMain(K::Meta_Gem, int32_t{50}, false);
  press.Click();  // a second press does nothing
  w.Find<MetaMM>().StartGame(3);
  EXPECT_EQ(w.store().Get<int32_t>(K::Meta_Gem), 50);
  w.Frame();
  EXPECT_TRUE(w.Path("Blocker/Canvas").ActiveSelf()) << "the menu takes no taps now";

  float delay = w.Find<M_Wind_FindOpponent>().LastDelay();
  EXPECT_GE(delay, 1.0f);
  EXPECT_LE(delay, 7.0f);
  w.t.Run(delay - 0.1);
  EXPECT_TRUE(w.mapsLoaded.empty());
  w.t.Run(0.2);
  w.RunUntilIdle();
  EXPECT_EQ(w.mapsLoaded, (std::vector<int>{5})) << "level 4 plays on scene 5";
}

// On a disk that fails after the menu has started, the hand-over cannot be saved: the press still
// finds an opponent and loads the map (the failed save is a warning).
TEST(BattleEntry, APressOnADiskThatFailsStillFindsAnOpponentAndLoadsTheMap) {
  testing_support::MemoryFiles fs;
  MenuWorld w(fs, "/memory/zonehold");
  w.BootToMenu();
  fs.Arm(1, testing_support::MemoryFiles::Cut::Full);
  w.Find<M_but_PVP>().buttonThis.Get()->Click();
  EXPECT_EQ(w.store().Get<int32_t>(K::GAME_numberArena), 1);
  EXPECT_TRUE(Winds(w).IsOpenWind(TypeWind::Meta_FindOpponent));
  w.t.Run(w.Find<M_Wind_FindOpponent>().LastDelay() + 0.2);
  w.RunUntilIdle();
  EXPECT_EQ(w.mapsLoaded, (std::vector<int>{2})) << "level 1 plays on scene 2";
  EXPECT_GE(fs.Operations(), 1) << "the save was tried";
}

TEST(BattleEntry, MapByLevelAndDelayBounds) {
  const std::pair<int, int> levels[] = {{-3, 2}, {0, 2}, {1, 2}, {2, 3}, {3, 4}, {7, 8}, {8, 3}, {9, 4}, {14, 3}};
  for (auto [level, scene] : levels) EXPECT_EQ(M_Wind_FindOpponent::SceneOfLevel(level), scene) << level;

  // Over many seeded openings the delay stays within 1 .. 7 seconds and spreads over the range.
  MenuWorld w;
  w.BootToMenu();
  auto& find = w.Find<M_Wind_FindOpponent>();
  float low = 10, high = 0;
  for (int i = 0; i < 200; ++i) {
    Winds(w).OpenWind(TypeWind::Meta_FindOpponent);
    low = std::min(low, find.LastDelay());
    high = std::max(high, find.LastDelay());
    Winds(w).CloseWind(TypeWind::Meta_FindOpponent, 0);
  }
  EXPECT_GE(low, 1.0f);
  EXPECT_LE(high, 7.0f);
  EXPECT_LT(low, 1.5f);
  EXPECT_GT(high, 6.5f);
}

TEST(BattleEntry, WithoutInternetTheNoInternetWindowPollsUntilItIsBack) {
  MenuWorld w;
  w.BootToMenu();
  w.reachability.SetForced(false);
  w.Find<MetaMM>().StartGame(1);
  EXPECT_FALSE(Winds(w).IsOpenWind(TypeWind::Meta_FindOpponent));
  EXPECT_TRUE(Winds(w).IsOpenWind(TypeWind::Meta_NoInter));
  w.t.Run(3);
  EXPECT_TRUE(Winds(w).IsOpenWind(TypeWind::Meta_NoInter)) << "still waiting";
  w.reachability.SetForced(true);
  w.t.Run(1.05);
  EXPECT_FALSE(Winds(w).IsOpenWind(TypeWind::Meta_NoInter));
  EXPECT_TRUE(Winds(w).IsOpenWind(TypeWind::Meta_FindOpponent)) << "back within about a second";

  // Closing the no-internet window stops its polling.
  MenuWorld v;
  v.BootToMenu();
  v.reachability.SetForced(false);
  v.Find<MetaMM>().StartGame(1);
  Winds(v).CloseWind(TypeWind::Meta_NoInter, 0);
  v.reachability.SetForced(true);
  v.t.Run(2);
  EXPECT_FALSE(Winds(v).IsOpenWind(TypeWind::Meta_FindOpponent));
  EXPECT_TRUE(v.mapsLoaded.empty());
}

TEST(BattleEntry, ClosingTheNoInternetWindowCallsTheBattleOffAndTheMenuTakesTapsAgain) {
  MenuWorld w;
  w.BootToMenu();
  M_ArenaMM& arenas = w.Find<M_ArenaMM>();
  DataArenaMM& store = w.Find<DataArenaMM>();
  store.Get_ArenaSave(1)->isComplete = true;  // arena 2 the first incomplete one, arena 3 costs 10 gems
  for (int n : {2, 3}) {
    store.Get_ArenaSave(n)->isOpen = true;
    arenas.Get_MArena(n - 1).isOpen = true;
  }
  w.store().SetDataMain(K::Meta_Gem, int32_t{12}, false);
  arenas.ScrollView()->GotoPage(2);
  w.Frame();
  w.reachability.SetForced(false);  // as with --offline

  w.ui.Tap(w.Middle("Winds/Wind1201/Panel/Body/group_play/but_PVP"));
  ASSERT_TRUE(Winds(w).IsOpenWind(TypeWind::Meta_NoInter));
  EXPECT_EQ(w.store().Get<int32_t>(K::Meta_Gem), 2);
  MetaMM& meta = w.Find<MetaMM>();
  EXPECT_FALSE(meta.TakesTaps());
  w.Frame();
  EXPECT_FALSE(w.Path("Blocker/Canvas").ActiveSelf()) << "the window itself covers the menu";
  w.ui.Tap(w.Middle("Main/Canvas/M_Bottom/TabCards"));  // beneath the window
  EXPECT_FALSE(Winds(w).IsOpenWind(TypeWind::Meta_Cards));

  // The player gives up waiting: polling stops, the battle is off, the fee stays paid.
  auto& noInter = w.Find<M_Wind_NoInter>();
  w.ui.Tap(w.Middle("Winds/Wind1208/Panel/Body/Close"));
  EXPECT_FALSE(Winds(w).IsOpenWind(TypeWind::Meta_NoInter));
  EXPECT_FALSE(noInter.Polling());
  EXPECT_FALSE(meta.BattlePending());
  EXPECT_TRUE(meta.TakesTaps());
  EXPECT_EQ(w.store().Get<int32_t>(K::Meta_Gem), 2);
  w.Frame();
  EXPECT_FALSE(w.Path("Blocker/Canvas").ActiveSelf());
  w.reachability.SetForced(true);
  w.t.Run(2);
  EXPECT_FALSE(Winds(w).IsOpenWind(TypeWind::Meta_FindOpponent)) << "nothing hands back to the search";
  EXPECT_TRUE(w.mapsLoaded.empty());

  // The menu answers again: a tab switches, and the battle button starts a new road (paying again).
  w.ui.Tap(w.Middle("Main/Canvas/M_Bottom/TabCards"));
  EXPECT_TRUE(Winds(w).IsOpenWind(TypeWind::Meta_Cards));
  w.ui.Tap(w.Middle("Main/Canvas/M_Bottom/TabBattle"));
  w.store().SetDataMain(K::Meta_Gem, int32_t{12}, false);
  w.ui.Tap(w.Middle("Winds/Wind1201/Panel/Body/group_play/but_PVP"));
  EXPECT_TRUE(meta.BattlePending());
  EXPECT_TRUE(Winds(w).IsOpenWind(TypeWind::Meta_FindOpponent));
  EXPECT_EQ(w.store().Get<int32_t>(K::Meta_Gem), 2);
}

}  // namespace

namespace {

TEST(ArenaInfo, ShowsTheCurrentArenasRewardsAndHidesCompletionOnceComplete) {
  for (bool complete : {false, true}) {
    MenuWorld w;
    w.BootToMenu();
    w.Find<DataArenaMM>().Get_ArenaSave(1)->isComplete = complete;
    w.Path("Winds/Wind1201/Panel/Body/group_play/but_Info").GetComponent<engine::Button>()->Click();
    w.Frame();
    ASSERT_TRUE(Winds(w).IsOpenWind(TypeWind::Meta_InfoArena));
    auto text = [&](const std::string& path) {
      return w.Path("Winds/Wind1205/Panel/Body/" + path).GetComponent<engine::Label>()->Text();
    };
    EXPECT_EQ(text("Title/Text"), "Arena 1");
    EXPECT_EQ(text("Gem/Value/Text"), "2");
    EXPECT_EQ(text("Hamer/Value/Text"), "8");
    EXPECT_EQ(text("Experience/Value/Text"), complete ? "10" : "20");
    EXPECT_EQ(text("rewardArena/Gem/Value/Text"), "10");
    EXPECT_EQ(w.Path("Winds/Wind1205/Panel/Body/rewardArena").ActiveSelf(), !complete);
    EXPECT_EQ(w.Path("Winds/Wind1205/Panel/Body/Cup").ActiveSelf(), !complete);
  }
}

TEST(ArenaInfo, TheCardAndTheInfoWindowShowTheArenasPictureAndItsChests) {
  // Arena 1 gives a level 1 chest (completion: level 2), arena 2 a level 2 chest (level 3).
  struct Case {
    int page;
    const char *arena, *chest, *completionChest;
  } cases[] = {{0, "🏰", "🎁", "🧰"}, {1, "🏯", "🧰", "💼"}};
  for (const Case& c : cases) {
    SCOPED_TRACE("page " + std::to_string(c.page));
    meta_test::NamedSprites sprites;  // outlives the world that uses it
    MenuWorld w;
    w.t.runtime.projectContainer().Bind<engine::ISpriteService>(sprites);
    w.BootToMenu();
    M_ArenaMM& arenas = w.Find<M_ArenaMM>();
    w.Find<DataArenaMM>().Get_ArenaSave(c.page + 1)->isOpen = true;
    M_Arena& card = arenas.Get_MArena(c.page);
    card.Init(c.page, 0);
    arenas.OnSelectedPageChanged(c.page);
    ASSERT_NE(card.txt_VictoryRewards_chest.Get(), nullptr);
    EXPECT_TRUE(card.txt_VictoryRewards_chest.Get()->object().ActiveInHierarchy());
    EXPECT_EQ(card.txt_VictoryRewards_chest.Get()->GetSprite().name, c.chest) << "the chest a win gives";
    EXPECT_EQ(card.imageMain.Get()->GetSprite().name, c.arena);

    w.Path("Winds/Wind1201/Panel/Body/group_play/but_Info").GetComponent<engine::Button>()->Click();
    w.Frame();
    ASSERT_TRUE(Winds(w).IsOpenWind(TypeWind::Meta_InfoArena));
    auto& info = w.Find<M_WindInfoArena>();
    for (auto [image, name] : {std::pair{&info.imageMain, c.arena}, std::pair{&info.img_reward_chest, c.chest},
                               std::pair{&info.img_rewardArena_chest, c.completionChest}}) {
      ASSERT_NE(image->Get(), nullptr) << name;
      EXPECT_TRUE(image->Get()->object().ActiveInHierarchy()) << name;
      EXPECT_EQ(image->Get()->GetSprite().name, name);
    }
  }
}

}  // namespace

namespace {

TEST(TabBar, TheCardsDotShowsWhileSomeCardCanBeUpgraded) {
  struct Case {
    int level, points, gems;
    bool dot;
  };
  // Level 2 costs 25 gems and wants 20 points.
  const Case cases[] = {{2, 20, 25, true}, {2, 20, 24, false}, {2, 19, 100, false}, {1, 10, 5, true}};
  for (const Case& c : cases) {
    MenuWorld w;
    w.BootToMenu();
    CardSave& card = w.Find<CardSaver>().Get_list_Save().front();
    card.lvlCard = c.level;
    card.upgradePoints = c.points;
    M_BottomOne& cards = *w.Find<M_Bottom>().Button(TypeMetaVkladka::Cards);
    w.store().SetDataMain(K::Meta_Gem, int32_t{c.gems}, false);  // any change recomputes the dot
    EXPECT_EQ(cards.CirclShown(), c.dot) << c.level << " " << c.points << " " << c.gems;
    cards.Set_Lock();
    w.store().SetDataMain(K::Meta_Gem, int32_t{c.gems + 1}, false);
    EXPECT_FALSE(cards.CirclShown()) << "a locked tab shows no dot";
  }
}

}  // namespace
