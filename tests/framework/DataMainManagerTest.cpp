/*
 * Tests the store of saved game values: how it checks and limits writes, tells observers, saves to
 * DataMain.bin and picks a copy to load. Most tests prepare a SaveFolder, construct a Store over
 * it, write through the manager, then look at the recorded changes and the files. A write changes
 * the value in memory first, then tells the observers, then saves if its last argument is true;
 * several tests depend on that order. Files must be in the folder before the Store is made,
 * because the load happens while it is being set up.
 */
#include "framework/saves/DataMainManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/nrbf/Records.h"
#include "framework/saves/DataMainFile.h"
#include "support/MemoryFiles.h"
#include "support/SaveFolder.h"
#include "support/TestRuntime.h"

using namespace zonehold;
using testing_support::SaveFolder;
using K = DataMainPeremen;

namespace {

struct Change {
  K key;
  BoxedValue oldValue, newValue;
  // Compares the kind of the values as well as their content, so an int32_t 5 does not match an
  // int64_t 5.
  bool operator==(const Change&) const = default;
};

// Lets gtest print a readable change when a comparison fails. It has to stay in the same namespace
// as Change to be found.
std::ostream& operator<<(std::ostream& os, const Change& c) {
  return os << KeyName(c.key) << ": " << Describe(c.oldValue) << " -> " << Describe(c.newValue);
}

struct Recorder : IOnChangeDataMain {
  std::vector<Change> changes;
  std::function<void()> then;
  void Do(K key, const BoxedValue& oldValue, const BoxedValue& newValue) override {
    // Recorded before `then` runs, so a change is kept even when `then` throws.
    changes.push_back({key, oldValue, newValue});
    if (then) then();
  }
};

// A store installed in `folder`'s container, with an observer attached; its binding goes with it,
// so that a later store (a restart) binds in its place.
struct Store {
  DataMainManager manager;
  Recorder recorder;
  // Declared last and so destroyed first, before the recorder and the manager it connects.
  ObserverHandle handle;
  explicit Store(SaveFolder& folder) {
    manager.InstallBindings(folder.container);
    manager.OnChangeDataMain().Add(handle, recorder);
  }
  ~Store() { manager.UninstallBindings(); }
};

DataMainTable TableWith(K key, BoxedValue value) {
  DataMainTable t;
  // Accept supplies the check code along with the value. The result is dereferenced unchecked, so
  // pass only a value that is valid for the key.
  t[key] = *DataMain::Accept(key, value);
  return t;
}

}  // namespace

TEST(DataMainManager, FirstStartSavesAnEmptyTableAndTheSceneStartWritesTheVersion) {
  // With false the folder carries no current data version, so the file put below counts as one of
  // another version.
  SaveFolder folder(false);
  folder.Put("DataMain.bin", WriteDataMainFile(TableWith(K::Meta_Gem, int32_t{70})));
  testing_support::TestRuntime rt;
  rt.runtime.projectContainer().Bind(folder.settings);
  rt.EmptyScene();
  DataMainManager* store = nullptr;
  // Here the store is a component and the runtime installs it, unlike the tests that call
  // InstallBindings through Store.
  rt.runtime.Build("Data", nullptr, [&](engine::Object& o) { store = &o.AddComponent<DataMainManager>(); });
  EXPECT_EQ(&rt.runtime.ActiveScene()->container().Resolve<IDataMainManager>(), store);
  EXPECT_TRUE(store->BD().empty()) << "a file of another version is not read";
  EXPECT_EQ(store->Get<int32_t>(K::Meta_Gem), 5);
  EXPECT_EQ(ReadDataMainFile(folder.Bytes("DataMain.bin")), DataMainTable{});
  EXPECT_FALSE(folder.Exists("DataMain_old.bin")) << "a file of another version is moved aside, not rotated";
  EXPECT_EQ(ReadDataMainFile(folder.Bytes("DataMain.vunknown.bin")), TableWith(K::Meta_Gem, int32_t{70}));
  EXPECT_FALSE(IsDataVersionCurrent(folder.settings));
  // The version is written only when the scene starts, after the empty table has reached the file;
  // until then the folder still counts as being of another version.
  rt.Step();
  EXPECT_EQ(folder.settings.GetInt(kDataVersionKey), DataMainManager::VERSION_DATA_MAIN);
}

