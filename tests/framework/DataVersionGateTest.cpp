// The data version gate at start-up, from what the settings file holds: a damaged settings file
// loses the version with it, so the stores read their files as this version's; a missing or
// different version starts them afresh, with the files of that version moved aside, never rotated
// away.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/SettingsStore.h"
#include "engine/nrbf/Records.h"
#include "framework/saves/DataMainFile.h"
#include "framework/saves/DataMainManager.h"
#include "framework/saves/Test1Saver.h"
#include "support/MemoryFiles.h"
#include "support/TestRuntime.h"

using namespace zonehold;
using K = DataMainPeremen;

namespace {

std::vector<uint8_t> MainFile(int gems) {
  DataMainTable t;
  t[K::Meta_Gem] = *DataMain::Accept(K::Meta_Gem, int32_t{gems});
  return WriteDataMainFile(t);
}

std::vector<uint8_t> SaverFile(int level) {
  return engine::nrbf::WriteList(Test1Save::Shape(), std::vector<Test1Save>{{TypeTest1::qqq, level}});
}

// A record store of one kind (its starting level 1), started on `settings`.
void StartSaver(Test1Saver& saver, engine::SettingsStore& settings) {
  saver.xxxTableS.resize(1);
  saver.xxxTableS[0].typeTest1 = TypeTest1::qqq;
  saver.xxxTableS[0].test1SaveBegin = {TypeTest1::qqq, 1};
  saver.Init(settings);
}

struct Folder {
  testing_support::TempFolder dir;
  void Put(const std::string& name, const std::vector<uint8_t>& b) const {
    ASSERT_TRUE(engine::Files::WriteDurable(dir.File(name), b.data(), b.size()));
  }
  bool Has(const std::string& name) const { return engine::Files::Exists(dir.File(name)); }
  std::vector<uint8_t> Bytes(const std::string& name) const {
    return engine::Files::ReadAll(dir.File(name)).value_or(std::vector<uint8_t>{});
  }
};

}  // namespace

