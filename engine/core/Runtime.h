#pragma once
// The runtime is the world of one run: everything a run changes lives here and nowhere else, so
// several worlds can run side by side (one after another, or on several threads at once). It owns
// its handle table, clocks (game time, real time and the UTC clock all follow its one Clock), random
// streams (derived from its seed by purpose), data folder, editor data and data report, change
// counters, the project container, the loaded scene and the objects kept across loads, object
// templates, the scene registry and the frame's stage list. Game code reaches all of it through its
// component (`runtime()`) or the container, never through process-wide state.
//
// One frame runs, in this order:
//   1. time        the clock is read once; scaled and unscaled deltas are set
//   2. Input       the Input stage (touch reading), then the UiEvents stage
//   3. scene load  a pending scene load advances one step
//   4. fixed steps per 0.02 s of game time (capped): components' FixedUpdate, then the Physics
//                  and Physics3D stages (each steps its world, then delivers its contact events)
//   5. update      components' Update
//   6. Tasks       coroutine tasks, tweens, animation clips
//   7. late        components' LateUpdate
//   8. destroy     objects and components destroyed during the frame are freed
//   9. Render      the Render stage
// Components that became enabled are started (OnStart) before steps 4 and 5. Within one walk,
// components are called in the order they were enabled (a component disabled and enabled again
// goes to the end). Every callback runs inside the engine's one guard (Guard.h), which logs the
// object and component name; the loop goes on.
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Container.h"
#include "engine/core/Handle.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

/// The frame's stage list: each stage holds one world service (WorldService.h). The frame above says
/// where each runs; Input comes before UiEvents, so the event system sees this frame's touches.
enum class Stage {
  Input,     // touches, keys and the mouse advance
  UiEvents,  // the UI event system routes pointer events
  Physics,   // the 2D world, after each fixed step's FixedUpdate walk
  Physics3D, // the 3D world, right after the 2D one in each fixed step
  Tasks,     // tweens, animation clips, then tasks
  Render,    // drawing
  kCount
};

class EditorData;
class WorldService;
class UtcClock;

/// Told of every object that is freed (after its hooks ran), for owners of tasks and tweens.
class IDestroyListener {
 public:
  virtual ~IDestroyListener() = default;
  virtual void OnObjectFreed(HandleId object) = 0;
  /// Told of every component that is freed, alone or with its object (then before the object),
  /// after its hooks ran and while it still exists.
  virtual void OnComponentFreed(HandleId /*component*/) {}
};

/// Builds an object subtree into `root` from a template's editor data.
using TemplateRecipe = std::function<void(Object& root, const nlohmann::json& data)>;
/// Assembles a scene from its editor data.
using SceneRecipe = std::function<void(Scene& scene)>;

struct SceneEntry {
  int buildIndex = -1;
  std::string name;
  SceneRecipe recipe;
};

/// An asynchronous scene load; done when the new scene is live.
struct SceneLoadOperation {
  int buildIndex = -1;
  float progress = 0;
  bool isDone = false;
  int step = 0;
};

class Runtime {
 public:
  explicit Runtime(Clock& clock);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  /// The world's number: no other world alive in this process has it, and no later one gets it.
  uint64_t Serial() const { return handles_.World(); }
  /// The world's slot table of objects and components.
  HandleTable& Handles() { return handles_; }

  const Time& time() const { return time_; }
  Time& mutableTime() { return time_; }
  void SetTimeScale(float scale) { time_.timeScale = scale < 0 ? 0 : scale; }
  Clock& clock() { return clock_; }
  /// The world's seed (--seed); every random stream derives from it. Setting it starts every
  /// stream again.
  uint64_t Seed() const { return random_.SeedValue(); }
  void SetSeed(uint64_t seed) { random_.Seed(seed); }
  /// The world's random streams (the game's, and looks and sound).
  RandomStreams& Random() { return random_; }
  /// The looks-and-sound stream: for draws that change nothing a match depends on.
  std::mt19937_64& LooksRandom() { return random_.looks; }

  /// The world's UTC clock. By default it starts at a fixed instant (kDefaultUtcStart, or the one
  /// SetUtcStart names) and advances with the world's clock; UseSystemUtc switches to the system's.
  UtcClock& utcClock() { return *utc_; }
  void SetUtcStart(int64_t ticks);
  void UseSystemUtc();
  /// 2024-01-01 00:00 UTC in ticks of 100 ns since 0001-01-01.
  static constexpr int64_t kDefaultUtcStart = 638'396'640'000'000'000;

