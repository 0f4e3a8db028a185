#include "engine/core/Runtime.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/DataReferences.h"
#include "engine/core/EditorData.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/StateHash.h"
#include "engine/core/WorldService.h"

namespace engine {

namespace {
constexpr int kListOf[3] = {Component::kUpdate, Component::kFixedUpdate, Component::kLateUpdate};
}  // namespace

struct Runtime::Templates {
  struct Entry {
    TemplateRecipe recipe;
    nlohmann::json data;
    std::string kind;
  };
  std::unordered_map<std::string, Entry> byName;
};

Runtime::Runtime(Clock& clock)
    : clock_(clock),
      editorData_(std::make_unique<EditorData>()),
      templates_(std::make_unique<Templates>()) {
  Log::WorldMade();
  Log::SetThreadWorld(handles_.World());
  startSeconds_ = lastSeconds_ = clock_.NowSeconds();
  utc_ = std::make_unique<FollowingUtcClock>(clock_, kDefaultUtcStart);
  // The persistent scene's container is the project container: what is kept across loads
  // installs there, and every scene's container has it as parent.
  persistent_ = std::make_unique<Scene>(*this, "persistent", -1, nullptr);
  // A template that editor data names must be registered, and of the kind its reader takes.
  editorData_->RegisterReferents(
      "template",
      [this](const std::string& name) -> std::optional<std::string> {
        std::optional<std::string> kind = TemplateKind(name);
        if (kind && kind->empty()) kind = "none";
        return kind;
      },
      "which is not registered");
}

Runtime::~Runtime() {
  // Tear down with hooks: the active scene, then what was kept across loads.
  if (scene_) {
    for (Object* root : scene_->RootObjects()) DestroyNow(*root);
    scene_.reset();
  }
  for (Object* root : persistent_->RootObjects()) DestroyNow(*root);
  // Then the services still attached, newest first (the scenes closed with all of them alive).
  while (!services_.empty()) services_.back()->Detach();
  persistent_.reset();
  Log::WorldGone();
}

// ---------------------------------------------------------------- services

WorldService::WorldService(std::string name) : name_(std::move(name)), stage_(Stage::kCount), hasStage_(false) {}

WorldService::~WorldService() { Detach(); }

void WorldService::Attach(Runtime& world) {
  Detach();
  if (hasStage_) {
    WorldService*& slot = world.stages_[static_cast<int>(stage_)];
    if (slot) {
      Log::Error("{}: its stage is held by {}; not attached", name_, slot->name_);
      return;
    }
    slot = this;
  }
  world_ = &world;
  world.services_.push_back(this);
  Guard([&] { return name_ + ".Bind"; }, [&] { Bind(world.projectContainer()); });
}

void WorldService::Detach() {
  if (!world_) return;
  Runtime& world = *world_;
  if (hasStage_ && world.stages_[static_cast<int>(stage_)] == this) world.stages_[static_cast<int>(stage_)] = nullptr;
  auto& v = world.services_;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  Guard([&] { return name_ + ".Unbind"; }, [&] { Unbind(world.projectContainer()); });
  world_ = nullptr;
}

void Runtime::SetUtcStart(int64_t ticks) { utc_ = std::make_unique<FollowingUtcClock>(clock_, ticks); }
void Runtime::UseSystemUtc() { utc_ = std::make_unique<SystemUtcClock>(); }

void Runtime::SetDataFolder(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  dataFolder_ = std::move(folder);
}

// ---------------------------------------------------------------- lifecycle

// Every change of a component's life goes through here.
void Runtime::SetLife(Component& c, Component::Life life) {
  c.life_ = life;
  c.MarkTreeChanged();  // a canvas reads which of its parts are live
}

void Runtime::Install(Component& c) {
  if (c.life_ != Component::Life::Made) return;
  SetLife(c, Component::Life::Installed);
  if (auto* inst = dynamic_cast<IInstaller*>(&c))
    Guard([&] { return c.Path() + ".InstallBindings"; }, [&] { inst->InstallBindings(c.object().NearestContainer()); });
}

void Runtime::Inject(Component& c) {
  if (c.life_ != Component::Life::Installed) return;
  SetLife(c, Component::Life::Injected);
  Guard([&] { return c.Path() + ".Inject"; }, [&] {
    try {
      c.Inject(c.object().NearestContainer());
      if (injected_) injected_->push_back(&c);
    } catch (const ResolveError& e) {
      // A service resolved strictly is one the component cannot work without: it is never
      // created, and while a scene is built (objects it keeps across loads too) this is a fault of
      // that scene. What it bound while its container installed is withdrawn, so nobody injected
      // after it is handed a component that never runs; back to Made, it is neither bound again
      // when its object is kept across a load nor unbound a second time when freed.
      auto* inst = dynamic_cast<IInstaller*>(&c);
      if (inst) {
        Guard([&] { return c.Path() + ".UninstallBindings"; }, [&] { inst->UninstallBindings(); });
        ++withdrawn_;
      }
      SetLife(c, Component::Life::Made);
      if (!wiring_) throw;
      std::string fault = SceneWhere(wiring_->BuildIndex(), wiring_->Name()) + ": object \"" + c.object().Path() +
                          "\" component " + c.Name() + " needs " + e.Type() + ", which no container binds";
      if (inst) fault += "; it is not bound as a service";
      Log::Error("{}", fault);
      sceneFaults_.push_back(std::move(fault));
    }
  });
}

void Runtime::Create(Component& c) {
  if (c.life_ != Component::Life::Injected) return;
  SetLife(c, Component::Life::Created);
  Guard([&] { return c.Path() + ".OnCreate"; }, [&] { c.OnCreate(); });
}

void Runtime::Uninstall(Component& c) {
  using L = Component::Life;
  if (c.life_ == L::Made || c.life_ == L::Destroyed) return;
  if (c.IsCreated()) Guard([&] { return c.Path() + ".OnDestroy"; }, [&] { c.OnDestroy(); });
  SetLife(c, L::Destroyed);
  if (auto* inst = dynamic_cast<IInstaller*>(&c))
    Guard([&] { return c.Path() + ".UninstallBindings"; }, [&] { inst->UninstallBindings(); });
}

void Runtime::OnAttached(Component& c) {
  if (IsBuilding() || !c.object().scene().IsLive()) return;  // the build pass installs and injects
  Object& o = c.object();
  Install(c);
  Inject(c);
  if (!o.ActiveInHierarchy()) return;
  Create(c);
  if (c.enabled_ && o.ActiveInHierarchy()) EnableComponent(c);
}

void Runtime::InstallTree(Object& o) {
  for (size_t i = 0; i < o.components_.size(); ++i) Install(*o.components_[i]);
  for (size_t i = 0; i < o.transform().ChildCount(); ++i) InstallTree(o.transform().Child(i)->object());
}

void Runtime::InjectTree(Object& o) {
  for (size_t i = 0; i < o.components_.size(); ++i) Inject(*o.components_[i]);
  for (size_t i = 0; i < o.transform().ChildCount(); ++i) InjectTree(o.transform().Child(i)->object());
}

// A service whose injection fails withdraws its bindings, but a component injected before it in
// the same pass may hold it already: those are injected again, until no further service
// withdraws, so each of them fails in turn. A pass without such a failure is one walk.
void Runtime::InjectAll(const std::vector<Object*>& roots) {
  std::vector<Component*> injected;
  std::vector<Component*>* outer = injected_;
  injected_ = &injected;
  int before = withdrawn_;
  for (Object* root : roots) InjectTree(*root);
  while (withdrawn_ != before) {
    before = withdrawn_;
    std::vector<Component*> again = std::move(injected);
    injected.clear();
    for (Component* c : again) {
      if (c->life_ != Component::Life::Injected) continue;
      SetLife(*c, Component::Life::Installed);
      Inject(*c);
    }
  }
  injected_ = outer;
  if (outer) outer->insert(outer->end(), injected.begin(), injected.end());
}

void Runtime::ActivateTree(Object& o) {
  if (IsBuilding()) return;  // the build activates the whole subtree when it is done
  if (!o.activeSelf_ || o.activeInHierarchy_ || o.destroyRequested_) return;
  o.activeInHierarchy_ = true;
  o.transform().MarkChanged();
  // Index loops: hooks may add components or children while we walk.
  for (size_t i = 0; i < o.components_.size() && o.activeInHierarchy_; ++i) {
    Component& c = *o.components_[i];
    if (c.life_ < Component::Life::Injected) continue;  // still being built
    Create(c);
    if (c.enabled_ && o.activeInHierarchy_) EnableComponent(c);
  }
  for (size_t i = 0; i < o.transform().ChildCount() && o.activeInHierarchy_; ++i)
    ActivateTree(o.transform().Child(i)->object());
}

void Runtime::DeactivateTree(Object& o) {
  if (!o.activeInHierarchy_) return;
  o.activeInHierarchy_ = false;
  o.transform().MarkChanged();
  for (size_t i = 0; i < o.components_.size(); ++i) DisableComponent(*o.components_[i]);
  for (size_t i = 0; i < o.transform().ChildCount(); ++i) DeactivateTree(o.transform().Child(i)->object());
}

void Runtime::EnableComponent(Component& c) {
  using L = Component::Life;
  if ((c.life_ != L::Created && c.life_ != L::Disabled) || c.destroyQueued_) return;
  bool started = c.life_ == L::Disabled;
  SetLife(c, started ? L::Started : L::Enabled);
  Register(c);
  if (!started && !c.startQueued_) {
    c.startQueued_ = true;
    pendingStart_.push_back(c.Id());
  }
  Guard([&] { return c.Path() + ".OnEnable"; }, [&] { c.OnEnable(); });
}

void Runtime::DisableComponent(Component& c) {
  using L = Component::Life;
  if (!c.IsActiveAndEnabled()) return;
  SetLife(c, c.life_ == L::Started ? L::Disabled : L::Created);
  Unregister(c);
  Guard([&] { return c.Path() + ".OnDisable"; }, [&] { c.OnDisable(); });
}

void Runtime::Register(Component& c) {
  for (int l = 0; l < 3; ++l) {
    if (!(c.callbacks_ & kListOf[l]) || c.listIndex_[l] >= 0) continue;
    c.listIndex_[l] = static_cast<int>(lists_[l].items.size());
    lists_[l].items.push_back(&c);
  }
}

void Runtime::Unregister(Component& c) {
  for (int l = 0; l < 3; ++l) {
    int i = c.listIndex_[l];
    if (i < 0) continue;
    lists_[l].items[i] = nullptr;  // compacted at a safe point, keeping the order
    lists_[l].dirty = true;
    c.listIndex_[l] = -1;
  }
}

void Runtime::Compact(CallbackList& l, int list) {
  if (!l.dirty || l.walking) return;
  size_t w = 0;
  for (size_t r = 0; r < l.items.size(); ++r) {
    if (!l.items[r]) continue;
    l.items[w] = l.items[r];
    l.items[w]->listIndex_[list] = static_cast<int>(w);
    ++w;
  }
  l.items.resize(w);
  l.dirty = false;
}

void Runtime::Walk(int list, void (Component::*fn)(), const char* what) {
  CallbackList& l = lists_[list];
  Compact(l, list);
  ++l.walking;
  // Components registered during the walk are first called next frame.
  size_t n = l.items.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = l.items[i];
    if (!c || c->life_ != Component::Life::Started) continue;
    // The try stays here, where the walk is hot; what was thrown is logged by the one guard.
    try {
      (c->*fn)();
    } catch (...) {
      Guard([&] { return c->Path() + "." + what; }, [] { throw; });
    }
  }
  --l.walking;
  Compact(l, list);
}

