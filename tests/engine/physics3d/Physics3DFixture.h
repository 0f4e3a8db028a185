#pragma once
// A runtime with a 3D physics world on layers "Default", "A", "B", "C" (A and B never collide), an
// empty scene, helpers that place bodies and colliders, and a listener that records notices.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics3d/Body3D.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/physics3d/Contact3D.h"
#include "engine/physics3d/Physics3D.h"
#include "../physics/PhysicsWorldFixture.h"

namespace physics3d_test {

using namespace engine;

/// Writes "<own object> <Notice> <other object>" for every notice it gets.
struct Recorder : Component, IContactListener3D {
  std::vector<std::string>* log;
  explicit Recorder(std::vector<std::string>& l) : log(&l) {}
  void Write(const char* what, const Contact3D& c) {
    std::string other = c.otherObject ? c.otherObject->Name() : "(freed)";
    log->push_back(object().Name() + " " + what + " " + other);
  }
  void OnCollisionEnter(const Contact3D& c) override { Write("CollisionEnter", c); }
  void OnCollisionExit(const Contact3D& c) override { Write("CollisionExit", c); }
  void OnTriggerEnter(const Contact3D& c) override { Write("TriggerEnter", c); }
  void OnTriggerExit(const Contact3D& c) override { Write("TriggerExit", c); }
};

using physics_world_test::TestLayers;

class Physics3DTest : public physics_world_test::PhysicsWorldTest<Physics3D> {
 protected:
  Object& Place(const std::string& name, Vec3 at, int layer = 0) {
    Object& o = scene->CreateObject(name);
    o.transform().SetPosition(at);
    o.SetLayer(layer);
    return o;
  }
  Object& Listening(Object& o) {
    o.AddComponent<Recorder>(log);
    return o;
  }
  /// A body of `type` with a unit box, without gravity.
  Object& BoxBody(const std::string& name, Vec3 at, BodyType3D type = BodyType3D::Dynamic, bool trigger = false,
                  int layer = 0, Vec3 velocity = {}) {
    Object& o = Place(name, at, layer);
    auto& b = o.AddComponent<Body3D>(type);
    b.SetUseGravity(false);
    b.SetVelocity(velocity);
    o.AddComponent<BoxCollider3D>().SetTrigger(trigger);
    return o;
  }
  /// A static box collider without a body.
  Object& StaticBox(const std::string& name, Vec3 at, Vec3 size = {1, 1, 1}, bool trigger = false, int layer = 0) {
    Object& o = Place(name, at, layer);
    o.AddComponent<BoxCollider3D>(size).SetTrigger(trigger);
    return o;
  }
  static Body3D& BodyOf(Object& o) { return *o.GetComponent<Body3D>(); }
  static std::vector<std::string> Names(std::span<const QueryHit3D> hits) {
    std::vector<std::string> n;
    for (const QueryHit3D& h : hits) n.push_back(h.collider->object().Name());
    return n;
  }
};

}  // namespace physics3d_test