TEST(DataVersionGate, ADamagedSettingsFileLeavesTheSavesReadable) {
  struct Case {
    const char* what;
    std::optional<std::string> settings;  // the settings file's text; a folder when "<folder>"
    bool read;                            // the stores read their files
    const char* aside;                    // the main data file's name when moved aside
  };
  const Case cases[] = {
      {"damaged settings", "{\"VERSION_DATA_MAIN\": {\"int\": 6", true, nullptr},
      {"empty settings", "", true, nullptr},
      {"a folder for settings", "<folder>", true, nullptr},
      {"the current version", "{\"VERSION_DATA_MAIN\": {\"int\": 65}}", true, nullptr},
      {"another version", "{\"VERSION_DATA_MAIN\": {\"int\": 64}}", false, "DataMain.v64.bin"},
      {"a float version", "{\"VERSION_DATA_MAIN\": {\"float\": 65}}", false, "DataMain.vunknown.bin"},
      {"settings without the version", "{\"SETTING_music\": {\"float\": 0.5}}", false, "DataMain.vunknown.bin"},
      {"no settings file", std::nullopt, false, "DataMain.vunknown.bin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Folder f;
    f.Put("DataMain.bin", MainFile(70));
    f.Put("DataMain_old.bin", MainFile(60));
    f.Put("Test1Save.bin", SaverFile(4));
    if (c.settings == "<folder>")
      ASSERT_TRUE(engine::Files::MakeFolders(f.dir.File("settings.json")));
    else if (c.settings)
      f.Put("settings.json", {c.settings->begin(), c.settings->end()});

    engine::LogCapture log;
    engine::SettingsStore settings(f.dir.File("settings.json"));
    engine::Container container;
    container.Bind(settings);
    DataMainManager main;
    main.InstallBindings(container);
    Test1Saver saver;
    StartSaver(saver, settings);

    EXPECT_EQ(main.Get<int32_t>(K::Meta_Gem), c.read ? 70 : 5);
    EXPECT_EQ(saver.Get_Save(TypeTest1::qqq).nLevel_Test1, c.read ? 4 : 1);
    size_t warnings = 0;
    for (const auto& line : log.Lines())
      warnings += line.text.find("saves are read as data version") != std::string::npos;
    EXPECT_EQ(warnings, settings.WasSetAside() ? 1u : 0u) << "one warning for every store";
    if (c.read) {
      EXPECT_EQ(ReadDataMainFile(f.Bytes("DataMain_old.bin")), ReadDataMainFile(MainFile(60))) << "nothing rotated";
      continue;
    }
    // Started afresh and saved at once; the earlier files wait under their version's names.
    EXPECT_EQ(ReadDataMainFile(f.Bytes("DataMain.bin")), DataMainTable{});
    EXPECT_FALSE(f.Has("DataMain_old.bin"));
    EXPECT_EQ(f.Bytes(c.aside), MainFile(70));
    std::string tag = std::string(c.aside).substr(8);  // ".v64.bin"
    EXPECT_EQ(f.Bytes("DataMain_old" + tag), MainFile(60));
    EXPECT_EQ(f.Bytes("Test1Save" + tag), SaverFile(4));
  }
}

// Every start of another data version moves its copies aside under names of their own, however
// many starts came before; a copy holding only the starting state stays, without a word.
TEST(DataVersionGate, FilesMovedAsideNeverReplaceEarlierOnes) {
  Folder f;
  f.Put("DataMain.v64.bin", MainFile(1));
  const std::string v64 = "{\"VERSION_DATA_MAIN\": {\"int\": 64}}";
  for (int start = 2; start <= 13; ++start) {
    f.Put("DataMain.bin", MainFile(start));
    f.Put("settings.json", {v64.begin(), v64.end()});
    engine::SettingsStore settings(f.dir.File("settings.json"));
    engine::Container container;
    container.Bind(settings);
    DataMainManager main;
    main.InstallBindings(container);
  }
  EXPECT_EQ(f.Bytes("DataMain.v64.bin"), MainFile(1));
  for (int start = 2; start <= 13; ++start)
    EXPECT_EQ(f.Bytes("DataMain.v64." + std::to_string(start) + ".bin"), MainFile(start)) << start;

  // The fresh start saved the starting state; that copy is not kept aside again.
  f.Put("settings.json", {v64.begin(), v64.end()});
  engine::LogCapture log;
  engine::SettingsStore settings(f.dir.File("settings.json"));
  engine::Container container;
  container.Bind(settings);
  DataMainManager main;
  main.InstallBindings(container);
  EXPECT_FALSE(f.Has("DataMain.v64.14.bin"));
  EXPECT_FALSE(log.Contains("moved aside", engine::LogLevel::Warning));
}

// A store started afresh after a version change whose first save fails still counts as started
// afresh: what the game saves later is this version's progress, and the next start loads it.
TEST(DataVersionGate, AFreshStartWhoseFirstSaveFailedKeepsWhatIsSavedAfter) {
  using testing_support::MemoryFiles;
  const std::string v64 = "{\"VERSION_DATA_MAIN\": {\"int\": 64}}";
  auto folderOf = [&](MemoryFiles& fs, const std::string& at) {
    fs.Put(at + "/DataMain.bin", MainFile(70));
    fs.Put(at + "/Test1Save.bin", SaverFile(4));
    fs.PutText(at + "/settings.json", v64);
  };
  // A start of both stores; the operation `failAt` of the second store's start fails.
  auto start = [](MemoryFiles& fs, const std::string& at, int64_t failAt, const std::function<void(Test1Saver&)>& play) {
    engine::SettingsStore settings(at + "/settings.json", fs);
    engine::Container container;
    container.Bind(settings);
    DataMainManager main;
    main.InstallBindings(container);
    Test1Saver saver;
    if (failAt > 0) fs.Arm(failAt, MemoryFiles::Cut::Fail);
    StartSaver(saver, settings);
    WriteDataVersion(settings);  // as the main store's start does once every store has loaded
    play(saver);
  };
  // The operation that writes the store's first save after moving the old version's copy aside.
  int64_t firstSave = 0;
  for (int64_t n = 1; n < 40 && !firstSave; ++n) {
    MemoryFiles fs;
    const std::string at = "/probe" + std::to_string(n);
    folderOf(fs, at);
    try {
      start(fs, at, n, [](Test1Saver&) {});
    } catch (const SaveError&) {
      continue;  // a move aside that failed
    }
    if (fs.Has(at + "/Test1Save.v64.bin") && !fs.Has(at + "/Test1Save.bin")) firstSave = n;
  }
  ASSERT_GT(firstSave, 0);

  MemoryFiles fs;
  folderOf(fs, "/data");
  start(fs, "/data", firstSave, [](Test1Saver& saver) {
    EXPECT_EQ(saver.Get_Save(TypeTest1::qqq).nLevel_Test1, 1) << "started afresh";
    saver.Get_Save(TypeTest1::qqq).nLevel_Test1 = 9;
    saver.Save();  // the disk takes this one
  });
  start(fs, "/data", 0, [](Test1Saver& saver) { EXPECT_EQ(saver.Get_Save(TypeTest1::qqq).nLevel_Test1, 9); });
  EXPECT_EQ(fs.Bytes("/data/Test1Save.v64.bin"), SaverFile(4)) << "the old version's copy waits";
  EXPECT_FALSE(fs.Has("/data/Test1Save.v64.2.bin")) << "this version's progress is not moved aside";
}
