/*
 * Exercises a save file kept as three copies on disk (main, new and old) and the start-up gate
 * that decides whether those copies are read at all. A save ends with its bytes in main and the
 * previous main in old, and the new copy is gone; a load takes the first readable copy in the
 * order main, new, old. Most tests plant files directly in a temporary folder, run one save or
 * load, and compare the file texts afterwards. The last tests add a settings store, whose data
 * version must match before LoadOrStart reads a copy.
 */
#include "framework/saves/RotatingSaveFile.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/SettingsStore.h"
#include "support/TestRuntime.h"

using namespace zonehold;
using engine::Files::Exists;
using engine::Files::ReadText;

namespace {

// A store's codec reduced to "readable or not": a readable copy is "ok:<state>".
std::optional<std::string> ReadCopy(std::span<const uint8_t> bytes) {
  std::string s(bytes.begin(), bytes.end());
  // Searching backwards from position 0 can only match at the very start, so this is a prefix
  // test: "ok:main" gives "main", while "ok" is too short and gives nothing. "ok:" alone is
  // readable and gives an empty state.
  if (s.rfind("ok:", 0) != 0) return std::nullopt;
  return s.substr(3);
}

std::vector<uint8_t> Copy(const std::string& state) {
  std::string s = "ok:" + state;
  return {s.begin(), s.end()};
}

// Member order matters: paths is built from dir, and file from paths. The check handed to file
// accepts exactly what ReadCopy can read, so saves and loads agree on which copies are damaged.
struct FileSet {
  testing_support::TempFolder dir;
  SaveFilePaths paths = SaveFilePaths::InFolder(dir.path, "Store");
  RotatingSaveFile file{paths, [](std::span<const uint8_t> b) { return ReadCopy(b).has_value(); }};

  // Returns void because ASSERT_TRUE needs it. A failed write leaves only this helper, and the
  // calling test runs on with the failure recorded.
  void Put(const std::string& path, const std::string& text) const {
    ASSERT_TRUE(engine::Files::WriteDurable(path, text));
  }
  std::optional<std::string> Load() const { return file.Load<std::string>(ReadCopy); }
  // An absent file reads as "<missing>", so a comparison against it fails with a clear text
  // instead of dereferencing an empty optional.
  std::string Text(const std::string& path) const { return ReadText(path).value_or("<missing>"); }
};

}  // namespace

TEST(RotatingSaveFile, PathsFollowTheBaseName) {
  SaveFilePaths p = SaveFilePaths::InFolder("/data", "CardSave");
  EXPECT_EQ(p.FilePath, "/data/CardSave.bin");
  EXPECT_EQ(p.FilePath_new, "/data/CardSave_new.bin");
  EXPECT_EQ(p.FilePath_old, "/data/CardSave_old.bin");
}

// Which copies exist and which are damaged, and what a load gives.
TEST(RotatingSaveFile, LoadFallsBackMainThenNewThenOld) {
  struct Case {
    const char* main;  // nullptr: no file
    const char* fresh;
    const char* old;
    std::optional<std::string> loads;
  };
  const Case cases[] = {
      {"ok:main", "ok:new", "ok:old", "main"},
      {"ok:main", "ok:new", nullptr, "main"},
      {nullptr, "ok:new", "ok:old", "new"},
      {"\x01\x02" "garbage", nullptr, "ok:old", "old"},
      {"ok", "ok:new", "ok:old", "new"},           // truncated main
      {"", "", "ok:old", "old"},                   // empty files
      {"other:1", "other:2", "ok:old", "old"},     // another store's data
      {nullptr, nullptr, "ok:old", "old"},
      {"\x01", "\x02", "\x03", std::nullopt},
      {nullptr, nullptr, nullptr, std::nullopt},
  };
  for (const Case& c : cases) {
    // A new folder for each row, so a copy planted by one row can't serve as the fallback of the
    // next.
    FileSet f;
    if (c.main) f.Put(f.paths.FilePath, c.main);
    if (c.fresh) f.Put(f.paths.FilePath_new, c.fresh);
    if (c.old) f.Put(f.paths.FilePath_old, c.old);
    // Capturing starts after the files are planted, so the lines examined below come from the load
    // alone.
    engine::LogCapture log;
    EXPECT_EQ(f.Load(), c.loads) << "main=" << (c.main ? c.main : "-") << " new=" << (c.fresh ? c.fresh : "-")
                                 << " old=" << (c.old ? c.old : "-");
    // The copies tried before the one that loads warn when damaged; a missing one (a first start
    // has none) is only noted.
    const char* tried[] = {c.main, c.fresh, c.old};
    // Index of the copy that loads, which is also the number of copies passed over before it. With
    // no result it is 3, since all of them were tried.
    size_t loaded = c.loads == "main" ? 0 : c.loads == "new" ? 1 : c.loads == "old" ? 2 : 3;
    // A copy that exists but was passed over must be damaged. For two empty files and "ok:old",
    // loaded is 2 and both earlier entries are non-null, so a warning is due; with two null
    // entries instead, none is.
    bool damaged = std::any_of(tried, tried + loaded, [](const char* t) { return t != nullptr; });
    EXPECT_EQ(log.Contains("skipped", engine::LogLevel::Warning), damaged);
    for (const engine::LogLine& l : log.Lines()) {
      if (l.level >= engine::LogLevel::Warning) {
        EXPECT_EQ(l.kind, engine::LogKind::StoreDamage) << l.text;
      }
    }
    if (loaded > 0 && !damaged) {
      EXPECT_TRUE(log.Contains("skipped: it is missing", engine::LogLevel::Info));
    }
  }
}