void Runtime::FlushStarts() {
  // Starting may enable more components; they start in this same flush.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    auto* c = static_cast<Component*>(Tracked::Lookup(pendingStart_[i]));
    if (!c) continue;
    c->startQueued_ = false;
    if (c->life_ != Component::Life::Enabled) continue;
    SetLife(*c, Component::Life::Started);
    Guard([&] { return c->Path() + ".OnStart"; }, [&] { c->OnStart(); });
  }
  pendingStart_.clear();
}

// ---------------------------------------------------------------- destruction

void Runtime::RequestDestroy(Object& o) {
  if (o.destroyRequested_) return;
  o.destroyRequested_ = true;
  destroyObjects_.push_back(o.Id());
}

void Runtime::RequestDestroy(Component& c) {
  if (c.destroyQueued_) return;
  c.destroyQueued_ = true;
  destroyComponents_.push_back(c.Id());
}

void Runtime::AddDestroyListener(IDestroyListener* l) { destroyListeners_.push_back(l); }
void Runtime::RemoveDestroyListener(IDestroyListener* l) {
  destroyListeners_.erase(std::remove(destroyListeners_.begin(), destroyListeners_.end(), l),
                          destroyListeners_.end());
}

namespace {

// Calls `fn` on each listener registered when the call began (a listener may add or remove
// listeners), without an allocation for the usual handful.
template <class F>
void ForEachListener(const std::vector<IDestroyListener*>& listeners, F&& fn) {
  constexpr size_t kInline = 8;
  const size_t n = listeners.size();
  if (n > kInline) {
    for (IDestroyListener* l : std::vector<IDestroyListener*>(listeners)) fn(l);
    return;
  }
  IDestroyListener* snapshot[kInline];
  std::copy(listeners.begin(), listeners.end(), snapshot);
  for (size_t i = 0; i < n; ++i) fn(snapshot[i]);
}

}  // namespace

