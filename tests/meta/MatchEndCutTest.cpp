// The end of a match as one change of the main data and the arena store, cut at every file
// operation by a stop, a power loss, one failing call and a disk that fills: the next start
// settles exactly the result the match had (its level and difficulty steps and its arena's win
// count once), or, when nothing of the end reached the disk, the match as it was left.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "MenuWorld.h"
#include "battle/records/DataArenaMM.h"
#include "battle/rules/ConfigManager.h"
#include "battle/rules/MatchEndNote.h"
#include "engine/core/EditorData.h"
#include "framework/saves/DataMainManager.h"
#include "framework/windows/WindManager.h"
#include "meta/menu/M_ActMM.h"
#include "support/CutSweep.h"

using namespace zonehold;
using K = DataMainPeremen;
using meta_test::MenuWorld;
using testing_support::MemoryFiles;

namespace {

const std::string kFolder = "/memory/zonehold";
constexpr const char* kChestTap = "Winds/Wind1211/Panel/Body/butonMain";

enum class End { Win, Loss, CompletingWin };
bool Won(End e) { return e != End::Loss; }
// Arena 1 needs 300 cups: a win from 270 completes it.
int CupsBefore(End e) { return e == End::CompletingWin ? 270 : 50; }

// The disk as a match's start leaves it: the tours done, level 3, the hand-over flags of arena 1
// and the match started.
MemoryFiles StartedMatch(End end) {
  MemoryFiles fs;
  MenuWorld w(fs, kFolder);
  for (const char* tour : {"M_Tutorial_1", "M_Tutorial_2", "M_Tutorial_3", "M_Tutorial_4"})
    w.folder.settings.SetInt(tour, 1);
  w.BootToMenu();
  IDataMainManager& d = w.store();
  d.SetDataMain(K::nLevel, int32_t{3}, false);
  d.SetDataMain(K::Meta_CupCurent, int32_t{CupsBefore(end)}, false);
  d.SetDataMain(K::Meta_CupOnlyPlus, int32_t{CupsBefore(end)}, false);
  d.SetDataMain(K::GAME_numberArena, int32_t{1}, false);
  d.SetDataMain(K::GAME_isPlayStart, true, false);
  d.Save();
  w.Find<DataArenaMM>().Get_ArenaSave(1)->countCurrentCup = CupsBefore(end);
  w.Find<DataArenaMM>().Save_ArenaSave();
  return fs;
}

// The stores of a match's scene, started from `fs` as the match's start leaves them.
struct MatchStores {
  engine::SettingsStore settings;
  engine::Container c;
  DataMainManager main;
  DataArenaMM arenas;
  ConfigManager config;
  explicit MatchStores(MemoryFiles& fs) : settings(kFolder + "/settings.json", fs) {
    engine::EditorData data(std::string(ZH_SOURCE_DIR) + "/data");
    c.Bind(settings);
    main.InstallBindings(c);
    arenas.arenaTableS = DataArenaMM::LoadTables(data);
    arenas.InstallBindings(c);
    arenas.OnCreate();
    config.Inject(c);
  }
};

// What a match's end leaves for the menu, as a start reads it once a note of the end is saved.
struct EndState {
  bool started = false, ended = false, won = false, lost = false;
  int arena = 0, level = 0, winsInARow = 0, arenaWins = 0;
  float gold = 0, damage = 0, wait = 0;
  bool operator==(const EndState&) const = default;
  std::string Describe() const {
    return engine::Format("started {} ended {} won {} lost {} arena {} level {} in a row {} arena wins {} steps {} {} {}",
                          started, ended, won, lost, arena, level, winsInARow, arenaWins, gold, damage, wait);
  }
  static EndState Of(IDataMainManager& d, DataArenaMM& arenas) {
    return {d.Get<bool>(K::GAME_isPlayStart),
            d.Get<bool>(K::GAME_isPlayEnd),
            d.Get<bool>(K::GAME_isHaveReward_win),
            d.Get<bool>(K::GAME_isHaveReward_loss),
            d.Get<int32_t>(K::GAME_numberArena),
            d.Get<int32_t>(K::nLevel),
            d.Get<int32_t>(K::USER_countWinPodrjt),
            arenas.Get_ArenaSave(1)->countWin,
            d.Get<float>(K::Difficult_kofIncomeGold_enemy),
            d.Get<float>(K::Difficult_kofDamage_myUnit_hit_enemyBase),
            d.Get<float>(K::Difficult_maxSecondWaitEnemy)};
  }
};

// A start on `fs` up to the menu's reading of the flags: the stores load, with no copy found
// damaged, and a match end not wholly saved is saved. (What an interrupted save left beside a
// good copy is kept aside by the next save, as ever.)
EndState NextStartsEnd(MemoryFiles& fs) {
  std::optional<MatchStores> loaded;
  {
    engine::LogCapture log;
    loaded.emplace(fs);
    for (const engine::LogLine& l : log.Lines())
      EXPECT_FALSE(testing_support::IsDamageWarning(l)) << l.text;
  }
  MatchStores& s = *loaded;
  CompleteMatchEnd(s.settings, s.main, s.arenas);
  EXPECT_FALSE(s.settings.HasKey(kMatchEndKey));
  return EndState::Of(s.main, s.arenas);
}

// What the menu of the next start pays for the match.
struct Settled {
  int wins, losses, keys, experience, cups, level, arenaWins, gems;
  bool complete, flagsReset;
  bool operator==(const Settled&) const = default;
};
Settled SettleInMenu(MemoryFiles& fs, bool completing) {
  MenuWorld w(fs, kFolder);
  w.BootToMenu();
  for (int i = 0; i < 10 * 40 && !w.Find<M_ActMM>().IsActEnded(); ++i) {
    w.t.Step(0.1);
    if (w.Find<WindManager>().IsOpenWind(TypeWind::Meta_OpenChest)) w.ui.Tap(w.Middle(kChestTap));
  }
  EXPECT_TRUE(w.Find<M_ActMM>().IsActEnded());
  EXPECT_FALSE(w.Find<M_ActMM>().SettleFailed());
  IDataMainManager& d = w.store();
  const ArenaSave& arena = *w.Find<DataArenaMM>().Get_ArenaSave(1);
  // (The completion chest's gems are drawn; the rest is fixed.)
  return {d.Get<int32_t>(K::STAT_countWin), d.Get<int32_t>(K::STAT_countLost), d.Get<int32_t>(K::Meta_key),
          d.Get<int32_t>(K::Meta_Experience), d.Get<int32_t>(K::Meta_CupCurent), d.Get<int32_t>(K::nLevel),
          arena.countWin, completing ? 0 : d.Get<int32_t>(K::Meta_Gem), arena.isComplete,
          d.Get<int32_t>(K::GAME_numberArena) == -1 && !d.Get<bool>(K::GAME_isPlayStart)};
}

void EveryCutOfTheEnd(End end, MemoryFiles::Cut cut) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  const MemoryFiles start = StartedMatch(end);
  // The match as it was left (nothing of its end saved), and as its end leaves it.
  MemoryFiles left = start;
  const EndState leftState = NextStartsEnd(left);
  EndState endedState;
  Settled leftPaid{}, endedPaid{};
  std::map<std::string, int> seen;
  testing_support::CutSweep sweep{
      start,
      [end](MemoryFiles& fs) {
        MatchStores s(fs);
        s.config.EndMatch(Won(end));
      },
      [&](MemoryFiles& fs, int64_t at) {
        EndState state = NextStartsEnd(fs);
        if (at == 0) {
          endedState = state;
          ASSERT_TRUE(state.ended && state.won == Won(end) && state.lost == !Won(end)) << state.Describe();
          ASSERT_EQ(state.level, leftState.level + (Won(end) ? 1 : 0));
          ASSERT_EQ(state.arenaWins, leftState.arenaWins + (Won(end) ? 1 : 0));
        }
        const std::string name = state == endedState ? "ended" : state == leftState ? "left" : "mixed";
        EXPECT_NE(name, "mixed") << state.Describe();
        // The next start's menu pays it once, as the uncut end (or the match left) is paid: the
        // uncut run, and the first cut of each state.
        if (at == 0) {
          endedPaid = SettleInMenu(fs, end == End::CompletingWin);
        } else if (name != "mixed" && seen[name]++ == 0) {
          EXPECT_EQ(SettleInMenu(fs, end == End::CompletingWin), name == "ended" ? endedPaid : leftPaid) << name;
        }
      }};
  // (What the match left pays, from the disk as it was left.)
  {
    MemoryFiles fs = start;
    leftPaid = SettleInMenu(fs, end == End::CompletingWin);
  }
  testing_support::EveryCutOf(sweep, cut);
  EXPECT_GT(seen["ended"], 0);
  EXPECT_EQ(endedPaid.level, leftPaid.level + (Won(end) ? 1 : 0)) << "the level step, once";
  EXPECT_EQ(endedPaid.arenaWins, leftPaid.arenaWins + (Won(end) ? 1 : 0)) << "the arena's win, once";
  EXPECT_EQ(endedPaid.wins, leftPaid.wins + (Won(end) ? 1 : 0));
  EXPECT_EQ(endedPaid.complete, end == End::CompletingWin);
}

struct EndCut {
  End end;
  MemoryFiles::Cut cut;
};

class MatchEndCut : public testing::TestWithParam<EndCut> {};

TEST_P(MatchEndCut, TheNextStartSettlesTheMatchsResultOrTheMatchAsLeft) { EveryCutOfTheEnd(GetParam().end, GetParam().cut); }

std::vector<EndCut> AllEndCuts() {
  std::vector<EndCut> out;
  for (End e : {End::Win, End::Loss, End::CompletingWin})
    for (MemoryFiles::Cut c : {MemoryFiles::Cut::Stop, MemoryFiles::Cut::PowerLoss, MemoryFiles::Cut::Fail,
                               MemoryFiles::Cut::Full})
      out.push_back({e, c});
  return out;
}

INSTANTIATE_TEST_SUITE_P(MatchEnd, MatchEndCut, testing::ValuesIn(AllEndCuts()),
                         [](const testing::TestParamInfo<EndCut>& info) {
                           const char* end = info.param.end == End::Win    ? "Win"
                                             : info.param.end == End::Loss ? "Loss"
                                                                           : "CompletingWin";
                           return std::string(end) + testing_support::CutName(info.param.cut);
                         });

}  // namespace
