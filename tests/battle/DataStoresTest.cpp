// The arena and chest progress stores.
#include <gtest/gtest.h>

#include <stdexcept>

#include "battle/records/DataArenaMM.h"
#include "battle/records/DataChestMM.h"
#include "engine/core/EditorData.h"
#include "engine/nrbf/Records.h"
#include "support/SaveFolder.h"

using namespace zonehold;
using testing_support::SaveFolder;

namespace {

// Builds a row whose starting record carries the same number. Only arena 1 starts open, so a test
// can tell by isOpen whether a record was copied from its own row.
ArenaTable Arena(int number, int fee) {
  ArenaTable t;
  t.numberArena = number;
  t.arenaSaveBegin.numberArena = number;
  t.arenaSaveBegin.isOpen = number == 1;
  t.countCup_win = 30;
  t.countCup_max = 300;
  t.Enter_Gem = fee;
  return t;
}

// The opening time grows with the level, so level 3 gives 30 minutes and no two levels share a
// row's values.
ChestTable Chest(int level) {
  ChestTable t;
  t.lvlChest = level;
  t.countMinutForOpen = 10 * level;
  return t;
}

struct ArenaCalls : IOnChangeArena {
  int calls = 0;
  bool fail = false;
  void Do() override {
    // Counted before the throw, so a failing call still shows in the total.
    ++calls;
    if (fail) throw std::runtime_error("view failed");
  }
};

struct ChestCalls : IOnChangeChest {
  // Keeps the flags in the order they came, so a test can check the sequence as well as the number
  // of calls.
  std::vector<bool> anima;
  void Do(bool isAnima) override { anima.push_back(isAnima); }
};

// Puts a store through its start in the order it needs: the rows come first because
// InstallBindings already rejects duplicates among them, and OnCreate runs last, after which the
// records can be asked for.
void Start(DataArenaMM& store, SaveFolder& folder, std::vector<ArenaTable> rows) {
  store.arenaTableS = std::move(rows);
  store.InstallBindings(folder.container);
  store.OnCreate();
}

void Start(DataChestMM& store, SaveFolder& folder, std::vector<ChestTable> rows) {
  store.chestTableS = std::move(rows);
  store.InstallBindings(folder.container);
  store.OnCreate();
}

}  // namespace

TEST(DataArenaMM, FirstStartCopiesTheRowsStartingRecordsAndSavesThem) {
  SaveFolder folder(false);
  DataArenaMM store;
  Start(store, folder, {Arena(1, 0), Arena(2, 5), Arena(3, 10)});
  ASSERT_EQ(store.Get_list_ArenaSave().size(), 3u);
  EXPECT_TRUE(store.Get_ArenaSave(1)->isOpen);
  EXPECT_FALSE(store.Get_ArenaSave(2)->isOpen);
  EXPECT_EQ(store.Get_ArenaSave(4), nullptr);
  // Decodes the bytes on disk, so the comparison covers what was written and not just what the
  // store holds in memory.
  auto stored = *RecordListCodec<ArenaSave>().read(folder.Bytes("ArenaSave.bin"));
  EXPECT_EQ(stored, store.Get_list_ArenaSave());
  store.Get_ArenaSave(1)->countWin = 3;
  EXPECT_EQ(store.arenaTableS[0].arenaSaveBegin.countWin, 0) << "records share nothing with the rows";
  // The two lookups treat an unknown number differently: a missing record is a null pointer, as
  // with arena 4 above, while a missing row throws.
  EXPECT_THROW(store.Get_ArenaTable(9), std::out_of_range);
}

TEST(DataArenaMM, TheFirstIncompleteArenaAndCompletedOnesAreFree) {
  // One pattern of completed arenas with the arena expected to come first and the entry fee
  // expected for each.
  struct Case {
    std::vector<bool> complete;
    int first;
    std::vector<int> fees;  // arenas 1, 2, 3
  };
  // With only arena 1 complete, arena 1 is free as completed, arena 2 is free as the first
  // incomplete one, and arena 3 still asks its 10. When all are complete the first number falls
  // back to 1. In the last case arena 2 is free although arena 1 before it is not complete.
  const Case cases[] = {
      {{false, false, false}, 1, {0, 5, 10}},
      {{true, false, false}, 2, {0, 0, 10}},
      {{true, true, false}, 3, {0, 0, 0}},
      {{true, true, true}, 1, {0, 0, 0}},
      {{false, true, false}, 1, {0, 0, 10}},
  };
  for (const Case& c : cases) {
    // A new folder and store for each case, so the flags set in one cannot reach the next.
    SaveFolder folder;
    DataArenaMM store;
    // Arena 1 has a fee of 3 here, so the 0 expected for it in each case comes from the rule and
    // not from its row.
    Start(store, folder, {Arena(1, 3), Arena(2, 5), Arena(3, 10)});
    for (int i = 0; i < 3; ++i) store.Get_ArenaSave(i + 1)->isComplete = c.complete[i];
    EXPECT_EQ(store.Get_numberArena_FIRST(), c.first);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(store.Get_Enter_Gem(i + 1), c.fees[i]) << "arena " << i + 1;
  }
  SaveFolder folder;
  DataArenaMM empty;
  Start(empty, folder, {});
  // Without rows the first number is still 1, but asking that arena's fee throws, so callers
  // cannot take the number as proof that a row exists.
  EXPECT_EQ(empty.Get_numberArena_FIRST(), 1);
  EXPECT_THROW(empty.Get_Enter_Gem(1), std::out_of_range);
}