TEST(DataMainManager, WritesNotifyKeyOldAndNewValue) {
  SaveFolder folder;
  Store s(folder);
  auto& m = s.manager;
  m.SetDataMain(K::Meta_CupCurent, int32_t{12}, false);
  // Cups can't go below zero, so -3 is stored as 0, and the observer gets the stored value, not
  // the requested one.
  m.SetDataMain(K::Meta_CupCurent, int32_t{-3}, false);
  m.PlusDataMain(K::Meta_Gem, int32_t{3}, false);
  m.MinusDataMain(K::countGameRes_Wood_float, 30.0f, false);
  m.PlusDataMain(K::countCoinLong, int64_t{10}, false);
  // 7.5 ends as 5.0, which is also the old value. The write is still reported, as is the addition
  // of 0 below: observers hear of each accepted write, even one that changes nothing.
  m.SetDataMain(K::Difficult_maxSecondWaitEnemy, 7.5f, false);
  m.PlusDataMain(K::Meta_Gem, int32_t{0}, false);
  m.SetDataMain(K::Meta_namePL, std::string("Ann"), false);
  EXPECT_EQ(s.recorder.changes, (std::vector<Change>{
                                    {K::Meta_CupCurent, int32_t{0}, int32_t{12}},
                                    {K::Meta_CupCurent, int32_t{12}, int32_t{0}},
                                    {K::Meta_Gem, int32_t{5}, int32_t{8}},
                                    {K::countGameRes_Wood_float, 100.0f, 70.0f},
                                    {K::countCoinLong, int64_t{5}, int64_t{15}},
                                    {K::Difficult_maxSecondWaitEnemy, 5.0f, 5.0f},
                                    {K::Meta_Gem, int32_t{8}, int32_t{8}},
                                    {K::Meta_namePL, std::string("Player10453"), std::string("Ann")},
                                }));
  EXPECT_EQ(m.Get<float>(K::countGameRes_Wood_float), 70.0f);
}

TEST(DataMainManager, WrongInputChangesNothingAndTellsNobody) {
  SaveFolder folder;
  Store s(folder);
  auto& m = s.manager;
  // A value must have exactly the key's kind: an int32_t is refused for an int64_t key, not
  // widened. The other calls try subtraction on a bool, the key not_, a float for an integer key,
  // an empty value and NaN. They all ask for a save, so the missing file shows that a refused
  // write stops before saving.
  m.SetDataMain(K::countCoinLong, int32_t{10}, true);
  m.PlusDataMain(K::countCoinLong, int32_t{10}, true);
  m.MinusDataMain(K::isTutorialNeed, true, true);
  m.MinusDataMain(K::not_, int32_t{1}, true);
  m.MinusDataMain(K::Meta_Gem, 1.0f, true);
  m.SetDataMain(K::not_, int32_t{1}, true);
  m.SetDataMain(K::Meta_namePL, std::monostate{}, true);
  m.SetDataMain(K::countGameRes_Gold_float, std::nanf(""), true);
  m.PlusDataMain(K::countGameRes_Gold_float, std::nanf(""), true);
  EXPECT_TRUE(s.recorder.changes.empty());
  EXPECT_TRUE(m.BD().empty());
  EXPECT_FALSE(folder.Exists("DataMain.bin")) << "nothing saved";
  EXPECT_EQ(m.GetDataMain(K::not_), BoxedValue());
}

TEST(DataMainManager, CupsNearTheTopSaturate) {
  SaveFolder folder;
  Store s(folder);
  s.manager.SetDataMain(K::Meta_CupCurent, std::numeric_limits<int32_t>::max() - 5, false);
  // The sum would pass the largest int32_t by 25, so it must be limited before it is narrowed.
  s.manager.PlusDataMain(K::Meta_CupCurent, int32_t{30}, false);
  EXPECT_EQ(s.manager.Get<int32_t>(K::Meta_CupCurent), std::numeric_limits<int32_t>::max());
  // The smallest int32_t has no positive counterpart in 32 bits, so negating it to turn the
  // subtraction into an addition would overflow. Computed in wider numbers the result is far above
  // the limit and stays at the maximum.
  s.manager.MinusDataMain(K::Meta_CupCurent, std::numeric_limits<int32_t>::min(), false);
  EXPECT_EQ(s.manager.Get<int32_t>(K::Meta_CupCurent), std::numeric_limits<int32_t>::max());
}

