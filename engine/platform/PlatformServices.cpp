/*
 * Owns the three desktop services, configures them from the options and puts them in a container
 * under their interfaces.
 */
#include "engine/platform/PlatformServices.h"

#include "engine/io/Files.h"

namespace engine {

PlatformServices::PlatformServices(Runtime& runtime, const PlatformOptions& options)
    : WorldService("platform"),
      sdk_(options.sdkFile.empty() ? DataFolder::File(runtime, LocalPublisherSdk::kFileName) : options.sdkFile,
           options.clock ? options.clock : &runtime.utcClock()) {
  reachability_.SetForced(options.online);
  // Comes last, when all three members exist and the forced answer is set.
  Attach(runtime);
}

// Runs while the members are still alive, since they are destroyed after this body.
PlatformServices::~PlatformServices() { Detach(); }

void PlatformServices::Bind(Container& c) {
  c.Bind<Haptics>(haptics_);
  c.Bind<PublisherSdk>(sdk_);
  c.Bind<Reachability>(reachability_);
}

void PlatformServices::Unbind(Container& c) {
  c.Unbind<Reachability>(reachability_);
  c.Unbind<PublisherSdk>(sdk_);
  c.Unbind<Haptics>(haptics_);
}

}  // namespace engine