TEST(DataArenaMM, SavesNotifyAfterWritingAndFailuresSurface) {
  SaveFolder folder;
  DataArenaMM store;
  Start(store, folder, {Arena(1, 0), Arena(2, 5)});
  ArenaCalls calls;
  ObserverHandle h;
  store.OnChangeArena().Add(h, calls);
  store.Get_ArenaSave(1)->countWin += 1;
  store.Save_ArenaSave();
  EXPECT_EQ(calls.calls, 1);

  calls.fail = true;
  store.Get_ArenaSave(1)->countWin += 1;
  EXPECT_THROW(store.Save_ArenaSave(), std::runtime_error);
  // Both increments are in the file although the second save threw: countWin went 0, 1, 2, and the
  // record was stored before the observer ran.
  EXPECT_EQ((*RecordListCodec<ArenaSave>().read(folder.Bytes("ArenaSave.bin")))[0].countWin, 2)
      << "an observer's failure comes after the rotation";

  // The observer works again, so the exception expected below can only come from the write.
  calls.fail = false;
  // A folder that can be neither written nor kept aside (a non-empty folder holds the name).
  ASSERT_TRUE(engine::Files::MakeFolders(folder.File("ArenaSave_new.bin")));
  ASSERT_TRUE(engine::Files::MakeFolders(folder.File("ArenaSave_new.bad/full")));
  EXPECT_THROW(store.Save_ArenaSave(), SaveError);
  // The 2 is one call from the first save and one from the save whose observer threw.
  EXPECT_EQ(calls.calls, 2) << "a failed write tells nobody";
}

TEST(DataArenaMM, ReloadKeepsProgressAndAddsRecordsForNewRows) {
  SaveFolder folder;
  {
    // Both stores use the container of the same folder, so the first takes its bindings out before
    // the second installs its own.
    DataArenaMM store;
    Start(store, folder, {Arena(1, 0), Arena(2, 5)});
    store.Get_ArenaSave(2)->countCurrentCup = 120;
    store.Save_ArenaSave();
    store.UninstallBindings();  // the run ends
  }
  DataArenaMM next;
  // The file holds two records and the table now has three rows, so record 3 has to come from its
  // row while record 2 keeps the 120 cups that were stored.
  Start(next, folder, {Arena(1, 0), Arena(2, 5), Arena(3, 10)});
  ASSERT_NE(next.Get_ArenaSave(3), nullptr) << "a row added after the file was written";
  EXPECT_EQ(next.Get_ArenaSave(2)->countCurrentCup, 120);
  EXPECT_EQ(next.Get_list_ArenaSave().size(), 3u);
}

TEST(DataArenaMM, TwoRowsWithOneNumberStopTheInstallation) {
  SaveFolder folder;
  DataArenaMM store;
  store.arenaTableS = {Arena(1, 0), Arena(1, 5)};
  // The duplicate is refused at installation, before OnCreate has run.
  EXPECT_THROW(store.InstallBindings(folder.container), std::logic_error);
}

TEST(DataChestMM, FreshStoreHasFourEmptyPlacesSavedAtOnce) {
  SaveFolder folder(false);
  DataChestMM store;
  Start(store, folder, {Chest(1), Chest(2)});
  const auto& places = store.Get_list_ChestPlaceSave();
  ASSERT_EQ(places.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    // An empty place keeps its own index, has level -1 and a start time of 0.
    EXPECT_EQ(places[i], (ChestPlaceSave{i, false, -1, StatusChest::not_, 0}));
  }
  EXPECT_EQ(*RecordListCodec<ChestPlaceSave>().read(folder.Bytes("ChestPlaceSave.bin")), places);
  EXPECT_TRUE(store.IS_haveEmptyPlace());
  EXPECT_FALSE(store.IS_processOpen());
}

