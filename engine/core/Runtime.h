#pragma once
// The runtime: time, the frame loop, the project container, the loaded scene and the objects kept
// across loads, object templates and the scene registry. One frame runs, in this order:
//   1. time        the clock is read once; scaled and unscaled deltas are set
//   2. Input       systems of the Input stage (touch reading)
//   3. SceneLoad   a pending scene load advances one step
//   4. fixed steps per 0.02 s of game time (capped): components' FixedUpdate, then the Physics
//                  stage (step the world, then deliver its contact events)
//   5. update      components' Update
//   6. Tasks       coroutine tasks, tweens, animation clips
//   7. late        components' LateUpdate
//   8. destroy     objects and components destroyed during the frame are freed
//   9. Render      systems of the Render stage
// Components that became enabled are started (OnStart) before steps 4 and 5. Every callback runs
// inside a catch that logs the object and component name; the loop goes on.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Container.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

enum class Stage { Input, SceneLoad, Physics, Tasks, Render, kCount };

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

  /// The runtime most recently made and not yet destroyed.
  static Runtime* Current();
  /// A number no other runtime of this process has had; a runtime made where a destroyed one
  /// stood still gets a new one, so it can be told apart from its predecessor.
  uint64_t Serial() const { return serial_; }

  const Time& time() const { return time_; }
  Time& mutableTime() { return time_; }
  void SetTimeScale(float scale) { time_.timeScale = scale < 0 ? 0 : scale; }
  Clock& clock() { return clock_; }
  /// The process seed (--seed); random streams derive their seeds from it.
  uint64_t Seed() const { return seed_; }
  void SetSeed(uint64_t seed) { seed_ = seed; }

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
  /// Adds a system to a stage; systems of a stage run in the order added. Returns an id.
  int AddSystem(Stage stage, std::string name, std::function<void()> fn);
  void RemoveSystem(int id);

  // ---- templates ----
  void RegisterTemplate(std::string name, TemplateRecipe recipe, nlohmann::json data = {});
  bool HasTemplate(const std::string& name) const { return templates_.count(name) != 0; }
  std::vector<std::string> TemplateNames() const;
  /// Builds the template inactive under `parent` (in `scene`, else the parent's scene, else the
  /// scene being assembled, else the active scene), installs and injects it, then activates it.
  /// Throws for an unknown name.
  Object& Instantiate(const std::string& name, Object* parent = nullptr, Scene* scene = nullptr);
  /// Builds a subtree with `build` the same way as a template.
  Object& Build(std::string rootName, Object* parent, const std::function<void(Object&)>& build,
                Scene* scene = nullptr);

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
  /// Keeps a root object (and its services) across loads: it moves to the persistent scene and its
  /// services re-bind in the project container.
  void KeepOnLoad(Object& root);
  /// Where editor data lives (data/), for scene recipes.
  const std::string& DataDir() const { return dataDir_; }
  void SetDataDir(std::string dir) { dataDir_ = std::move(dir); }
  /// Called after each scene becomes live, and before each is unloaded.
  std::vector<std::function<void(Scene&)>> onSceneLoaded, onSceneUnloading;

  // ---- destruction ----
  void AddDestroyListener(IDestroyListener* l);
  void RemoveDestroyListener(IDestroyListener* l);
  /// Frees every object and component whose destruction was requested (end of frame).
  void FlushDestroyed();

  /// Runs `fn` and logs an exception it throws with `where`; returns false when it threw.
  static bool Guard(const std::string& where, const std::function<void()>& fn);

 private:
  friend class Object;
  friend class Component;
  friend class Scene;
  struct CallbackList {
    std::vector<Component*> items;
    bool dirty = false;
    int walking = 0;
  };
  struct System {
    int id;
    std::string name;
    std::function<void()> fn;
  };

  // lifecycle plumbing used by Object and Component
  void OnAttached(Component& c);
  void InstallTree(Object& o);
  void InjectTree(Object& o);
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
  bool IsBuilding() const { return buildDepth_ > 0; }

  Clock& clock_;
  double startSeconds_;
  double lastSeconds_;
  double fixedAccumulator_ = 0;
  Time time_;
  uint64_t seed_ = 0;
  uint64_t serial_ = 0;
  std::string dataDir_ = "data";
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> scene_;
  CallbackList lists_[3];
  std::vector<HandleId> pendingStart_;
  std::vector<HandleId> destroyObjects_;
  std::vector<HandleId> destroyComponents_;
  std::vector<IDestroyListener*> destroyListeners_;
  std::vector<System> systems_[static_cast<int>(Stage::kCount)];
  int nextSystemId_ = 1;
  int buildDepth_ = 0;
  Scene* assembling_ = nullptr;  // the scene whose recipe is running
  struct TemplateEntry {
    TemplateRecipe recipe;
    nlohmann::json data;
  };
  std::unordered_map<std::string, TemplateEntry> templates_;
  std::vector<SceneEntry> scenes_;
  std::shared_ptr<SceneLoadOperation> loading_;
  Runtime* previous_ = nullptr;
};

}  // namespace engine
