// The match result service on the manual clock: what each way of settling pays and takes, how
// long it holds the menu, which windows it opens, and how a failing or killed sequence ends.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "MenuWorld.h"
#include "support/CutSweep.h"
#include "support/MemoryFiles.h"
#include "battle/records/CardSaver.h"
#include "battle/records/ChestOpening.h"
#include "battle/records/DataArenaMM.h"
#include "battle/records/DataChestMM.h"
#include "battle/rules/ConfigMM.h"
#include "engine/core/EditorData.h"
#include "framework/saves/DataMainFile.h"
#include "framework/saves/DataMainManager.h"
#include "framework/saves/Journal.h"
#include "framework/windows/WindManager.h"
#include "meta/chests/UI_Wind_OpenChest.h"
#include "meta/ladder/DataLigaMM.h"
#include "meta/ladder/M_ArenaMM.h"
#include "meta/ladder/M_WindRanks.h"
#include "meta/menu/M_ActMM.h"
#include "meta/menu/MatchSettling.h"
#include "meta/menu/MetaMM.h"
#include "meta/hub/SettlingDraws.h"
#include "support/LoggedErrors.h"

using namespace zonehold;
using K = DataMainPeremen;
using meta_test::MenuWorld;

namespace {

enum class Way { Win, Loss, Abandoned, EndedWithoutFlag, Nothing, UnknownArena };

// The flags a match's end leaves for the menu.
void SetFlags(IDataMainManager& d, Way way, int arena) {
  d.SetDataMain(K::GAME_numberArena, int32_t{way == Way::Nothing ? -1 : way == Way::UnknownArena ? 99 : arena}, false);
  d.SetDataMain(K::GAME_isPlayStart, way != Way::Nothing, false);
  d.SetDataMain(K::GAME_isPlayEnd, way != Way::Abandoned && way != Way::Nothing, false);
  d.SetDataMain(K::GAME_isHaveReward_win, way == Way::Win, false);
  d.SetDataMain(K::GAME_isHaveReward_loss, way == Way::Loss, false);
  d.Save();
}

struct Values {
  int gem, hamer, key, exp, cups, cupsPlus, wins, losses, lvlLiga;
  static Values Of(IDataMainManager& d) {
    return {d.Get<int32_t>(K::Meta_Gem),      d.Get<int32_t>(K::Meta_hamer),    d.Get<int32_t>(K::Meta_key),
            d.Get<int32_t>(K::Meta_Experience), d.Get<int32_t>(K::Meta_CupCurent), d.Get<int32_t>(K::Meta_CupOnlyPlus),
            d.Get<int32_t>(K::STAT_countWin), d.Get<int32_t>(K::STAT_countLost),  d.Get<int32_t>(K::Meta_lvlLiga)};
  }
};

// Counts the end notices.
struct EndCounter : IOnEndAct {
  int count = 0;
  void Do() override { ++count; }
};

// Loads the menu again and runs it until the settling has ended; the seconds from the start of
// the settling to its end. `during` runs every frame of the settling.
double SettleInMenu(MenuWorld& w, EndCounter* ends = nullptr, const std::function<void(M_ActMM&)>& during = {}) {
  engine::Scene* old = w.t.runtime.ActiveScene();
  w.loader().LoadSceneAsync(kMetaScene);
  M_ActMM* act = nullptr;
  ObserverHandle handle;
  for (int i = 0; i < 600 && !act; ++i) {
    w.Frame();
    if (w.t.runtime.ActiveScene() != old && w.SceneName() == kMetaSceneName)
      act = w.t.runtime.ActiveScene()->FindFirst<M_ActMM>();
  }
  if (!act) return -1;
  if (ends) act->OnEndAct().Add(handle, *ends);
  int frames = 0;
  while (!act->IsActEnded() && frames < 60 * 60) {
    if (during) during(*act);
    w.Frame();
    ++frames;
  }
  handle.Dispose();
  return frames / 60.0;
}

struct Case {
  const char* name;
  Way way;
  int nLevel;        // after the match (a win counted already)
  int cups;          // before
  bool complete;     // arena 1
  bool slotsFull;
  double seconds;    // the settling, within two frames
  Values delta;      // gem, hamer, key, exp, cups, cupsPlus, wins, losses, lvlLiga
  int chestsAdded;
};

// Arena 1: +30 / -10 cups, 2 gems, 1 key, chest level 1. League 1 ends at 100.
const Case kCases[] = {
    {"win at level 2", Way::Win, 2, 0, false, false, 5.2, {2, 8, 1, 20, 30, 30, 1, 0, 0}, 1},
    {"win at level 3 shows the experience", Way::Win, 3, 0, false, false, 6.5, {2, 8, 1, 20, 30, 30, 1, 0, 0}, 1},
    // (300 cups reach arena 2's need: it opens, 1.5 s more.)
    {"win on a complete arena", Way::Win, 2, 300, true, false, 6.7, {2, 8, 1, 10, 0, 0, 1, 0, 0}, 1},
    {"win that opens two arenas and rises leagues", Way::Win, 2, 670, false, false, 9.7, {2, 8, 1, 20, 30, 30, 1, 0, 4}, 1},
    {"win with every slot full", Way::Win, 2, 0, false, true, 3.2, {2, 8, 1, 20, 30, 30, 1, 0, 0}, 0},
    {"win into the next league", Way::Win, 2, 90, false, false, 6.7, {2, 8, 1, 20, 30, 30, 1, 0, 1}, 1},
    {"loss", Way::Loss, 2, 50, false, false, 4.2, {0, 0, 1, 10, -10, 0, 0, 1, 0}, 0},
    {"loss of more cups than held", Way::Loss, 2, 3, false, false, 4.2, {0, 0, 1, 10, -3, 0, 0, 1, 0}, 0},
    {"loss on a complete arena", Way::Loss, 2, 300, true, false, 4.2, {0, 0, 1, 5, 0, 0, 0, 1, 0}, 0},
    {"match left", Way::Abandoned, 2, 50, false, false, 2.9, {0, 0, 0, 0, -10, 0, 0, 1, 0}, 0},
    {"match ended without a result", Way::EndedWithoutFlag, 2, 50, false, false, 2.9, {0, 0, 0, 0, -10, 0, 0, 1, 0}, 0},
    {"nothing to settle", Way::Nothing, 2, 50, false, false, 2.0 / 60, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
    {"an arena without a row", Way::UnknownArena, 2, 50, false, false, 2.0 / 60, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
};

int Chests(DataChestMM& store) {
  int n = 0;
  for (auto& p : store.Get_list_ChestPlaceSave()) n += p.isHaveChest;
  return n;
}

}  // namespace

TEST(Settling, WaysOfSettlingPayTakeAndHoldTheMenuAsLongAsTheirSteps) {
  for (const Case& c : kCases) {
    MenuWorld w;
    w.BootToMenu();
    IDataMainManager& d = w.store();
    d.SetDataMain(K::nLevel, int32_t{c.nLevel}, false);
    d.SetDataMain(K::Meta_CupCurent, int32_t{c.cups}, false);
    d.SetDataMain(K::Meta_CupOnlyPlus, int32_t{c.cups}, false);
    ArenaSave& arena = *w.Find<DataArenaMM>().Get_ArenaSave(1);
    arena.countCurrentCup = c.complete ? 300 : c.cups % 300;
    arena.isComplete = c.complete;
    w.Find<DataArenaMM>().Save_ArenaSave();
    DataChestMM& chests = w.Find<DataChestMM>();
    if (c.slotsFull)
      for (auto& p : chests.Get_list_ChestPlaceSave()) p.AddChest(2);
    chests.Save_ChestSave(false);
    SetFlags(d, c.way, 1);
    Values before = Values::Of(d);
    int chestsBefore = Chests(chests);

    EndCounter ends;
    bool blocked = true;
    double seconds = SettleInMenu(w, &ends, [&](M_ActMM& act) {
      blocked = blocked && (!act.IsSettling() || !w.Find<MetaMM>().TakesTaps());
    });
    EXPECT_NEAR(seconds, c.seconds, 2.5 / 60) << c.name;
    Values after = Values::Of(w.store());
    const Values& e = c.delta;
    EXPECT_EQ(after.gem - before.gem, e.gem) << c.name;
    EXPECT_EQ(after.hamer - before.hamer, e.hamer) << c.name;
    EXPECT_EQ(after.key - before.key, e.key) << c.name;
    EXPECT_EQ(after.exp - before.exp, e.exp) << c.name;
    EXPECT_EQ(after.cups - before.cups, e.cups) << c.name;
    EXPECT_EQ(after.cupsPlus - before.cupsPlus, e.cupsPlus) << c.name;
    EXPECT_EQ(after.wins - before.wins, e.wins) << c.name;
    EXPECT_EQ(after.losses - before.losses, e.losses) << c.name;
    EXPECT_EQ(after.lvlLiga - before.lvlLiga, e.lvlLiga) << c.name;
    EXPECT_EQ(Chests(w.Find<DataChestMM>()) - chestsBefore, c.chestsAdded) << c.name;
    EXPECT_EQ(w.store().Get<int32_t>(K::GAME_numberArena), -1) << c.name << ": the flags are reset";
    EXPECT_FALSE(w.store().Get<bool>(K::GAME_isPlayStart)) << c.name;
    if (c.seconds > 0.5) {
      EXPECT_EQ(ends.count, 1) << c.name << ": one end notice";
    }
    EXPECT_TRUE(blocked) << c.name << ": no tap reaches the menu while it settles";
    M_ActMM& act = w.Find<M_ActMM>();
    EXPECT_FALSE(act.isLockUpdate || act.isLockUpdateInfoRes) << c.name;
    for (auto [counter, key] : {std::pair{"gem", K::Meta_Gem}, {"hamer", K::Meta_hamer}, {"key", K::Meta_key}})
      EXPECT_EQ(w.Path(std::string("Main/Canvas/TopBar/") + counter + "/Value/Text").GetComponent<engine::Label>()->Text(),
                std::to_string(w.store().Get<int32_t>(key)))
          << c.name << ": the top bar shows the paid " << counter;
    if (c.way == Way::Win && c.nLevel < 3) {
      EXPECT_EQ(act.group_Experience.Get()->Alpha(), 0) << c.name << ": below level 3 the experience stays hidden";
    }
    if (c.cups == 90) {
      const auto& board = w.Find<DataLigaMM>().list_LiderSave;
      EXPECT_GE(board.size(), 100u) << "a league-2 board";
      EXPECT_LE(board.size(), 149u);
    }
  }
}

TEST(Settling, FromLevelFourTheMiniRanksOpenWithTheCupsBeforeTheMatch) {
  MenuWorld w;
  w.BootToMenu();
  w.store().SetDataMain(K::nLevel, int32_t{4}, false);
  SetFlags(w.store(), Way::Win, 1);
  bool opened = false;
  double seconds = SettleInMenu(w, nullptr, [&](M_ActMM&) {
    opened = opened || w.Find<WindManager>().IsOpenWind(TypeWind::Meta_RanksMini);
  });
  EXPECT_TRUE(opened);
  // 6.5 s of the level-3 win, and the window's 3 s after it is filled (4 s when the place moves).
  EXPECT_GE(seconds, 9.5 - 2.0 / 60);
  EXPECT_LE(seconds, 10.5 + 2.0 / 60);
}

TEST(Settling, TheRanksTabAfterAWinIntoTheNextLeagueShowsThatLeagueAndItsNewBoard) {
  // 90 cups and a win of 30: league 1 ends at 100. The ranks window builds its rows 0.1 s after the
  // menu starts, when the win's cups are counted and, while the mini ranks show the win (from level
  // 4), the league and its board are still the old ones.
  MenuWorld w;
  w.BootToMenu();
  IDataMainManager& d = w.store();
  d.SetDataMain(K::nLevel, int32_t{4}, false);
  d.SetDataMain(K::Meta_CupCurent, int32_t{90}, false);
  d.SetDataMain(K::Meta_CupOnlyPlus, int32_t{90}, false);
  w.Find<DataArenaMM>().Get_ArenaSave(1)->countCurrentCup = 90;
  w.Find<DataArenaMM>().Save_ArenaSave();
  SetFlags(d, Way::Win, 1);
  const std::vector<LiderSave> oldBoard = w.Find<DataLigaMM>().list_LiderSave;
  ASSERT_GT(SettleInMenu(w), 0);
  ASSERT_EQ(w.store().Get<int32_t>(K::Meta_lvlLiga), 2);

  w.Path("Main/Canvas/M_Bottom/TabRanks").GetComponent<engine::Button>()->Click();
  w.Frame();
  auto& ranks = w.Find<M_WindRanks>();
  const DataLigaMM& league = w.Find<DataLigaMM>();
  ASSERT_NE(league.list_LiderSave, oldBoard) << "a new board was drawn";
  EXPECT_EQ(ranks.textTitle.Get()->Text(), league.Get_LigaTable(2).nameLiga);
  const LiderSave& first = league.list_LiderSave.front();
  ASSERT_GT(first.countCup, 120) << "a bot of the new board leads it";
  auto rows = ranks.Rows();
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front()->text_name.Get()->Text(), first.nameUser);
  EXPECT_EQ(rows.front()->text_cup.Get()->Text(), std::to_string(first.countCup));
}

TEST(Settling, AWinThatCompletesTheArenaOpensTheNextChestLevelAndWaitsForIt) {
  MenuWorld w;
  w.BootToMenu();
  w.store().SetDataMain(K::nLevel, int32_t{2}, false);
  w.Find<DataArenaMM>().Get_ArenaSave(1)->countCurrentCup = 280;
  w.Find<DataArenaMM>().Save_ArenaSave();
  SetFlags(w.store(), Way::Win, 1);
  int chestWindows = 0, taps = 0;
  bool wasOpen = false;
  double seconds = SettleInMenu(w, nullptr, [&](M_ActMM&) {
    auto& open = w.Find<UI_Wind_OpenChest>();
    bool isOpen = w.Find<WindManager>().IsOpenWind(TypeWind::Meta_OpenChest);
    chestWindows += isOpen && !wasOpen;
    wasOpen = isOpen;
    if (!isOpen) return;
    if (w.t.runtime.time().frameCount % 10 == 0) {
      open.ClickbutonMain();
      ++taps;
    }
  });
  EXPECT_EQ(chestWindows, 1);
  EXPECT_GE(taps, 7) << "the window waits for its taps and the 2 s after the summary";
  EXPECT_TRUE(w.Find<DataArenaMM>().Get_ArenaSave(1)->isComplete);
  // 3 s of completion in ArenaWin, the taps (at least 2 s after the sixth), then the chest step.
  EXPECT_GT(seconds, 5.2 + 2 + 2);
}

namespace {

constexpr const char* kChestTap = "Winds/Wind1211/Panel/Body/butonMain";
constexpr const char* kCardsTab = "Main/Canvas/M_Bottom/TabCards";

// The upgrade points the player's cards hold together.
int CardPoints(CardSaver& cards) {
  int n = 0;
  for (const CardSave& c : cards.Get_list_Save()) n += c.upgradePoints;
  return n;
}

}  // namespace

// The completion chest is the player's to tap through: real taps and scripted clicks reach its
// window, while every tap meant for the menu beneath still meets the blocker.
TEST(Settling, TheCompletionChestTakesThePlayersTapsAndTheMenuBeneathNone) {
  MenuWorld w;
  for (const char* tour : {"M_Tutorial_1", "M_Tutorial_2", "M_Tutorial_3", "M_Tutorial_4"})
    w.folder.settings.SetInt(tour, 1);  // (a tour would take the menu's taps once it has settled)
  w.BootToMenu();
  IDataMainManager& d = w.store();
  d.SetDataMain(K::nLevel, int32_t{2}, false);
  d.SetDataMain(K::Meta_CupCurent, int32_t{270}, false);
  d.SetDataMain(K::Meta_CupOnlyPlus, int32_t{270}, false);
  w.Find<DataArenaMM>().Get_ArenaSave(1)->countCurrentCup = 270;
  w.Find<DataArenaMM>().Save_ArenaSave();
  SetFlags(d, Way::Win, 1);
  int chestTaps = 0, menuTaps = 0, frames = 0;
  std::string refused;
  SettleInMenu(w, nullptr, [&](M_ActMM& act) {
    if (!act.IsSettling() || ++frames % 20 != 0) return;
    std::string why;
    EXPECT_FALSE(w.ui.events.Click(w.Path(kCardsTab), &why)) << "the tab bar beneath a settling";
    if (!w.Find<WindManager>().IsOpenWind(TypeWind::Meta_OpenChest)) {
      w.ui.Tap(w.Middle(kCardsTab));  // the blocker takes it
      ++menuTaps;
      return;
    }
    // Every other tap on the window is a scripted click, as an input script's click line makes it.
    if (chestTaps++ % 2 == 0) w.ui.Tap(w.Middle(kChestTap));
    else if (!w.ui.events.Click(w.Path(kChestTap), &why)) refused = why;
  });
  M_ActMM& act = w.Find<M_ActMM>();
  ASSERT_TRUE(act.IsActEnded()) << "the chest window never closed: " << refused;
  EXPECT_EQ(refused, "") << "a scripted click on the open chest window";
  EXPECT_GE(chestTaps, 7) << "seven taps, the last 2 s after the summary";
  EXPECT_GT(menuTaps, 0);
  EXPECT_FALSE(w.Find<WindManager>().IsOpenWind(TypeWind::Meta_Cards)) << "no tap reached the tab bar";
  EXPECT_TRUE(w.Find<DataArenaMM>().Get_ArenaSave(1)->isComplete);
  const int points = CardPoints(w.Find<CardSaver>());
  EXPECT_TRUE(points == 5 || points == 6) << points << " points: a level-2 chest's, granted once";
  EXPECT_FALSE(w.folder.settings.HasKey(kMatchSettlingKey));
  // Once settled the menu answers again.
  w.Frame();
  EXPECT_TRUE(w.Find<MetaMM>().TakesTaps());
  w.ui.Tap(w.Middle(kCardsTab));
  EXPECT_TRUE(w.Find<WindManager>().IsOpenWind(TypeWind::Meta_Cards));
}

TEST(Settling, AFailingStepStillPopsItsStateAndClearsTheLocks) {
  testing_support::ExpectLoggedError failed("M_ActMM: settling arena 1 failed");
  MenuWorld w;
  w.BootToMenu();
  w.store().SetDataMain(K::nLevel, int32_t{2}, false);
  SetFlags(w.store(), Way::Loss, 1);
  EndCounter ends;
  SettleInMenu(w, &ends, [&](M_ActMM&) {
    // The carousel loses its cards before the arena step: Get_MArena throws.
    w.Find<M_ArenaMM>().list_M_Arena.clear();
  });
  M_ActMM& act = w.Find<M_ActMM>();
  EXPECT_TRUE(act.IsActEnded());
  EXPECT_EQ(ends.count, 1);
  EXPECT_FALSE(act.IsSettling());
  EXPECT_FALSE(act.isLockUpdate || act.isLockUpdateInfoRes);
  EXPECT_TRUE(w.Find<MetaMM>().TakesTaps());
  // A fault halfway (not the disk) puts the settling back whole: nothing of it stays half done,
  // and the match stands to be settled again.
  EXPECT_EQ(w.store().Get<int32_t>(K::STAT_countLost), 0) << "what was paid before the fault goes back with the rest";
  EXPECT_TRUE(w.store().Get<bool>(K::GAME_isPlayStart));
  EXPECT_TRUE(act.SettleFailed());
  EXPECT_TRUE(Journal::Standing(w.folder.settings).empty()) << "the put-back is saved";
}

namespace {

using testing_support::MemoryFiles;
const std::string kMemoryFolder = "/memory/zonehold";

// The won matches whose settling the fault tests cut.
enum class Won {
  // A win into the next league that adds a chest: the payments, the league and its new board, the
  // arena's cups, a chest place.
  IntoNextLeague,
  // A win from 270 cups that completes arena 1 (and so opens arena 2): as above, and the
  // completion chest's window, whose rewards go to the cards as well.
  CompletingArena,
};
int CupsBefore(Won won) { return won == Won::IntoNextLeague ? 90 : 270; }

// The disk as the match's end leaves it.
void PutWonMatch(MemoryFiles& fs, Won won = Won::IntoNextLeague) {
  MenuWorld w(fs, kMemoryFolder);
  for (const char* tour : {"M_Tutorial_1", "M_Tutorial_2", "M_Tutorial_3", "M_Tutorial_4"})
    w.folder.settings.SetInt(tour, 1);  // (the menu's tours put chests of their own)
  w.BootToMenu();
  IDataMainManager& d = w.store();
  const int cups = CupsBefore(won);
  d.SetDataMain(K::nLevel, int32_t{2}, false);
  d.SetDataMain(K::Meta_CupCurent, int32_t{cups}, false);
  d.SetDataMain(K::Meta_CupOnlyPlus, int32_t{cups}, false);
  w.Find<DataArenaMM>().Get_ArenaSave(1)->countCurrentCup = cups;
  w.Find<DataArenaMM>().Save_ArenaSave();
  SetFlags(d, Way::Win, 1);
}

// The stores a settling writes, as the next start loads them from `fs`: a chest opening's note is
// completed, or dropped when it lies within a settling's, as the chest store's start does; then a
// settling's note is undone, as the menu's start does before it reads the flags.
struct NextStores {
  engine::SettingsStore settings;
  engine::Container c;
  DataMainManager main;
  ConfigMM config;
  DataArenaMM arenas;
  CardSaver cards;
  DataChestMM chests;
  DataLigaMM league;
  explicit NextStores(MemoryFiles& fs) : settings(kMemoryFolder + "/settings.json", fs) {
    engine::EditorData data(std::string(ZH_SOURCE_DIR) + "/data");
    c.Bind(settings);
    main.InstallBindings(c);
    config.LoadEditorData(data);
    c.Bind(config);
    arenas.arenaTableS = DataArenaMM::LoadTables(data);
    arenas.InstallBindings(c);
    arenas.OnCreate();
    cards.xxxTableS = CardSaver::LoadTables(data);
    cards.InstallBindings(c);
    cards.Init(settings);
    chests.chestTableS = DataChestMM::LoadTables(data);
    chests.InstallBindings(c);
    chests.OnCreate();
    league.ligaTableS = DataLigaMM::LoadTables(data);
    league.InstallBindings(c);
    league.Inject(c);
    league.OnCreate();
    UndoInterruptedSettling({settings, main, arenas, chests, league, cards});
  }
};

// "unsettled", "settled", or what is mixed.
std::string StateOf(Won won, IDataMainManager& d, DataArenaMM& arenas, DataChestMM& chestStore, DataLigaMM& league,
                    CardSaver& cards) {
  Values v = Values::Of(d);
  const ArenaSave& arena = *arenas.Get_ArenaSave(1);
  const size_t bots = league.list_LiderSave.size();
  const int chests = Chests(chestStore);
  const int points = CardPoints(cards);
  const bool flags = d.Get<bool>(K::GAME_isPlayStart);
  const int before = CupsBefore(won);
  const bool completing = won == Won::CompletingArena;
  if (flags && v.wins == 0 && v.gem == 5 && v.hamer == 0 && v.cups == before && v.lvlLiga == 1 &&
      arena.countCurrentCup == before && !arena.isComplete && chests == 0 && bots < 100 && points == 0 &&
      !arenas.Get_ArenaSave(2)->isOpen)
    return "unsettled";
  const LigaTable* row = league.Get_LigaTable_fromCup(before + 30);
  // The win pays 2 gems and 8 hammers; the completion 10 and 40 more, and its level-2 chest 2 to 4
  // gems, four times 2 to 4 hammers and 5 or 6 card points.
  const bool paid = completing ? v.gem >= 19 && v.gem <= 21 && v.hamer >= 56 && v.hamer <= 64 && (points == 5 || points == 6)
                               : v.gem == 7 && v.hamer == 8 && points == 0;
  if (!flags && v.wins == 1 && paid && v.key == 1 && v.exp == 20 && v.cups == before + 30 && v.cupsPlus == before + 30 &&
      row && v.lvlLiga == row->lvlLiga && arena.countCurrentCup == before + 30 && arena.isComplete == completing &&
      arenas.Get_ArenaSave(2)->isOpen == completing && chests == 1 && bots >= 100)
    return "settled";
  return engine::Format(
      "mixed: flags {} wins {} gems {} hammers {} cups {} league {} arena cups {} complete {} arena 2 open {} chests {} "
      "bots {} card points {}",
      flags, v.wins, v.gem, v.hamer, v.cups, v.lvlLiga, arena.countCurrentCup, arena.isComplete,
      arenas.Get_ArenaSave(2)->isOpen, chests, bots, points);
}
std::string StateOf(Won won, MenuWorld& w) {
  return StateOf(won, w.store(), w.Find<DataArenaMM>(), w.Find<DataChestMM>(), w.Find<DataLigaMM>(),
                 w.Find<CardSaver>());
}
std::string StateOf(Won won, NextStores& s) { return StateOf(won, s.main, s.arenas, s.chests, s.league, s.cards); }

// A player looking at the menu: taps the chest window while it is open.
void TapThrough(MenuWorld& w) {
  if (w.SceneName() == kMetaSceneName && w.Find<WindManager>().IsOpenWind(TypeWind::Meta_OpenChest))
    w.ui.Tap(w.Middle(kChestTap));
}

// Settles the match on `fs` with the cut armed at operation `n`; the operations the settling made.
// `afterStep` looks at the menu after every step that ran to its end; `seed` is the world's.
int64_t SettleWithCut(MemoryFiles& fs, int64_t n, MemoryFiles::Cut cut,
                      const std::function<void(MenuWorld&)>& afterStep = {}, uint64_t seed = 0) {
  MenuWorld w(fs, kMemoryFolder);
  if (seed) w.t.runtime.Random().Seed(seed);
  try {
    w.t.runtime.LoadScene(kBootScene);
    w.Frame();
    w.sdk.Fire();  // the boot step is done: what follows is the menu's
    fs.Arm(n, cut);
    // The first menu start after the match's end settles it (in frames of 0.1 s: the steps wait
    // on time, not on frames).
    for (int i = 0; i < 10 * 30 && !fs.Dead(); ++i) {
      w.t.Step(0.1);
      if (afterStep && w.SceneName() == kMetaSceneName) afterStep(w);
      if (w.SceneName() == kMetaSceneName && w.Find<M_ActMM>().IsActEnded()) break;
      TapThrough(w);
    }
  } catch (const MemoryFiles::Stopped&) {
  }
  return fs.Operations();
}

// The next start: the menu settles what the disk holds; the state it leaves. `look` sees the menu
// once it has settled.
std::string NextStart(MemoryFiles& fs, Won won = Won::IntoNextLeague, uint64_t seed = 0,
                      const std::function<void(MenuWorld&)>& look = {}) {
  fs.Arm(0, MemoryFiles::Cut::None);
  MenuWorld next(fs, kMemoryFolder);
  if (seed) next.t.runtime.Random().Seed(seed);
  next.BootToMenu();
  for (int i = 0; i < 10 * 30 && !next.Find<M_ActMM>().IsActEnded(); ++i) {
    next.t.Step(0.1);
    TapThrough(next);
  }
  std::string after = StateOf(won, next);
  EXPECT_FALSE(next.folder.settings.HasKey(kMatchSettlingKey)) << "the settling's note is gone";
  if (look) look(next);
  return after;
}

// Each kind of cut at every file operation of a menu start that settles a won match: the
// operation fails (and play goes on), or the program stops there, or the power goes there. The
// next start shows the match unsettled (and its menu then pays it whole) or wholly settled, once.
void EveryCut(Won won, MemoryFiles::Cut cut) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  MemoryFiles dry0;
  PutWonMatch(dry0, won);
  MemoryFiles dry = dry0;
  const int64_t operations = SettleWithCut(dry, 0, MemoryFiles::Cut::None);
  {
    NextStores s(dry);
    ASSERT_EQ(StateOf(won, s), "settled");
    ASSERT_FALSE(s.settings.HasKey(kMatchSettlingKey)) << "the note goes once the saves are written";
    ASSERT_FALSE(s.settings.HasKey(kChestOpeningKey));
  }
  ASSERT_GT(operations, 20) << "a note, the saves of five steps and the note's removal";
  // A cut that stops the program inside a routine ends it. A failing disk (one call, or every
  // call from one on) warns once that progress will not be kept and is never an error line. The
  // next start is what counts.
  const bool fails = testing_support::FailsOperations(cut);
  std::optional<testing_support::ExpectLoggedError> stopped;
  if (!fails) stopped.emplace("unknown exception");
  std::map<std::string, int> seen;
  for (int64_t n = 1; n <= operations; ++n) {
    SCOPED_TRACE(engine::Format("cut at operation {}", n));
    MemoryFiles fs = dry0;
    {
      engine::LogCapture log;
      SettleWithCut(fs, n, cut);
      EXPECT_EQ(testing_support::ProgressWarnings(log), fails ? 1 : 0) << "warnings that progress will not be kept";
    }
    fs.Arm(0, MemoryFiles::Cut::None);
    std::string state;
    {
      NextStores next(fs);
      state = StateOf(won, next);
      EXPECT_TRUE(state == "unsettled" || state == "settled") << state;
      EXPECT_FALSE(SettlingUnderWay(next.settings)) << "the next start undoes the note (its draws may stay)";
      EXPECT_FALSE(next.settings.HasKey(kChestOpeningKey)) << "and a chest's within it";
    }
    // Once: the menu of that next start pays the unsettled match whole.
    if (state == "unsettled" && seen[state] == 0) {
      EXPECT_EQ(NextStart(fs, won), "settled");
    }
    ++seen[state];
    if (testing::Test::HasFailure()) return;  // the first broken cut tells enough
  }
  EXPECT_GT(seen["unsettled"], 0);
  // (A power loss loses the note's removal too unless its folder was synced: that start puts back.)
  if (cut != MemoryFiles::Cut::PowerLoss) {
    EXPECT_GT(seen["settled"], 0);
  }
}

std::string CutName(const testing::TestParamInfo<MemoryFiles::Cut>& info) {
  return testing_support::CutName(info.param);
}

}  // namespace

