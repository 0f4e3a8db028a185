/*
 * Runs tables of inputs through ParseCommandLine and ParseUtc and compares what comes back with
 * the expected result. The parser returns one object holding both an error text and the options,
 * so the first test checks error texts row by row and then reads the parsed option values. The
 * second test checks instants as 64-bit tick counts, with an empty optional for refused text. Rows
 * share no state, so a new case needs only a new row.
 */
#include <gtest/gtest.h>

#include "app/lib/CommandLine.h"

using zonehold::ParseCommandLine;
using zonehold::ParseUtc;

TEST(CommandLine, FlagsAndTheirErrors) {
  struct Case {
    std::vector<std::string> args;
    std::string error;  // a part of the error, empty when the line is good
  };
  // Scenes 0, 2 and 5 are accepted with --player while 1 and 9 are refused, so a change to the
  // battle scenes has to be matched here.
  std::vector<Case> cases = {
      {{}, ""},
      {{"--headless", "--frames", "120", "--seed", "42", "--scene", "3"}, ""},
      {{"--size", "720x1280", "--data-dir", "/tmp/x", "--offline"}, ""},
      {{"--frames"}, "needs a value"},
      {{"--frames", "-1"}, "--frames"},
      {{"--frames", "12abc"}, "--frames"},
      {{"--seed", "x"}, "--seed"},
      {{"--size", "10x10"}, "--size"},
      {{"--size", "720"}, "--size"},
      {{"--data-dir", ""}, "--data-dir"},
      {{"--fly"}, "unknown option --fly"},
      {{"--headless", "--input", "in.jsonl", "--utc", "2026-03-01T12:00:00Z"}, ""},
      {{"--screenshot", "a.png", "--input", "in.jsonl", "--frames", "5"}, ""},
      {{"--input", "in.jsonl"}, "--input needs --headless or --screenshot"},
      {{"--utc", "2026-02-29"}, "--utc"},
      {{"--scene", "-2"}, "--scene"},
      {{"--headless", "--player", "sensible", "--scene", "5", "--seed", "3"}, ""},
      {{"--headless", "--player", "mirror", "--scene", "0"}, ""},
      {{"--headless", "--player", "idle", "--scene", "2"}, ""},
      {{"--headless", "--player", "idle", "--scene", "9"}, "--player plays a battle scene"},
      {{"--headless", "--player", "idle", "--scene", "1"}, "--player plays a battle scene"},
      {{"--player", "clever"}, "--player needs idle, sensible or mirror"},
      {{"--player"}, "needs a value"},
      {{"--headless", "--player", "idle", "--to-menu"}, ""},
      {{"--headless", "--to-menu"}, "--to-menu needs --player"},
      // A flag counts once; a second one, or its opposite, is refused.
      {{"--online", "--offline"}, "--online and --offline contradict each other"},
      {{"--offline", "--headless", "--online"}, "--online and --offline contradict each other"},
      {{"--headless", "--frames", "3", "--headless"}, "--headless is given twice"},
      {{"--frames", "3", "--frames", "4"}, "--frames is given twice"},
      {{"--seed", "1", "--scene", "3", "--seed", "1"}, "--seed is given twice"},
      {{"-h", "--help"}, "--help is given twice"},
      {{"--data-dir", "--headless", "--headless"}, ""},  // a value is no flag: here a folder's name
  };
  for (auto& c : cases) {
    auto r = ParseCommandLine(c.args);
    std::string line;
    for (auto& a : c.args) line += a + " ";
    // The empty case needs its own equality check: find("") returns 0 on any string, so the other
    // branch would pass whatever error came back.
    if (c.error.empty()) EXPECT_EQ(r.error, "") << line;
    else EXPECT_NE(r.error.find(c.error), std::string::npos) << line << " -> " << r.error;
  }
  auto r = ParseCommandLine({"--headless", "--frames", "120", "--seed", "42", "--size", "720x1280", "--online"});
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.frames, 120);
  EXPECT_EQ(r.options.seed, 42u);
  EXPECT_EQ(r.options.width, 720);
  EXPECT_EQ(r.options.height, 1280);
  EXPECT_EQ(r.options.online, true);
  EXPECT_FALSE(r.options.scene.has_value()) << "no --scene: each mode opens its own first scene";
  // Scene 0 must stay distinct from no scene: an empty optional compares unequal to 0, so this
  // fails if 0 is treated as unset.
  EXPECT_EQ(ParseCommandLine({"--scene", "0"}).options.scene, 0);
  EXPECT_EQ(ParseCommandLine({"--player", "mirror"}).options.player, zonehold::PlayerKind::Mirror);
  EXPECT_FALSE(r.options.player.has_value());
}

TEST(CommandLine, UtcInstants) {
  // The LL suffix keeps the product in 64 bits; 864,000,000,000 ticks would overflow a 32-bit int.
  constexpr int64_t kDay = 86400LL * 10'000'000;
  constexpr int64_t k2026 = 639'028'224'000'000'000;  // 2026-01-01 00:00 UTC in ticks
  struct Case {
    const char* text;
    std::optional<int64_t> ticks;
  };
  // An offset is subtracted to reach UTC: 01:30 at +01:30 is 00:00, and 23:00 at -01:00 is
  // midnight of the next day. At 10,000,000 ticks a second, .25 adds 2,500,000. The first instant
  // of year 1 is tick 0, so the same time at +01:00 would fall an hour below zero and is refused.
  const Case cases[] = {
      {"2026-01-01", k2026},
      {"2026-01-01T00:00:00Z", k2026},
      {"2026-01-02T00:00", k2026 + kDay},
      {"2026-01-01T01:30:00+01:30", k2026},
      {"2025-12-31T23:00:00-01:00", k2026},
      {"2026-01-01T00:00:00.25Z", k2026 + 2'500'000},
      {"2024-02-29T00:00:00Z", k2026 - 672 * kDay},
      {"0001-01-01T00:00:00Z", 0},
      {"1970-01-01T00:00:00Z", 621'355'968'000'000'000},
      {"2025-02-29", std::nullopt},
      {"2026-13-01", std::nullopt},
      {"2026-01-01T24:00:00Z", std::nullopt},
      {"2026-01-01T10:00:00Q", std::nullopt},
      {"2026-1-1", std::nullopt},
      {"0001-01-01T00:00:00+01:00", std::nullopt},
      {"", std::nullopt},
  };
  // Comparing optionals keeps a valid 0 apart from a refusal.
  for (const Case& c : cases) EXPECT_EQ(ParseUtc(c.text), c.ticks) << c.text;
}
