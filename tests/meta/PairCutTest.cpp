// Two changes of several stores in a row, as a player makes them in one run: one store's saves
// fail during the first (on one call, on every call of it, or for the whole run), then the second
// is cut at each of its file operations by a stop or a power loss, and the next start finds a
// working disk. Every store then reads as after both changes, or as after the first with nothing of
// the second, or (when nothing of the first reached the disk) as before both; nothing is granted
// twice or lost, no copy is found damaged and no error is logged.
//
// The changes run in-process through the stores the menu changes (the chest opening's and the
// card purchase's own commits), on the file layer in memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "MenuWorld.h"
#include "battle/records/CardSaver.h"
#include "battle/records/ChestOpening.h"
#include "battle/records/DataArenaMM.h"
#include "battle/records/DataChestMM.h"
#include "battle/rules/ConfigMM.h"
#include "battle/rules/ConfigManager.h"
#include "engine/core/EditorData.h"
#include "framework/flow/SceneNumbers.h"
#include "framework/saves/DataMainManager.h"
#include "framework/saves/SaveOrWarn.h"
#include "framework/windows/WindManager.h"
#include "meta/cards/CardPurchase.h"
#include "meta/ladder/DataLigaMM.h"
#include "meta/menu/M_ActMM.h"
#include "meta/menu/MatchSettling.h"
#include "meta/menu/MetaMM.h"
#include "meta/tutorials/M_TutorialMM.h"
#include "support/CutSweep.h"

using namespace zonehold;
using K = DataMainPeremen;
using testing_support::MemoryFiles;
using testing_support::StoreFault;

namespace {

const std::string kFolder = "/memory/zonehold";

engine::EditorData& GameData() {
  static engine::EditorData data(std::string(ZH_SOURCE_DIR) + "/data");
  return data;
}
ConfigMM& Config() {
  static ConfigMM config;
  static const bool loaded = (config.LoadEditorData(GameData()), true);
  (void)loaded;
  return config;
}

// The menu's stores on one folder, started as a menu's start starts them (an interrupted chest
// opening is completed as the chest store starts).
struct Stores {
  engine::SettingsStore settings;
  engine::Container c;
  DataMainManager main;
  CardSaver cards;
  DataArenaMM arenas;
  DataChestMM chests;
  DataLigaMM league;

  explicit Stores(MemoryFiles& fs) : settings(kFolder + "/settings.json", fs) {
    c.Bind(settings);
    c.Bind(Config());
    main.InstallBindings(c);
    cards.xxxTableS = CardSaver::LoadTables(GameData());
    cards.Init(settings);
    c.Bind(cards);
    arenas.arenaTableS = DataArenaMM::LoadTables(GameData());
    arenas.InstallBindings(c);
    arenas.OnCreate();
    chests.chestTableS = DataChestMM::LoadTables(GameData());
    chests.InstallBindings(c);
    chests.OnCreate();
    static const std::vector<LigaTable> leagues = DataLigaMM::LoadTables(GameData());
    league.ligaTableS = leagues;
    league.InstallBindings(c);
    league.Inject(c);
    league.OnCreate();
  }
  SettlingStores Settling() { return {settings, main, arenas, chests, league, cards}; }
};

// What the player holds, as a start reads it.
struct Holding {
  int keys = 0, gems = 0, hammers = 0;
  // The match's hand-over (arena, started, ended, won), the level, wins, cups, experience, the
  // arena's win count and the first tour's flag.
  std::vector<int> progress;
  std::vector<std::pair<int, int>> cards;  // level and points, card by card
  std::vector<std::tuple<bool, int, int>> places;  // a chest, its level and status, in order
  bool operator==(const Holding&) const = default;

