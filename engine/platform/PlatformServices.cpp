#include "engine/platform/PlatformServices.h"

namespace engine {

PlatformServices::PlatformServices(Runtime& runtime, const PlatformOptions& options)
    : runtime_(runtime), sdk_(options.sdkFile, options.clock) {
  reachability_.SetForced(options.online);
  Container& c = runtime.projectContainer();
  c.Bind<Haptics>(haptics_);
  c.Bind<PublisherSdk>(sdk_);
  c.Bind<Reachability>(reachability_);
}

PlatformServices::~PlatformServices() {
  Container& c = runtime_.projectContainer();
  c.Unbind<Reachability>(reachability_);
  c.Unbind<PublisherSdk>(sdk_);
  c.Unbind<Haptics>(haptics_);
}

}  // namespace engine
