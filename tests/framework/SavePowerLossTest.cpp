// Fault injection through the file layer: a sequence of saves of the main data store and the
// settings store is cut at every operation that changes the disk, in turn: the operation fails
// (and play goes on), or the program stops there, or the power goes there and whatever was not
// synced is lost. After each cut a fresh start loads a value some save had begun or completed,
// never one older than the last completed save, and saves again.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>

#include "engine/core/Log.h"
#include "engine/io/SettingsStore.h"
#include "framework/saves/DataMainFile.h"
#include "framework/saves/DataMainManager.h"
#include "support/LoggedErrors.h"
#include "support/MemoryFiles.h"
#include "support/TestRuntime.h"

using namespace zonehold;
using testing_support::MemoryFiles;
using Cut = MemoryFiles::Cut;
using K = DataMainPeremen;

namespace {

constexpr int kSaves = 4;
constexpr int32_t kStarting = 5;  // Meta_Gem's default

std::vector<uint8_t> MainFile(int gems) {
  DataMainTable t;
  t[K::Meta_Gem] = *DataMain::Accept(K::Meta_Gem, int32_t{gems});
  return WriteDataMainFile(t);
}

// The disk a scenario starts from, and the value its first load gives.
struct Start {
  const char* what;
  std::optional<int> main, old;  // good copies; a main of 0 is damaged
  int32_t loads;
};
const Start kStarts[] = {
    {"after play", 100, 99, 100},
    {"a damaged main file", 0, 100, 100},
    {"a first start", std::nullopt, std::nullopt, kStarting},
};

struct SaveRun {
  testing_support::TempFolder& dir;
  MemoryFiles fs;
  int32_t mainDone, mainBegun, probeDone = 0, probeBegun = 0;
  int64_t operations = 0;  // changes of the disk during Play

  SaveRun(testing_support::TempFolder& d, const Start& s) : dir(d), mainDone(s.loads), mainBegun(s.loads) {
    engine::SettingsStore settings(dir.File("settings.json"), fs);
    WriteDataVersion(settings);
    settings.SetInt("probe", 0);
    if (s.main) fs.Put(dir.File("DataMain.bin"), *s.main ? MainFile(*s.main) : std::vector<uint8_t>{1, 2, 3});
    if (s.old) fs.Put(dir.File("DataMain_old.bin"), MainFile(*s.old));
  }

  // Starts the stores, arms the cut, then saves until the cut stops the program.
  void Play(int64_t cutAt, Cut cut) {
    engine::SettingsStore settings(dir.File("settings.json"), fs);
    engine::Container c;
    c.Bind(settings);
    DataMainManager store;
    store.InstallBindings(c);
    fs.Arm(cutAt, cut);
    try {
      for (int i = 1; i <= kSaves; ++i) {
        mainBegun = 100 + i;
        try {
          store.SetDataMain(K::Meta_Gem, int32_t{100 + i}, true);
          mainDone = 100 + i;
        } catch (const SaveError&) {
        }
        probeBegun = i;
        settings.SetInt("probe", i);
        if (settings.LastWriteOk()) probeDone = i;
      }
    } catch (const MemoryFiles::Stopped&) {
    }
    operations = fs.Operations();
    fs.Arm(0, Cut::None);
  }

  // A fresh start on what the disk holds now: what it loads, and that it saves again.
  void Check(const std::string& where) {
    SCOPED_TRACE(where);
    {
      engine::SettingsStore settings(dir.File("settings.json"), fs);
      EXPECT_TRUE(IsDataVersionCurrent(settings)) << "the settings are never lost";
      int probe = settings.GetInt("probe", -1);
      EXPECT_GE(probe, probeDone);
      EXPECT_LE(probe, probeBegun);
      engine::Container c;
      c.Bind(settings);
      DataMainManager store;
      store.InstallBindings(c);
      int32_t gems = store.Get<int32_t>(K::Meta_Gem);
      EXPECT_GE(gems, mainDone) << "never older than the last completed save";
      EXPECT_LE(gems, mainBegun) << "a value some save had begun";
      if (mainDone != kStarting) {
        EXPECT_NE(gems, kStarting) << "never the starting state once a save completed";
      }
      store.SetDataMain(K::Meta_Gem, int32_t{999}, true);
      settings.SetInt("probe", 999);
    }
    engine::SettingsStore settings(dir.File("settings.json"), fs);
    EXPECT_EQ(settings.GetInt("probe"), 999);
    engine::Container c;
    c.Bind(settings);
    DataMainManager store;
    store.InstallBindings(c);
    EXPECT_EQ(store.Get<int32_t>(K::Meta_Gem), 999) << "the store saves again after the cut";
  }
};

}  // namespace

TEST(SavePowerLoss, EveryCutKeepsTheLastCompletedSave) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  testing_support::TempFolder dir;
  int64_t cutPoints = 0;
  for (const Start& start : kStarts) {
    int64_t operations;
    {
      SaveRun dry(dir, start);
      dry.Play(0, Cut::None);
      operations = dry.operations;
      ASSERT_EQ(dry.mainDone, 100 + kSaves);
      dry.Check(std::string(start.what) + ", uncut");
    }
    ASSERT_GT(operations, kSaves * 8);
    for (Cut cut : {Cut::Fail, Cut::Stop, Cut::PowerLoss}) {
      for (int64_t n = 1; n <= operations; ++n) {
        SaveRun run(dir, start);
        run.Play(n, cut);
        static const char* names[] = {"", "failed", "stopped", "power lost"};
        run.Check(std::string(start.what) + ", " + names[static_cast<int>(cut)] + " at operation " +
                  std::to_string(n));
        ++cutPoints;
        if (HasFailure()) break;  // the first broken cut tells enough
      }
    }
  }
  RecordProperty("cut_points", static_cast<int>(cutPoints));
  std::printf("cut points tried: %lld\n", static_cast<long long>(cutPoints));
}
