#include <gtest/gtest.h>

#include "engine/core/CommandLine.h"

using engine::ParseCommandLine;

TEST(CommandLine, FlagsAndTheirErrors) {
  struct Case {
    std::vector<std::string> args;
    std::string error;  // a part of the error, empty when the line is good
  };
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
  };
  for (auto& c : cases) {
    auto r = ParseCommandLine(c.args);
    std::string line;
    for (auto& a : c.args) line += a + " ";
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
}
