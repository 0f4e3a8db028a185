#include "app/lib/Game.h"

#include <cstdio>
#include <memory>

#include "app/lib/EngineHost.h"
#include "app/lib/TestScene.h"
#include "battle/CardSaver.h"
#include "battle/DataArenaMM.h"
#include "battle/DataChestMM.h"
#include "battle/HeroSaver.h"
#include "battle/HouseSaver.h"
#include "battle/ResSaver.h"
#include "battle/rules/BattleDataCheck.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/EditorData.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/io/Files.h"
#include "engine/physics2d/PhysicsLayers.h"
#include "engine/render/Graphics.h"
#include "engine/ui/EventSystem.h"

namespace zonehold {

using namespace engine;

namespace {

// Frames a screenshot runs before it is taken, so that every component has started and drawn.
constexpr int kScreenshotFrames = 2;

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

// The scene a windowed or screenshot run opens: the test scene while scene 0 is a placeholder.
int FirstWindowedScene(const Options& options) { return options.scene == 0 ? kTestSceneIndex : options.scene; }

// Registers the game and loads the first scene; false (said why) when there is no such scene.
bool StartScene(EngineHost& host, int scene) {
  Runtime& runtime = host.runtime();
  RegisterGame(runtime);
  if (!runtime.FindScene(scene)) {
    std::fprintf(stderr, "zonehold: no scene with build index %d\n", scene);
    return false;
  }
  runtime.LoadScene(scene);
  // The publisher's SDK reports that it has started once the game is up.
  host.platform().sdk().Init();
  return true;
}

int RunScreenshot(const Options& options, const std::string& editorRoot) {
  std::string error;
  auto host = EngineHost::Create(options, EngineHost::Mode::Screenshot, &error, editorRoot);
  if (!host) {
    std::fprintf(stderr, "zonehold: cannot draw the screenshot: %s\n", error.c_str());
    return 1;
  }
  if (!StartScene(*host, FirstWindowedScene(options))) return 2;
  for (int f = 0; f < kScreenshotFrames; ++f) host->Frame();
  Graphics& graphics = *host->graphics();
  if (!graphics.SavePng(options.screenshot, &error)) {
    std::fprintf(stderr, "zonehold: %s\n", error.c_str());
    return 1;
  }
  std::printf("screenshot: %s (%dx%d)\n", options.screenshot.c_str(), static_cast<int>(graphics.Size().x),
              static_cast<int>(graphics.Size().y));
  return 0;
}

int RunWindow(const Options& options, const std::string& editorRoot) {
  std::string error;
  auto host = EngineHost::Create(options, EngineHost::Mode::Window, &error, editorRoot);
  if (!host) {
    std::fprintf(stderr, "zonehold: %s\nRun with --headless, or --screenshot FILE for a picture.\n", error.c_str());
    return 2;
  }
  if (!StartScene(*host, FirstWindowedScene(options))) return 2;
  // The loop is paced by the display: presenting the frame waits for vsync.
  Input& input = host->input();
  auto feed = [&input](const WindowEvent& e) { FeedInput(input, e); };
  for (int f = 0; host->graphics()->PumpEvents(feed) && (options.frames < 0 || f < options.frames); ++f)
    host->Frame();
  return 0;
}

int RunHeadless(const Options& options, const std::string& editorRoot) {
  // Headless frames are a fixed 1/60 s on a manual clock, so a seeded run is reproducible.
  std::string error;
  auto host = EngineHost::Create(options, EngineHost::Mode::Headless, &error, editorRoot);
  if (!host || !StartScene(*host, options.scene)) return 2;
  for (int f = 0; options.frames < 0 || f < options.frames; ++f) host->Frame();
  Log::Info("headless run: {} frames", options.frames);
  return 0;
}

// The editor tables read row by row, so that a missing or mistyped field is reported.
void RegisterTableChecks(EditorData& data) {
  data.RegisterCheck("tables", [](EditorData& d) {
    CardSaver::LoadTables(d);
    HouseSaver::LoadTables(d);
    ResSaver::LoadTables(d);
    HeroSaver::LoadTables(d);
    DataArenaMM::LoadTables(d);
    DataChestMM::LoadTables(d);
  });
}

}  // namespace

void RegisterGame(Runtime& runtime) {
  // Until the game's own scenes exist, scene 0 is an empty placeholder.
  runtime.RegisterScene(0, "Boot", [](Scene& scene) { scene.CreateObject("Boot"); });
  runtime.RegisterScene(kTestSceneIndex, kTestSceneName, BuildTestScene);
}

int RunGame(const Options& options, const std::string& executablePath) {
  const std::string editorRoot = EditorData::FindRoot(executablePath);

  if (options.checkData) {
    SystemClock clock;
    Runtime runtime(clock);
    EditorData& data = runtime.editorData();
    data.SetRoot(editorRoot);
    RegisterGame(runtime);
    PhysicsLayers::RegisterDataCheck(data);
    RegisterTableChecks(data);
    BattleDataCheck::Register(runtime);
    DataReport report = data.CheckAll();
    if (report.Ok()) {
      std::printf("check-data: %zu files, no problems\n", data.ListFiles().size());
      return 0;
    }
    std::printf("check-data: %zu problems\n", report.Problems().size());
    for (auto& p : report.Problems()) std::printf("  %s\n", p.c_str());
    return 1;
  }

  if (!options.screenshot.empty()) return RunScreenshot(options, editorRoot);
  if (!options.headless) return RunWindow(options, editorRoot);
  return RunHeadless(options, editorRoot);
}

}  // namespace zonehold
