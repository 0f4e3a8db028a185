#pragma once
// Frame time and the clocks that drive it. The loop reads a Clock once a frame; tests use a
// ManualClock that they advance by a chosen frame length, which drives game time and real time
// together.
#include <chrono>
#include <cstdint>

namespace engine {

/// Time as seen by the frame being run.
struct Time {
  /// Scaled seconds of this frame (the fixed step inside a fixed step).
  float deltaTime = 0;
  /// Unscaled seconds of this frame.
  float unscaledDeltaTime = 0;
  /// The global time scale (>= 0); 0 stops game time, not real time.
  float timeScale = 1;
  /// Length of one fixed step in game seconds.
  float fixedDeltaTime = 0.02f;
  /// Longest frame the loop accepts; longer real frames are cut to this.
  float maximumDeltaTime = 1.0f / 3.0f;
  /// Most fixed steps run in one frame; game time beyond them is dropped.
  int maxFixedStepsPerFrame = 8;
  /// Scaled seconds since start (at the start of this frame).
  double time = 0;
  /// Unscaled seconds since start.
  double unscaledTime = 0;
  /// Real seconds since start, read from the clock; not affected by the time scale or the cap.
  double realtimeSinceStartup = 0;
  /// Frames begun so far (the first frame is 1).
  uint64_t frameCount = 0;
  /// True while fixed steps run.
  bool inFixedStep = false;
};

class Clock {
 public:
  virtual ~Clock() = default;
  /// Monotonic seconds from an arbitrary origin.
  virtual double NowSeconds() = 0;
};

class SystemClock : public Clock {
 public:
  double NowSeconds() override {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
  }
};

class ManualClock : public Clock {
 public:
  double NowSeconds() override { return now_; }
  void Advance(double seconds) { now_ += seconds; }

 private:
  double now_ = 0;
};

}  // namespace engine
