#pragma once
// The platform stand-ins of one runtime: haptics, the publisher SDK and reachability, bound in the
// project container under their interfaces (Haptics, PublisherSdk, Reachability), which is how
// game code reaches them:
//     vibro_ = &container.Resolve<engine::Haptics>();
// The application makes one after the runtime (which attaches it there, WorldService.h), passes
// --online / --offline in, and calls sdk().Init() when it has started.
#include <optional>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/WorldService.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/PublisherSdk.h"
#include "engine/platform/Reachability.h"

namespace engine {

struct PlatformOptions {
  /// --online (true) / --offline (false); unset: ask the network interfaces.
  std::optional<bool> online;
  /// The SDK's events file; empty: the default file in the world's data folder.
  std::string sdkFile;
  /// Stamps the SDK's lines; null: the world's UTC clock.
  UtcClock* clock = nullptr;
};

class PlatformServices : public WorldService {
 public:
  PlatformServices(Runtime& runtime, const PlatformOptions& options = {});
  ~PlatformServices() override;
  PlatformServices(const PlatformServices&) = delete;
  PlatformServices& operator=(const PlatformServices&) = delete;

  DesktopHaptics& haptics() { return haptics_; }
  LocalPublisherSdk& sdk() { return sdk_; }
  Reachability& reachability() { return reachability_; }

 private:
  void Bind(Container& c) override;
  void Unbind(Container& c) override;

  DesktopHaptics haptics_;
  LocalPublisherSdk sdk_;
  Reachability reachability_;
};

}  // namespace engine
