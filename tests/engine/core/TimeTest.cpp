/*
 * Feeds chosen frame lengths to a runtime and counts the FixedUpdate calls that result. Frame time
 * gathers until it fills a fixed step, and the time scale slows or stops game time while real time
 * runs on.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {
struct FixedCounter : Component {
  int steps = 0;
  FixedCounter() { WantCallbacks(kFixedUpdate); }
  void FixedUpdate() override { ++steps; }
};
}  // namespace

TEST(Time, FixedStepsFollowTheAccumulator) {
  struct Case {
    std::vector<double> frames;
    int steps;
  };
  // With steps of 0.02 s, a frame of 0.05 gives two and leaves 0.01. The 1.0 frame, cut to 1/3 s,
  // would still fill 16 steps, so the cap decides.
  std::vector<Case> cases = {
      {{0.02}, 1},
      {{0.01, 0.01}, 1},
      {{0.019}, 0},
      {{0.05}, 2},               // 0.01 left over
      {{0.05, 0.01}, 3},         // the leftover completes a step
      {{0.1, 0.1, 0.1}, 15},
      {{1.0}, 8},                // a frame is cut to 1/3 s and steps are capped at 8 a frame
  };
  for (auto& c : cases) {
    // A new runtime per case, so no leftover time carries over.
    testing_support::TestRuntime t;
    Scene& s = t.EmptyScene();
    auto& counter = s.CreateObject("F").AddComponent<FixedCounter>();
    for (double f : c.frames) t.Step(f);
    EXPECT_EQ(counter.steps, c.steps) << "frames of " << c.frames.size() << ", first " << c.frames[0];
  }
}

TEST(Time, ZeroTimeScaleStopsGameTimeButNotRealTime) {
  testing_support::TestRuntime t;
  Scene& s = t.EmptyScene();
  auto& counter = s.CreateObject("F").AddComponent<FixedCounter>();
  t.runtime.SetTimeScale(0);
  for (int i = 0; i < 30; ++i) t.Step(0.1);
  const Time& time = t.runtime.time();
  EXPECT_EQ(time.deltaTime, 0);
  EXPECT_FLOAT_EQ(time.unscaledDeltaTime, 0.1f);
  EXPECT_NEAR(time.realtimeSinceStartup, 3.0, 1e-9);
  EXPECT_EQ(time.time, 0);
  EXPECT_EQ(counter.steps, 0);
  t.runtime.SetTimeScale(0.5f);
  t.Step(0.1);
  EXPECT_FLOAT_EQ(t.runtime.time().deltaTime, 0.05f);
  // 0.1 s at half scale is 0.05 s, two steps; the 3 s spent stopped add none.
  EXPECT_EQ(counter.steps, 2);
  // Frames count while time stands still: 30 stopped and one more.
  EXPECT_EQ(t.runtime.time().frameCount, 31u);
}