TEST(RotatingSaveFile, ReaderThatThrowsCountsAsUnreadable) {
  FileSet f;
  f.Put(f.paths.FilePath, "ok:main");
  f.Put(f.paths.FilePath_new, "ok:new");
  int calls = 0;
  auto got = f.file.Load<std::string>([&](std::span<const uint8_t> b) -> std::optional<std::string> {
    // Only the first call throws, and that is the main copy. Its bytes would pass ReadCopy, so
    // getting "new" shows that the exception itself made the load move on.
    if (++calls == 1) throw std::runtime_error("length field claims 4 GiB");
    return ReadCopy(b);
  });
  EXPECT_EQ(got, "new");
}

TEST(RotatingSaveFile, EachSaveRotatesMainToOld) {
  FileSet f;
  f.file.Save(Copy("1"));
  EXPECT_EQ(f.Text(f.paths.FilePath), "ok:1");
  // The first save has no earlier main to rotate, so no old copy appears, and the new file was
  // only a step on the way to main.
  EXPECT_FALSE(Exists(f.paths.FilePath_new));
  EXPECT_FALSE(Exists(f.paths.FilePath_old));

  f.file.Save(Copy("2"));
  EXPECT_EQ(f.Text(f.paths.FilePath), "ok:2");
  EXPECT_EQ(f.Text(f.paths.FilePath_old), "ok:1");

  f.file.Save(Copy("3"));
  EXPECT_EQ(f.Text(f.paths.FilePath), "ok:3");
  // Just one earlier state is kept: the third save replaces "ok:1" in old with "ok:2".
  EXPECT_EQ(f.Text(f.paths.FilePath_old), "ok:2");
  EXPECT_FALSE(Exists(f.paths.FilePath_new));
  EXPECT_EQ(f.Load(), "3");
}

TEST(RotatingSaveFile, StaleNewFileBesideAMainFileIsReplaced) {
  FileSet f;
  f.Put(f.paths.FilePath, "ok:main");
  // This leftover would pass the readable check, yet its state must not reach old: with a main
  // file present, main is the last finished save, and the new copy is just overwritten.
  f.Put(f.paths.FilePath_new, "ok:partial");
  f.file.Save(Copy("next"));
  EXPECT_EQ(f.Text(f.paths.FilePath), "ok:next");
  EXPECT_EQ(f.Text(f.paths.FilePath_old), "ok:main");
  EXPECT_FALSE(Exists(f.paths.FilePath_new));
}

// A save interrupted between its renames leaves the complete new copy and no main file. The next
// save first finishes that rotation, so that the newest completed state is the old copy if this
// save is interrupted too; a damaged new copy is overwritten and the old copy kept.
TEST(RotatingSaveFile, InterruptedRotationIsFinishedBeforeTheNextSave) {
  {
    FileSet f;
    f.Put(f.paths.FilePath_new, "ok:k");
    f.Put(f.paths.FilePath_old, "ok:k-1");
    f.file.Save(Copy("k+1"));
    EXPECT_EQ(f.Text(f.paths.FilePath), "ok:k+1");
    // Without finishing the rotation first, old would still hold k-1 here. Instead k becomes main,
    // and saving k+1 then moves it to old.
    EXPECT_EQ(f.Text(f.paths.FilePath_old), "ok:k");
    EXPECT_FALSE(Exists(f.paths.FilePath_new));
  }
  {
    FileSet f;
    // The literal is split because a hex escape swallows each hex digit after it: joined, the "da"
    // of "damaged" would become part of the escape.
    f.Put(f.paths.FilePath_new, "\x07" "damaged");
    f.Put(f.paths.FilePath_old, "ok:good");
    f.file.Save(Copy("next"));
    EXPECT_EQ(f.Text(f.paths.FilePath), "ok:next");
    EXPECT_EQ(f.Text(f.paths.FilePath_old), "ok:good") << "the last good copy is kept";
  }
}

