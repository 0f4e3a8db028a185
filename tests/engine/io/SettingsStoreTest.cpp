#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/SettingsStore.h"
#include "engine/io/UtcClock.h"
#include "support/MemoryFiles.h"
#include "support/TestRuntime.h"

using namespace engine;

TEST(SettingsStore, ValuesSurviveARestartWithTheirKinds) {
  testing_support::TempFolder dir;
  std::string file = dir.File("settings.json");
  {
    SettingsStore s(file);
    EXPECT_EQ(s.GetInt("VERSION_DATA_MAIN", -1), -1);
    s.SetInt("VERSION_DATA_MAIN", 65);
    s.SetFloat("SETTING_music", 0.35f);
    s.SetString("name", "Игрок \"1\"");
  }
  SettingsStore s(file);
  EXPECT_EQ(s.GetInt("VERSION_DATA_MAIN"), 65);
  EXPECT_FLOAT_EQ(s.GetFloat("SETTING_music"), 0.35f);
  EXPECT_EQ(s.GetString("name"), "Игрок \"1\"");
  EXPECT_EQ(s.GetFloat("VERSION_DATA_MAIN", 9.0f), 9.0f) << "an integer does not read as a float";
  s.DeleteKey("name");
  EXPECT_FALSE(SettingsStore(file).HasKey("name"));
}

TEST(SettingsStore, CorruptFileReadsAsDefaultsAndIsKeptAside) {
  testing_support::TempFolder dir;
  std::string file = dir.File("settings.json");
  ASSERT_TRUE(Files::WriteDurable(file, std::string("{\"VERSION_DATA_MAIN\": {\"int\": 6")));
  LogCapture log;
  SettingsStore s(file);
  EXPECT_EQ(s.GetInt("VERSION_DATA_MAIN", 0), 0);
  EXPECT_TRUE(log.Contains("cannot be read", LogLevel::Warning));
  EXPECT_TRUE(Files::Exists(file + ".bad"));
  s.SetInt("a", 1);
  EXPECT_EQ(SettingsStore(file).GetInt("a"), 1);
}

