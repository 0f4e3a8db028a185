#pragma once
// A headless match of the game's own data for the match benchmarks: a scripted player of the
// given kind on a battle scene, saves and settings in a scratch folder removed at the end.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/lib/EngineHost.h"
#include "app/lib/Game.h"
#include "engine/core/Log.h"

namespace match_bench {

using namespace zonehold;

struct MatchHost {
  std::string folder;
  std::unique_ptr<EngineHost> host;

  MatchHost(PlayerKind kind, int scene, uint64_t seed) {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    folder = (std::filesystem::temp_directory_path() / "zonehold-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) throw std::runtime_error("no scratch folder");
    Options options;
    options.headless = true;
    options.dataDir = folder;
    options.player = kind;
    options.scene = scene;
    std::string error;
    host = EngineHost::Create(options, EngineHost::Mode::Headless, seed, std::nullopt, &error,
                              std::string(ZH_SOURCE_DIR) + "/data");
    if (!host) throw std::runtime_error(error);
    StartMatchRun(*host, options);
  }
  ~MatchHost() {
    host.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  bool Ended() const { return host->control().Match().ended; }
};

}  // namespace match_bench