  /// The persistent data folder of this world (saves, settings); empty until the host sets it.
  const std::string& DataFolderPath() const { return dataFolder_; }
  void SetDataFolder(std::string folder);
  /// The world's editor data (the data/ root, its loader and the data report).
  EditorData& editorData() { return *editorData_; }

  /// Counts every change of a transform's pose or parent in this world. Caches of world poses (the
  /// physics world) compare it to skip a walk when nothing has moved since they last looked.
  uint64_t TransformChangeCount() const { return transformChanges_; }
  /// Counts every change of a UI rect's layout inputs in this world (canvases settle on it).
  uint64_t RectChangeCount() const { return rectChanges_; }
  void NoteRectChange() { ++rectChanges_; }
  /// Counts every change of an object's layer in this world (the physics worlds refilter on it).
  uint64_t LayerChangeCount() const { return layerChanges_; }
  void NoteLayerChange() { ++layerChanges_; }

  Container& projectContainer() { return persistent_->container(); }
  /// The scene last loaded, or null before the first load.
  Scene* ActiveScene() const { return scene_.get(); }
  /// The scene of objects kept across loads; its container is the project container.
  Scene& PersistentScene() { return *persistent_; }

  // ---- frames ----
  /// Runs one frame with the time the clock has advanced since the last one.
  void Frame();
  /// Advances a ManualClock by `seconds` and runs one frame (tests).
  void Step(ManualClock& clock, double seconds);
  /// The service that holds `stage`, or null.
  WorldService* StageService(Stage stage) const { return stages_[static_cast<int>(stage)]; }

  // ---- templates ----
  void RegisterTemplate(std::string name, TemplateRecipe recipe);
  void RegisterTemplate(std::string name, TemplateRecipe recipe, nlohmann::json data);
  bool HasTemplate(const std::string& name) const;
  std::vector<std::string> TemplateNames() const;
  /// Sorts a registered template under `kind` ("cell", "hero", a board row's class), the kind a
  /// reference to it in editor data is held to (DataReader::GetReference with "template").
  void SetTemplateKind(const std::string& name, std::string kind);
  /// The kind of a registered template ("" when it has none), or none when no such template.
  std::optional<std::string> TemplateKind(const std::string& name) const;
  /// Builds the template inactive under `parent` (in `scene`, else the parent's scene, else the
  /// scene being assembled, else the active scene), installs and injects it, then activates it.
  /// Throws for an unknown name.
  Object& Instantiate(const std::string& name, Object* parent = nullptr, Scene* scene = nullptr);
  /// Builds a subtree with `build` the same way as a template.
  Object& Build(std::string rootName, Object* parent, const std::function<void(Object&)>& build,
                Scene* scene = nullptr);
  /// Builds the template into a scene of its own that never goes live (no component is installed,
  /// injected or hooked), shows its root to `look`, and frees it: for checks of what a template
  /// holds. Throws for an unknown name, and what the recipe throws.
  void BuildDetached(const std::string& name, const std::function<void(Object& root)>& look);

  // ---- scenes ----
  void RegisterScene(int buildIndex, std::string name, SceneRecipe recipe);
  const SceneEntry* FindScene(int buildIndex) const;
  const SceneEntry* FindScene(const std::string& name) const;
  int SceneCount() const { return static_cast<int>(scenes_.size()); }
  /// Every registered scene, in the order of registration.
  const std::vector<SceneEntry>& Scenes() const { return scenes_; }
  /// Replaces the active scene at once (tests and the first scene). Throws for an unknown index.
  Scene& LoadScene(int buildIndex);
  /// Starts replacing the active scene over the next frames: unload, then build. Returns null
  /// (logged) when a load is already under way or the index is unknown.
  std::shared_ptr<SceneLoadOperation> LoadSceneAsync(int buildIndex);
  bool IsLoading() const { return loading_ != nullptr; }
  /// The faults of the scene built last, each logged as an error when it was found: a service a
  /// component resolves strictly that no container binds (the component, its object's path and the
  /// type named), each editor-set reference a component needs left unset, and each named thing (a
  /// pool kind) a component asks for that nothing in the scene provides. A scene with faults
  /// is miswired: the executable stops a run that loads one. Empty when the last build was sound.
  const std::vector<std::string>& SceneFaults() const { return sceneFaults_; }
  /// A check of how a build looks: told each root of every scene built and of every subtree built
  /// into a live scene, it appends one line for each fault it finds there, as `object "Spots/Info"
  /// component Label ...`. Registered under `name`: a second check of that name replaces the first.
  using LooksCheck = std::function<void(const Object& root, std::vector<std::string>& lines)>;
  void AddLooksCheck(std::string name, LooksCheck check);
  /// What the looks checks found in the scene built last and in what has been built into it since,
  /// each line once, prefixed by the scene (`scene 3 "Map3": `) and logged as an error when found.
  /// Unlike SceneFaults, such a scene works (it only fails to show something): a run plays on.
  const std::vector<std::string>& SceneLooksFaults() const { return sceneLooksFaults_; }
  /// Keeps a root object (and its services) across loads: it moves to the persistent scene and its
  /// services re-bind in the project container.
  void KeepOnLoad(Object& root);

