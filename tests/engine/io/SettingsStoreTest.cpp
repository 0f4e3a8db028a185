#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/SettingsStore.h"
#include "engine/io/UtcClock.h"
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
