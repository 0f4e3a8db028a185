#pragma once
// The menu scene in a screenshot-mode host (drawn off-screen at 540x960), for the menu's benchmarks.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/lib/EngineHost.h"
#include "app/lib/Game.h"
#include "battle/rules/ConfigManager.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "framework/flow/SceneNumbers.h"
#include "framework/saves/IDataMainManager.h"
#include "meta/boot/SceneBegin_C.h"
#include "meta/scene/MetaScene.h"

namespace meta_bench {

using namespace zonehold;

// A screenshot-mode host whose saves and settings go to a scratch folder, with the boot step's
// writes done, so the menu opens as it does after boot.
struct MenuHost {
  std::string folder;
  std::unique_ptr<EngineHost> host;

  MenuHost() {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    folder = (std::filesystem::temp_directory_path() / "zonehold-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) throw std::runtime_error("no scratch folder");
    Options options;
    options.dataDir = folder;
    options.screenshot = folder + "/unused.png";
    std::string error;
    host = EngineHost::Create(options, EngineHost::Mode::Screenshot, 1, std::nullopt, &error,
                              std::string(ZH_SOURCE_DIR) + "/data");
    if (!host) throw std::runtime_error(error);
    engine::Runtime& runtime = host->runtime();
    RegisterGame(runtime);
    ConfigManager::PROGRAM_isInit(runtime) = true;
    Load();
    WriteBootMatchValues(runtime.projectContainer().Resolve<IDataMainManager>());
    for (int i = 0; i < 3; ++i) host->Frame();  // the carousel's start step and a first draw
  }
  ~MenuHost() {
    host.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  void Load() { host->runtime().LoadScene(kMetaScene); }
};

}  // namespace meta_bench
