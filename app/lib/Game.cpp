#include "app/lib/Game.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "demos/ArenaScene.h"
#include "battle/scene/BattleScene.h"
#include "demos/TerritoryScene.h"
#include "app/lib/DataCheck.h"
#include "app/lib/EngineHost.h"
#include "demos/HeroKitsScene.h"
#include "demos/KitsScene.h"
#include "players/MatchPlayer.h"
#include "players/MatchStarter.h"
#include "demos/PooledKitsScene.h"
#include "battle/scene/BattleMap.h"
#include "demos/TestScene.h"
#include "battle/arena/ArenaTemplates.h"
#include "battle/board/BoardTemplates.h"
#include "battle/map/MapTemplates.h"
#include "battle/rules/ConfigManager.h"
#include "framework/flow/SceneNumbers.h"
#include "framework/saves/IDataMainManager.h"
#include "framework/saves/RotatingSaveFile.h"
#include "meta/boot/BootScene.h"
#include "meta/boot/SceneBegin_C.h"
#include "meta/menu/M_ActMM.h"
#include "meta/scene/MetaScene.h"
#include "battle/records/DataChestMM.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/EditorData.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Optional.h"
#include "engine/core/RunControl.h"
#include "engine/input/Input.h"
#include "engine/io/Files.h"
#include "engine/render/Graphics.h"
#include "engine/ui/EventSystem.h"