TEST(DataMainManager, SavedValuesSurviveARestartAndUnsavedOnesDoNot) {
  SaveFolder folder;
  {
    Store s(folder);
    s.manager.SetDataMain(K::GameHeart_my, int32_t{2}, false);
    // A save writes the whole table, so it also carries the GameHeart_my value set above without
    // saving: 5 + 20 = 25 gems and 2 hearts. The next write comes after it and is lost with the
    // store.
    s.manager.PlusDataMain(K::Meta_Gem, int32_t{20}, true);
    s.manager.SetDataMain(K::GameHeart_enemy, int32_t{1}, false);
  }
  Store next(folder);
  EXPECT_EQ(next.manager.Get<int32_t>(K::Meta_Gem), 25);
  EXPECT_EQ(next.manager.Get<int32_t>(K::GameHeart_my), 2) << "reached the file with the later save";
  EXPECT_EQ(next.manager.Get<int32_t>(K::GameHeart_enemy), 5) << "never saved";
  EXPECT_TRUE(folder.Exists("DataMain.bin"));
  EXPECT_FALSE(folder.Exists("DataMain_new.bin"));
}

// A text that is not UTF-8 (a handle of damaged editor data, drawn as the opponent's name) is
// kept as the save will hold it, so its check code holds at the next start.
TEST(DataMainManager, ATextThatIsNotUtf8IsKeptRepairedAndReadsBackAfterARestart) {
  SaveFolder folder;
  {
    Store s(folder);
    // The byte FF never occurs in UTF-8. It is replaced by U+FFFD, the three bytes EF BF BD, at
    // the write and not at the save, so memory and file agree. When changing the literal, note
    // that a hex escape also takes in any hex digits that follow it.
    s.manager.SetDataMain(K::BUF_Enemy_name, std::string("Ba\xFFron"), true);
    EXPECT_EQ(s.manager.Get<std::string>(K::BUF_Enemy_name), "Ba\xEF\xBF\xBDron");
  }
  Store next(folder);
  EXPECT_EQ(next.manager.Get<std::string>(K::BUF_Enemy_name), "Ba\xEF\xBF\xBDron");
}

TEST(DataMainManager, EditedValuesInTheFileReadAsTheirDefaults) {
  SaveFolder folder;
  DataMainTable t = TableWith(K::Meta_Gem, int32_t{40});
  // Only the value is replaced; the code still belongs to 40, so the pair no longer matches and
  // the key reads as its default of 5.
  t[K::Meta_Gem].v = int32_t{99999};  // edited, code kept
  t[K::Meta_namePL] = *DataMain::Accept(K::Meta_namePL, std::string("Ann"));
  t[K::Meta_namePL].v = std::string("Annabel");
  t[K::countGameRes_Gold_float] = {4000.0f, 0};  // floats are not checked
  t[K::Meta_key] = {std::string("7"), 1};      // another kind under an integer key
  folder.Put("DataMain.bin", WriteDataMainFile(t));
  Store s(folder);
  EXPECT_EQ(s.manager.Get<int32_t>(K::Meta_Gem), 5);
  EXPECT_EQ(s.manager.Get<std::string>(K::Meta_namePL), "Player10453");
  EXPECT_EQ(s.manager.Get<float>(K::countGameRes_Gold_float), 4000.0f);
  EXPECT_EQ(s.manager.Get<int32_t>(K::Meta_key), 0);
  // Get hides the damaged pair behind the default, while BD() still shows what the file held.
  EXPECT_EQ(s.manager.BD().at(K::Meta_Gem).v, BoxedValue(int32_t{99999})) << "the pair stays until written";
}