TEST(Settling, AMenuLeftMidSequenceIsSettledWholeByTheNextStart) {
  MemoryFiles fs;
  PutWonMatch(fs);
  {
    MenuWorld w(fs, kMemoryFolder);
    w.BootToMenu();  // (settles the match: the first start after its end)
    for (int i = 0; i < 30; ++i) w.Frame();  // half a second in: the league is stored, no chest yet
    EXPECT_EQ(Chests(w.Find<DataChestMM>()), 0);
    EXPECT_TRUE(w.folder.settings.HasKey(kMatchSettlingKey));
    w.loader().LoadSceneAsync(kBootScene);  // the menu goes away mid-sequence
    w.RunUntilIdle();
  }
  EXPECT_EQ(NextStart(fs), "settled") << "paid once, whole";
}

// A note the game could not have written (a count stored as text) is dropped with its warning
// before anything is put back; the match it belongs to is then settled whole.
TEST(Settling, ADamagedNoteIsDroppedAndTheMatchSettledWhole) {
  MemoryFiles fs;
  PutWonMatch(fs);
  {
    engine::SettingsStore settings(kMemoryFolder + "/settings.json", fs);
    settings.SetString(kMatchSettlingKey, R"({"main": [[)" + std::to_string(static_cast<int>(K::Meta_Gem)) +
                                              R"(, "five"]], "arenas": [], "chests": [], "board": []})");
  }
  EXPECT_EQ(NextStart(fs), "settled");
}

