#pragma once
// A scene for the kits on the manual clock: task services (tweens), the 3D world, a scene-state
// stack whose play state is "Play" (an "Overlay" state above it pauses it when pushed), a main
// camera, and whatever installers, managers and templates a test adds.
#include <functional>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/tasks/TaskServices.h"
#include "framework/feedback/VibroManager.h"
#include "framework/flow/SceneState.h"
#include "framework/flow/SceneStateManager.h"
#include "support/TestRuntime.h"

namespace kits_test {

/// Counts the haptics the kits ask for.
struct FakeVibro : zonehold::AbstractService<zonehold::IVibroManager>, zonehold::IVibroManager {
  std::vector<zonehold::HapticTypes> played;
  void Vibro(zonehold::HapticTypes p) override { played.push_back(p); }
};

/// The kits' fixed 3D layers, as data/physics/layers3d.json names them.
inline engine::PhysicsLayers KitLayers() {
  engine::PhysicsLayers l;
  l.SetName(6, "PlayField");
  l.SetName(10, "Remnant");
  l.SetName(11, "ZonaPasser");
  l.SetCollides(11, 11, false);  // passers and walk zones never pair among themselves
  return l;
}

struct KitScene {
  testing_support::TestRuntime t;
  engine::RenderWorld world;
  bool bound = (t.runtime.projectContainer().Bind(world), true);
  engine::TaskServices services{t.runtime};
  engine::Physics3D* physics = &engine::Physics3D::Install(t.runtime, KitLayers());
  engine::Scene* scene = nullptr;
  zonehold::SceneStateManager* states = nullptr;
  zonehold::SceneState* play = nullptr;
  zonehold::SceneState* overlay = nullptr;

  /// `templates` registers the templates first; `fill` adds the scene's objects.
  KitScene(std::function<void(engine::Runtime&)> templates, std::function<void(engine::Scene&)> fill) {
    if (templates) templates(t.runtime);
    t.runtime.RegisterScene(1, "Kits", [fill](engine::Scene& s) {
      auto& m = s.CreateObject("States").AddComponent<zonehold::SceneStateManager>();
      auto& p = s.CreateObject("Play").AddComponent<zonehold::SceneState>();
      engine::Object& o = s.CreateObject("Overlay");
      o.CreateContainer();
      o.AddComponent<zonehold::SceneState>();
      m.InitialStates = {&p};
      engine::Object& cam = s.CreateObject("Camera");
      cam.SetTag("MainCamera");
      cam.transform().SetPosition({0, 0, -10});
      cam.AddComponent<engine::Camera>();
      if (fill) fill(s);
    });
    scene = &t.runtime.LoadScene(1);
    states = scene->Find("States")->GetComponent<zonehold::SceneStateManager>();
    play = scene->Find("Play")->GetComponent<zonehold::SceneState>();
    overlay = scene->Find("Overlay")->GetComponent<zonehold::SceneState>();
  }

  template <class T>
  T& Get() {
    T* c = scene->FindFirst<T>();
    if (!c) throw std::logic_error("no component in the kit scene");
    return *c;
  }
  /// The instances of `T` out of the pool installed on the object named `installer`.
  template <class T>
  std::vector<T*> OutOf(const std::string& installer) {
    std::vector<T*> out;
    std::function<void(engine::Transform&)> walk = [&](engine::Transform& t) {
      for (engine::Transform* c : t.Children()) {
        if (T* item = c->object().GetComponent<T>(); item && item->IsOut()) out.push_back(item);
        walk(*c);
      }
    };
    walk(scene->Find(installer)->transform());
    return out;
  }
  void Run(double seconds, double dt = 1.0 / 60.0) { t.Run(seconds, dt); }
};

}  // namespace kits_test