void Runtime::FreeObjectTree(Object& o) {
  // Children first: they are freed before the parent that owns their transforms' links.
  while (o.transform().ChildCount()) FreeObjectTree(o.transform().Child(o.transform().ChildCount() - 1)->object());
  for (auto& c : o.components_) Uninstall(*c);
  HandleId id = o.Id();
  o.transform().DetachFromParent();
  std::unique_ptr<Object> owned = o.scene().Release(o);
  ForEachListener(destroyListeners_, [&](IDestroyListener* l) {
    for (size_t i = 0; i < o.components_.size(); ++i) l->OnComponentFreed(o.components_[i]->Id());
    l->OnObjectFreed(id);
  });
  owned.reset();
}

void Runtime::DestroyNow(Object& o) {
  o.destroyRequested_ = true;
  DeactivateTree(o);
  FreeObjectTree(o);
}

void Runtime::FlushDestroyed() {
  // Hooks may destroy more; keep going until nothing is queued.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    std::vector<HandleId> comps;
    comps.swap(destroyComponents_);
    for (HandleId id : comps) {
      auto* c = static_cast<Component*>(Tracked::Lookup(id));
      if (!c) continue;
      Object& o = c->object();
      DisableComponent(*c);
      Uninstall(*c);
      ForEachListener(destroyListeners_, [&](IDestroyListener* l) { l->OnComponentFreed(id); });
      auto& v = o.components_;
      auto it = std::find_if(v.begin(), v.end(), [&](auto& p) { return p.get() == c; });
      if (it != v.end()) v.erase(it);
      o.transform().MarkChanged();
    }
    std::vector<HandleId> objs;
    objs.swap(destroyObjects_);
    for (HandleId id : objs) {
      auto* o = static_cast<Object*>(Tracked::Lookup(id));
      if (o) DestroyNow(*o);
    }
  }
}

