// Bodies: materials, sleep, impulses, parents, locks, gravity, refused input and repeatable runs.
#include <gmock/gmock.h>

#include <cmath>

#include "Physics3DFixture.h"
#include "engine/core/Log.h"

using namespace physics3d_test;

namespace {

using Bodies = Physics3DTest;

// Combine is a static function, so no world is needed. Rows with equal rules check the arithmetic,
// such as 0.2 * 0.6 = 0.12, and rows with differing rules check which one wins.
TEST(ContactMaterial, CombineRulesAndTheirPrecedence) {
  using R = CombineRule;
  struct Row {
    float a;
    R ra;
    float b;
    R rb;
    float want;
  } rows[] = {
      {0.2f, R::Average, 0.6f, R::Average, 0.4f},    {0.2f, R::Minimum, 0.6f, R::Minimum, 0.2f},
      {0.2f, R::Multiply, 0.6f, R::Multiply, 0.12f}, {0.2f, R::Maximum, 0.6f, R::Maximum, 0.6f},
      // When the rules differ, the later one in average, minimum, multiply, maximum wins.
      {0.2f, R::Average, 0.6f, R::Minimum, 0.2f},    {0.2f, R::Minimum, 0.6f, R::Multiply, 0.12f},
      {0.2f, R::Multiply, 0.6f, R::Maximum, 0.6f},   {0.2f, R::Maximum, 0.6f, R::Average, 0.6f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(r.ra) << " " << static_cast<int>(r.rb));
    EXPECT_FLOAT_EQ(ContactMaterial::Combine(r.a, r.ra, r.b, r.rb), r.want);
    // The result may not depend on which collider of a contact comes first.
    EXPECT_FLOAT_EQ(ContactMaterial::Combine(r.b, r.rb, r.a, r.ra), r.want);
  }
  ContactMaterial none;
  EXPECT_FLOAT_EQ(none.friction, 0.6f);
  EXPECT_FLOAT_EQ(none.bounciness, 0);
}

TEST_F(Bodies, MaterialsDecideHowHighABallBounces) {
  // Drops a ball from height 2 for 150 steps, 3 seconds, and returns the highest point its centre
  // reaches after first landing. The ground's top is at y = 0, so a ball of radius 0.5 rests at
  // 0.5.
  auto drop = [&](CombineRule rule) {
    Object& ground = StaticBox("ground", {0, -0.5f, 0}, {10, 1, 10});
    // The ground asks for Average, the weakest rule, so the ball's rule decides how 0 and 0.9 are
    // combined.
    ground.GetComponent<Collider3D>()->SetMaterial({0.6f, 0, CombineRule::Average, CombineRule::Average});
    Object& ball = Place("ball", {0, 2, 0});
    ball.AddComponent<Body3D>();
    ball.AddComponent<SphereCollider3D>(0.5f).SetMaterial({0.6f, 0.9f, CombineRule::Average, rule});
    float peak = 0;
    bool landed = false;
    for (int i = 0; i < 150; ++i) {
      StepOnce();
      float y = ball.transform().Position().y;
      if (y < 0.6f) landed = true;
      // Heights count only after landing; otherwise the drop height near 2 would be the peak for
      // every rule.
      if (landed) peak = std::max(peak, y);
    }
    // Each drop places its own ground and ball at the same spots, so this pair has to go before
    // the next call.
    ground.Destroy();
    ball.Destroy();
    StepOnce();
    return peak;
  };
  float maxRule = drop(CombineRule::Maximum);  // 0.9
  float avgRule = drop(CombineRule::Average);  // 0.45
  float minRule = drop(CombineRule::Minimum);  // 0
  EXPECT_GT(maxRule, avgRule + 0.2f);
  EXPECT_GT(avgRule, minRule + 0.05f);
  EXPECT_LT(minRule, 0.6f);
}

TEST_F(Bodies, SleepersReadZeroVelocityAndWakeWhenSetMoving) {
  StaticBox("ground", {0, -0.5f, 0}, {20, 1, 20});
  Object& box = Place("box", {0, 0.6f, 0});
  auto& body = box.AddComponent<Body3D>();
  box.AddComponent<BoxCollider3D>();
  // The loop ends as soon as the body sleeps, or after 4 seconds; the assertion below tells the
  // two apart.
  for (int i = 0; i < 200 && !body.IsSleeping(); ++i) StepOnce();
  ASSERT_TRUE(body.IsSleeping());
  EXPECT_EQ(body.Velocity(), Vec3{});
  EXPECT_EQ(body.AngularVelocity(), Vec3{});
  body.SetVelocity({2, 0, 0});
  // Checked before any step: setting a velocity wakes the body at once.
  EXPECT_FALSE(body.IsSleeping());
  StepOnce();
  // One step at speed 2 covers about 0.04, a little less with friction, so 0.01 leaves room.
  EXPECT_GT(box.transform().Position().x, 0.01f);
  // An impulse changes the velocity by J / m; a velocity change ignores the mass.
  body.SetMass(4);
  body.SetUseGravity(false);
  body.SetVelocity({});
  body.AddImpulse({8, 0, 0});
  // 8 / 4 = 2. The velocity is readable straight away, without a step.
  EXPECT_NEAR(body.Velocity().x, 2, 1e-5);
  body.AddVelocityChange({0, 0, 3});
  EXPECT_NEAR(body.Velocity().z, 3, 1e-5);
  // The change along z is added to the velocity and leaves the x part from the impulse alone.
  EXPECT_NEAR(body.Velocity().x, 2, 1e-5);
}

TEST_F(Bodies, AKinematicBodyRidesItsParentAndPushes) {
  Object& carrier = Place("carrier", {0, 0, 0});
  Object& paddle = scene->CreateObject("paddle", &carrier);
  paddle.transform().SetLocalPosition({0, 0, 0});
  paddle.AddComponent<Body3D>(BodyType3D::Kinematic);
  paddle.AddComponent<BoxCollider3D>(Vec3{1, 1, 1});
  Object& ball = Listening(BoxBody("ball", {1.2f, 0, 0}));
  StepOnce();
  // The parent moves; the kinematic body follows and pushes the ball.
  for (int i = 1; i <= 20; ++i) {
    // 0.05 per step of 0.02 s is a speed of 2.5. Moving in small steps lets the paddle push the
    // ball; one jump to the end would place it straight inside the ball.
    carrier.transform().SetPosition({0.05f * static_cast<float>(i), 0, 0});
    StepOnce();
  }
  // The caller owns the buffer, and the call returns how many hits it found. Room for two means a
  // second collider at that spot would show in the count.
  std::array<QueryHit3D, 2> hits;
  EXPECT_EQ(physics->OverlapSphere({1.0f, 0, 0}, 0.05f, hits, physics->Mask({"Default"})), 1u);
  EXPECT_EQ(hits[0].collider->object().Name(), "paddle");
  // The paddle ends centred at x = 1 with its face at 1.5, so a ball left at 1.2 would be
  // overlapped.
  EXPECT_GT(ball.transform().Position().x, 1.45f);
  EXPECT_GT(BodyOf(ball).Velocity().x, 0.5f);
  EXPECT_THAT(Take(), ::testing::Contains("ball CollisionEnter paddle"));
}

TEST_F(Bodies, ADynamicBodyIsCarriedByAMovedParent) {
  Object& parent = Place("parent", {0, 0, 0});
  Object& child = scene->CreateObject("child", &parent);
  auto& body = child.AddComponent<Body3D>();
  body.SetUseGravity(false);
  body.SetVelocity({1, 0, 0});
  child.AddComponent<SphereCollider3D>();
  StepOnce();
  // The jump must carry the simulated body along without turning into velocity.
  parent.transform().SetPosition({0, 10, 0});
  StepOnce();
  Vec3 p = child.transform().Position();
  EXPECT_NEAR(p.y, 10, 1e-4);
  // Two steps of 0.02 s at speed 1 give 0.04.
  EXPECT_NEAR(p.x, 0.04f, 1e-4);  // the velocity is kept
}

TEST_F(Bodies, LocksGravityAndDamping) {
  Object& hero = Place("hero", {0, 5, 0});
  auto& body = hero.AddComponent<Body3D>();
  hero.AddComponent<CapsuleCollider3D>();
  body.SetLocks({false, true, false});
  body.SetAngularVelocity({0, 3, 0});
  // Only the y axis is locked. Spin about it is dropped when set, so it already reads zero before
  // a step.
  EXPECT_EQ(body.AngularVelocity().y, 0);
  // Gravity is off for the first ten steps, so the unchanged height shows that the switch works
  // and nothing else moves the body.
  body.SetUseGravity(false);
  Steps(10);
  EXPECT_EQ(hero.transform().Rotation(), Quat::Identity());
  EXPECT_NEAR(hero.transform().Position().y, 5, 1e-5);
  body.SetUseGravity(true);
  Steps(10);
  EXPECT_LT(hero.transform().Position().y, 4.9f);
  // Ten steps are 0.2 s, so the speed is about -1.96; the tolerance leaves room for damping.
  EXPECT_NEAR(body.Velocity().y, -9.81f * 0.2f, 0.05f);
}

TEST_F(Bodies, NonFiniteInputIsRefusedAndTheLastValidValueStays) {
  LogCapture logs;
  Object& o = BoxBody("box", {1, 2, 3}, BodyType3D::Dynamic, false, 0, {1, 0, 0});
  auto& body = BodyOf(o);
  const float nan = std::nanf(""), inf = INFINITY;
  body.SetVelocity({nan, 0, 0});
  body.SetAngularVelocity({0, inf, 0});
  body.AddImpulse({0, nan, 0});
  body.AddVelocityChange({inf, 0, 0});
  body.AddForce({0, 0, nan});
  body.SetMass(nan);
  body.Teleport({nan, 0, 0}, Quat::Identity());
  // The position is valid and only the rotation is not, yet the whole teleport is refused: the
  // object stays at (1, 2, 3) instead of moving to the origin.
  body.Teleport({0, 0, 0}, Quat{nan, 0, 0, 1});
  EXPECT_EQ(body.Velocity(), (Vec3{1, 0, 0}));
  EXPECT_EQ(body.Mass(), 1);
  EXPECT_EQ(o.transform().Position(), (Vec3{1, 2, 3}));
  // Moving the object itself to a non-finite place: the body stays where it was.
  o.transform().SetPosition({inf, 0, 0});
  StepOnce();
  Vec3 p = o.transform().Position();
  EXPECT_TRUE(std::isfinite(p.x));
  // The body steps on from its own last position, 1 + 1 * 0.02, and writes that over the infinite
  // one.
  EXPECT_NEAR(p.x, 1.02f, 1e-4);
  // Eight refused calls and the refused move of the object make nine.
  EXPECT_GE(logs.Count(LogLevel::Warning), 9u);
  physics->SetGravity({nan, 0, 0});
  EXPECT_EQ(physics->Gravity(), (Vec3{0, -9.81f, 0}));
}

// A small scene with contacts, bounces and sleepers, made from scratch in a fresh world; the world's
// own state hash when run through the runtime, else the physics world's.
uint64_t RunScene(int frames, bool headless) {
  // Each call builds its own runtime, so nothing carries over from one run to the next.
  testing_support::TestRuntime rt;
  Physics3D& physics = Physics3D::Install(rt.runtime, TestLayers());
  Scene& scene = rt.EmptyScene();
  Object& ground = scene.CreateObject("ground");
  ground.transform().SetPosition({0, -0.5f, 0});
  ground.AddComponent<BoxCollider3D>(Vec3{20, 1, 20});
  // The remainders spread the stack without random numbers: object 7 starts at (0.7, 7.3, 0.4).
  // Objects 0, 3, 6 and 9 are spheres and the rest are boxes.
  for (int i = 0; i < 12; ++i) {
    Object& o = scene.CreateObject("box");
    o.transform().SetPosition({static_cast<float>(i % 3) * 0.7f, 1.0f + static_cast<float>(i) * 0.9f,
                               static_cast<float>(i % 2) * 0.4f});
    o.transform().SetRotation(Quat::Euler(static_cast<float>(i) * 13, static_cast<float>(i) * 7, 0));
    auto& b = o.AddComponent<Body3D>();
    b.SetVelocity({0.3f * static_cast<float>(i % 4), 0, -0.2f});
    if (i % 3 == 0)
      o.AddComponent<SphereCollider3D>(0.4f);
    else
      o.AddComponent<BoxCollider3D>(Vec3{0.8f, 0.6f, 0.7f});
  }
  for (int f = 0; f < frames; ++f) {
    if (headless)
      rt.Step();  // frames of 1/60 s through the runtime's loop
    else
      physics.Step(0.02f);
  }
  // The two modes differ in step length and in what is hashed, so their results are comparable
  // only within one mode.
  return headless ? rt.runtime.StateHash() : physics.StateHash();
}

TEST(Physics3DRepeat, ASceneSteppedTwiceHashesTheSame) {
  uint64_t a = RunScene(120, false), b = RunScene(120, false);
  EXPECT_EQ(a, b);
  // One step fewer must change the hash; a hash that ignored the state would pass the equality
  // above.
  EXPECT_NE(a, RunScene(119, false));
  uint64_t h1 = RunScene(150, true), h2 = RunScene(150, true);
  EXPECT_EQ(h1, h2);
  EXPECT_NE(h1, RunScene(149, true));
}

}  // namespace
