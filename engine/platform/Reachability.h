#pragma once
// Whether the internet counts as reachable. Without a forced answer it is true when some network
// interface other than loopback is up (if the interfaces cannot be listed, it counts as reachable:
// only a clear "no" holds the game back). The application forces it from --online / --offline.
#include <functional>
#include <optional>

namespace engine {

class Reachability {
 public:
  bool IsReachable() const;
  /// true or false forces the answer; nullopt goes back to asking the interfaces.
  void SetForced(std::optional<bool> reachable) { forced_ = reachable; }
  std::optional<bool> Forced() const { return forced_; }
  /// Replaces the interface check (tests); an empty function restores it.
  void SetProbe(std::function<bool()> probe) { probe_ = std::move(probe); }

  /// True when a non-loopback interface is up.
  static bool NonLoopbackInterfaceUp();

 private:
  std::optional<bool> forced_;
  std::function<bool()> probe_;
};

}  // namespace engine