// ---------------------------------------------------------------- frames

void Runtime::RunStage(Stage s) {
  WorldService* service = stages_[static_cast<int>(s)];
  if (service) Guard(service->name_, [&] { service->Run(); });
}

void Runtime::Step(ManualClock& clock, double seconds) {
  clock.Advance(seconds);
  Frame();
}

void Runtime::Frame() {
  double now = clock_.NowSeconds();
  double real = std::max(0.0, now - lastSeconds_);
  lastSeconds_ = now;
  float unscaled = static_cast<float>(std::min<double>(real, time_.maximumDeltaTime));
  time_.unscaledDeltaTime = unscaled;
  time_.deltaTime = unscaled * time_.timeScale;
  time_.realtimeSinceStartup = now - startSeconds_;
  ++time_.frameCount;

  Log::SetThreadWorld(handles_.World());
  RunStage(Stage::Input);
  RunStage(Stage::UiEvents);
  AdvanceLoad();

  // Fixed steps: as many whole steps as game time has gathered, capped per frame.
  fixedAccumulator_ += time_.deltaTime;
  int steps = 0;
  float frameDelta = time_.deltaTime;
  while (fixedAccumulator_ >= time_.fixedDeltaTime - 1e-7) {
    if (steps == time_.maxFixedStepsPerFrame) {
      fixedAccumulator_ = 0;  // drop what the cap leaves: the game slows down rather than spirals
      break;
    }
    fixedAccumulator_ -= time_.fixedDeltaTime;
    ++steps;
    time_.inFixedStep = true;
    time_.deltaTime = time_.fixedDeltaTime;
    FlushStarts();
    Walk(1, &Component::FixedUpdate, "FixedUpdate");
    RunStage(Stage::Physics);
    RunStage(Stage::Physics3D);
    time_.inFixedStep = false;
    time_.deltaTime = frameDelta;
  }

  FlushStarts();
  Walk(0, &Component::Update, "Update");
  RunStage(Stage::Tasks);
  Walk(2, &Component::LateUpdate, "LateUpdate");
  FlushDestroyed();
  RunStage(Stage::Render);

  time_.time += time_.deltaTime;
  time_.unscaledTime += unscaled;
}

