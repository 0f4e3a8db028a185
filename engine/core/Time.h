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

/// The UTC clock in ticks of 100 ns since 0001-01-01 00:00 (the stored form of real-time marks).
class UtcClock {
 public:
  virtual ~UtcClock() = default;
  virtual int64_t NowTicks() = 0;

  static constexpr int64_t kTicksPerSecond = 10'000'000;
  /// Ticks at 1970-01-01 00:00 UTC.
  static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
};

class SystemUtcClock : public UtcClock {
 public:
  int64_t NowTicks() override {
    using namespace std::chrono;
    auto since = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    return kUnixEpochTicks + since / 100;
  }
};

/// A clock that tests set and advance.
class ManualUtcClock : public UtcClock {
 public:
  explicit ManualUtcClock(int64_t ticks = UtcClock::kUnixEpochTicks) : ticks_(ticks) {}
  int64_t NowTicks() override { return ticks_; }
  void Set(int64_t ticks) { ticks_ = ticks; }
  void AdvanceSeconds(double s) { ticks_ += static_cast<int64_t>(s * kTicksPerSecond); }

 private:
  int64_t ticks_;
};

/// UTC that follows a world's clock from a fixed instant: headless runs and tests repeat exactly.
class FollowingUtcClock : public UtcClock {
 public:
  FollowingUtcClock(Clock& clock, int64_t startTicks) : clock_(clock), start_(startTicks), origin_(clock.NowSeconds()) {}
  int64_t NowTicks() override {
    return start_ + static_cast<int64_t>((clock_.NowSeconds() - origin_) * static_cast<double>(kTicksPerSecond));
  }

 private:
  Clock& clock_;
  int64_t start_;
  double origin_;
};

}  // namespace engine
