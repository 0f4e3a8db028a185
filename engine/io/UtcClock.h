#pragma once
// The UTC clock in ticks of 100 ns since 0001-01-01 00:00 (the stored form of real-time marks),
// and globally unique identifiers.
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Time.h"

namespace engine {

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
  int64_t NowTicks() override;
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

/// A UTC clock that follows a frame clock: it reads `startTicks` when made and then advances as the
/// frame clock does, so a run on a manual clock has a UTC time that moves with its frames.
class FrameUtcClock : public UtcClock {
 public:
  FrameUtcClock(Clock& clock, int64_t startTicks) : clock_(clock), start_(startTicks), origin_(clock.NowSeconds()) {}
  int64_t NowTicks() override;

 private:
  Clock& clock_;
  int64_t start_;
  double origin_;
};

/// A random (version 4) GUID.
struct Guid {
  std::array<uint8_t, 16> bytes{};
  static Guid New();
  /// "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx", lower case.
  std::string ToString() const;
  bool operator==(const Guid&) const = default;
};

}  // namespace engine