  static Holding Of(IDataMainManager& main, CardSaver& cards, DataChestMM& chests, DataArenaMM& arenas,
                     engine::SettingsStore& settings) {
    Holding h;
    h.keys = main.Get<int32_t>(K::Meta_key);
    h.gems = main.Get<int32_t>(K::Meta_Gem);
    h.hammers = main.Get<int32_t>(K::Meta_hamer);
    h.progress = {main.Get<int32_t>(K::GAME_numberArena), main.Get<bool>(K::GAME_isPlayStart),
                  main.Get<bool>(K::GAME_isPlayEnd), main.Get<bool>(K::GAME_isHaveReward_win),
                  main.Get<int32_t>(K::nLevel), main.Get<int32_t>(K::STAT_countWin),
                  main.Get<int32_t>(K::Meta_CupCurent), main.Get<int32_t>(K::Meta_Experience),
                  arenas.Get_ArenaSave(1)->countWin, settings.GetInt("M_Tutorial_1", 0)};
    for (const CardSave& c : cards.Get_list_Save()) h.cards.push_back({c.lvlCard, c.upgradePoints});
    for (const ChestPlaceSave& p : chests.Get_list_ChestPlaceSave())
      h.places.push_back({p.isHaveChest, p.have_lvlChest, static_cast<int>(p.have_statusChest)});
    // (Which place a chest stands in is not what it is worth: a settling done again after a
    // chest was opened puts its won chest in the first free place.)
    std::sort(h.places.begin(), h.places.end());
    return h;
  }
  static Holding Of(Stores& s) { return Of(s.main, s.cards, s.chests, s.arenas, s.settings); }
  std::string Describe() const {
    std::string out = engine::Format("keys {} gems {} hammers {}; match, level, wins, cups, experience, arena wins, "
                                     "first tour:", keys, gems, hammers);
    for (int v : progress) out += engine::Format(" {}", v);
    out += "; cards";
    for (auto [level, points] : cards)
      if (level != 1 || points != 0) out += engine::Format(" {}/{}", level, points);
    out += "; places";
    for (auto [chest, level, status] : places) out += chest ? engine::Format(" {}:{}", level, status) : " -";
    return out;
  }
};

void PrintTo(const Holding& h, std::ostream* os) { *os << h.Describe(); }

// A start on a working disk: the stores load with no copy found damaged, and the changes left
// unfinished are completed (or put back) as the menu's start does it.
Holding NextStart(MemoryFiles& fs) {
  std::optional<Stores> s;
  {
    engine::LogCapture log;
    s.emplace(fs);
    for (const engine::LogLine& l : log.Lines())
      EXPECT_FALSE(testing_support::IsDamageWarning(l)) << l.text;
  }
  CompleteCardPurchase(s->settings, s->main, s->cards);
  UndoInterruptedSettling(s->Settling());
  return Holding::Of(*s);
}

// ---- The changes ----

constexpr TypeCard kCard = TypeCard::Tower;

// The chest of `place` opened for a key: gems, hammers and ten points of the tower card. (Ten
// points, so that an upgrade after it brings the card's points back to where they stood before.)
ChestOpening ChestOf(int place) {
  ChestOpening opening;
  opening.indexPlace = place;
  opening.keys = 1;
  opening.gems = 3;
  opening.hammers = 7;
  opening.cardPoints = {{kCard, 10}};
  return opening;
}
void OpenChest(Stores& s, int place) { CommitChestOpening(ChestOf(place), s.settings, s.main, &s.cards, &s.chests); }

// The tower card's upgrade in the Cards tab: a level for its points and gems.
void UpgradeCard(Stores& s) {
  const CardSave& record = s.cards.Get_Save(kCard);
  CardSave after = record;
  after.lvlCard += 1;
  after.upgradePoints -= 10 * record.lvlCard;
  ASSERT_GE(after.upgradePoints, 0);
  CommitCardPurchase({after, K::Meta_Gem, record.GetPrice_lvlCard()}, s.settings, s.main, s.cards);
}

struct Change {
  const char* name;
  // The stores the change writes, by their files' names.
  std::vector<std::string> stores;
  std::function<void(Stores&)> make;
};

const Change kChestOf0{"Chest", {"settings", "DataMain", "CardSave", "ChestPlaceSave"},
                       [](Stores& s) { OpenChest(s, 0); }};
const Change kChestOf1{"Chest", {"settings", "DataMain", "CardSave", "ChestPlaceSave"},
                       [](Stores& s) { OpenChest(s, 1); }};
const Change kUpgrade{"CardUpgrade", {"settings", "DataMain", "CardSave"}, UpgradeCard};

struct Pair {
  Change first, second;
  std::string Name() const { return std::string(first.name) + "Then" + second.name; }
};

const std::vector<Pair>& Pairs() {
  static const std::vector<Pair> pairs = {
      {kChestOf0, kChestOf1},
      {kChestOf0, kUpgrade},
      {kUpgrade, kUpgrade},
      {kUpgrade, kChestOf0},
  };
  return pairs;
}

// A played folder: the menu started once, then keys, gems, points of the tower card for two
// upgrades, and two chests unlocking in places 0 and 1.
const MemoryFiles& Played() {
  static const MemoryFiles played = [] {
    MemoryFiles fs;
    {
      meta_test::MenuWorld w(fs, kFolder);
      for (const char* tour : {"M_Tutorial_1", "M_Tutorial_2", "M_Tutorial_3", "M_Tutorial_4"})
        w.folder.settings.SetInt(tour, 1);
      w.BootToMenu();
      w.t.EmptyScene();
    }
    Stores s(fs);
    s.main.SetDataMain(K::nLevel, int32_t{3}, false);
    s.main.SetDataMain(K::Meta_key, int32_t{3}, false);
    s.main.SetDataMain(K::Meta_Gem, int32_t{200}, false);
    s.main.Save();
    s.cards.Get_Save(kCard).upgradePoints = 30;
    s.cards.Save();
    for (int place : {0, 1}) {
      ChestPlaceSave& p = *s.chests.Get_ChestPlaceSave(place);
      p.AddChest(1);
      p.have_statusChest = StatusChest::processOpen;
      p.have_timeStartOpen = 638'400'000'000'000'000;
    }
    s.chests.Save_ChestSave(false);
    return fs;
  }();
  return played;
}

struct Row {
  size_t pair;
  std::string store;
  StoreFault fault;
  MemoryFiles::Cut cut;
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.store; }

class PairCut : public testing::TestWithParam<Row> {};

TEST_P(PairCut, BothOrTheFirstWholeNothingTwice) {
  const Row& row = GetParam();
  const Pair& pair = Pairs()[row.pair];
  engine::Log::SetStderrLevel(engine::LogLevel::Error);

  // What the player holds before both, after the first and after both, on a working disk.
  Holding before, afterFirst, afterBoth;
  {
    MemoryFiles fs = Played();
    before = NextStart(fs);
    {
      Stores s(fs);
      pair.first.make(s);
    }
    afterFirst = NextStart(fs);
    {
      Stores s(fs);
      pair.second.make(s);
    }
    afterBoth = NextStart(fs);
    ASSERT_NE(afterFirst, before);
    ASSERT_NE(afterBoth, afterFirst);
  }

  std::optional<Stores> run;
  std::optional<Holding> firstOnDisk;
  testing_support::CutSweep sweep{
      Played(),
      [&](MemoryFiles&) {
        pair.second.make(*run);
        run.reset();
      },
      [&](MemoryFiles& fs, int64_t at) {
        run.reset();  // (a stopped run's stores go with it)
        const Holding now = NextStart(fs);
        const bool known = now == afterBoth || now == afterFirst || (now == before && firstOnDisk == before);
        EXPECT_TRUE(known) << now.Describe() << "\n  before both: " << before.Describe()
                           << "\n  after the first: " << afterFirst.Describe()
                           << "\n  after both: " << afterBoth.Describe()
                           << "\n  what the first alone left on disk: " << firstOnDisk->Describe();
        if (at == 0 && row.fault != StoreFault::Session) {
          EXPECT_EQ(now, afterBoth) << now.Describe();
        }
      },
      testing_support::WithFailingStore(row.store, row.fault, [&](MemoryFiles& fs) {
        run.emplace(fs);
        pair.first.make(*run);
      })};
  // What the first change alone leaves for a start, with the store failing as in every run.
  {
    MemoryFiles fs = Played();
    sweep.prepare(fs);
    run.reset();
    fs.FailStore("", false);
    firstOnDisk = NextStart(fs);
    ASSERT_TRUE(*firstOnDisk == before || *firstOnDisk == afterFirst)
        << "the first change alone: " << firstOnDisk->Describe();
  }
  testing_support::EveryCutOf(sweep, row.cut);
}

std::vector<Row> AllRows() {
  std::vector<Row> out;
  for (size_t i = 0; i < Pairs().size(); ++i)
    for (const std::string& store : Pairs()[i].first.stores)
      for (StoreFault fault : {StoreFault::Once, StoreFault::Throughout, StoreFault::Session})
        for (MemoryFiles::Cut cut : {MemoryFiles::Cut::Stop, MemoryFiles::Cut::PowerLoss})
          out.push_back({i, store, fault, cut});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Pairs, PairCut, testing::ValuesIn(AllRows()), [](const testing::TestParamInfo<Row>& info) {
  return Pairs()[info.param.pair].Name() + "_" + info.param.store + "_" +
         testing_support::StoreFaultName(info.param.fault) + "_" + testing_support::CutName(info.param.cut);
});

// ---- Pairs with the menu's own changes: a settling, a match, the first tour ----
//
// These run in the menu's world on the file layer in memory, as one run of the game: the menu's
// start (which settles a match or runs the first tour), a match started with the battle button
// and played to its end by the map's stores, a chest opened through the menu's stores. The next
// start is first read through the stores; each state it finds that is neither change's whole
// result is then started as a menu (which settles a match put back again, and runs a tour again),
// and that must give one of the whole results. When the second change is a match, a stop inside
// it leaves a match the next start settles as left, a loss: the first change whole with that
// match lost is a whole result too, taken from a run on a working disk stopped in the match.

using meta_test::MenuWorld;

constexpr const char* kOpenChestTap = "Winds/Wind1211/Panel/Body/butonMain";

// Frames of a tenth of a second until the menu's start has settled (a completion chest's window
// is tapped shut), or a tour waits for its hand at the battle button.
// A cut that stops the program inside one of the menu's own tasks (a settling done again before
// the battle button's match, a tour's step) ends the run there: the task only logs it, so it is
// asked of the disk.
void EndIfStopped(MenuWorld& w) {
  auto* disk = dynamic_cast<MemoryFiles*>(&w.folder.settings.FileLayer());
  if (disk && disk->Dead()) throw MemoryFiles::Stopped{};
}

void UntilSettled(MenuWorld& w) {
  for (int i = 0; i < 10 * 60 && !w.Find<M_ActMM>().IsActEnded(); ++i) {
    EndIfStopped(w);
    w.t.Step(0.1);
    if (w.Find<WindManager>().IsOpenWind(TypeWind::Meta_OpenChest)) w.ui.Tap(w.Middle(kOpenChestTap));
  }
  EndIfStopped(w);
  ASSERT_TRUE(w.Find<M_ActMM>().IsActEnded());
}

// A start of the game up to its settled menu; `booted` runs once the boot step is done.
void StartMenu(MenuWorld& w, const std::function<void()>& booted = {}) {
  w.t.runtime.LoadScene(kBootScene);
  w.Frame();
  w.sdk.Fire();
  if (booted) booted();
  for (int i = 0; i < 100 && w.loader().IsLoading(); ++i) w.t.Step(0.1);
  w.Frame();
  UntilSettled(w);
}

// The hand of the first tour, tapped until it points at the battle button.
void FirstTourUpToTheBattle(MenuWorld& w) {
  for (int i = 0; i < 10 * 40; ++i) {
    M_TutorialMM& mm = w.Find<M_TutorialMM>();
    if (mm.isProcessHAND) {
      engine::Vec3 at = M_TutorialMM::TargetPoint(*mm.BUT_game.Get());
      engine::Vec3 hand = M_TutorialMM::TargetPoint(*mm.hand_all.Get());
      if (std::abs(at.x - hand.x) < 1 && std::abs(at.y - hand.y) < 1) return;
      w.ui.Tap({hand.x, hand.y});
    }
    w.t.Step(0.1);
  }
  FAIL() << "the first tour did not reach the battle button";
}

// A won match of arena 1: the battle button pressed (or the tour's hand on it tapped), the map
// loaded, and the map's stores (the main data the game keeps, the arena records as the map loads
// them) start it and, unless the player leaves it on its map (`ended` false), end it.
void MatchOnItsMap(MenuWorld& w, bool ended) {
  const size_t maps = w.mapsLoaded.size();
  auto press = [&w] {
    M_TutorialMM& tours = w.Find<M_TutorialMM>();
    if (tours.isProcessHAND) {
      engine::Vec3 hand = M_TutorialMM::TargetPoint(*tours.hand_all.Get());
      w.ui.Tap({hand.x, hand.y});
    } else {
      w.Find<MetaMM>().StartGame(1);
    }
  };
  press();
  for (int i = 0; i < 3; ++i) w.t.Step(0.1);  // (a tour's hand presses on its next frames)
  if (!w.Find<WindManager>().IsOpenWind(TypeWind::Meta_FindOpponent) && w.mapsLoaded.size() == maps) {
    // The menu settles a match it owes first; then the player presses again.
    UntilSettled(w);
    press();
  }
  for (int i = 0; i < 200 && (w.mapsLoaded.size() == maps || w.loader().IsLoading()); ++i) w.t.Step(0.1);
  EndIfStopped(w);
  ASSERT_GT(w.mapsLoaded.size(), maps) << "the map did not load (a menu that cannot save its settling settles it "
                                          "again at every press)";
  engine::Container c;
  c.Bind(w.folder.settings);
  c.Bind<IDataMainManager>(w.store());
  DataArenaMM arenas;
  arenas.arenaTableS = DataArenaMM::LoadTables(GameData());
  arenas.InstallBindings(c);
  arenas.OnCreate();
  ConfigManager config;
  config.Inject(c);
  w.store().SetDataMain(K::GAME_isPlayStart, true, false);
  SaveOrWarn(w.store());
  if (ended) config.EndMatch(true);
}

// A match started and left on its map: what a stop there leaves is a match the next start
// settles as left, a loss.
void LeaveMatch(MenuWorld& w) { MatchOnItsMap(w, false); }
void PlayMatch(MenuWorld& w) { MatchOnItsMap(w, true); }

// Back from the map to the menu, which settles the match.
void BackToMenu(MenuWorld& w) {
  w.loader().LoadSceneAsync(kMetaScene);
  for (int i = 0; i < 100 && w.loader().IsLoading(); ++i) w.t.Step(0.1);
  w.Frame();
  UntilSettled(w);
}

// The chest of place 1 opened for its key through the menu's stores.
void OpenChestInMenu(MenuWorld& w) {
  CommitChestOpening(ChestOf(1), w.folder.settings, w.store(), &w.Find<CardSaver>(), &w.Find<DataChestMM>());
}

Holding MenuHolding(MenuWorld& w) {
  return Holding::Of(w.store(), w.Find<CardSaver>(), w.Find<DataChestMM>(), w.Find<DataArenaMM>(), w.folder.settings);
}

// The world's scene goes while its services still live; a stopped program does nothing more.
void Leave(MenuWorld& w) {
  try {
    w.t.EmptyScene();
  } catch (const MemoryFiles::Stopped&) {
  }
}

// What a start on `fs` (a copy) shows once its menu has settled.
Holding MenuStart(MemoryFiles fs) {
  MenuWorld w(fs, kFolder);
  StartMenu(w);
  Holding h = MenuHolding(w);
  Leave(w);
  return h;
}

struct MenuPair {
  const char* name;
  // The played folder the run starts on.
  std::function<void(Stores&)> folder;
  bool firstTourDone;
  // The stores the first change writes, by their files' names.
  std::vector<std::string> stores;
  // The first change: `fail` arms the failing store, and `done` ends it (the disk works again).
  std::function<void(MenuWorld&, const std::function<void()>& fail, const std::function<void()>& done)> first;
  std::function<void(MenuWorld&)> second;
  // For a second change that starts a match: that match started and left on its map. A stop
  // inside the match leaves it so, and the next start settles it as left (a loss): the first
  // change whole, and the second's match lost, is then a whole result too.
  std::function<void(MenuWorld&)> secondLeft;
};

// A won match of arena 1 left for the menu to settle.
void WonMatchLeft(Stores& s) {
  s.main.SetDataMain(K::GAME_numberArena, int32_t{1}, false);
  s.main.SetDataMain(K::GAME_isPlayStart, true, false);
  s.main.SetDataMain(K::GAME_isPlayEnd, true, false);
  s.main.SetDataMain(K::GAME_isHaveReward_win, true, false);
  s.main.SetDataMain(K::GAME_isHaveReward_loss, false, false);
  s.main.Save();
}

// The settling of a won match at the menu's start.
void SettleAtStart(MenuWorld& w, const std::function<void()>& fail, const std::function<void()>& done) {
  StartMenu(w, fail);
  done();
}

const std::vector<MenuPair>& MenuPairs() {
  static const std::vector<MenuPair> pairs = {
      {"SettlingThenChest", WonMatchLeft, true, {"settings", "DataMain", "ArenaSave", "ChestPlaceSave"},
       SettleAtStart, OpenChestInMenu, {}},
      {"SettlingThenMatch", WonMatchLeft, true, {"settings", "DataMain", "ArenaSave", "ChestPlaceSave"},
       SettleAtStart, PlayMatch, LeaveMatch},
      {"MatchEndThenChest", [](Stores&) {}, true, {"settings", "DataMain", "ArenaSave"},
       [](MenuWorld& w, const std::function<void()>& fail, const std::function<void()>& done) {
         StartMenu(w);
         fail();
         PlayMatch(w);
         done();
         BackToMenu(w);
       },
       OpenChestInMenu, {}},
      {"FirstTourThenMatch",
       [](Stores& s) {  // (the first tour runs at level 2, on an empty place 0)
         s.main.SetDataMain(K::nLevel, int32_t{2}, false);
         s.main.Save();
         s.chests.Get_ChestPlaceSave(0)->Set_empty();
         s.chests.Save_ChestSave(false);
       },
       false, {"settings", "ChestPlaceSave"},
       [](MenuWorld& w, const std::function<void()>& fail, const std::function<void()>& done) {
         StartMenu(w, fail);
         FirstTourUpToTheBattle(w);
         done();
       },
       PlayMatch, LeaveMatch},
  };
  return pairs;
}

// The played folder of a menu pair.
MemoryFiles MenuPlayed(const MenuPair& pair) {
  MemoryFiles fs = Played();
  {
    Stores s(fs);
    pair.folder(s);
  }
  if (!pair.firstTourDone) {
    engine::SettingsStore settings(kFolder + "/settings.json", fs);
    settings.SetInt("M_Tutorial_1", 0);
  }
  return fs;
}

struct MenuRow {
  size_t pair;
  std::string store;
  StoreFault fault;
  MemoryFiles::Cut cut;
};

void PrintTo(const MenuRow& row, std::ostream* os) { *os << row.store; }

class MenuPairCut : public testing::TestWithParam<MenuRow> {};

TEST_P(MenuPairCut, BothOrTheFirstWholeNothingTwice) {
  const MenuRow& row = GetParam();
  const MenuPair& pair = MenuPairs()[row.pair];
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  const MemoryFiles start = MenuPlayed(pair);
  auto nothing = [] {};

  // What the next menu shows before both, after the first and after both, on a working disk.
  Holding before = MenuStart(start), afterFirst, afterBoth;
  {
    MemoryFiles fs = start;
    MenuWorld w(fs, kFolder);
    pair.first(w, nothing, nothing);
    afterFirst = MenuStart(fs);
    pair.second(w);
    Leave(w);
    afterBoth = MenuStart(fs);
  }
  ASSERT_NE(afterBoth, afterFirst);
  // The first change whole and the second's match left: what a menu shows after a stop in that
  // match, on a working disk.
  std::optional<Holding> afterLeft;
  if (pair.secondLeft) {
    MemoryFiles fs = start;
    MenuWorld w(fs, kFolder);
    pair.first(w, nothing, nothing);
    pair.secondLeft(w);
    const MemoryFiles stopped = fs;
    Leave(w);
    afterLeft = MenuStart(stopped);  // (a tour's match left costs nothing: it is the first's result)
  }

  std::optional<MenuWorld> run;
  std::optional<Holding> firstOnDisk;
  std::map<std::string, Holding> started;  // the menu each state the stores read gives
  auto stop = [&] {
    if (run) Leave(*run);
    run.reset();
  };
  testing_support::CutSweep sweep{
      start,
      [&](MemoryFiles&) {
        pair.second(*run);
        for (int i = 0; i < 10; ++i) run->Frame();
        stop();
      },
      [&](MemoryFiles& fs, int64_t at) {
        stop();
        const Holding read = NextStart(fs);
        auto [it, fresh] = started.try_emplace(read.Describe());
        if (fresh) it->second = MenuStart(fs);
        const Holding& now = it->second;
        const bool known = now == afterBoth || now == afterFirst || now == afterLeft ||
                           (now == before && firstOnDisk == before);
        EXPECT_TRUE(known) << now.Describe() << "\n  as the stores read it: " << read.Describe()
                           << "\n  before both: " << before.Describe()
                           << "\n  after the first: " << afterFirst.Describe()
                           << "\n  after both: " << afterBoth.Describe()
                           << "\n  after the first, the second's match left: "
                           << (afterLeft ? afterLeft->Describe() : "-")
                           << "\n  what the first alone left on disk: " << firstOnDisk->Describe();
        if (at == 0 && row.fault != StoreFault::Session) {
          EXPECT_EQ(now, afterBoth) << now.Describe();
        }
      },
      [&](MemoryFiles& fs) {
        run.emplace(fs, kFolder);
        pair.first(
            *run, [&] { fs.FailStore(row.store, row.fault == StoreFault::Once); },
            [&] {
              EXPECT_GT(fs.StoreFailures(), 0) << "the first change wrote nothing to " << row.store;
              if (row.fault != StoreFault::Session) fs.FailStore("", false);
            });
      }};
  {
    MemoryFiles fs = start;
    sweep.prepare(fs);
    stop();
    fs.FailStore("", false);
    firstOnDisk = MenuStart(fs);
    ASSERT_TRUE(*firstOnDisk == before || *firstOnDisk == afterFirst)
        << "the first change alone: " << firstOnDisk->Describe() << "\n  before: " << before.Describe()
        << "\n  after: " << afterFirst.Describe();
  }
  testing_support::EveryCutOf(sweep, row.cut);
}

// A menu's run costs far more than the stores' alone: the suite runs each store failing
// throughout the first change, cut by a stop; ZH_PAIRS_ALL=1 runs every row.
std::vector<MenuRow> AllMenuRows() {
  const bool all = std::getenv("ZH_PAIRS_ALL") != nullptr;
  std::vector<MenuRow> out;
  for (size_t i = 0; i < MenuPairs().size(); ++i) {
    for (const std::string& store : MenuPairs()[i].stores)
      for (StoreFault fault : {StoreFault::Once, StoreFault::Throughout, StoreFault::Session})
        for (MemoryFiles::Cut cut : {MemoryFiles::Cut::Stop, MemoryFiles::Cut::PowerLoss})
          if (all || (fault == StoreFault::Throughout && cut == MemoryFiles::Cut::Stop))
            out.push_back({i, store, fault, cut});
  }
  return out;
}

INSTANTIATE_TEST_SUITE_P(Pairs, MenuPairCut, testing::ValuesIn(AllMenuRows()),
                         [](const testing::TestParamInfo<MenuRow>& info) {
                           return std::string(MenuPairs()[info.param.pair].name) + "_" + info.param.store + "_" +
                                  testing_support::StoreFaultName(info.param.fault) + "_" +
                                  testing_support::CutName(info.param.cut);
                         });

}  // namespace
