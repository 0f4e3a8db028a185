// Our world must simulate what Bullet simulates: the same scene built through bodies and colliders
// and built on Bullet directly ends in the same state.
#include <btBulletDynamicsCommon.h>

#include <memory>

#include "Physics3DFixture.h"

using namespace physics3d_test;

namespace {

using Fidelity = Physics3DTest;

// Builds the same scene twice, once on a bare Bullet world and once through Body3D and collider
// components, steps both in lockstep and compares positions and rotations at the end. The contact
// solver's result depends on shapes, masses, damping, thresholds and the order in which bodies are
// added, so both sides must get the same values in the same order, the ground first. A new setting
// in the engine's bodies has to be mirrored in the add lambda, or the two scenes drift apart.
TEST_F(Fidelity, SceneStepsAsWithBulletDirectly) {
  // Here size is the full edge of a box or the diameter of a sphere; it is halved below where
  // Bullet and SphereCollider3D want half sizes or a radius.
  struct Thing {
    bool sphere;
    Vec3 at, velocity, spin;
    float size, mass;
  } things[] = {{false, {-3, 2, 0}, {4, 0, 0.5f}, {0, 1, 0}, 1, 1},  {true, {0, 1, 0}, {0, 0, 0}, {}, 0.6f, 3},
                {false, {3, 4, -1}, {-2, 1, 0}, {1, 0, 2}, 0.8f, 0.5f}, {true, {0, 5, 0.2f}, {0, -3, 0}, {}, 0.5f, 2},
                {false, {-1, 1, 3}, {1, 0, -4}, {}, 1.2f, 1}};
  // With the product rule a contact gets friction 0.5 * 0.5 = 0.25 and bounciness 0.2 * 0.2 = 0.04
  // on both sides.
  const ContactMaterial material{0.5f, 0.2f, CombineRule::Multiply, CombineRule::Multiply};

  // Bullet directly, with the settings our bodies use (friction and bounciness combine by product,
  // which is Bullet's own rule).
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld direct(&dispatcher, &broadphase, &solver, &config);
  direct.setGravity(btVector3(0, -9.81f, 0));
  // Bullet's bodies only point at their shapes, so the test owns both. Shapes are declared first
  // and thus freed after the bodies that use them.
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> theirs;
  auto add = [&](btCollisionShape* shape, float mass, btVector3 at) {
    shapes.emplace_back(shape);
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    // Without a motion state the body takes its start from m_startWorldTransform, set on the next
    // line.
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform.setOrigin(at);
    info.m_friction = material.friction;
    info.m_restitution = material.bounciness;
    info.m_angularDamping = 0.05f;
    info.m_linearSleepingThreshold = 0.05f;
    info.m_angularSleepingThreshold = 0.05f;
    theirs.push_back(std::make_unique<btRigidBody>(info));
    direct.addRigidBody(theirs.back().get());
    return theirs.back().get();
  };
  // Bullet takes half sizes, so (10, 0.5, 10) is the same ground as the size (20, 1, 20) given to
  // StaticBox.
  add(new btBoxShape(btVector3(10, 0.5f, 10)), 0, btVector3(0, -0.5f, 0));
  Object& ground = StaticBox("ground", {0, -0.5f, 0}, {20, 1, 20});
  ground.GetComponent<BoxCollider3D>()->SetMaterial(material);

  std::vector<Object*> ours;
  for (const Thing& t : things) {
    btCollisionShape* shape = t.sphere ? static_cast<btCollisionShape*>(new btSphereShape(t.size * 0.5f))
                                       : new btBoxShape(btVector3(t.size, t.size, t.size) * 0.5f);
    btRigidBody* b = add(shape, t.mass, btVector3(t.at.x, t.at.y, t.at.z));
    b->setLinearVelocity(btVector3(t.velocity.x, t.velocity.y, t.velocity.z));
    b->setAngularVelocity(btVector3(t.spin.x, t.spin.y, t.spin.z));

    Object& o = Place("thing", t.at);
    auto& body = o.AddComponent<Body3D>();
    body.SetMass(t.mass);
    body.SetVelocity(t.velocity);
    body.SetAngularVelocity(t.spin);
    Collider3D& c = t.sphere ? static_cast<Collider3D&>(o.AddComponent<SphereCollider3D>(t.size * 0.5f))
                             : o.AddComponent<BoxCollider3D>(Vec3{t.size, t.size, t.size});
    c.SetMaterial(material);
    ours.push_back(&o);
  }
  for (int i = 0; i < 150; ++i) {
    // With zero substeps Bullet advances once by exactly the time given, without accumulating or
    // interpolating, so one call matches one StepOnce().
    direct.stepSimulation(0.02f, 0, 0.02f);
    StepOnce();
  }
  for (size_t i = 0; i < ours.size(); ++i) {
    SCOPED_TRACE(i);
    // Index 0 of theirs is the ground, which ours does not hold, hence the shift by one.
    const btTransform& t = theirs[i + 1]->getWorldTransform();
    Vec3 p = ours[i]->transform().Position();
    Quat q = ours[i]->transform().Rotation();
    EXPECT_NEAR(p.x, t.getOrigin().x(), 1e-3);
    EXPECT_NEAR(p.y, t.getOrigin().y(), 1e-3);
    EXPECT_NEAR(p.z, t.getOrigin().z(), 1e-3);
    // The same turn, whichever sign the quaternion has.
    btQuaternion r = t.getRotation();
    float dot = std::fabs(q.x * r.x() + q.y * r.y() + q.z * r.z() + q.w * r.w());
    // The dot product is the cosine of half the angle between the two turns, so 1e-4 allows a
    // difference of about 1.6 degrees.
    EXPECT_NEAR(dot, 1, 1e-4);
  }
  // They did fall, meet the ground and turn: a scene at rest proves nothing.
  EXPECT_LT(ours[3]->transform().Position().y, 1);
  EXPECT_GT(ours[3]->transform().Position().y, 0);
  // This box started at x = -3, so adding 3 gives the distance it has slid.
  EXPECT_GT(std::fabs(ours[0]->transform().Position().x + 3), 1);
  // The bodies are freed before the world, which was declared earlier, so they must leave it while
  // they still exist.
  for (auto& b : theirs) direct.removeRigidBody(b.get());
}

}  // namespace
