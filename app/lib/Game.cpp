#include "app/lib/Game.h"

#include <cstdio>

#include "engine/core/EditorData.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace zonehold {

using namespace engine;

void RegisterGame(Runtime& runtime) {
  // Until the game's own scenes exist, scene 0 is an empty placeholder.
  runtime.RegisterScene(0, "Boot", [](Scene& scene) { scene.CreateObject("Boot"); });
}

int RunGame(const Options& options, const std::string& executablePath) {
  EditorData::SetRoot(EditorData::FindRoot(executablePath));
  if (!options.dataDir.empty()) DataFolder::Set(options.dataDir);

  if (options.checkData) {
    SystemClock clock;
    Runtime runtime(clock);
    RegisterGame(runtime);
    DataReport report = EditorData::CheckAll();
    if (report.Ok()) {
      std::printf("check-data: %zu files, no problems\n", EditorData::ListFiles().size());
      return 0;
    }
    std::printf("check-data: %zu problems\n", report.Problems().size());
    for (auto& p : report.Problems()) std::printf("  %s\n", p.c_str());
    return 1;
  }

  if (!options.headless) {
    std::fprintf(stderr, "zonehold: the window is not built yet; run with --headless\n");
    return 2;
  }

  // Headless frames are a fixed 1/60 s on a manual clock, so a seeded run is reproducible.
  ManualClock clock;
  Runtime runtime(clock);
  runtime.SetSeed(options.seed.value_or(0));
  RegisterGame(runtime);
  if (!runtime.FindScene(options.scene)) {
    std::fprintf(stderr, "zonehold: no scene with build index %d\n", options.scene);
    return 2;
  }
  runtime.LoadScene(options.scene);
  for (int f = 0; options.frames < 0 || f < options.frames; ++f) runtime.Step(clock, 1.0 / 60.0);
  Log::Info("headless run: {} frames", options.frames);
  return 0;
}

}  // namespace zonehold