// ---------------------------------------------------------------- state hash

namespace {
// Each object, then its children in order, depth first: an object marked for destruction, or a
// looks-only one, is left out with everything below it. The walk keeps its own stack, so a tree
// as deep as editor data makes it (a chain of bones) costs no call depth.
void HashTree(const Object& root, std::vector<std::pair<const Object*, int>>& stack, StateHasher& h) {
  stack.assign(1, {&root, 0});
  while (!stack.empty()) {
    auto [o, depth] = stack.back();
    stack.pop_back();
    if (o->IsDestroyRequested()) continue;
    bool looksOnly = false;
    for (auto& c : o->Components()) looksOnly = looksOnly || dynamic_cast<const ILooksOnly*>(c.get());
    if (looksOnly) continue;
    h.Add(depth);
    h.Add(std::string_view(o->Name()));
    h.Add(o->ActiveSelf());
    const Transform& t = o->transform();
    Vec3 p = t.LocalPosition(), s = t.LocalScale();
    Quat q = t.LocalRotation();
    for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w, s.x, s.y, s.z}) h.Add(f);
    for (auto& c : o->Components())
      if (auto* hashed = dynamic_cast<const IStateHashed*>(c.get())) hashed->HashState(h);
    const std::vector<Transform*>& children = t.Children();
    for (auto ch = children.rbegin(); ch != children.rend(); ++ch) stack.emplace_back(&(*ch)->object(), depth + 1);
  }
}
}  // namespace

uint64_t Runtime::StateHash() const {
  StateHasher h;
  std::vector<std::pair<const Object*, int>> stack;
  for (const Scene* scene : {persistent_.get(), scene_.get()}) {
    if (!scene) continue;
    h.Add(std::string_view(scene->Name()));
    for (Object* root : scene->RootObjects()) HashTree(*root, stack, h);
  }
  return h.Value();
}

// ---------------------------------------------------------------- templates

void Runtime::RegisterTemplate(std::string name, TemplateRecipe recipe) {
  RegisterTemplate(std::move(name), std::move(recipe), nlohmann::json());
}

void Runtime::RegisterTemplate(std::string name, TemplateRecipe recipe, nlohmann::json data) {
  templates_->byName[std::move(name)] = {std::move(recipe), std::move(data), {}};
}

bool Runtime::HasTemplate(const std::string& name) const { return templates_->byName.count(name) != 0; }

void Runtime::SetTemplateKind(const std::string& name, std::string kind) {
  if (auto it = templates_->byName.find(name); it != templates_->byName.end()) it->second.kind = std::move(kind);
}

std::optional<std::string> Runtime::TemplateKind(const std::string& name) const {
  auto it = templates_->byName.find(name);
  if (it == templates_->byName.end()) return std::nullopt;
  return it->second.kind;
}

std::vector<std::string> Runtime::TemplateNames() const {
  std::vector<std::string> names;
  for (auto& [n, e] : templates_->byName) names.push_back(n);
  std::sort(names.begin(), names.end());
  return names;
}

