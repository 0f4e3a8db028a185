#pragma once
// Everything one run of the game needs around the runtime, made and torn down in a safe order:
// the settings store and UTC clock, sound, drawing (a window, an off-screen picture, or none when
// headless), input and the UI event system, the runtime itself, tasks and tweens, the platform
// stand-ins, the 2D physics world, the run control (quit requests and match reports) and, when
// given, an input script. All are bound in the project container before the first scene loads.
//
// One clock: a window runs on the system clock and the system's UTC time; a headless or screenshot
// run steps a manual clock by a fixed 1/60 s a frame, and the world's UTC clock starts at a fixed
// instant (--utc, else the world's default) and advances with those frames, so a seeded run with
// the same input repeats exactly.
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "app/lib/CommandLine.h"
#include "engine/core/RunControl.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/io/SettingsStore.h"
#include "engine/io/UtcClock.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/Graphics.h"
#include "engine/tasks/TaskServices.h"
#include "engine/ui/EventSystem.h"

namespace zonehold {

class EngineHost {
 public:
  enum class Mode { Headless, Screenshot, Window };

  /// Makes the host for a world of `seed` reading editor data under `editorRoot`, fed by `script`
  /// when there is one; null with `error` set when drawing cannot start (no display for a window).
  static std::unique_ptr<EngineHost> Create(const Options& options, Mode mode, uint64_t seed,
                                            std::optional<engine::InputScript> script, std::string* error,
                                            const std::string& editorRoot = "data");
  ~EngineHost();
  EngineHost(const EngineHost&) = delete;
  EngineHost& operator=(const EngineHost&) = delete;

  engine::Runtime& runtime() { return *runtime_; }
  engine::Input& input() { return input_; }
  engine::Graphics* graphics() { return graphics_.get(); }
  engine::PlatformServices& platform() { return *platform_; }
  engine::SettingsStore& settings() { return *settings_; }
  engine::RunControl& control() { return *control_; }
  /// The input script, or null.
  engine::InputScript* script() { return script_ ? &*script_ : nullptr; }
  /// Runs one frame: a fixed 1/60 s on the manual clock when headless or for a screenshot,
  /// the clock's real time in a window.
  void Frame();

 private:
  EngineHost() = default;

  Mode mode_ = Mode::Headless;
  // Declared in the order of making; torn down in reverse (the runtime before what its
  // components lean on, the task and platform services before the runtime).
  std::unique_ptr<engine::SettingsStore> settings_;
  std::unique_ptr<engine::AudioSystem> audio_;
  std::unique_ptr<engine::Graphics> graphics_;
  engine::Input input_;
  engine::EventSystem events_;
  engine::ManualClock manualClock_;
  engine::SystemClock systemClock_;
  std::unique_ptr<engine::Runtime> runtime_;
  std::unique_ptr<engine::RunControl> control_;
  std::optional<engine::InputScript> script_;
  std::unique_ptr<engine::TaskServices> tasks_;
  std::unique_ptr<engine::PlatformServices> platform_;
};

}  // namespace zonehold
