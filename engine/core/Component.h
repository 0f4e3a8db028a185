#pragma once
// Base of every component. Hooks run in this order over a component's life:
//   Inject (once, before anything else) -> OnCreate (once, when its object is first active)
//   -> OnEnable -> OnStart (once, before its first frame callback) -> ... -> OnDisable -> OnDestroy.
// OnEnable and OnDisable pair up each time the component becomes active-and-enabled or stops being so.
// Frame, fixed-step and late callbacks are opt-in: call WantCallbacks() in the constructor, so idle
// components cost nothing per frame. Exceptions thrown from hooks and callbacks are caught by the
// engine and logged with the object and component name.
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
  enum Callback : unsigned { kNone = 0, kUpdate = 1, kFixedUpdate = 2, kLateUpdate = 4 };

  Component() = default;
  ~Component() override;

  Object& object() const { return *object_; }
  Transform& transform() const;
  Runtime& runtime() const;
  const Time& time() const;

  /// The component's own switch; hooks follow IsActiveAndEnabled().
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled, and its object active in the hierarchy of a live scene.
  bool IsActiveAndEnabled() const { return live_; }
  bool IsCreated() const { return created_; }
  bool IsStarted() const { return started_; }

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

 protected:
  /// Opts in to frame callbacks (a mask of Callback); call from the constructor.
  void WantCallbacks(unsigned mask) { callbacks_ = mask; }

 private:
  friend class Object;
  friend class Runtime;
  Object* object_ = nullptr;
  unsigned callbacks_ = kNone;
  int listIndex_[3] = {-1, -1, -1};
  bool enabled_ = true;
  bool live_ = false;
  bool created_ = false;
  bool started_ = false;
  bool injected_ = false;
  bool installed_ = false;
  bool startQueued_ = false;
  bool destroyQueued_ = false;
};

}  // namespace engine