Object& Runtime::Build(std::string rootName, Object* parent, const std::function<void(Object&)>& build,
                       Scene* scene) {
  Scene* target = scene              ? scene
                  : parent           ? &parent->scene()
                  : assembling_      ? assembling_
                  : scene_           ? scene_.get()
                                     : persistent_.get();
  ++buildDepth_;
  Object& root = target->CreateObject(std::move(rootName), parent);
  // Held inactive in the hierarchy so that no hook runs before the whole subtree is injected.
  root.activeInHierarchy_ = false;
  try {
    build(root);
  } catch (...) {
    --buildDepth_;
    DestroyNow(root);
    throw;
  }
  --buildDepth_;
  // In a scene being assembled the scene's own pass installs and injects everything at once, so
  // that a template made by the recipe sees the scene's services wherever they stand.
  if (!target->IsLive()) return root;
  InstallTree(root);
  InjectAll({&root});
  bool parentLive = parent ? parent->ActiveInHierarchy() : target->IsLive();
  if (parentLive) ActivateTree(root);
  if (!looksChecks_.empty()) CheckLooks(*target, {&root});  // (a detached build is never live)
  return root;
}

void Runtime::BuildDetached(const std::string& name, const std::function<void(Object& root)>& look) {
  Scene scratch(*this, "detached " + name, -1, &projectContainer());
  scratch.live_ = false;
  Object& root = Instantiate(name, nullptr, &scratch);
  struct Free {
    Runtime& runtime;
    Object& root;
    ~Free() { runtime.DestroyNow(root); }
  } free{*this, root};
  look(root);
}

void Runtime::AddLooksCheck(std::string name, LooksCheck check) {
  for (auto& [n, c] : looksChecks_)
    if (n == name) {
      c = std::move(check);
      return;
    }
  looksChecks_.emplace_back(std::move(name), std::move(check));
}

void Runtime::CheckLooks(const Scene& scene, const std::vector<Object*>& roots) {
  std::vector<std::string> lines;
  for (Object* root : roots)
    for (auto& [name, check] : looksChecks_) check(*root, lines);
  if (lines.empty()) return;
  std::string where = SceneWhere(scene.BuildIndex(), scene.Name()) + ": ";
  for (std::string& line : lines) {
    line.insert(0, where);
    if (std::find(sceneLooksFaults_.begin(), sceneLooksFaults_.end(), line) != sceneLooksFaults_.end()) continue;
    Log::Error("{}", line);
    sceneLooksFaults_.push_back(std::move(line));
  }
}

Object& Runtime::Instantiate(const std::string& name, Object* parent, Scene* scene) {
  auto it = templates_->byName.find(name);
  if (it == templates_->byName.end()) throw std::out_of_range("Instantiate: no template named \"" + name + "\"");
  Templates::Entry& e = it->second;
  return Build(name, parent, [&](Object& root) {
    root.templateName_ = name;
    e.recipe(root, e.data);
  }, scene);
}

// ---------------------------------------------------------------- scenes

void Runtime::RegisterScene(int buildIndex, std::string name, SceneRecipe recipe) {
  for (auto& e : scenes_)
    if (e.buildIndex == buildIndex) {
      e = {buildIndex, std::move(name), std::move(recipe)};
      return;
    }
  scenes_.push_back({buildIndex, std::move(name), std::move(recipe)});
}

const SceneEntry* Runtime::FindScene(int buildIndex) const {
  for (auto& e : scenes_)
    if (e.buildIndex == buildIndex) return &e;
  return nullptr;
}

const SceneEntry* Runtime::FindScene(const std::string& name) const {
  for (auto& e : scenes_)
    if (e.name == name) return &e;
  return nullptr;
}

void Runtime::UnloadActiveScene() {
  if (!scene_) return;
  for (Object* root : scene_->RootObjects()) DestroyNow(*root);
  scene_.reset();
}