// Which copies of DataMain.bin exist, which are damaged, and which one loads.
TEST(DataMainManager, LoadFallsBackOverTheCopiesInOrder) {
  auto valid = [](int gems) { return WriteDataMainFile(TableWith(K::Meta_Gem, int32_t{gems})); };
  std::vector<uint8_t> truncated = valid(1);
  // Half of a valid file: it begins correctly and then breaks off, unlike the garbage below, which
  // is wrong from the first byte.
  truncated.resize(truncated.size() / 2);
  std::vector<uint8_t> garbage = {0xDE, 0xAD, 0xBE, 0xEF, 0, 1, 2, 3};
  struct ArenaLike {
    int32_t numberArena = 1;
  };
  auto arenaShape = engine::nrbf::RecordShape<ArenaLike>("ArenaSave").Field("numberArena", &ArenaLike::numberArena);
  // A well-formed file whose list holds another record type, so it must be refused for its content
  // and not for being unreadable.
  std::vector<uint8_t> otherRoot = engine::nrbf::WriteList(arenaShape, std::vector<ArenaLike>{{}, {}});
  using Bytes = std::optional<std::vector<uint8_t>>;
  struct Case {
    const char* name;
    // std::nullopt means the file is absent, and an empty vector means it exists with no bytes;
    // both must lead on to the next copy.
    Bytes main, fresh, old;
    int gems;
  };
  // The order is main, new, old, and each copy holds its own number of gems, so the number loaded
  // tells which one was used. 5 is the default, when no copy can be read.
  const Case cases[] = {
      {"all valid", valid(10), valid(20), valid(30), 10},
      {"main missing", std::nullopt, valid(20), valid(30), 20},
      {"main garbage, new missing", garbage, std::nullopt, valid(30), 30},
      {"main truncated", truncated, valid(20), valid(30), 20},
      {"main another store's list", otherRoot, std::nullopt, valid(30), 30},
      {"main and new empty", std::vector<uint8_t>{}, std::vector<uint8_t>{}, valid(30), 30},
      {"only old", std::nullopt, std::nullopt, valid(30), 30},
      {"nothing readable", garbage, truncated, otherRoot, 5},
      {"no files", std::nullopt, std::nullopt, std::nullopt, 5},
  };
  for (const Case& c : cases) {
    SaveFolder folder;
    if (c.main) folder.Put("DataMain.bin", *c.main);
    if (c.fresh) folder.Put("DataMain_new.bin", *c.fresh);
    if (c.old) folder.Put("DataMain_old.bin", *c.old);
    engine::LogCapture log;
    Store s(folder);
    EXPECT_EQ(s.manager.Get<int32_t>(K::Meta_Gem), c.gems) << c.name;
    // Bytes gives an empty vector for a missing file, so this also covers the cases without a main
    // copy.
    EXPECT_EQ(folder.Bytes("DataMain.bin"), c.main.value_or(std::vector<uint8_t>{})) << c.name << ": a load never writes";
  }
}

// A pair that does not read as stored damages its copy: the load takes the old copy instead, and
// only with no undamaged copy does the damaged one load, that key reading as its default, named in
// one warning.
TEST(DataMainManager, ADamagedPairMakesTheLoadTakeTheOldCopy) {
  auto nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    K key;
    DataMainStored stored;
    const char* named;  // in the warning
    // 30 where the damage hits another key, since the gems of the same file still load; 5 where
    // the gems themselves are damaged.
    int gemsAlone;      // what loads without the old copy
  };
  const Case cases[] = {
      {"an edited integer", K::Meta_Gem, {int32_t{99999}, DataMain::CheckCode(30, 0x6A8D)}, "Meta_Gem", 5},
      {"an edited text's length", K::Meta_namePL, {std::string("Annabel"), DataMain::CheckCode(3, 0x7B13)}, "Meta_namePL", 30},
      {"a float outside its limits", K::Difficult_kofIncomeGold_enemy, {1.76f, 0}, "Difficult_kofIncomeGold_enemy", 30},
      {"a code on a float", K::countGameRes_Gold_float, {4.0f, 17}, "countGameRes_Gold_float", 30},
      {"a float that is no number", K::countGameRes_Wood_float, {nan, 0}, "countGameRes_Wood_float", 30},
      {"another kind", K::Meta_key, {std::string("7"), 1}, "Meta_key", 30},
      {"a key the store does not have", static_cast<K>(77), {int32_t{1}, 0}, "key 77", 30},
  };
  for (const Case& c : cases) {
    for (bool withOld : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (withOld ? ", old copy good" : ", no other copy"));
      SaveFolder folder;
      DataMainTable damaged = TableWith(K::Meta_Gem, int32_t{30});
      // Adds a bad pair beside the valid gems, or replaces the gems when the case is about that
      // key.
      damaged[c.key] = c.stored;
      folder.Put("DataMain.bin", WriteDataMainFile(damaged));
      if (withOld) folder.Put("DataMain_old.bin", WriteDataMainFile(TableWith(K::Meta_Gem, int32_t{40})));
      // Has to exist before the Store, whose setup does the load and logs the warning.
      engine::LogCapture log;
      Store s(folder);
      EXPECT_EQ(s.manager.Get<int32_t>(K::Meta_Gem), withOld ? 40 : c.gemsAlone);
      bool named = false;
      // File path and key must appear in the same warning line; finding them in two separate lines
      // would not count.
      for (const engine::LogLine& l : log.Lines())
        named = named || (l.level == engine::LogLevel::Warning && l.text.find(folder.File("DataMain.bin")) != std::string::npos &&
                          l.text.find(c.named) != std::string::npos);
      EXPECT_TRUE(named) << "a warning names the file and the key";
      if (!withOld) {
        const DataMainSablon* t = DataMain::Find(c.key);
        // Key 77 has no entry, so there is no default to compare with.
        if (t) {
          EXPECT_EQ(s.manager.GetDataMain(c.key), t->defaultFist) << "the damaged key reads as its default";
        }
        continue;
      }
      // The first save keeps the copy that loaded as the old file, and the damaged one aside.
      s.manager.SetDataMain(K::Meta_Gem, int32_t{41}, true);
      EXPECT_TRUE(folder.Exists("DataMain.bad"));
      auto old = ReadDataMainFile(folder.Bytes("DataMain_old.bin"));
      // Stops here if the old file can't be read, since it is dereferenced next.
      ASSERT_TRUE(old);
      EXPECT_EQ(std::get<int32_t>(old->at(K::Meta_Gem).v), 40);
    }
  }
}

