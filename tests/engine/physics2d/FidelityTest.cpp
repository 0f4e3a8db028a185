// Our world must simulate what Box2D simulates: the same scene built through bodies and
// colliders and built directly ends in the same state.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

using namespace physics_test;

namespace {

using Fidelity = PhysicsTest;

TEST_F(Fidelity, SceneStepsAsWithBox2DDirectly) {
  struct Ball {
    Vec2 at, velocity;
    float radius, mass;
  } balls[] = {{{-4, 0}, {6, 0.5f}, 0.5f, 1}, {{0, 0.2f}, {0, 0}, 0.7f, 3},  {{3, -2}, {-2, 4}, 0.3f, 0.5f},
               {{0, 4}, {0, -5}, 0.5f, 2},    {{-3, -3}, {3, 3}, 0.4f, 1}};
  const float friction = 0.4f, bounce = 0.3f, wallY = -5;

  b2World direct(b2Vec2(0, -10));
  // Balls that meet at speed are the reason this matters: with continuous collision on, Box2D
  // would move fast bodies back to their time of impact, and the two runs would part.
  direct.SetContinuousPhysics(false);  // our bodies collide discretely
  physics->SetGravity({0, -10});
  {
    b2BodyDef wd;
    wd.position.Set(0, wallY);
    b2PolygonShape floor;
    // SetAsBox takes half extents, so 10 by 0.5 here is the same floor as the full size {20, 1}
    // given to Box below; its top lies at y = -4.5.
    floor.SetAsBox(10, 0.5f);
    b2FixtureDef fd;
    fd.shape = &floor;
    fd.friction = friction;
    direct.CreateBody(&wd)->CreateFixture(&fd);
    Box("floor", {0, wallY}, {20, 1});
  }
  std::vector<b2Body*> theirs;
  std::vector<Object*> ours;
  for (const Ball& b : balls) {
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    bd.position.Set(b.at.x, b.at.y);
    bd.linearVelocity.Set(b.velocity.x, b.velocity.y);
    // Box2D's own default is zero. Our side sets no angular damping, so the angles below agree
    // only while Body2D's default equals this value.
    bd.angularDamping = 0.05f;
    b2CircleShape c;
    c.m_radius = b.radius;
    b2FixtureDef fd;
    fd.shape = &c;
    // Box2D derives mass from density and area, so the wanted mass is divided by the circle's
    // area: mass 1 at radius 0.5 gives 1 / 0.785, about 1.27.
    fd.density = b.mass / (b2_pi * b.radius * b.radius);
    fd.friction = friction;
    fd.restitution = bounce;
    theirs.push_back(direct.CreateBody(&bd));
    theirs.back()->CreateFixture(&fd);

    Object& o = Place("ball", b.at);
    auto& body = o.AddComponent<Body2D>();
    body.SetVelocity(b.velocity);
    body.SetMass(b.mass);
    auto& shape = o.AddComponent<CircleShape2D>(b.radius);
    shape.SetFriction(friction);
    shape.SetBounciness(bounce);
    ours.push_back(&o);
  }
  for (int i = 0; i < 150; ++i) {
    // Both worlds advance in lockstep for 150 steps, 3 seconds in all. StepOnce has to use the
    // same time step and iteration counts, or the states drift apart.
    direct.Step(0.02f, 8, 3);
    StepOnce();
  }
  for (size_t i = 0; i < ours.size(); ++i) {
    SCOPED_TRACE(i);
    Vec3 p = ours[i]->transform().Position();
    EXPECT_NEAR(p.x, theirs[i]->GetPosition().x, 1e-3);
    EXPECT_NEAR(p.y, theirs[i]->GetPosition().y, 1e-3);
    EXPECT_NEAR(BodyOf(*ours[i]).Rotation() * kDeg2Rad, theirs[i]->GetAngle(), 1e-3);
    EXPECT_NEAR(BodyOf(*ours[i]).AngularVelocity() * kDeg2Rad, theirs[i]->GetAngularVelocity(), 1e-2);
  }
  // They did meet the floor and each other: a scene at rest proves nothing.
  EXPECT_LT(ours[3]->transform().Position().y, 0);
  // The balls start without spin, and a contact's normal force passes through a circle's centre,
  // so spin can come only from friction.
  EXPECT_GT(std::fabs(theirs[0]->GetAngularVelocity()) + std::fabs(theirs[1]->GetAngularVelocity()), 0.1f);
}

}  // namespace