// Each write goes to the file and its copy, each with a check of its content: a file whose check
// fails (one flipped bit), that cannot be read or is missing gives way to the copy, with a warning
// naming the file, and is written again; an earlier build's file without a check reads as it stands.
TEST(SettingsStore, TheCopyServesWhenTheFileIsDamaged) {
  struct Case {
    const char* what;
    std::function<void(std::string& file, std::string& copy)> damage;  // the texts; "<none>" removes
    int version;                                                        // what reads afterwards
    const char* warning;                                                // "" for none
    bool damaged = false;                                               // only damaged copies were left
  };
  auto flip = [](std::string& t, const std::string& near, size_t at) { t[t.find(near) + at] ^= 0x01; };
  const Case cases[] = {
      {"undamaged", [](std::string&, std::string&) {}, 65, ""},
      {"a bit of the value", [&](std::string& f, std::string&) { flip(f, "\"int\": 65", 8); }, 65, "its check does not match"},
      {"a bit of a key's name", [&](std::string& f, std::string&) { flip(f, "VERSION", 2); }, 65, "its check does not match"},
      {"a bit of the check", [&](std::string& f, std::string&) { flip(f, "SETTINGS_check", 31); }, 65,
       "its check does not match"},
      {"a bit of the check's name", [&](std::string& f, std::string&) { flip(f, "SETTINGS_check", 3); }, 65,
       "it carries no check"},
      {"the file cut short", [](std::string& f, std::string&) { f.resize(f.size() / 2); }, 65, "not a JSON object"},
      {"the file missing", [](std::string& f, std::string&) { f = "<none>"; }, 65, "it is missing"},
      {"the copy damaged", [&](std::string&, std::string& c) { flip(c, "\"int\": 65", 8); }, 65, ""},
      {"an earlier build's file, no copy", [](std::string& f, std::string& c) {
         f = "{\"VERSION_DATA_MAIN\": {\"int\": 64}}";
         c = "<none>";
       }, 64, ""},
      {"both damaged", [&](std::string& f, std::string& c) {
         flip(f, "\"int\": 65", 8);
         flip(c, "\"int\": 65", 7);
       }, 64, "no copy is undamaged", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::TempFolder dir;
    const std::string file = dir.File("settings.json"), copy = dir.File("settings_old.json");
    {
      SettingsStore s(file);
      s.SetInt("VERSION_DATA_MAIN", 65);
      s.SetString("MATCH_settling", "{\"main\": [1, 2]}");
      EXPECT_EQ(s.CopyFile(), copy);
    }
    auto text = [](const std::string& path) {
      auto b = Files::ReadAll(path);
      return b ? std::string(b->begin(), b->end()) : std::string("<none>");
    };
    std::string f = text(file), cp = text(copy);
    EXPECT_EQ(f, cp) << "the copy follows each write";
    c.damage(f, cp);
    for (auto [path, t] : {std::pair{file, f}, std::pair{copy, cp}}) {
      if (t == "<none>") Files::Delete(path);
      else ASSERT_TRUE(Files::WriteDurable(path, t));
    }
    LogCapture log;
    SettingsStore s(file);
    EXPECT_EQ(s.GetInt("VERSION_DATA_MAIN"), c.version);
    EXPECT_EQ(s.WasDamaged(), c.damaged);
    for (const LogLine& l : log.Lines()) {
      if (l.level >= LogLevel::Warning) {
        EXPECT_EQ(l.kind, LogKind::StoreDamage) << "told as damage: " << l.text;
      }
    }
    if (*c.warning) {
      EXPECT_TRUE(log.Contains(c.warning, LogLevel::Warning));
      EXPECT_TRUE(log.Contains("Settings " + (c.damaged ? std::string() : file), LogLevel::Warning)) << "names the file";
    } else {
      EXPECT_FALSE(log.Contains("Settings", LogLevel::Warning));
    }
    if (c.version == 65) {
      EXPECT_EQ(s.GetString("MATCH_settling"), "{\"main\": [1, 2]}") << "a note comes with the copy";
    }
    if (*c.warning && !c.damaged) {
      EXPECT_EQ(text(file), text(copy)) << "the file is written again from the copy";
    }
    if (c.version == 65) {
      EXPECT_EQ(text(file), text(copy)) << "a copy that differs from a clean file is written again from it";
    }
  }
}

// The settings' other warnings of damage are told as such too: no copy readable, and a key whose
// value cannot be read in a file that is read as it stands.
TEST(SettingsStore, NoReadableCopyAndAnUnreadableValueAreToldAsDamage) {
  const std::pair<const char*, const char*> cases[] = {
      {"{\"VERSION_DATA_MAIN\": {\"int\"", "no copy can be read"},
      {"{\"VERSION_DATA_MAIN\": {\"int\": 65}, \"a\": {\"int\": \"x\"}}", "has an unreadable value"},
  };
  for (auto [text, warning] : cases) {
    SCOPED_TRACE(warning);
    testing_support::TempFolder dir;
    const std::string file = dir.File("settings.json");
    ASSERT_TRUE(Files::WriteDurable(file, std::string(text)));
    LogCapture log;
    SettingsStore s(file);
    bool told = false;
    for (const LogLine& l : log.Lines())
      told = told || (l.kind == LogKind::StoreDamage && l.level == LogLevel::Warning &&
                      l.text.find(warning) != std::string::npos);
    EXPECT_TRUE(told);
  }
}

// A change cut at each file operation of its write (a stop, a power loss, one failing call, a
// disk full from it on): the copy is never older than the file, so a file damaged at once gives
// way to a copy that holds no key the file had dropped; and a start that reads the file makes
// the copy its like, so a file damaged later gives way to the same keys.
TEST(SettingsStore, TheCopyNeverHoldsAKeyTheFileDropped) {
  using testing_support::MemoryFiles;
  const std::string file = "/memory/zonehold/settings.json";
  auto damage = [&](MemoryFiles& fs) {
    std::vector<uint8_t> bytes = *fs.Bytes(file);
    bytes[bytes.size() / 2] ^= 0x04;
    fs.Put(file, bytes);
  };
  auto holds = [&](MemoryFiles& fs) {
    auto bytes = fs.Bytes(file);
    return std::string(bytes->begin(), bytes->end()).find("MATCH_settling") != std::string::npos;
  };
  Log::SetStderrLevel(LogLevel::Error);
  for (auto cut : {MemoryFiles::Cut::Stop, MemoryFiles::Cut::PowerLoss, MemoryFiles::Cut::Fail, MemoryFiles::Cut::Full}) {
    for (int64_t n = 1; n <= 10; ++n) {
      SCOPED_TRACE(testing::Message() << "cut " << static_cast<int>(cut) << " at operation " << n);
      MemoryFiles start;
      {
        SettingsStore s(file, start);
        s.SetInt("VERSION_DATA_MAIN", 65);
        s.SetString("MATCH_settling", "{}");
      }
      MemoryFiles fs = start;
      {
        SettingsStore s(file, fs);
        fs.Arm(n, cut);
        try {
          s.DeleteKey("MATCH_settling");  // the change is whole: its note goes
        } catch (const MemoryFiles::Stopped&) {
        }
        fs.Arm(0, MemoryFiles::Cut::None);
      }
      MemoryFiles later = fs;
      const bool kept = holds(fs);
      damage(fs);
      // (The copy may be one change ahead: a file that still holds the note may give way to a
      // copy without it.)
      if (!kept) {
        EXPECT_FALSE(SettingsStore(file, fs).HasKey("MATCH_settling")) << "the file damaged at once";
      }
      const bool read = SettingsStore(file, later).HasKey("MATCH_settling");
      damage(later);
      EXPECT_EQ(SettingsStore(file, later).HasKey("MATCH_settling"), read) << "the file damaged after a start";
    }
  }
}

TEST(UtcClock, TicksCountFromYearOne) {
  SystemUtcClock c;
  int64_t t = c.NowTicks();
  // 2020-01-01 is 637134336000000000 ticks; this machine's clock is later than that.
  EXPECT_GT(t, 637134336000000000LL);
  Guid a = Guid::New(), b = Guid::New();
  EXPECT_NE(a, b);
  EXPECT_EQ(a.ToString().size(), 36u);
  EXPECT_EQ(a.ToString()[14], '4');
}
