// The chest slots and windows in the menu: texts, the countdown against clock jumps, the reward
// draws (granted before any tap), the seven taps of the opening window, the info window's buttons,
// and the repairs of loaded chests.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

#include "MenuWorld.h"
#include "battle/records/CardSaver.h"
#include "battle/records/DataChestMM.h"
#include "engine/core/Log.h"
#include "engine/nrbf/ListWriter.h"
#include "framework/saves/RecordFile.h"
#include "framework/util/Rand.h"
#include "framework/windows/WindManager.h"
#include "meta/chests/M_Chest.h"
#include "meta/chests/M_ChestMM.h"
#include "meta/chests/UI_Wind_Chest.h"
#include "meta/chests/UI_Wind_OpenChest.h"
#include "support/CutSweep.h"
#include "support/MemoryFiles.h"

using namespace zonehold;
using K = DataMainPeremen;
using meta_test::MenuWorld;

namespace {
constexpr int64_t kSecond = 10'000'000;

void RunFor(MenuWorld& w, double seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) w.Frame();
}
}  // namespace

TEST(Chest, PeriodsCountdownsAndElapsedSecondsReadAsTheSlotShowsThem) {
  const std::pair<int, const char*> closed[] = {{45, "45m"}, {60, "1h 00m"}, {90, "1h 30m"}, {15, "15m"}};
  for (auto [m, text] : closed) EXPECT_EQ(M_Chest::ClosedText(m), text) << m;
  const std::pair<int, const char*> left[] = {{3725, "1h 02m 05s"}, {3600, "1h 00m 00s"}, {125, "2m 05s"}, {60, "1m 00s"}, {59, "59s"}};
  for (auto [s, text] : left) EXPECT_EQ(M_Chest::CountdownText(s), text) << s;
  EXPECT_EQ(M_Chest::ElapsedSeconds(25'000'000, 0), 2) << "2.5 s rounds to even";
  EXPECT_EQ(M_Chest::ElapsedSeconds(35'000'000, 0), 4);
  EXPECT_EQ(M_Chest::ElapsedSeconds(0, 3155378975999999999LL), -2'000'000'000) << "no overflow far back";
  EXPECT_EQ(UI_Wind_Chest::RangeText({5, 10}), "5-10") << "the row's range as written";
  EXPECT_EQ(UI_Wind_Chest::RangeText({3, 3}), "3-3");
}

TEST(Chest, TheCountdownSurvivesClockJumps) {
  MenuWorld w;
  w.BootToMenu();
  DataChestMM& store = w.Find<DataChestMM>();
  ChestPlaceSave& place = *store.Get_ChestPlaceSave(0);
  place.AddChest(1);  // 15 minutes
  place.StartProcessOpen(w.t.runtime.utcClock());
  store.Save_ChestSave(false);
  M_Chest& slot = *w.Find<M_ChestMM>().MChestS[0].Get();
  RunFor(w, 1.1);
  EXPECT_TRUE(slot.GOB_Time.Get()->ActiveSelf());
  EXPECT_EQ(slot.Time_time.Get()->Text(), "14m 59s");
  int64_t now = w.t.runtime.utcClock().NowTicks();
  w.t.runtime.SetUtcStart(now - 3600 * kSecond);  // set back an hour
  RunFor(w, 1.1);
  EXPECT_EQ(slot.Time_time.Get()->Text(), "15m 00s") << "never more than the period";
  EXPECT_EQ(place.have_statusChest, StatusChest::processOpen) << "the stored start stays";
  w.t.runtime.SetUtcStart(now + 20LL * 365 * 24 * 3600 * kSecond);  // twenty years on
  RunFor(w, 1.1);
  EXPECT_EQ(place.have_statusChest, StatusChest::needOpen);
  EXPECT_TRUE(slot.GOB_needOpen.Get()->ActiveSelf());
}

TEST(Chest, CardPointDrawsSplitAndClampAsTheTableSays) {
  engine::RandomStreams streams(11);
  Rand r(streams);
  for (int i = 0; i < 200; ++i) {
    auto ten = UI_Wind_OpenChest::DrawCards({10, 10}, 1, r);
    EXPECT_TRUE(ten.c1 == 2 || ten.c1 == 3);
    EXPECT_TRUE(ten.c2 == 2 || ten.c2 == 3);
    EXPECT_GE(ten.c3, 4);
    EXPECT_LE(ten.c3, 6);
    auto two = UI_Wind_OpenChest::DrawCards({2, 2}, 1, r);
    EXPECT_EQ(two.c1, 1);
    EXPECT_EQ(two.c2, 1);
    EXPECT_EQ(two.c3, 2);
    auto tutorial = UI_Wind_OpenChest::DrawCards({6, 10}, 3, r);
    EXPECT_EQ(tutorial.c1 * 100 + tutorial.c2 * 10 + tutorial.c3, 1553) << "15, 5 and 3 at level 3";
  }
}

TEST(Chest, OpeningGrantsEverythingAtOnceAndSevenTapsCloseTheWindow) {
  MenuWorld w;
  w.BootToMenu();
  DataChestMM& store = w.Find<DataChestMM>();
  store.Get_ChestPlaceSave(2)->AddChest(3);  // gems 4 to 7, cards 6 to 9
  store.Get_ChestPlaceSave(2)->StartProcessOpen(w.t.runtime.utcClock());
  store.Get_ChestPlaceSave(2)->Set_needOpen();
  store.Save_ChestSave(false);
  IDataMainManager& d = w.store();
  int gems = d.Get<int32_t>(K::Meta_Gem), hammers = d.Get<int32_t>(K::Meta_hamer);
  CardSaver& cards = w.Find<CardSaver>();
  auto points = [&] {
    int sum = 0;
    for (TypeCard t : {TypeCard::Barrack, TypeCard::Beacon, TypeCard::Sklad, TypeCard::Tower}) sum += cards.Get_Save(t).upgradePoints;
    return sum;
  };
  int pointsBefore = points();
  w.Find<M_ChestMM>().MChestS[2].Get()->ClickButton();  // a ready chest opens for free
  auto& win = w.Find<UI_Wind_OpenChest>();
  auto& winds = w.Find<WindManager>();
  EXPECT_TRUE(winds.IsOpenWind(TypeWind::Meta_OpenChest));
  EXPECT_FALSE(store.Get_ChestPlaceSave(2)->isHaveChest) << "the place is emptied";
  int g = d.Get<int32_t>(K::Meta_Gem) - gems, h = d.Get<int32_t>(K::Meta_hamer) - hammers;
  EXPECT_GE(g, 4);
  EXPECT_LE(g, 7);
  EXPECT_EQ(h % 4, 0);
  EXPECT_GE(h, 16);
  EXPECT_LE(h, 28);
  EXPECT_EQ(points() - pointsBefore, win.countCard_1 + win.countCard_2 + win.countCard_3) << "granted before any tap";
  EXPECT_EQ(win.textGem.Get()->Text(), std::to_string(g));
  // Gems, hammers, three cards, the summary: six taps; the seventh counts 2 s after the summary.
  for (int i = 0; i < 6; ++i) {
    win.ClickbutonMain();
    RunFor(w, i < 5 ? 0.6 : 0.1);  // each reward's entrance is over before the next tap
  }
  EXPECT_EQ(win.nEtap, 6);
  EXPECT_TRUE(win.imageGem.Get()->object().ActiveSelf()) << "the summary shows the rewards";
  RunFor(w, 1.2);  // 1.3 s since the summary: rounds to 1
  // ... each at its own point, still there after the layout passes since.
  engine::Object* shown[] = {&win.imageGem.Get()->object(), &win.imageHamer.Get()->object(), &win.Card1_CanvasGroup.Get()->object(),
                             &win.Card2_CanvasGroup.Get()->object(), &win.Card3_CanvasGroup.Get()->object()};
  ASSERT_GE(win.endPos.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    engine::Vec3 at = shown[i]->transform().Position(), want = win.endPos[i].Get()->transform().Position();
    EXPECT_NEAR(at.x, want.x, 0.5f) << "reward " << i;
    EXPECT_NEAR(at.y, want.y, 0.5f) << "reward " << i;
  }
  win.ClickbutonMain();
  EXPECT_TRUE(winds.IsOpenWind(TypeWind::Meta_OpenChest)) << "too early";
  RunFor(w, 0.4);  // 1.7 s: rounds to 2
  win.ClickbutonMain();
  EXPECT_FALSE(winds.IsOpenWind(TypeWind::Meta_OpenChest));
  EXPECT_EQ(win.nEtap, 0);
  EXPECT_FALSE(win.imageGem.Get()->object().ActiveSelf());
}

TEST(Chest, TheInfoWindowUnlocksOrTakesKeys) {
  MenuWorld w;
  w.BootToMenu();
  DataChestMM& store = w.Find<DataChestMM>();
  M_ChestMM& slots = w.Find<M_ChestMM>();
  auto& winds = w.Find<WindManager>();
  auto& info = w.Find<UI_Wind_Chest>();
  EXPECT_TRUE(slots.AddChest(1, false));
  EXPECT_TRUE(slots.AddChest(2, false));
  EXPECT_TRUE(slots.AddChest(2, false));
  EXPECT_TRUE(slots.AddChest(2, false));
  EXPECT_FALSE(slots.AddChest(1, false)) << "four chests: no room";
  // A closed chest with nothing unlocking: the unlock button starts it.
  slots.MChestS[0].Get()->ClickButton();
  ASSERT_TRUE(winds.IsOpenWind(TypeWind::Meta_Chest));
  EXPECT_TRUE(info.buttonUnlock.Get()->object().ActiveSelf());
  // The row's ranges as written (gems 1 to 3, card points 2 to 4), not what a draw gives: a
  // chest of this row can give 4 card points and more.
  EXPECT_EQ(info.textGem.Get()->Text(), "1-3");
  EXPECT_EQ(info.textCard.Get()->Text(), "2-4");
  info.ClickbuttonUnlock();
  EXPECT_FALSE(winds.IsOpenWind(TypeWind::Meta_Chest));
  EXPECT_EQ(store.Get_ChestPlaceSave(0)->have_statusChest, StatusChest::processOpen);
  // Another closed chest while one unlocks: keys only; with too few nothing happens.
  w.store().SetDataMain(K::Meta_key, int32_t{1}, false);
  slots.MChestS[1].Get()->ClickButton();
  EXPECT_FALSE(info.buttonUnlock.Get()->object().ActiveSelf());
  EXPECT_TRUE(info.buttonKey.Get()->object().ActiveSelf());
  EXPECT_EQ(info.textKey.Get()->GetColor(), (engine::Color{1, 0, 0, 1})) << "red: 1 key of 2";
  info.ClickbuttonUnlock();
  EXPECT_TRUE(winds.IsOpenWind(TypeWind::Meta_Chest));
  EXPECT_TRUE(store.Get_ChestPlaceSave(1)->isHaveChest);
  EXPECT_EQ(w.store().Get<int32_t>(K::Meta_key), 1);
  w.store().SetDataMain(K::Meta_key, int32_t{5}, false);
  info.ClickbuttonUnlock();
  EXPECT_FALSE(winds.IsOpenWind(TypeWind::Meta_Chest));
  EXPECT_TRUE(winds.IsOpenWind(TypeWind::Meta_OpenChest));
  EXPECT_FALSE(store.Get_ChestPlaceSave(1)->isHaveChest);
  EXPECT_EQ(w.store().Get<int32_t>(K::Meta_key), 3);
}

TEST(Chest, LoadedChestsAreRepairedAndKept) {
  const int64_t now = 638'000'000'000'000'000;
  std::vector<ChestPlaceSave> places = {
      {0, true, 2, static_cast<StatusChest>(7), 0},      // unknown status
      {1, true, 1, StatusChest::processOpen, 0},         // unlocking from 0
      {2, true, 1, StatusChest::processOpen, -5},        // before the clock's range
      {3, true, 3, StatusChest::processOpen, now - 60},  // sound
  };
  EXPECT_TRUE(DataChestMM::RepairLoaded(places, now));
  EXPECT_EQ(places[0].have_statusChest, StatusChest::closed);
  EXPECT_EQ(places[0].have_lvlChest, 2);
  EXPECT_EQ(places[1].have_timeStartOpen, now);
  EXPECT_EQ(places[2].have_timeStartOpen, now);
  EXPECT_EQ(places[3].have_timeStartOpen, now - 60);
  EXPECT_FALSE(DataChestMM::RepairLoaded(places, now)) << "nothing left to repair";
}

// The repair is saved at once; on a disk that fails it is a failed save like any other, and the
// menu opens all the same.
TEST(Chest, AStoredChestOfUnknownStatusOpensTheMenuAsAClosedChest) {
  for (bool diskFails : {false, true}) {
    SCOPED_TRACE(diskFails ? "the disk fails" : "the disk works");
    testing_support::MemoryFiles fs;
    MenuWorld w(fs, "/memory/zonehold");
    WriteDataVersion(w.folder.settings);
    std::vector<ChestPlaceSave> stored = {{0, true, 2, static_cast<StatusChest>(9), 0}, {1}, {2}, {3}};
    fs.Put(w.folder.File("ChestPlaceSave.bin"), engine::nrbf::WriteList(ChestPlaceSave::Shape(), stored));
    if (diskFails) fs.Arm(1, testing_support::MemoryFiles::Cut::Full);
    engine::LogCapture log;
    w.BootToMenu();
    EXPECT_EQ(w.SceneName(), zonehold::kMetaSceneName);
    const ChestPlaceSave& p = *w.Find<DataChestMM>().Get_ChestPlaceSave(0);
    EXPECT_TRUE(p.isHaveChest);
    EXPECT_EQ(p.have_statusChest, StatusChest::closed);
    EXPECT_TRUE(w.Find<M_ChestMM>().MChestS[0].Get()->GOB_Closed.Get()->ActiveSelf());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(log.Contains("progress will not be kept", engine::LogLevel::Warning), diskFails);
    if (!diskFails) {
      auto kept = RecordListCodec<ChestPlaceSave>().read(*fs.Bytes(w.folder.File("ChestPlaceSave.bin")));
      ASSERT_TRUE(kept);
      EXPECT_EQ(kept->at(0).have_statusChest, StatusChest::closed) << "the repair is saved";
    }
  }
}

// A chest opened with its key through the info window, on a disk failing at each file operation
// of the opening (one call, or every call from it on): it warns once that progress will not be kept and is never an error (no
// exception leaves the button), and the next start, on a disk that works again, shows the chest
// unopened with its keys, or wholly opened.
TEST(Chest, AChestOpenedWithItsKeyIsWholeAtTheNextStartWhateverTheDiskDid) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  const std::string folder = "/memory/zonehold";
  testing_support::MemoryFiles start;
  {
    MenuWorld w(start, folder);
    for (const char* tour : {"M_Tutorial_1", "M_Tutorial_2", "M_Tutorial_3", "M_Tutorial_4"})
      w.folder.settings.SetInt(tour, 1);
    w.BootToMenu();
    M_ChestMM& slots = w.Find<M_ChestMM>();
    ASSERT_TRUE(slots.AddChest(1, false) && slots.AddChest(2, false));
    slots.MChestS[0].Get()->ClickButton();
    w.Find<UI_Wind_Chest>().ClickbuttonUnlock();  // the first unlocks: the second takes keys
    w.store().SetDataMain(K::Meta_key, int32_t{5}, true);
  }
  std::unique_ptr<MenuWorld> w;
  auto state = [&](MenuWorld& m) {
    const int keys = m.store().Get<int32_t>(K::Meta_key);
    const bool there = m.Find<DataChestMM>().Get_ChestPlaceSave(1)->isHaveChest;
    if (there && keys == 5) return std::string("unopened");
    if (!there && keys == 3 && m.store().Get<int32_t>(K::Meta_Gem) > 5) return std::string("opened");
    return engine::Format("mixed: chest {} keys {} gems {}", there, keys, m.store().Get<int32_t>(K::Meta_Gem));
  };
  // (A stop at each operation of the opening is ChestOpening.EveryCutLeavesTheChestUnopenedOrWhollyOpened's.)
  for (auto cut : {testing_support::MemoryFiles::Cut::Fail, testing_support::MemoryFiles::Cut::Full}) {
    std::map<std::string, int> seen;
    testing_support::CutSweep sweep{
        start,
        [&](testing_support::MemoryFiles&) {
          w->Find<M_ChestMM>().MChestS[1].Get()->ClickButton();
          std::string why;
          EXPECT_TRUE(w->ui.events.Click(w->Find<UI_Wind_Chest>().buttonKey.Get()->object(), &why))
              << why;
        },
        [&](testing_support::MemoryFiles& fs, int64_t) {
          w.reset();
          MenuWorld next(fs, folder);
          next.BootToMenu();
          std::string s = state(next);
          EXPECT_TRUE(s == "unopened" || s == "opened") << s;
          ++seen[s];
        },
        [&](testing_support::MemoryFiles& fs) {
          w = std::make_unique<MenuWorld>(fs, folder);
          w->BootToMenu();
        }};
    testing_support::EveryCutOf(sweep, cut);
    EXPECT_GT(seen["opened"], 0) << testing_support::CutName(cut);
    if (testing::Test::HasFailure()) return;
  }
}