  /// The hash of what a match's outcome depends on (StateHash.h): the persistent scene, then the
  /// active scene, each root in scene order and its subtree depth first.
  uint64_t StateHash() const;

  // ---- destruction ----
  void AddDestroyListener(IDestroyListener* l);
  void RemoveDestroyListener(IDestroyListener* l);
  /// Frees every object and component whose destruction was requested (end of frame).
  void FlushDestroyed();

 private:
  friend class Object;
  friend class Component;
  friend class Scene;
  friend class WorldService;
  struct CallbackList {
    std::vector<Component*> items;
    bool dirty = false;
    int walking = 0;
  };

  // lifecycle plumbing used by Object and Component
  void SetLife(Component& c, Component::Life life);
  void Install(Component& c);
  void Inject(Component& c);
  void Create(Component& c);
  void Uninstall(Component& c);
  void OnAttached(Component& c);
  void InstallTree(Object& o);
  void InjectTree(Object& o);
  void InjectAll(const std::vector<Object*>& roots);
  void ActivateTree(Object& o);
  void DeactivateTree(Object& o);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void RequestDestroy(Object& o);
  void RequestDestroy(Component& c);
  void FreeObjectTree(Object& o);
  void DestroyNow(Object& o);

  void Register(Component& c);
  void Unregister(Component& c);
  void Walk(int list, void (Component::*fn)(), const char* what);
  void Compact(CallbackList& l, int list);
  void FlushStarts();
  void RunStage(Stage s);
  void AdvanceLoad();
  std::unique_ptr<Scene> AssembleScene(const SceneEntry& e);
  void UnloadActiveScene();
  /// Runs the looks checks on `roots` of `scene`, logging and keeping each new line.
  void CheckLooks(const Scene& scene, const std::vector<Object*>& roots);
  bool IsBuilding() const { return buildDepth_ > 0; }

  struct Templates;

  // The handle table first: it outlives every object and component of the world.
  HandleTable handles_;
  Clock& clock_;
  double startSeconds_;
  double lastSeconds_;
  double fixedAccumulator_ = 0;
  Time time_;
  RandomStreams random_;
  std::unique_ptr<UtcClock> utc_;
  std::string dataFolder_;
  std::unique_ptr<EditorData> editorData_;
  uint64_t transformChanges_ = 0;
  uint64_t layerChanges_ = 0;
  uint64_t rectChanges_ = 0;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> scene_;
  CallbackList lists_[3];
  std::vector<HandleId> pendingStart_;
  std::vector<HandleId> destroyObjects_;
  std::vector<HandleId> destroyComponents_;
  std::vector<IDestroyListener*> destroyListeners_;
  WorldService* stages_[static_cast<int>(Stage::kCount)] = {};
  std::vector<WorldService*> services_;  // attached, oldest first
  int buildDepth_ = 0;
  Scene* assembling_ = nullptr;  // the scene whose recipe is running
  Scene* wiring_ = nullptr;  // the scene whose objects are being installed and injected
  std::vector<Component*>* injected_ = nullptr;  // what the current injection pass has injected
  int withdrawn_ = 0;  // services that withdrew their bindings when their injection failed
  std::vector<std::string> sceneFaults_;
  std::vector<std::pair<std::string, LooksCheck>> looksChecks_;
  std::vector<std::string> sceneLooksFaults_;
  std::unique_ptr<Templates> templates_;
  std::vector<SceneEntry> scenes_;
  std::shared_ptr<SceneLoadOperation> loading_;
};

}  // namespace engine