TEST(DataChestMM, APlaceMovesThroughItsStatesOnlyInOrder) {
  // A fixed time in ticks, so the start time stored by StartProcessOpen can be compared exactly.
  engine::ManualUtcClock clock(638'000'000'000'000'000);
  ChestPlaceSave p;
  p.StartProcessOpen(clock);
  p.Set_needOpen();
  EXPECT_EQ(p.have_statusChest, StatusChest::not_) << "an empty place ignores both";
  p.AddChest(2);
  EXPECT_EQ(p, (ChestPlaceSave{0, true, 2, StatusChest::closed, 0}));
  p.AddChest(3);
  EXPECT_EQ(p.have_lvlChest, 2) << "a held chest stays";
  p.Set_needOpen();
  EXPECT_EQ(p.have_statusChest, StatusChest::closed);
  p.StartProcessOpen(clock);
  EXPECT_EQ(p.have_statusChest, StatusChest::processOpen);
  EXPECT_EQ(p.have_timeStartOpen, 638'000'000'000'000'000);
  p.Set_needOpen();
  // Leaving processOpen clears the start time back to 0, while the chest and its level stay.
  EXPECT_EQ(p, (ChestPlaceSave{0, true, 2, StatusChest::needOpen, 0}));
  // A chest that is ready cannot be started again, so neither its status nor its cleared time
  // changes.
  p.StartProcessOpen(clock);
  EXPECT_EQ(p.have_statusChest, StatusChest::needOpen);
  p.Set_empty();
  EXPECT_EQ(p, ChestPlaceSave{});
}

TEST(DataChestMM, LevelsWithoutARowGiveTheHighestRow) {
  SaveFolder folder;
  DataChestMM store;
  // Level 4 is neither the first nor the last row, so the fallback has to go by level and not by
  // position.
  Start(store, folder, {Chest(2), Chest(4), Chest(1), Chest(3)});
  EXPECT_EQ(store.Get_ChestTable(3).lvlChest, 3);
  EXPECT_EQ(store.Get_ChestTable(-1).lvlChest, 4);
  EXPECT_EQ(store.Get_ChestTable(9).lvlChest, 4);
  store.UninstallBindings();
  DataChestMM empty;
  Start(empty, folder, {});
  EXPECT_THROW(empty.Get_ChestTable(1), std::out_of_range);
  empty.UninstallBindings();
  DataChestMM twice;
  twice.chestTableS = {Chest(1), Chest(1)};
  EXPECT_THROW(twice.InstallBindings(folder.container), std::logic_error);
}

TEST(DataChestMM, ChangesSurviveAReloadAndObserversHearTheAnimationFlag) {
  SaveFolder folder;
  engine::ManualUtcClock clock;
  {
    DataChestMM store;
    Start(store, folder, {Chest(1)});
    ChestCalls calls;
    ObserverHandle h;
    store.OnChangeChest().Add(h, calls);
    store.Get_ChestPlaceSave(1)->AddChest(1);
    store.Get_ChestPlaceSave(1)->StartProcessOpen(clock);
    store.Save_ChestSave(true);
    store.Save_ChestSave(false);
    EXPECT_EQ(calls.anima, (std::vector<bool>{true, false}));
    EXPECT_TRUE(store.IS_processOpen());
    store.UninstallBindings();  // the run ends
  }
  // A file that lost a place still gives four places.
  auto stored = *RecordListCodec<ChestPlaceSave>().read(folder.Bytes("ChestPlaceSave.bin"));
  // Drops place 3, so the file holds three records and the next store has to add the missing one.
  stored.erase(stored.begin() + 3);
  folder.Put("ChestPlaceSave.bin", engine::nrbf::WriteList(ChestPlaceSave::Shape(), stored));
  DataChestMM next;
  Start(next, folder, {Chest(1)});
  EXPECT_EQ(next.Get_list_ChestPlaceSave().size(), 4u);
  // Place 1 was in the file, so its start time survives; the clock was never moved, so it still
  // reads the same ticks.
  EXPECT_EQ(next.Get_ChestPlaceSave(1)->have_timeStartOpen, clock.NowTicks());
  EXPECT_EQ(next.Get_ChestPlaceSave(3)->isHaveChest, false);
}

TEST(DataStores, GameTablesReadWithoutProblems) {
  engine::EditorData data(std::string(ZH_SOURCE_DIR) + "/data");
  auto arenas = DataArenaMM::LoadTables(data);
  auto chests = DataChestMM::LoadTables(data);
  // Asked after both loads, so a problem in either table fails the test.
  EXPECT_TRUE(data.Report().Ok());
  ASSERT_FALSE(arenas.empty());
  EXPECT_TRUE(arenas[0].arenaSaveBegin.isOpen) << "the first arena is open to a new player";
  // The numbers must run 1, 2, 3 and so on in row order, without gaps.
  for (size_t i = 0; i < arenas.size(); ++i) EXPECT_EQ(arenas[i].numberArena, static_cast<int>(i) + 1);
  for (const ArenaTable& a : arenas) EXPECT_EQ(a.arenaSaveBegin.numberArena, a.numberArena);
  EXPECT_EQ(chests.size(), 4u);
}