std::unique_ptr<Scene> Runtime::AssembleScene(const SceneEntry& e) {
  auto scene = std::make_unique<Scene>(*this, e.name, e.buildIndex, &projectContainer());
  scene->live_ = false;
  sceneFaults_.clear();
  sceneLooksFaults_.clear();
  const size_t dataProblemsBefore = editorData_->Report().Problems().size();
  // The scene's editor data, when it has a file: data/scenes/<name>.json.
  // Parsed once per world: the scene's recipe reads its map from here, not from the file again.
  const std::string file = "scenes/" + e.name + ".json";
  scene->SetData(editorData_->Find(file, false));
  if (scene->HasData()) ReadSceneIdentity(editorData_->Reader(scene->Data(), file), e.name, e.buildIndex);
  ++buildDepth_;
  assembling_ = scene.get();
  bool ok = Guard("scene " + e.name + " recipe", [&] { e.recipe(*scene); });
  assembling_ = nullptr;
  --buildDepth_;
  if (!ok) Log::Error("Scene {} was assembled only in part", e.name);
  // Objects the recipe kept across loads now live in the persistent scene; they are finished here too.
  std::vector<Object*> roots = persistent_->RootObjects();
  for (Object* root : scene->RootObjects()) roots.push_back(root);
  wiring_ = scene.get();
  for (Object* root : roots) InstallTree(*root);
  InjectAll(roots);
  wiring_ = nullptr;
  // An unset reference, or a pool kind a component asks for that the scene's pool lacks, would
  // only fail in play, perhaps late: the build names it now. (What a scene lacks because its data is
  // damaged, the data's own problem names already: a run stops on it before any scene, and the
  // data check lists it once.)
  const std::string where = SceneWhere(e.buildIndex, e.name);
  std::vector<std::string> faults = UnsetFields(where, roots);
  // Damage in the data the scene read (its own file, a kit's), named as the data check names it:
  // the run stops on it as it stops at its start on the tables' (each line was logged as found).
  editorData_->CheckShapes();
  editorData_->CheckReferences();
  const std::vector<std::string>& problems = editorData_->Report().Problems();
  for (size_t i = dataProblemsBefore; i < problems.size(); ++i) sceneFaults_.push_back(problems[i]);
  if (editorData_->Report().Ok())
    for (std::string& fault : UnprovidedNeeds(where, roots)) faults.push_back(std::move(fault));
  for (std::string& fault : faults) {
    Log::Error("{}", fault);
    sceneFaults_.push_back(std::move(fault));
  }
  CheckLooks(*scene, roots);
  scene->live_ = true;
  for (Object* root : roots) ActivateTree(*root);
  return scene;
}

Scene& Runtime::LoadScene(int buildIndex) {
  const SceneEntry* e = FindScene(buildIndex);
  if (!e) throw std::out_of_range("LoadScene: no scene with build index " + std::to_string(buildIndex));
  UnloadActiveScene();
  scene_ = AssembleScene(*e);
  return *scene_;
}

std::shared_ptr<SceneLoadOperation> Runtime::LoadSceneAsync(int buildIndex) {
  if (loading_) {
    Log::Warning("LoadSceneAsync({}): a load of scene {} is under way; ignored", buildIndex, loading_->buildIndex);
    return nullptr;
  }
  if (!FindScene(buildIndex)) {
    Log::Error("LoadSceneAsync: no scene with build index {}", buildIndex);
    return nullptr;
  }
  loading_ = std::make_shared<SceneLoadOperation>();
  loading_->buildIndex = buildIndex;
  return loading_;
}

void Runtime::AdvanceLoad() {
  if (!loading_) return;
  auto op = loading_;
  switch (op->step++) {
    case 0:
      op->progress = 0.1f;  // the request is seen; callers may show their loading screen now
      break;
    case 1:
      UnloadActiveScene();
      op->progress = 0.5f;
      break;
    default: {
      const SceneEntry* e = FindScene(op->buildIndex);
      scene_ = AssembleScene(*e);
      op->progress = 1.0f;
      op->isDone = true;
      loading_.reset();
      break;
    }
  }
}

void Runtime::KeepOnLoad(Object& root) {
  if (root.Parent()) {
    Log::Warning("KeepOnLoad: {} is not a root object; ignored", root.Path());
    return;
  }
  Scene& from = root.scene();
  if (&from == persistent_.get()) return;
  // Services re-bind in the project container: unbind nothing (the old scene container dies with
  // its scene) and install again where the object now lives.
  std::function<void(Object&)> move = [&](Object& o) {
    std::unique_ptr<Object> owned = from.Release(o);
    persistent_->Adopt(std::move(owned));
    // Installed services bind again where the object now lives; not yet installed ones (a scene
    // being assembled keeps an object) install with the rest of the scene.
    for (auto& c : o.components_)
      if (auto* inst = dynamic_cast<IInstaller*>(c.get()); inst && c->life_ >= Component::Life::Installed)
        Guard([&] { return c->Path() + ".InstallBindings"; }, [&] { inst->InstallBindings(o.NearestContainer()); });
    for (Transform* ch : o.transform().Children()) move(ch->object());
  };
  move(root);
}

}  // namespace engine