// Every cut of the settling of a win into the next league.
class SettlingCut : public testing::TestWithParam<MemoryFiles::Cut> {};

TEST_P(SettlingCut, EveryCutLeavesTheMatchUnsettledOrWhollySettled) { EveryCut(Won::IntoNextLeague, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Settling, SettlingCut,
                         testing::Values(MemoryFiles::Cut::Fail, MemoryFiles::Cut::Stop, MemoryFiles::Cut::PowerLoss,
                                         MemoryFiles::Cut::Full),
                         CutName);

// Every cut of the settling of a win that completes the arena: the completion chest's window is
// tapped through, its card points are in the settling's note, and a start that finds both notes
// puts back every store and settles the match whole again, so the points are granted once.
class CompletingSettlingCut : public testing::TestWithParam<MemoryFiles::Cut> {};

TEST_P(CompletingSettlingCut, EveryCutLeavesTheArenaIncompleteOrCompletedOnce) {
  EveryCut(Won::CompletingArena, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Settling, CompletingSettlingCut,
                         testing::Values(MemoryFiles::Cut::Fail, MemoryFiles::Cut::Stop, MemoryFiles::Cut::PowerLoss,
                                         MemoryFiles::Cut::Full),
                         CutName);

namespace {

// What a start shows of the stores a settling writes, the cards' levels included.
std::string Snapshot(NextStores& s) {
  Values v = Values::Of(s.main);
  std::string cards;
  for (const CardSave& c : s.cards.Get_list_Save()) cards += engine::Format(" {}/{}", c.lvlCard, c.upgradePoints);
  const ArenaSave& arena = *s.arenas.Get_ArenaSave(1);
  return engine::Format("flags {} wins {} gems {} hammers {} keys {} cups {} league {} arena {} {} chests {} bots {} cards{}",
                        s.main.Get<bool>(K::GAME_isPlayStart), v.wins, v.gem, v.hamer, v.key, v.cups, v.lvlLiga,
                        arena.countCurrentCup, arena.isComplete, Chests(s.chests), s.league.list_LiderSave.size(), cards);
}

// A settling cut at every file operation; a later start, where a card's level is bought for 5
// gems (a change of the cards and the main data, no settings written); then settings.json is
// damaged, and a start reads the settings' copy. That copy never holds what the file had dropped
// (the settling's note): the start shows the stores as the one before left them, the later change
// included, never put back past it.
void EveryCutThenALaterChangeThenTheSettingsDamaged(MemoryFiles::Cut cut) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  MemoryFiles dry0;
  PutWonMatch(dry0);
  MemoryFiles dry = dry0;
  const int64_t operations = SettleWithCut(dry, 0, MemoryFiles::Cut::None);
  std::optional<testing_support::ExpectLoggedError> stopped;
  if (!testing_support::FailsOperations(cut)) stopped.emplace("unknown exception");
  const std::string settingsFile = kMemoryFolder + "/settings.json";
  for (int64_t n = 1; n <= operations; ++n) {
    SCOPED_TRACE(engine::Format("cut at operation {}", n));
    MemoryFiles fs = dry0;
    SettleWithCut(fs, n, cut);
    fs.Arm(0, MemoryFiles::Cut::None);
    std::string before;
    {
      NextStores s(fs);
      CardSave& card = s.cards.Get_list_Save().front();
      card.lvlCard += 1;
      s.main.MinusDataMain(K::Meta_Gem, int32_t{5}, false);
      s.cards.Save();
      s.main.Save();
      before = Snapshot(s);
    }
    std::vector<uint8_t> bytes = *fs.Bytes(settingsFile);
    bytes[bytes.size() / 2] ^= 0x04;
    fs.Put(settingsFile, bytes);
    NextStores after(fs);
    EXPECT_EQ(Snapshot(after), before);
    if (testing::Test::HasFailure()) return;
  }
}

class SettingsCopyCut : public testing::TestWithParam<MemoryFiles::Cut> {};

TEST_P(SettingsCopyCut, ADamagedSettingsFileNeverPutsTheStoresBackPastALaterChange) {
  EveryCutThenALaterChangeThenTheSettingsDamaged(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Settling, SettingsCopyCut,
                         testing::Values(MemoryFiles::Cut::Fail, MemoryFiles::Cut::Stop, MemoryFiles::Cut::PowerLoss,
                                         MemoryFiles::Cut::Full),
                         CutName);

}  // namespace

TEST(Settling, AFullDiskLeavesTheMatchUnsettledAndTheNextStartPaysIt) {
  testing_support::MemoryFiles fs;
  const std::string folder = "/memory/zonehold";
  Values before{};
  {
    MenuWorld w(fs, folder);
    w.BootToMenu();
    w.store().SetDataMain(K::nLevel, int32_t{2}, false);
    SetFlags(w.store(), Way::Win, 1);  // the match's end, saved
    before = Values::Of(w.store());
    fs.Arm(1, testing_support::MemoryFiles::Cut::Full);
    engine::LogCapture log;
    SettleInMenu(w);
    EXPECT_EQ(testing_support::ProgressWarnings(log), 1) << "a full disk warns once, and is no error";
    EXPECT_TRUE(log.Contains("M_ActMM: the match in arena 1 is not settled", engine::LogLevel::Info));
    M_ActMM& act = w.Find<M_ActMM>();
    EXPECT_TRUE(act.IsActEnded());
    EXPECT_TRUE(act.SettleFailed());
    Values now = Values::Of(w.store());
    EXPECT_EQ(now.wins, before.wins) << "nothing is paid that the file does not hold";
    EXPECT_EQ(now.gem, before.gem);
    EXPECT_TRUE(w.store().Get<bool>(K::GAME_isHaveReward_win)) << "the match stays to be settled";
  }
  fs.Arm(0, testing_support::MemoryFiles::Cut::None);  // the disk has room again
  MenuWorld next(fs, folder);
  next.BootToMenu();
  for (int i = 0; i < 60 * 8 && !next.Find<M_ActMM>().IsActEnded(); ++i) next.Frame();
  M_ActMM& act = next.Find<M_ActMM>();
  ASSERT_TRUE(act.IsActEnded());
  EXPECT_FALSE(act.SettleFailed());
  Values paid = Values::Of(next.store());
  EXPECT_EQ(paid.wins - before.wins, 1) << "the next start pays the win";
  EXPECT_EQ(paid.gem - before.gem, 2);
  EXPECT_EQ(paid.cups - before.cups, 30);
  auto table = ReadDataMainFile(*fs.Bytes(folder + "/DataMain.bin"));
  ASSERT_TRUE(table);
  EXPECT_EQ(std::get<int32_t>(DataMain::Read(*table, K::STAT_countWin)), paid.wins) << "and saves it";
  EXPECT_EQ(std::get<int32_t>(DataMain::Read(*table, K::GAME_numberArena)), -1);
}

namespace {

// What a settling's draws showed, as the menu held it after a frame before any stop: the board of
// the league the win rose into; the completion chest's window texts (gems, hammers, the three card
// counts); and, while the settling was under way with the window open, the stores it granted to.
struct Drawn {
  std::vector<LiderSave> board;
  std::vector<std::string> chestTexts;
  bool granted = false;
  int gems = 0, hammers = 0;
  std::vector<CardSave> cards;
};

void LookAt(MenuWorld& w, Drawn& drawn) {
  const auto& board = w.Find<DataLigaMM>().list_LiderSave;
  if (board.size() >= 100) drawn.board = board;  // a league-2 board (league 1's holds below 100)
  if (!w.Find<WindManager>().IsOpenWind(TypeWind::Meta_OpenChest)) return;
  auto& window = w.Find<UI_Wind_OpenChest>();
  drawn.chestTexts.clear();
  for (auto* label : {&window.textGem, &window.textHamer, &window.Card1_tmp, &window.Card2_tmp, &window.Card3_tmp})
    drawn.chestTexts.push_back(label->Get()->Text());
  if (!SettlingUnderWay(w.folder.settings)) return;  // (a settling put back after a failed save)
  drawn.granted = true;
  drawn.gems = w.store().Get<int32_t>(K::Meta_Gem);
  drawn.hammers = w.store().Get<int32_t>(K::Meta_hamer);
  drawn.cards = w.Find<CardSaver>().Get_list_Save();
}

// The next start on `seed`, up to the settling's draws (the completion chest's window, else the
// league's new board) or, when there is nothing to settle again, to its end: what it shows.
Drawn RedoneDraws(MemoryFiles& fs, Won won, uint64_t seed) {
  fs.Arm(0, MemoryFiles::Cut::None);
  MenuWorld next(fs, kMemoryFolder);
  next.t.runtime.Random().Seed(seed);
  next.BootToMenu();
  Drawn drawn;
  for (int i = 0; i < 10 * 30; ++i) {
    LookAt(next, drawn);
    if (won == Won::CompletingArena ? drawn.granted : !drawn.board.empty()) return drawn;
    if (next.Find<M_ActMM>().IsActEnded()) break;
    next.t.Step(0.25);
  }
  // Settled already: the stores as the first attempt left them.
  drawn.gems = next.store().Get<int32_t>(K::Meta_Gem);
  drawn.hammers = next.store().Get<int32_t>(K::Meta_hamer);
  drawn.cards = next.Find<CardSaver>().Get_list_Save();
  return drawn;
}

struct RedoCase {
  Won won;
  MemoryFiles::Cut cut;
  uint64_t seed;
  // 0: every cut; 1 or 2: the odd or the even operations only (a row too long for one run is two).
  int half = 0;
};

std::string RedoName(const testing::TestParamInfo<RedoCase>& info) {
  return std::string(info.param.won == Won::CompletingArena ? "CompletingWin" : "LeagueRise") +
         (info.param.cut == MemoryFiles::Cut::Stop ? "Stop" : "Fail") + std::to_string(info.param.seed) +
         (info.param.half == 1 ? "Odd" : info.param.half == 2 ? "Even" : "");
}

}  // namespace

// A stop (or a failing save) after a settling has drawn a new league's board or shown the
// completion chest puts the settling back; the next start, on another seed, settles it again with
// the very draws the first attempt made and showed: closing the game draws no chest anew.
class SettlingRedo : public testing::TestWithParam<RedoCase> {};

TEST_P(SettlingRedo, ASettlingDoneAgainGivesWhatItsFirstAttemptDrew) {
  const RedoCase c = GetParam();
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  // A failing disk is no error line: it warns that progress will not be kept.
  std::optional<testing_support::ExpectLoggedError> stopped;
  if (c.cut == MemoryFiles::Cut::Stop) stopped.emplace("unknown exception");
  MemoryFiles dry0;
  PutWonMatch(dry0, c.won);
  MemoryFiles dry = dry0;
  // The operations made before the frame that first draws: a stop there shows nothing drawn.
  int64_t beforeDraws = -1, lastFrame = 0;
  const int64_t operations = SettleWithCut(dry, 0, MemoryFiles::Cut::None, [&](MenuWorld& w) {
    Drawn d;
    LookAt(w, d);
    if (beforeDraws < 0 && (!d.board.empty() || !d.chestTexts.empty())) beforeDraws = lastFrame;
    lastFrame = dry.Operations();
  }, c.seed);
  ASSERT_GT(beforeDraws, 0);
  int compared = 0;
  for (int64_t n = c.cut == MemoryFiles::Cut::Stop ? beforeDraws + 1 : 1; n <= operations; ++n) {
    if (c.half && n % 2 != c.half % 2) continue;
    SCOPED_TRACE(engine::Format("cut at operation {}", n));
    MemoryFiles fs = dry0;
    Drawn first;
    // (Once stopped, the program shows nothing more: the frame loop only caught the stop.)
    SettleWithCut(fs, n, c.cut, [&](MenuWorld& w) { if (!fs.Dead()) LookAt(w, first); }, c.seed);
    if (first.board.empty() && first.chestTexts.empty()) continue;  // nothing was drawn yet
    Drawn again = RedoneDraws(fs, c.won, c.seed + 1000);
    if (!first.board.empty()) {
      EXPECT_TRUE(again.board == first.board) << "the board the league rise drew";
    }
    if (!first.chestTexts.empty() && !again.chestTexts.empty()) {
      EXPECT_EQ(again.chestTexts, first.chestTexts) << "the chest as its window showed it";
    }
    if (!first.chestTexts.empty() && !first.granted) {
      EXPECT_FALSE(again.chestTexts.empty()) << "a chest shown and put back is shown again";
    }
    if (first.granted) {
      EXPECT_EQ(again.gems, first.gems) << "the chest's gems, granted";
      EXPECT_EQ(again.hammers, first.hammers);
      EXPECT_TRUE(again.cards == first.cards) << "its card points, to the same cards";
    }
    ++compared;
    if (testing::Test::HasFailure()) return;  // the first broken cut tells enough
  }
  EXPECT_GT(compared, 4) << "cuts after the draws";
}

INSTANTIATE_TEST_SUITE_P(Settling, SettlingRedo,
                         testing::Values(RedoCase{Won::IntoNextLeague, MemoryFiles::Cut::Stop, 11},
                                         RedoCase{Won::IntoNextLeague, MemoryFiles::Cut::Fail, 12},
                                         RedoCase{Won::CompletingArena, MemoryFiles::Cut::Stop, 12},
                                         RedoCase{Won::CompletingArena, MemoryFiles::Cut::Fail, 11, 1},
                                         RedoCase{Won::CompletingArena, MemoryFiles::Cut::Fail, 11, 2}),
                         RedoName);

// A settling whose save and whose put-back both fail leaves its entry; once the disk works again a
// chest opened with a key lands whole, and the next start keeps it: the put-back never goes past a
// change made after it.
TEST(Settling, APutBackThatFailedNeverUndoesALaterChestOpening) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  MemoryFiles fs;
  PutWonMatch(fs);
  int gems = 0, points = 0;
  {
    NextStores s(fs);
    SettlingStores stores{s.settings, s.main, s.arenas, s.chests, s.league, s.cards};
    s.main.SetDataMain(K::Meta_key, int32_t{3}, true);
    s.chests.Get_ChestPlaceSave(3)->AddChest(2);
    s.chests.Save_ChestSave(false);
    gems = s.main.Get<int32_t>(K::Meta_Gem);
    points = s.cards.Get_Save(TypeCard::Barrack).upgradePoints;
    const std::string key = NoteSettling(stores);
    s.main.PlusDataMain(K::Meta_Gem, int32_t{50}, false);
    s.main.SetDataMain(K::GAME_isPlayStart, false, true);  // a step of the settling, saved
    fs.Arm(1, MemoryFiles::Cut::Full);
    EXPECT_FALSE(UndoSettling(stores, key)) << "the put-back's saves fail";
    fs.Arm(0, MemoryFiles::Cut::None);
    CommitChestOpening({3, 1, 5, 0, {{TypeCard::Barrack, 3}}}, s.settings, s.main, &s.cards, &s.chests);
  }
  NextStores next(fs);
  EXPECT_EQ(next.main.Get<int32_t>(K::Meta_Gem), gems + 5) << "the chest's gems, and none of the put-back step's";
  EXPECT_EQ(next.main.Get<int32_t>(K::Meta_key), 2);
  EXPECT_EQ(next.cards.Get_Save(TypeCard::Barrack).upgradePoints, points + 3);
  EXPECT_FALSE(next.chests.Get_ChestPlaceSave(3)->isHaveChest);
  EXPECT_TRUE(next.main.Get<bool>(K::GAME_isPlayStart)) << "the match still stands to be settled";
  EXPECT_TRUE(Journal::Standing(next.settings).empty());
}

namespace {

// The menu of a world on `fs` (the next start) runs until its settling has ended, the carousel
// losing its cards at every step so that the arena's step throws; the league's new board it
// showed.
std::vector<LiderSave> SettleWithAFault(MemoryFiles& fs, uint64_t seed) {
  MenuWorld w(fs, kMemoryFolder);
  w.t.runtime.Random().Seed(seed);
  w.BootToMenu();
  std::vector<LiderSave> board;
  for (int i = 0; i < 10 * 30 && !w.Find<M_ActMM>().IsActEnded(); ++i) {
    w.Find<M_ArenaMM>().list_M_Arena.clear();
    w.t.Step(0.1);
    if (w.Find<DataLigaMM>().list_LiderSave.size() >= 100) board = w.Find<DataLigaMM>().list_LiderSave;
  }
  EXPECT_TRUE(w.Find<M_ActMM>().IsActEnded());
  return board;
}

}  // namespace

// A settling that fails by a fault of the game, not of the disk, is put back whole; the next start
// settles it again with the draws it made (the new league's board), and when that fails so too
// the match is given up, logged once: its stores as before it, its flags reset, and no start after
// tries it again.
TEST(Settling, ASettlingThatFaultsIsTriedOnceMoreWithItsDrawsThenGivenUp) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  testing_support::ExpectLoggedError failed("M_ActMM: settling arena 1 failed");
  MemoryFiles fs;
  PutWonMatch(fs);
  const std::vector<LiderSave> first = SettleWithAFault(fs, 1);
  ASSERT_FALSE(first.empty()) << "the board is drawn before the arena's step";
  {
    NextStores s(fs);
    EXPECT_EQ(StateOf(Won::IntoNextLeague, s), "unsettled");
    EXPECT_TRUE(Journal::Standing(s.settings).empty()) << "the put-back is saved";
  }
  EXPECT_TRUE(SettleWithAFault(fs, 2) == first) << "settled again with the board it drew";
  EXPECT_EQ(failed.Count(), 2u);
  {
    NextStores s(fs);
    Values v = Values::Of(s.main);
    EXPECT_FALSE(s.main.Get<bool>(K::GAME_isPlayStart)) << "given up: no start settles it again";
    EXPECT_EQ(v.wins, 0) << "and nothing of it is paid";
    EXPECT_EQ(v.gem, 5);
    EXPECT_EQ(v.cups, CupsBefore(Won::IntoNextLeague));
    EXPECT_EQ(v.lvlLiga, 1);
    EXPECT_EQ(s.arenas.Get_ArenaSave(1)->countCurrentCup, CupsBefore(Won::IntoNextLeague));
    EXPECT_EQ(Chests(s.chests), 0);
    EXPECT_FALSE(s.settings.HasKey(kMatchSettlingKey)) << "its draws go with it";
    EXPECT_TRUE(Journal::Standing(s.settings).empty());
  }
  MenuWorld next(fs, kMemoryFolder);
  next.BootToMenu();
  for (int i = 0; i < 60 && !next.Find<M_ActMM>().IsActEnded(); ++i) next.t.Step(0.1);
  EXPECT_TRUE(next.Find<M_ActMM>().IsActEnded());
  EXPECT_FALSE(next.Find<M_ActMM>().SettleFailed());
  EXPECT_EQ(failed.Count(), 2u) << "the fault is told once, and its second time once";
}

// The menu left mid-settling in play (the scene loaded again, the main data kept in memory across
// it): the next menu of the same run settles the match whole, once, and so does the next start.
TEST(Settling, AMenuLeftMidSequenceIsSettledWholeByTheNextMenuOfTheSameRun) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  MemoryFiles fs;
  PutWonMatch(fs);
  {
    MenuWorld w(fs, kMemoryFolder);
    w.BootToMenu();  // (settles the match: the first start after its end)
    for (int i = 0; i < 30; ++i) w.Frame();  // the payment and the league are stored, no chest yet
    ASSERT_TRUE(SettlingUnderWay(w.folder.settings));
    ASSERT_FALSE(w.store().Get<bool>(K::GAME_isPlayStart)) << "the flags are reset with the payment";
    SettleInMenu(w);  // the menu again, in this run
    EXPECT_EQ(StateOf(Won::IntoNextLeague, w), "settled");
    EXPECT_TRUE(Journal::Standing(w.folder.settings).empty());
  }
  EXPECT_EQ(NextStart(fs), "settled");
}
