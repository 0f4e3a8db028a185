#pragma once
// A runtime with a physics world on layers "Default", "A", "B", "C" (A and B never collide), an
// empty scene, helpers that place bodies and colliders, and a listener that records notices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics2d/Body2D.h"
#include "engine/physics2d/Contact2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Shape2D.h"
#include "../physics/PhysicsWorldFixture.h"

namespace physics_test {

using namespace engine;

/// Writes "<own object> <Notice> <other object>" for every notice it gets.
struct Recorder : Component, IContactListener2D {
  std::vector<std::string>* log;
  explicit Recorder(std::vector<std::string>& l) : log(&l) {}
  void Write(const char* what, const Contact2D& c) {
    std::string other = c.otherObject ? c.otherObject->Name() : "(freed)";
    log->push_back(object().Name() + " " + what + " " + other);
  }
  void OnCollisionEnter2D(const Contact2D& c) override { Write("CollisionEnter", c); }
  void OnCollisionExit2D(const Contact2D& c) override { Write("CollisionExit", c); }
  void OnTriggerEnter2D(const Contact2D& c) override { Write("TriggerEnter", c); }
  void OnTriggerExit2D(const Contact2D& c) override { Write("TriggerExit", c); }
};

using physics_world_test::TestLayers;

class PhysicsTest : public physics_world_test::PhysicsWorldTest<Physics2D> {
 protected:
  Object& Place(const std::string& name, Vec2 at, int layer = 0) {
    Object& o = scene->CreateObject(name);
    o.transform().SetPosition({at.x, at.y, 0});
    o.SetLayer(layer);
    return o;
  }
  Object& Listening(Object& o) {
    o.AddComponent<Recorder>(log);
    return o;
  }
  /// A dynamic circle body without gravity.
  Object& Ball(const std::string& name, Vec2 at, float radius = 0.5f, int layer = 0, Vec2 velocity = {}) {
    Object& o = Place(name, at, layer);
    auto& b = o.AddComponent<Body2D>();
    b.SetGravityScale(0);
    b.SetVelocity(velocity);
    o.AddComponent<CircleShape2D>(radius);
    return o;
  }
  Object& Box(const std::string& name, Vec2 at, Vec2 size, bool trigger = false, int layer = 0) {
    Object& o = Place(name, at, layer);
    o.AddComponent<BoxShape2D>(size).SetTrigger(trigger);
    return o;
  }
  static Body2D& BodyOf(Object& o) { return *o.GetComponent<Body2D>(); }
  /// Names of the objects of `shapes`, sorted.
  static std::vector<std::string> Names(const std::vector<Shape2D*>& shapes) {
    std::vector<std::string> n;
    for (Shape2D* s : shapes) n.push_back(s->object().Name());
    std::sort(n.begin(), n.end());
    return n;
  }
};

}  // namespace physics_test
