#include "app/lib/EngineHost.h"

#include "engine/io/Files.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/ui/CanvasCheck.h"
#include "framework/flow/SceneNumbers.h"

namespace zonehold {

using namespace engine;

std::unique_ptr<EngineHost> EngineHost::Create(const Options& options, Mode mode, uint64_t seed,
                                               std::optional<InputScript> script, std::string* error,
                                               const std::string& editorRoot) {
  std::unique_ptr<EngineHost> h(new EngineHost());
  h->mode_ = mode;
  // Sound only where a player listens: not headless, not for a picture.
  h->audio_ = std::make_unique<AudioSystem>(AudioOptions{.enabled = mode == Mode::Window});
  if (mode != Mode::Headless) {
    h->graphics_ = Graphics::Create(
        {.width = options.width, .height = options.height, .window = mode == Mode::Window}, error);
    if (!h->graphics_) return nullptr;
  }
  Clock& clock = mode == Mode::Window ? static_cast<Clock&>(h->systemClock_) : h->manualClock_;
  h->runtime_ = std::make_unique<Runtime>(clock);
  Runtime& rt = *h->runtime_;
  rt.SetSeed(seed);
  rt.SetDataFolder(options.dataDir);
  rt.editorData().SetRoot(editorRoot);
  // The world's UTC clock follows its clock from a fixed instant; a window uses the system's.
  if (mode == Mode::Window) rt.UseSystemUtc();
  else if (options.utcTicks) rt.SetUtcStart(*options.utcTicks);
  h->settings_ = std::make_unique<SettingsStore>(DataFolder::File(rt, "settings.json"));
  if (!options.dataFolderFault.empty()) h->settings_->WarnFailedWrite(options.dataFolderFault);
  h->control_ = std::make_unique<RunControl>(rt);
  Container& project = rt.projectContainer();
  project.Bind(*h->settings_);
  project.Bind<UtcClock>(rt.utcClock());
  project.Bind(*h->audio_);
  project.Bind(*h->control_);
  h->input_.SetScreenSize(h->graphics_ ? h->graphics_->Size() : Vec2{float(options.width), float(options.height)});
  h->input_.Attach(rt);
  h->events_.Attach(rt);
  // A graphic no canvas draws is an error line of its scene.
  InstallCanvasCheck(rt);
  // A headless run without a script draws nothing and routes no pointer: its canvases are laid out
  // only when asked, not every frame (the layout is looks only).
  if (mode == Mode::Headless && !script) h->events_.SetLayoutEveryFrame(false);
  if (script) {
    h->script_ = std::move(script);
    InputScript& s = *h->script_;
    EventSystem& events = h->events_;
    RunControl& control = *h->control_;
    s.click = [&events](Object& target, std::string& why) { return events.Click(target, &why); };
    s.quit = [&control](int code) { control.RequestQuit(code); };
    s.Attach(rt, h->input_);
  }
  if (h->graphics_) h->graphics_->Attach(rt);
  h->tasks_ = std::make_unique<TaskServices>(rt);
  PlatformOptions platform;
  platform.online = options.online;
  h->platform_ = std::make_unique<PlatformServices>(rt, platform);
  Physics2D::Install(rt);
  Physics3D::Install(rt);  // after the 2D world: it steps second
  return h;
}

EngineHost::~EngineHost() {
  if (!runtime_) return;
  // The script, input and the event system leave the frame first; the scenes then close with every
  // service they use still alive, and the task and platform services go before the runtime itself.
  if (script_) script_->Detach();
  events_.Detach();
  input_.Detach();
  // The scene closes first, as a load would close it: a match's phases exit with the tasks and
  // tweens they call still there (the scene in play is replaced by an empty one).
  runtime_->RegisterScene(kClosingScene, "Closing", [](Scene&) {});
  runtime_->LoadScene(kClosingScene);
  platform_.reset();
  tasks_.reset();
  runtime_.reset();
}

void EngineHost::Frame() {
  if (mode_ == Mode::Window) runtime_->Frame();
  else runtime_->Step(manualClock_, 1.0 / 60.0);
}

}  // namespace zonehold
