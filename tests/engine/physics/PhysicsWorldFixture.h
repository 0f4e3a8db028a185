#pragma once
// What the 2D and 3D physics fixtures share: the layer table "Default", "A", "B", "C" (A and B never
// collide), a runtime with the world `World` installed on it, an empty scene, a notice log and stepping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsLayers.h"
#include "support/TestRuntime.h"

namespace physics_world_test {

inline engine::PhysicsLayers TestLayers() {
  engine::PhysicsLayers l;
  l.SetName(1, "A");
  l.SetName(2, "B");
  l.SetName(3, "C");
  l.SetCollides(1, 2, false);
  return l;
}

template <class World>
class PhysicsWorldTest : public ::testing::Test {
 protected:
  testing_support::TestRuntime rt;
  World* physics = &World::Install(rt.runtime, TestLayers());
  engine::Scene* scene = &rt.EmptyScene();
  std::vector<std::string> log;

  /// One frame of exactly one fixed step.
  void StepOnce() { rt.Step(rt.runtime.time().fixedDeltaTime); }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) StepOnce();
  }
  std::vector<std::string> Take() {
    auto out = log;
    log.clear();
    return out;
  }
};

}  // namespace physics_world_test
