#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "framework/input/SwipeFastManager.h"
#include "framework/input/SwipeManager.h"
#include "framework/input/TouchManager.h"
#include "support/TestRuntime.h"
#include "support/TouchServices.h"

using namespace zonehold;
using engine::Vec2;
using testing_support::TestRuntime;

namespace {

// A 1000 x 2000 screen with the touch manager and one swipe detector; the finger's path is fed one
// point a frame: the first point presses, the last releases.
template <class Detector>
struct SwipeWorld {
  engine::Input input;
  TestRuntime t;
  testing_support::TouchServices services;
  Detector* detector = nullptr;
  std::vector<Vec2> swipes;
  ObserverRelay<IOnSwipe, Vec2> probe{[this](Vec2 v) { swipes.push_back(v); }};
  ObserverHandle handle;

  SwipeWorld() {
    input.SetScreenSize({1000, 2000});
    input.Attach(t.runtime);
    services.Attach(t.runtime);
    t.EmptyScene();
    t.runtime.Build("Touch", nullptr, [&](engine::Object& root) {
      root.AddComponent<TouchManager>();
      detector = &root.AddComponent<Detector>();
    });
    detector->OnSwipe().Add(handle, probe);
    t.Step();
  }
  ~SwipeWorld() {
    handle.Dispose();
    services.events.Detach();
    input.Detach();
  }
  /// Feeds the path; returns the swipes seen after each frame (the press frame first).
  std::vector<std::vector<Vec2>> Touch(const std::vector<Vec2>& path, double dt) {
    std::vector<std::vector<Vec2>> seen;
    for (size_t i = 0; i < path.size(); ++i) {
      auto phase = i == 0 ? engine::TouchPhase::Began
                          : i + 1 == path.size() ? engine::TouchPhase::Ended : engine::TouchPhase::Moved;
      input.FeedTouch(3, phase, path[i]);
      t.Step(dt);
      seen.push_back(swipes);
      swipes.clear();
    }
    return seen;
  }
};

std::vector<Vec2> Line(Vec2 from, Vec2 step, int points) {
  std::vector<Vec2> out;
  for (int i = 0; i < points; ++i) out.push_back(from + step * static_cast<float>(i));
  return out;
}

std::vector<Vec2> All(const std::vector<std::vector<Vec2>>& frames) {
  std::vector<Vec2> out;
  for (auto& f : frames) out.insert(out.end(), f.begin(), f.end());
  return out;
}

}  // namespace

TEST(TouchSwipe, ReleaseSwipeNeedsSpeedOverTheLastMoments) {
  // Swipe_pixel 300, TIME_EGO 0.15 / 0.63 s.
  {
    SwipeWorld<SwipeManager> w;
    EXPECT_FLOAT_EQ(w.detector->Swipe_pixel, 300);
    // 30 px a frame upward: 0.9 screen heights a second. The 10 held samples are fewer than
    // TIME_EGO, so the vector runs from the first held sample.
    auto path = Line({500, 500}, {0, 30}, 11);
    path.push_back(path.back());
    EXPECT_EQ(All(w.Touch(path, 1.0 / 60)), (std::vector<Vec2>{{0, 270}}));
  }
  {
    SwipeWorld<SwipeManager> w;
    auto path = Line({500, 500}, {0, 5}, 41);  // 0.15 screen heights a second
    path.push_back(path.back());
    EXPECT_TRUE(All(w.Touch(path, 1.0 / 60)).empty());
  }
  {
    SwipeWorld<SwipeManager> w;
    EXPECT_TRUE(All(w.Touch({{500, 500}, {500, 900}, {500, 1400}}, 1.0 / 60)).empty())
        << "a single held sample is no swipe";
  }
}

TEST(TouchSwipe, FastSwipesFireWhileMovingAgainstEverySampleOldEnoughUntilANearerOne) {
  // Frames of 0.125 s and KOF_time 0.25 s: at held frame k the samples of frames up to k - 2 count.
  // Swipe_pixel 80, TouchEnd_Swipe_pixel 16.
  struct Case {
    const char* name;
    std::vector<Vec2> path;
    std::vector<std::vector<Vec2>> expected;
  };
  const std::vector<Case> cases = {
      {"50 px a frame: one more swipe each frame, newest sample first; the release swipe from the first",
       {{0, 0}, {50, 0}, {100, 0}, {150, 0}, {200, 0}, {200, 0}},
       {{}, {}, {}, {{100, 0}}, {{100, 0}, {150, 0}}, {{150, 0}}}},
      {"the walk stops at the first sample nearer than Swipe_pixel",
       {{0, 0}, {0, 0}, {150, 0}, {160, 0}, {170, 0}, {230, 0}, {230, 0}},
       {{}, {}, {}, {{160, 0}}, {}, {}, {{230, 0}}}},
      {"a short touch released far enough from its first sample",
       {{0, 0}, {10, 0}, {20, 0}, {40, 0}},
       {{}, {}, {}, {{30, 0}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SwipeWorld<SwipeFastManager> w;
    w.detector->KOF_time = 0.25f;
    EXPECT_EQ(w.Touch(c.path, 0.125), c.expected);
  }
  SwipeWorld<SwipeFastManager> longTouch;
  longTouch.detector->KOF_time = 0.25f;
  auto path = Line({0, 0}, {0, 0}, 10);
  path.push_back({0, 60});
  EXPECT_TRUE(All(longTouch.Touch(path, 0.125)).empty()) << "a touch of a second or more is no release swipe";
}