namespace zonehold {

using namespace engine;

namespace {

// A match run that names no frame bound ends after 20 minutes of game time with "no result".
constexpr int kMatchFrameBound = 20 * 60 * 60;

// Hands a window event to the input layer (both use bottom-left screen points).
void FeedInput(Input& input, const WindowEvent& e) {
  using K = WindowEvent::Kind;
  bool mouse = e.pointerId == WindowEvent::kMouse;
  switch (e.kind) {
    case K::PointerDown:
    case K::PointerUp:
      if (!mouse) input.FeedTouch(e.pointerId, e.kind == K::PointerDown ? TouchPhase::Began : TouchPhase::Ended, e.position);
      else if (e.button == 1) input.FeedMouseButton(e.kind == K::PointerDown, e.position);
      break;
    case K::PointerMove:
      if (mouse) input.FeedMouseMove(e.position);
      else input.FeedTouch(e.pointerId, TouchPhase::Moved, e.position);
      break;
    case K::Wheel: input.FeedWheel(e.wheel.y); break;
    case K::Text: input.FeedText(e.text); break;
    case K::Resized: input.SetScreenSize(e.size); break;
    case K::KeyDown:
    case K::KeyUp:
      // The named keys are listed in the same order on both sides.
      if (e.namedKey != WindowEvent::NamedKey::Other)
        input.FeedKey(static_cast<Key>(static_cast<int>(e.namedKey) - 1), e.kind == K::KeyDown);
      break;
    case K::Quit: break;
  }
}

// Whether the editor data can be trusted for a run: a value out of its range, a wrong kind or a
// missing required file stops it with the lines --check-data prints (the scenes are not built).
bool EditorDataFit(Runtime& runtime) {
  DataReport report = CheckGameData(runtime, false);
  if (report.Ok()) return true;
  std::fprintf(stderr, "zonehold: the editor data has %zu problems\n", report.Problems().size());
  for (const std::string& p : report.Problems()) std::fprintf(stderr, "  %s\n", p.c_str());
  return false;
}

// The scene a run opens: --scene, else the boot scene.
int FirstScene(const Options& options) { return options.scene.value_or(kBootScene); }

}  // namespace

// A match run starts from the match starter, which picks (or is given) the battle scene.
void StartMatchRun(EngineHost& host, const Options& options) {
  Runtime& runtime = host.runtime();
  RegisterGame(runtime);
  std::optional<int> forced;
  if (options.scene && *options.scene != kBootScene) forced = *options.scene;
  runtime.RegisterScene(kMatchStarterScene, "MatchStarter",
                        [forced](engine::Scene& s) { BuildMatchStarterScene(s, forced); });
  BindMatchPlayer(runtime, *options.player, options.toMenu);
  runtime.LoadScene(kMatchStarterScene);
  host.platform().sdk().Init();
}

bool StartScene(EngineHost& host, int scene) {
  Runtime& runtime = host.runtime();
  RegisterGame(runtime);
  if (!runtime.FindScene(scene)) {
    std::fprintf(stderr, "zonehold: no scene with build index %d\n", scene);
    return false;
  }
  if (scene >= kFirstBattleScene && scene <= kLastBattleScene) {
    // A battle scene opened directly plays as the match starter would start it: the world marked
    // started, the per-match values, the first incomplete arena handed over, and a map of the
    // ladder played as no tutorial (the flag cleared, unsaved).
    LoadHandedOver(runtime, scene);
  } else {
    // A run that opens another later scene directly stands in for the boot step: the world counts
    // as started, and the kept store gets the boot step's per-match values.
    if (scene != kBootScene) ConfigManager::PROGRAM_isInit(runtime) = true;
    runtime.LoadScene(scene);
    // Optional: only the game's own scenes keep the main store; a demo scene keeps none of its own.
    engine::Optional<IDataMainManager> store;
    store.Resolve(runtime.projectContainer());
    if (scene != kBootScene && store) WriteBootMatchValues(*store);
  }
  // The publisher's SDK reports that it has started once the game is up.
  host.platform().sdk().Init();
  return true;
}

namespace {

// The seed of a run: --seed, else one drawn from the system's entropy.
uint64_t ChooseSeed(const Options& options) {
  if (options.seed) return *options.seed;
  std::random_device entropy;
  return (uint64_t(entropy()) << 32) ^ entropy();
}

// The menu's settling service once its settling of this visit has ended (settled, or failed to
// save), or null (not in the menu, or still settling).
const M_ActMM* SettledMenu(Runtime& runtime) {
  engine::Scene* scene = runtime.ActiveScene();
  if (!scene || scene->Name() != kMetaSceneName) return nullptr;
  const M_ActMM* act = scene->FindFirst<M_ActMM>();
  return act && act->IsActEnded() ? act : nullptr;
}

// "menu: settled frames=F cups=C league=L experience=E gems=G keys=K wins=W losses=L chests=N":
// what the menu holds once it has settled the match.
std::string MenuLine(Runtime& runtime, int64_t frames) {
  // The menu's settling took the kept store strictly, so a settled menu has it.
  IDataMainManager* d = &runtime.projectContainer().Resolve<IDataMainManager>();
  using K = DataMainPeremen;
  int chests = 0;
  if (auto* store = runtime.ActiveScene()->FindFirst<DataChestMM>())
    for (const ChestPlaceSave& p : store->Get_list_ChestPlaceSave()) chests += p.isHaveChest;
  char line[256];
  std::snprintf(line, sizeof line,
                "menu: settled frames=%lld cups=%d league=%d experience=%d gems=%d keys=%d wins=%d losses=%d chests=%d",
                static_cast<long long>(frames), d->Get<int32_t>(K::Meta_CupCurent), d->Get<int32_t>(K::Meta_lvlLiga),
                d->Get<int32_t>(K::Meta_Experience), d->Get<int32_t>(K::Meta_Gem), d->Get<int32_t>(K::Meta_key),
                d->Get<int32_t>(K::STAT_countWin), d->Get<int32_t>(K::STAT_countLost), chests);
  return line;
}

// Runs frames until the frame bound, a quit request, a fault of the input script, the window
// closing, or (headless) the end of a match, or with --to-menu until the menu has settled it; prints
// the run's result lines and returns its exit code.
int RunFrames(EngineHost& host, const Options& options, EngineHost::Mode mode) {
  using Mode = EngineHost::Mode;
  RunControl& control = host.control();
  InputScript* script = host.script();
  Input& input = host.input();
  auto feed = [&input](const WindowEvent& e) { FeedInput(input, e); };
  auto bound = [&]() -> int64_t {
    if (options.frames >= 0) return options.frames;
    if (options.toMenu) return kMatchFrameBound;
    if (mode == Mode::Screenshot) return kScreenshotFrames;
    if (mode == Mode::Headless && (control.Match().begun || options.player)) return kMatchFrameBound;
    return -1;
  };
  int exitCode = 0;
  int64_t frames = 0;
  bool settled = false;
  // A scene built with faults (a missing service, an unset reference) stops the run at once.
  auto miswired = [&] {
    const std::vector<std::string>& faults = host.runtime().SceneFaults();
    for (const std::string& f : faults) std::fprintf(stderr, "zonehold: %s\n", f.c_str());
    if (!faults.empty()) exitCode = 1;
    return !faults.empty();
  };
  while (!miswired() && (bound() < 0 || frames < bound())) {
    // In a window the loop is paced by the display: presenting the frame waits for vsync.
    if (mode == Mode::Window && !host.graphics()->PumpEvents(feed)) break;
    host.Frame();
    ++frames;
    if (script && !script->Error().empty()) {
      std::fprintf(stderr, "zonehold: %s: %s\n", Shortened(options.inputFile).c_str(), script->Error().c_str());
      exitCode = 1;
      break;
    }
    if (control.QuitRequested()) break;
    if (options.toMenu) {
      // A settling whose saves failed ends the run too: the match stays for the next start.
      if (const M_ActMM* act = control.Match().ended ? SettledMenu(host.runtime()) : nullptr) {
        settled = !act->SettleFailed();
        break;
      }
    } else if (mode == Mode::Headless && control.Match().ended) {
      break;
    }
  }
  Log::Info("run ended after {} frames", frames);
  if (mode == Mode::Screenshot && exitCode == 0) {
    std::string error;
    Graphics& graphics = *host.graphics();
    if (graphics.SavePng(options.screenshot, &error)) {
      std::printf("screenshot: %s (%dx%d)\n", options.screenshot.c_str(), static_cast<int>(graphics.Size().x),
                  static_cast<int>(graphics.Size().y));
    } else {
      std::fprintf(stderr, "zonehold: %s\n", error.c_str());
      exitCode = 1;
    }
  }
  Runtime& runtime = host.runtime();
  bool matchRun = control.Match().begun || options.player;
  if (matchRun) std::printf("%s\n", control.MatchLine(runtime.Seed()).c_str());
  if (options.toMenu) std::printf("%s\n", settled ? MenuLine(runtime, frames).c_str() : "menu: not settled");
  std::printf("hash: %s\n", HashText(runtime.StateHash()).c_str());
  std::fflush(stdout);
  if (exitCode != 0) return exitCode;
  if (control.QuitCode()) return *control.QuitCode();
  // Only a run that asks for a result fails without one; a run of frames that ran them is done.
  if (options.player && !control.Match().ended) return 3;
  if (options.toMenu && !settled) return 3;
  return 0;
}

int Run(const Options& options, EngineHost::Mode mode, const std::string& editorRoot) {
  using Mode = EngineHost::Mode;
  std::optional<InputScript> script;
  if (!options.inputFile.empty()) {
    std::string error;
    script = InputScript::Load(options.inputFile, &error);
    if (!script) {
      std::fprintf(stderr, "zonehold: %s\n", error.c_str());
      return 1;
    }
  }
  uint64_t seed = ChooseSeed(options);
  std::printf("seed: %llu\n", static_cast<unsigned long long>(seed));
  std::fflush(stdout);

  std::string error;
  auto host = EngineHost::Create(options, mode, seed, std::move(script), &error, editorRoot);
  if (!host) {
    if (mode == Mode::Window)
      std::fprintf(stderr, "zonehold: %s\nRun with --headless, or --screenshot FILE for a picture.\n", error.c_str());
    else
      std::fprintf(stderr, "zonehold: cannot draw the screenshot: %s\n", error.c_str());
    return 2;
  }
  // The game registered once here (the starts below find it so), and its data checked first.
  RegisterGame(host->runtime());
  if (!EditorDataFit(host->runtime())) return 1;
  if (options.player) StartMatchRun(*host, options);
  else if (!StartScene(*host, FirstScene(options))) return 2;
  return RunFrames(*host, options, mode);
}

// Runs `run` with the options' data folder set to a fresh one of its own (named after `prefix`),
// removed afterwards; 2 when no folder can be made.
template <class F>
int InScratchFolder(const Options& options, const char* prefix, const char* who, F run) {
  std::string scratch = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
  if (!mkdtemp(scratch.data())) {
    std::fprintf(stderr, "%s: cannot make a scratch folder\n", who);
    return 2;
  }
  Options inScratch = options;
  inScratch.dataDir = scratch;
  int result = run(inScratch);
  std::error_code ec;
  std::filesystem::remove_all(scratch, ec);
  return result;
}

// Builds every scene on a headless host (so components find their services) whose saves and
// settings go to a scratch folder: checking the data never touches a player's files.
int RunDataCheck(const Options& options, const std::string& editorRoot) {
  return InScratchFolder(options, "zonehold-check", "check-data", [&](const Options& inScratch) {
    std::string error;
    auto host = EngineHost::Create(inScratch, EngineHost::Mode::Headless, options.seed.value_or(0), std::nullopt, &error,
                                   editorRoot);
    if (!host) {
      std::fprintf(stderr, "check-data: %s\n", error.c_str());
      return 2;
    }
    RegisterGame(host->runtime());
    DataReport report = CheckGameData(host->runtime());
    if (report.Ok()) {
      std::printf("check-data: %zu files, no problems\n", host->runtime().editorData().ListFiles().size());
      return 0;
    }
    std::printf("check-data: %zu problems\n", report.Problems().size());
    for (auto& p : report.Problems()) std::printf("  %s\n", p.c_str());
    return 1;
  });
}

}  // namespace

void RegisterGame(Runtime& runtime) {
  if (runtime.FindScene(kBootScene)) return;  // registered already
  runtime.RegisterScene(kBootScene, kBootSceneName, BuildBootScene);
  runtime.RegisterScene(kMetaScene, kMetaSceneName, BuildMetaScene);
  runtime.RegisterScene(kTestSceneIndex, kTestSceneName, BuildTestScene);
  BoardTemplates::Register(runtime);
  MapTemplates::Register(runtime);
  RegisterKitTemplates(runtime);
  runtime.RegisterScene(kKitsSceneIndex, kKitsSceneName, BuildKitsScene);
  RegisterPooledKitsScene(runtime);
  RegisterHeroKitsScene(runtime);
  ArenaTemplates::Register(runtime);
  runtime.RegisterScene(kArenaSceneIndex, kArenaSceneName, BuildArenaScene);
  runtime.RegisterScene(kTerritorySceneIndex, kTerritorySceneName, BuildTerritoryScene);
  RegisterBattleScenes(runtime);
}

int RunGame(const Options& options, const std::string& executablePath) {
  const std::string editorRoot = EditorData::FindRoot(executablePath);

  if (options.checkData) return RunDataCheck(options, editorRoot);

  using Mode = EngineHost::Mode;
  Mode mode = !options.screenshot.empty() ? Mode::Screenshot : options.headless ? Mode::Headless : Mode::Window;
  if (!options.player || !options.dataDir.empty()) {
    // Without a usable data folder nothing is kept: --data-dir must work, the default one may not.
    std::string folder = options.dataDir.empty() ? DataFolder::Default() : options.dataDir, why;
    if (!DataFolder::Check(folder, &why)) {
      if (!options.dataDir.empty()) {
        std::fprintf(stderr, "zonehold: cannot use --data-dir %s: %s\n", options.dataDir.c_str(), why.c_str());
        return 2;
      }
      Options unusable = options;
      unusable.dataFolderFault = Format("The data folder {} cannot be used ({})", folder, why);
      return Run(unusable, mode, editorRoot);
    }
    return Run(options, mode, editorRoot);
  }
  // A match run without --data-dir plays from a fresh folder of its own, removed at its end.
  return InScratchFolder(options, "zonehold-match", "zonehold",
                         [&](const Options& fresh) { return Run(fresh, mode, editorRoot); });
}

}  // namespace zonehold
