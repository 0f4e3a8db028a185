/*
 * Steps a runtime by hand, reports phases and results to a RunControl, and checks the summary line
 * it gives for a seed. The first result and the first quit code must hold against later ones.
 */
#include <gtest/gtest.h>

#include <regex>

#include "engine/core/RunControl.h"
#include "support/TestRuntime.h"

using namespace engine;

TEST(RunControl, TheMatchLineReportsTheEndPhaseAndTheFirstQuitHolds) {
  testing_support::TestRuntime t;
  t.EmptyScene().CreateObject("Board");
  RunControl control(t.runtime);
  EXPECT_FALSE(control.Match().begun);

  t.Step();  // frame 0
  control.BeginMatch();
  control.BuildPhaseEntered();
  for (int f = 1; f <= 3; ++f) t.Step();
  control.BuildPhaseEntered();
  t.Step();  // frame 4
  control.EndPhaseEntered(MatchResult::Loss);
  // Kept to compare with the line after one more frame and a Win: neither the frame count nor the
  // hash may move once the end phase was entered.
  std::string line = control.MatchLine(9);
  t.Step();
  control.EndPhaseEntered(MatchResult::Win);  // ignored: the first result stays
  EXPECT_EQ(control.MatchLine(9), line);
  EXPECT_TRUE(std::regex_match(line, std::regex("match: loss seed=9 phases=2 frames=4 hash=[0-9a-f]{16}"))) << line;

  // Shares the runtime but counts its own phases, hence phases=0.
  RunControl unfinished(t.runtime);
  unfinished.BeginMatch();
  t.Step();
  // No end phase: "none", with the frames run so far (7).
  std::string none = unfinished.MatchLine(9);
  EXPECT_TRUE(std::regex_match(none, std::regex("match: none seed=9 phases=0 frames=7 hash=[0-9a-f]{16}"))) << none;

  control.RequestQuit(4);
  control.RequestQuit(0);
  EXPECT_EQ(control.QuitCode(), 4);
  // Padded with zeros to sixteen digits, the width the patterns above require.
  EXPECT_EQ(HashText(0xabcULL), "0000000000000abc");
}
