#pragma once
// Base of every component. Its life is one state (Life), changed only by the runtime:
//   Made       constructed, added to an object of a scene being built (or not yet added)
//   Installed  its bindings are made (IInstaller::InstallBindings), before any injection
//   Injected   it received its services (Inject), once
//   Created    OnCreate ran (once, when its object was first active); not live, never started
//   Enabled    live (OnEnable ran); OnStart is due before its first frame callback
//   Started    live and started (OnStart ran, once)
//   Disabled   not live after it started (OnDisable ran); enabling again goes back to Started
//   Destroyed  OnDestroy ran (when it was created) and its bindings are undone; it is being freed
// A component disabled before it started goes back to Created. OnEnable and OnDisable pair up each
// time the component becomes active-and-enabled or stops being so. A component whose bindings were
// made has them undone when it is freed (IInstaller::UninstallBindings), created or not.
// Frame, fixed-step and late callbacks are opt-in: call WantCallbacks() in the constructor, so idle
// components cost nothing per frame. Exceptions thrown from hooks and callbacks are caught by the
// engine and logged with the object and component name.
#include <cstdint>
#include <string>

#include "engine/core/Handle.h"

namespace engine {

class Container;
class Object;
class Runtime;
class Transform;
struct Time;

class Component : public Tracked {
 public:
  enum class Life : uint8_t { Made, Installed, Injected, Created, Enabled, Started, Disabled, Destroyed };
  enum Callback : unsigned { kNone = 0, kUpdate = 1, kFixedUpdate = 2, kLateUpdate = 4 };

  Component() = default;
  ~Component() override;

  Object& object() const { return *object_; }
  // Kept from the object when the component is added: these are asked every frame by many.
  Transform& transform() const { return *transform_; }
  Runtime& runtime() const { return *runtime_; }
  const Time& time() const { return *time_; }

  /// Tells a reader of the object tree (a UI canvas) that a setting it reads has changed here.
  void MarkTreeChanged();
  /// The component's own switch; hooks follow IsActiveAndEnabled().
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled, and its object active in the hierarchy of a live scene.
  bool IsActiveAndEnabled() const { return life_ == Life::Enabled || life_ == Life::Started; }
  bool IsCreated() const { return life_ >= Life::Created && life_ != Life::Destroyed; }
  bool IsStarted() const { return life_ == Life::Started || life_ == Life::Disabled; }
  Life LifeState() const { return life_; }

  /// The component's class name, for diagnostics.
  std::string Name() const;
  /// "Object/Component", for diagnostics.
  std::string Path() const;

  /// Receives services from the nearest container; called once before OnCreate.
  virtual void Inject(Container&) {}
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}

  /// Destroys this component at the end of the frame.
  void Destroy();
  /// Destroys this component at the end of the frame and disables it now (OnDisable runs before
  /// this returns), so it takes no further callbacks and receives no further events this frame.
  void DestroyAndDisable();

 protected:
  /// Opts in to frame callbacks (a mask of Callback); call from the constructor.
  void WantCallbacks(unsigned mask) { callbacks_ = mask; }

 private:
  friend class Object;
  friend class Runtime;
  // The small fields first: they fill the room the base leaves, next to what a walk reads.
  unsigned callbacks_ = kNone;
  int listIndex_[3] = {-1, -1, -1};
  bool enabled_ = true;
  Life life_ = Life::Made;
  bool startQueued_ = false;
  bool destroyQueued_ = false;
  Object* object_ = nullptr;
  Transform* transform_ = nullptr;
  Runtime* runtime_ = nullptr;
  const Time* time_ = nullptr;
};

}  // namespace engine