TEST(DataMainManager, AFailingObserverStopsTheNotificationAndTheSave) {
  SaveFolder folder;
  Store s(folder);
  Recorder later;
  ObserverHandle h;
  // Added after the store's own recorder and so told after it; the exception from the first
  // observer must keep the change from reaching this one.
  s.manager.OnChangeDataMain().Add(h, later);
  s.recorder.then = [] { throw std::runtime_error("view failed"); };
  EXPECT_THROW(s.manager.SetDataMain(K::Meta_Gem, int32_t{9}, true), std::runtime_error);
  // The value was set before the observers were told and is not rolled back when one of them
  // throws.
  EXPECT_EQ(s.manager.Get<int32_t>(K::Meta_Gem), 9);
  EXPECT_TRUE(later.changes.empty());
  EXPECT_FALSE(folder.Exists("DataMain.bin"));
}

TEST(DataMainManager, AFailedSaveSurfacesAfterTheObserversWereTold) {
  SaveFolder folder;
  Store s(folder);
  // This save succeeds and leaves 9 gems in the file, against which the failed save is compared.
  s.manager.SetDataMain(K::Meta_Gem, int32_t{9}, true);
  // A folder that can be neither written nor kept aside (a non-empty folder holds the name).
  ASSERT_TRUE(engine::Files::MakeFolders(folder.File("DataMain_new.bin")));
  // The entry inside makes DataMain_new.bad a non-empty folder, so the blocking DataMain_new.bin
  // can't be moved to that name either.
  ASSERT_TRUE(engine::Files::MakeFolders(folder.File("DataMain_new.bad/full")));
  EXPECT_THROW(s.manager.SetDataMain(K::Meta_Gem, int32_t{10}, true), SaveError);
  EXPECT_EQ(s.recorder.changes.size(), 2u);
  // After a failed save, memory and file differ: 10 gems in the store, 9 on disk.
  EXPECT_EQ(s.manager.Get<int32_t>(K::Meta_Gem), 10);
  EXPECT_EQ(ReadDataMainFile(folder.Bytes("DataMain.bin")), TableWith(K::Meta_Gem, int32_t{9}));
}

// A first start in a folder that cannot be written: the stores start from nothing and run on; one
// warning says so for the folder (the first write that fails, the settings' note of the fresh
// start), however many stores fail their first save.
TEST(DataMainManager, AFreshStartThatCannotSaveRunsOnAndSaysSoOnce) {
  testing_support::MemoryFiles fs;
  fs.Arm(1, testing_support::MemoryFiles::Cut::Full);
  // Shared by both stores, as is the file system, while each store gets its own container. The
  // single warning is therefore counted per folder and not per store.
  engine::SettingsStore settings("/full-disk/settings.json", fs);
  engine::LogCapture log;
  for (int store = 0; store < 2; ++store) {
    engine::Container c;
    c.Bind(settings);
    DataMainManager m;
    // The first save of a fresh start fails inside this call and must not escape; a save asked for
    // by the game, as below, throws SaveError.
    EXPECT_NO_THROW(m.InstallBindings(c));
    EXPECT_EQ(m.Get<int32_t>(K::Meta_Gem), 5);
    EXPECT_THROW(m.SetDataMain(K::Meta_Gem, int32_t{6}, true), SaveError) << "later saves still report their failure";
  }
  int warnings = 0;
  // Counts either wording together, so the test fails both when no warning appears and when each
  // store or the settings add one of their own.
  for (const engine::LogLine& l : log.Lines())
    warnings += l.level == engine::LogLevel::Warning && l.text.find("/full-disk") != std::string::npos &&
                (l.text.find("cannot be written in") != std::string::npos ||
                 l.text.find("progress will not be kept") != std::string::npos);
  EXPECT_EQ(warnings, 1);
}