TEST(RotatingSaveFile, FailedWriteThrowsAndKeepsTheMainFile) {
  FileSet f;
  f.file.Save(Copy("1"));
  // A folder in place of the new file makes its creation fail; a save keeps such a copy aside
  // first, which a non-empty folder under the kept-aside name prevents too.
  ASSERT_TRUE(engine::Files::MakeFolders(f.paths.FilePath_new));
  ASSERT_TRUE(engine::Files::MakeFolders(RotatingSaveFile::AsideName(f.paths.FilePath_new, ".bad") + "/full"));
  // The error has to come before main is renamed; otherwise a failed save would leave no main file
  // behind.
  EXPECT_THROW(f.file.Save(Copy("2")), SaveError);
  EXPECT_EQ(f.Text(f.paths.FilePath), "ok:1");
  EXPECT_EQ(f.Load(), "1");
}

TEST(RotatingSaveFile, UnsyncedSavesRotateTheSameWay) {
  FileSet f;
  // No readable check is passed. Neither save finds a new copy without a main file, the case in
  // which the check decides what happens.
  RotatingSaveFile quick(f.paths, {}, SaveSync::NoSync);
  quick.Save(Copy("1"));
  quick.Save(Copy("2"));
  EXPECT_EQ(f.Text(f.paths.FilePath), "ok:2");
  EXPECT_EQ(f.Text(f.paths.FilePath_old), "ok:1");
}

TEST(DataVersion, GateReadsOnlyTheIntegerCurrentVersion) {
  testing_support::TempFolder dir;
  engine::SettingsStore settings(dir.File("settings.json"));
  // A missing key counts as not current, just like the lower number 64 below, so a store that was
  // never stamped is not read.
  EXPECT_FALSE(IsDataVersionCurrent(settings));
  settings.SetInt(kDataVersionKey, 64);
  EXPECT_FALSE(IsDataVersionCurrent(settings));
  settings.SetFloat(kDataVersionKey, 65.0f);
  EXPECT_FALSE(IsDataVersionCurrent(settings)) << "a float 65 is not the version";
  WriteDataVersion(settings);
  EXPECT_TRUE(IsDataVersionCurrent(settings));
  EXPECT_EQ(settings.GetInt(kDataVersionKey), 65);
}

TEST(DataVersion, StartUpLoadsWithTheVersionAndSavesTheStartingStateWithout) {
  testing_support::TempFolder dir;
  engine::SettingsStore settings(dir.File("settings.json"));
  FileSet f;
  f.Put(f.paths.FilePath, "ok:stored");
  auto starting = [] { return std::string("start"); };
  int saves = 0;
  std::string state;
  // Captures state by reference and writes whatever it holds at the time of the call, so
  // LoadOrStart has to assign the starting state before it calls this. "ok:start" in the main file
  // below shows that order.
  auto save = [&] {
    ++saves;
    f.file.Save(Copy(state));
  };

  {
    engine::LogCapture log;
    LoadOrStart<std::string>(settings, f.file, ReadCopy, starting, state, save);
    EXPECT_TRUE(std::any_of(log.Lines().begin(), log.Lines().end(), [](const engine::LogLine& l) {
      return l.kind == engine::LogKind::StoreDamage && l.text.find("moved aside") != std::string::npos;
    })) << "a copy moved aside is told as damage found";
  }
  EXPECT_EQ(state, "start") << "files of another version are never read";
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(f.Text(f.paths.FilePath), "ok:start");
  // The stored main file was moved aside before the save, so the save had nothing to rotate into
  // old.
  EXPECT_FALSE(Exists(f.paths.FilePath_old));
  // The settings hold no version at this point, which is why the name says "unknown" in place of a
  // number.
  EXPECT_EQ(f.Text(f.dir.File("Store.vunknown.bin")), "ok:stored") << "the earlier main file is moved aside";

  WriteDataVersion(settings);
  // Replaces the "ok:start" written above. With the version now current, this copy is loaded and
  // the save counter stays at 1.
  f.Put(f.paths.FilePath, "ok:played");
  LoadOrStart<std::string>(settings, f.file, ReadCopy, starting, state, save);
  EXPECT_EQ(state, "played");
  EXPECT_EQ(saves, 1);

  FileSet none;
  engine::LogCapture firstStart;
  LoadOrStart<std::string>(settings, none.file, ReadCopy, starting, state, save);
  EXPECT_EQ(state, "start");
  EXPECT_EQ(saves, 1) << "a store without readable copies does not save its starting state";
  EXPECT_FALSE(Exists(none.paths.FilePath));
  EXPECT_EQ(firstStart.Count(engine::LogLevel::Warning), 0u) << "a first start has no copy to warn of";
  EXPECT_TRUE(firstStart.Contains("No copy of", engine::LogLevel::Info));

  FileSet damaged;
  // A copy exists but can't be read, so the outcome is again the starting state, this time with a
  // warning, unlike the empty folder above.
  damaged.Put(damaged.paths.FilePath_old, "\x01");
  engine::LogCapture lost;
  LoadOrStart<std::string>(settings, damaged.file, ReadCopy, starting, state, save);
  EXPECT_EQ(state, "start");
  EXPECT_TRUE(lost.Contains("No readable copy", engine::LogLevel::Warning));
}
