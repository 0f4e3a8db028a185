/*
 * Checks how 2D bodies and colliders drive, follow and outlive their scene objects. The fixture
 * tests place objects in an empty scene, advance it in fixed steps of 0.02 s, and read back
 * transforms, bodies and point queries on the world. Pose flows both ways: a step writes a body's
 * motion to its transform, and a transform changed by hand is taken up by the body in the next
 * step. Tables of cases share one scene, so what a row creates is destroyed before the next row
 * runs. The last test builds its own runtimes, since it needs a world torn down early and then
 * none at all.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "PhysicsFixture.h"
#include "support/LoggedErrors.h"

using namespace physics_test;

namespace {

using Bodies = PhysicsTest;

TEST_F(Bodies, BodyDrivesItsObjectOnThePlaneKeepingHeightAndTilt) {
  Object& o = Ball("ball", {1, 2}, 0.5f, 0, {3, -1});
  // Height 7 and the tilt lie outside what a 2D body can hold, so the write-back must merge x, y
  // and the turn about z into the existing pose instead of replacing it.
  o.transform().SetPosition({1, 2, 7});
  o.transform().SetRotation(Quat::Euler(30, 0, 0));  // a model leaning toward the camera
  Body2D& body = BodyOf(o);
  body.SetAngularVelocity(90);
  // Any damping would leave the turn short of the 90 degrees that 90 degrees a second gives in one
  // second.
  body.SetAngularDamping(0);
  Steps(50);  // one second
  Vec3 p = o.transform().Position();
  EXPECT_NEAR(p.x, 4, 1e-3);
  EXPECT_NEAR(p.y, 1, 1e-3);
  EXPECT_FLOAT_EQ(p.z, 7);
  EXPECT_NEAR(body.Position().x, p.x, 1e-5);
  EXPECT_NEAR(body.Rotation(), 90, 0.1);
  Vec3 up = o.transform().Up();  // was (0, cos 30, sin 30), turned a quarter about world z
  // The quarter turn takes (0, 0.866, 0.5) to (-0.866, 0, 0.5): the lean now points along -x and
  // its z part is untouched.
  EXPECT_NEAR(up.x, -std::cos(30 * kDeg2Rad), 1e-3);
  EXPECT_NEAR(up.y, 0, 1e-3);
  EXPECT_NEAR(up.z, std::sin(30 * kDeg2Rad), 1e-3);
}

// Steers its body toward a point each physics step, as the game's movers do.
struct Mover : Component {
  Vec2 target;
  float speed = 2;
  Mover() { WantCallbacks(kFixedUpdate); }
  void FixedUpdate() override {
    Body2D& b = *object().GetComponent<Body2D>();
    Vec2 d = target - b.Position();
    // Within 1e-5 of the target the direction is meaningless, so the body stops instead of
    // normalizing a near-zero vector.
    b.SetVelocity(d.Length() > 1e-5f ? d.Normalized() * speed : Vec2{});
  }
};

// FixedUpdate has to run before the world steps: the first step already covers 2 * 0.02 = 0.04,
// where the opposite order would leave the walker at 0. All 50 steps together make 2, well short
// of the target at 10.
TEST_F(Bodies, VelocitySetInFixedUpdateMovesTheBodyInThatSameStep) {
  Object& o = Ball("walker", {0, 0});
  o.AddComponent<Mover>().target = {10, 0};
  StepOnce();
  EXPECT_NEAR(o.transform().Position().x, 2 * 0.02f, 1e-5);
  Steps(49);
  EXPECT_NEAR(o.transform().Position().x, 2, 1e-3);
}

TEST_F(Bodies, MovingTheObjectByHandTeleportsTheBody) {
  Object& o = Ball("ball", {0, 0}, 0.5f, 0, {1, 0});
  StepOnce();
  o.transform().SetPosition({10, 5, 0});
  StepOnce();
  // The hand-set pose is taken up before the step and the kept velocity then moves it on: 10 + 1 *
  // 0.02 = 10.02. The 0.02 gained in the first step is overwritten.
  EXPECT_NEAR(BodyOf(o).Position().x, 10.02f, 1e-4);
  EXPECT_NEAR(BodyOf(o).Position().y, 5, 1e-4);
  EXPECT_NEAR(BodyOf(o).Velocity().x, 1, 1e-4) << "a teleport keeps the velocity";
}

TEST_F(Bodies, ABodyAtRestSleepsEvenWhereItIsWedgedAndWakesWhenMoved) {
  // Two walls 0.8 apart hold a ball of diameter 1: its overlaps can never be resolved.
  Box("left", {-0.9f, 0}, {1, 4});
  // The walls' inner faces are at -0.4 and 0.4, so the ball of radius 0.5 sinks 0.1 into each.
  Box("right", {0.9f, 0}, {1, 4});
  Object& wedged = Ball("wedged", {0, 0});
  Object& free = Ball("free", {10, 0});
  Body2D& body = BodyOf(wedged);
  // 20 steps are 0.4 s, under the half second of rest that sleep takes; the 10 after them make 0.6
  // s.
  Steps(20);
  EXPECT_TRUE(body.IsAwake()) << "not yet half a second at rest";
  Steps(10);
  EXPECT_FALSE(body.IsAwake());
  EXPECT_FALSE(BodyOf(free).IsAwake());

  body.SetVelocity({0, 1});
  StepOnce();
  EXPECT_TRUE(body.IsAwake()) << "a velocity wakes it";
  // One step at speed 1 covers about 0.02, so 0.01 tells real movement from none.
  EXPECT_GT(wedged.transform().Position().y, 0.01f);

  body.SetVelocity({});
  Steps(30);
  ASSERT_FALSE(body.IsAwake()) << "at rest again, asleep again";
  wedged.transform().SetRotation(Quat::Euler({0, 0, 45}));
  StepOnce();
  EXPECT_FALSE(body.IsAwake()) << "a ball turned where it stands sleeps on";
  // The new angle still reaches the sleeping body; only the waking is left out, because a turned
  // circle covers the same area.
  EXPECT_NEAR(body.Rotation(), 45, 1e-3);
  Object& crate = Place("crate", {20, 0});
  crate.AddComponent<Body2D>().SetGravityScale(0);
  crate.AddComponent<BoxShape2D>(Vec2{1, 1});
  Steps(30);
  ASSERT_FALSE(BodyOf(crate).IsAwake());
  crate.transform().SetRotation(Quat::Euler({0, 0, 30}));
  StepOnce();
  EXPECT_TRUE(BodyOf(crate).IsAwake()) << "a turned box may touch something new";

  wedged.transform().SetPosition({0, 3, 0});
  StepOnce();
  EXPECT_TRUE(body.IsAwake()) << "moving its object wakes it";
  // The walls end at y = 2 and the ball's lowest point is now 2.5, so nothing pushes it away from
  // where it was put.
  EXPECT_NEAR(BodyOf(wedged).Position().y, 3, 0.05f);
}

TEST_F(Bodies, MassDecidesWhoIsPushed) {
  // A unit ball runs into a resting one; the game makes a standing archer heavy for this.
  struct Case {
    // With a runner of mass 1 at speed 5, equal masses leave the stander between 2.5 (no bounce)
    // and 5 (full bounce). At mass 100 the same range is about 0.05 to 0.1. The bounds hold for
    // either kind of impact.
    float mass;
    float minSpeed, maxSpeed;
  } cases[] = {{1, 2.0f, 5.0f}, {100, 0.0f, 0.2f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mass);
    Object& runner = Ball("runner", {-2, 0}, 0.5f, 0, {5, 0});
    Object& stander = Ball("stander", {0, 0});
    BodyOf(stander).SetMass(c.mass);
    EXPECT_FLOAT_EQ(BodyOf(stander).Mass(), c.mass);
    Steps(30);
    float speed = BodyOf(stander).Velocity().Length();
    EXPECT_GE(speed, c.minSpeed);
    EXPECT_LE(speed, c.maxSpeed);
    runner.Destroy();
    stander.Destroy();
    // Lets the destroyed pair leave the world before the next row puts two balls in the same
    // places.
    StepOnce();
  }
}

TEST_F(Bodies, KinematicBodyKeepsItsVelocityThroughSolids) {
  Object& k = Ball("mover", {-3, 0}, 0.5f, 0, {5, 0});
  BodyOf(k).SetType(BodyType2D::Kinematic);
  Box("wall", {0, 0}, {1, 4});
  Object& pushed = Ball("pushed", {2, 0});
  Steps(50);
  // -3 + 5 * 1 s = 2, straight through the wall that spans -0.5 to 0.5; a dynamic ball would have
  // stopped at its face.
  EXPECT_NEAR(k.transform().Position().x, 2, 1e-3);
  EXPECT_GT(pushed.transform().Position().x, 2.5f) << "a kinematic body pushes dynamic ones";
  EXPECT_NEAR(BodyOf(pushed).Mass(), 1, 1e-6);
}

TEST_F(Bodies, CollidersBelongToTheNearestEnabledBody) {
  Object& cart = Ball("cart", {0, 0}, 0.5f, 0, {1, 0});
  Object& wheel = scene->CreateObject("wheel", &cart);
  wheel.transform().SetLocalPosition({0, -2, 0});
  auto& shape = wheel.AddComponent<CircleShape2D>(0.25f);
  EXPECT_EQ(shape.AttachedBody(), &BodyOf(cart));
  Steps(50);
  // The cart has moved 1 to the right, and the child 2 below it has come along without a body of
  // its own.
  EXPECT_EQ(physics->OverlapPoint({1, -2}), &shape) << "the child's collider rides on the body";
  // Without its body the collider stays where it is, as a static one.
  BodyOf(cart).SetEnabled(false);
  EXPECT_EQ(shape.AttachedBody(), nullptr);
  EXPECT_TRUE(shape.IsSimulated());
  Steps(10);
  EXPECT_EQ(physics->OverlapPoint({1, -2}), &shape);
  BodyOf(cart).SetEnabled(true);
  EXPECT_EQ(shape.AttachedBody(), &BodyOf(cart));
  // Leaving the body and joining it again must not register anything twice: one body, and the
  // circles of cart and wheel.
  EXPECT_EQ(physics->BodyCount(), 1u);
  EXPECT_EQ(physics->ColliderCount(), 2u);
}

TEST_F(Bodies, BodiesAndCollidersFollowWhatMovesTheObjectsAboveThem) {
  // base > holder > child, the child 2 to the right of the holder; the physics has seen them all
  // before something above the child changes.
  struct Case {
    const char* name;
    std::function<void(Object& base, Object& holder)> change;
    Vec2 expected;
  };
  // Expected places follow from the child's local (2, 0). Turned by 90 degrees it becomes (0, 2),
  // and scaled by 2 it becomes (4, 0). Re-parenting without keeping the world pose puts the holder
  // at (0, 4) and the child at (2, 4).
  const std::vector<Case> cases = {
      {"holder moved", [](Object&, Object& h) { h.transform().SetPosition({5, 1, 0}); }, {7, 1}},
      {"holder turned", [](Object&, Object& h) { h.transform().SetRotation(Quat::Euler(0, 0, 90)); }, {0, 2}},
      {"holder scaled", [](Object&, Object& h) { h.transform().SetLocalScale({2, 2, 2}); }, {4, 0}},
      {"base moved", [](Object& b, Object&) { b.transform().SetLocalPosition({0, -3, 0}); }, {2, -3}},
      {"holder re-parented", [](Object&, Object& h) {
         Object& other = h.scene().CreateObject("other");
         other.transform().SetPosition({0, 4, 0});
         h.transform().SetParent(&other.transform(), false);
       }, {2, 4}},
  };
  for (bool dynamic : {false, true})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (dynamic ? ", a body" : ", a static collider"));
      Object& base = Place("base", {0, 0});
      Object& holder = scene->CreateObject("holder", &base);
      Object& child = scene->CreateObject("child", &holder);
      child.transform().SetLocalPosition({2, 0, 0});
      if (dynamic) child.AddComponent<Body2D>().SetGravityScale(0);
      auto& shape = child.AddComponent<CircleShape2D>(0.25f);
      // The colliders must be in the world at their old places first; otherwise the check would
      // only prove that they are created in the right place.
      Steps(2);
      c.change(base, holder);
      StepOnce();
      EXPECT_EQ(physics->OverlapPoint(c.expected), &shape);
      if (dynamic) {
        EXPECT_NEAR(Vec2::Distance(BodyOf(child).Position(), c.expected), 0, 1e-4);
      }
      // After the re-parenting row the holder hangs under "other", so destroying base alone would
      // leave it and its child's collider for the next row. In the other rows the climb ends at
      // base.
      Object* top = &holder;
      while (top->Parent()) top = top->Parent();
      if (top != &base) top->Destroy();
      base.Destroy();
      Steps(1);
    }
}

TEST_F(Bodies, AMovingBodyUnderATurningBodyTakesUpTheTurn) {
  // The child's own motion is written back each step; the turn its parent gives it is not its
  // body's, so it must still reach the body.
  Object& spinner = Place("spinner", {0, 0});
  auto& spin = spinner.AddComponent<Body2D>(BodyType2D::Kinematic);
  spin.SetAngularVelocity(90);
  spin.SetAngularDamping(0);
  Object& rider = Ball("rider", {2, 0}, 0.25f, 0, {0.5f, 0});
  // Keeps the world pose, so the rider starts at (2, 0) and only later turning can change its
  // angle.
  rider.transform().SetParent(&spinner.transform(), true);
  Object& other = Place("other", {9, 9});  // in a game something else always moves as well
  for (int i = 0; i < 50; ++i) {
    other.transform().SetLocalPosition({9, 9 + 0.01f * i, 0});
    StepOnce();
  }
  EXPECT_NEAR(spin.Rotation(), 90, 0.5);
  // One step of lag is 90 * 0.02 = 1.8 degrees; the tolerance of 3 allows that but not two steps,
  // 3.6.
  EXPECT_NEAR(BodyOf(rider).Rotation(), 90, 3) << "a step behind its parent at most";
}

TEST_F(Bodies, AShrunkBodyGoingInactiveTakesItsChildCollidersQuietly) {
  // A house shrunk to nothing by its death tween and then switched off: its child collider goes
  // with it, never re-attached on its own at scale 0 (a zero radius error).
  Object& house = Place("house", {3, 0});
  house.AddComponent<Body2D>(BodyType2D::Static);
  house.AddComponent<CircleShape2D>(0.5f);
  Object& keep = scene->CreateObject("keep", &house);
  keep.AddComponent<CircleShape2D>(1.0f).SetTrigger(true);
  house.transform().SetLocalScale({0, 0, 0});
  // Capturing starts after the shrink, so the count covers the deactivation alone.
  LogCapture capture;
  house.SetActive(false);
  EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
  EXPECT_EQ(physics->ColliderCount(), 0u);
  EXPECT_EQ(physics->BodyCount(), 0u);
  // Back at full size and on again, both colliders take part once more.
  house.transform().SetLocalScale({1, 1, 1});
  house.SetActive(true);
  EXPECT_EQ(physics->ColliderCount(), 2u);
  // The point is 0.8 from the center, outside the house's own radius of 0.5 and inside the child's
  // 1.0, so only the child's collider can answer.
  EXPECT_EQ(physics->OverlapPoint({3.8f, 0}), keep.GetComponent<CircleShape2D>());
}

TEST_F(Bodies, UnusableOutlinesAreReportedAndTakeNoPart) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    std::function<Shape2D&(Object&)> add;
  } cases[] = {
      {"zero radius", [](Object& o) -> Shape2D& { return o.AddComponent<CircleShape2D>(0.0f); }},
      {"nan radius", [nan](Object& o) -> Shape2D& { return o.AddComponent<CircleShape2D>(nan); }},
      {"flat box", [](Object& o) -> Shape2D& { return o.AddComponent<BoxShape2D>(Vec2{0, 1}); }},
      {"two points",
       [](Object& o) -> Shape2D& { return o.AddComponent<PolygonShape2D>(std::vector<Vec2>{{0, 0}, {1, 0}}); }},
      {"crossing edges",
       [](Object& o) -> Shape2D& {
         // The edges (0,0)-(1,1) and (1,0)-(0,1) cross at (0.5, 0.5).
         return o.AddComponent<PolygonShape2D>(std::vector<Vec2>{{0, 0}, {1, 1}, {1, 0}, {0, 1}});
       }},
      {"on one line",
       [](Object& o) -> Shape2D& {
         return o.AddComponent<PolygonShape2D>(std::vector<Vec2>{{0, 0}, {1, 0}, {2, 0}});
       }},
      {"welded points",
       [](Object& o) -> Shape2D& {
         // The last two points are only 0.002 apart and count as one, which leaves two points and
         // no area.
         return o.AddComponent<PolygonShape2D>(std::vector<Vec2>{{0, 0}, {0.08f, 0}, {0.08f, 0.002f}});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Must be in place before the collider is added, as the refusal is logged while the outline is
    // being taken in.
    testing_support::ExpectLoggedError reported(std::string(c.name) + "/");
    Object& o = Place(c.name, {0, 0});
    Shape2D& s = c.add(o);
    EXPECT_FALSE(s.IsSimulated());
    EXPECT_EQ(physics->OverlapPoint({0, 0}), nullptr);
    o.Destroy();
  }
  StepOnce();
  // Fixing the value brings the collider in.
  testing_support::ExpectLoggedError unfixed("fixed/CircleShape2D: the radius must be a positive number");
  auto& circle = Place("fixed", {0, 0}).AddComponent<CircleShape2D>(0.0f);
  // The new radius brings the collider in at once, with no step in between.
  circle.SetRadius(1);
  EXPECT_TRUE(circle.IsSimulated());
}

// Poses and outlines Box2D must not get (it aborts on a non-finite one, and loses all precision
// far out) are refused with a logged error naming the body or collider; the world steps on.
TEST_F(Bodies, PosesAndOutlinesPastTheWorldsRangeAreRefused) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  // One infinite, one NaN and two finite places: being finite is not enough, the position must
  // also lie within the world's range.
  const Vec2 places[] = {{inf, 0}, {0, nan}, {2e6f, 0}, {0, -3e38f}};
  Object& mover = Ball("mover", {0, 0});
  Object& post = Box("post", {5, 0}, {1, 1});
  for (Vec2 at : places) {
    // The other coordinate is 0, so the sum names the bad value in the trace.
    SCOPED_TRACE(at.x + at.y);
    {
      testing_support::ExpectLoggedError refused("wall/BoxShape2D: the position (");
      Object& wall = Box("wall", at, {1, 1});
      EXPECT_FALSE(wall.GetComponent<Shape2D>()->IsSimulated());
      wall.Destroy();
    }
    {
      testing_support::ExpectLoggedError body("ball/Body2D: the position (");
      // Body and collider each refuse the place and report it under their own name, so both errors
      // are expected.
      testing_support::ExpectLoggedError circle("ball/CircleShape2D: the position (");
      Object& ball = Ball("ball", at);
      EXPECT_FALSE(BodyOf(ball).IsSimulated());
      EXPECT_FALSE(ball.GetComponent<Shape2D>()->IsSimulated());
      ball.Destroy();
    }
    {
      testing_support::ExpectLoggedError moved("moved where physics cannot follow: the position (");
      mover.transform().SetPosition({at.x, at.y, 0});
      post.transform().SetPosition({at.x, at.y, 0});
      StepOnce();
      // One report for the body and one for the collider without a body; both keep the last pose
      // that was accepted.
      EXPECT_EQ(moved.Count(), 2u);
      EXPECT_EQ(BodyOf(mover).Position(), (Vec2{0, 0})) << "the body stays where it was";
      EXPECT_EQ(physics->OverlapPoint({5, 0}), post.GetComponent<Shape2D>());
    }
    {
      testing_support::ExpectLoggedError stays("mover/Body2D: the position (");
      // Setting the position on the body directly is refused as well, with the body named in the
      // error.
      BodyOf(mover).SetPosition(at);
      EXPECT_EQ(BodyOf(mover).Position(), (Vec2{0, 0}));
    }
    // Back in range, so the next place is again tried on objects whose transforms agree with the
    // physics.
    mover.transform().SetPosition({0, 0, 0});
    post.transform().SetPosition({5, 0, 0});
  }
  struct Outline {
    const char* name;
    std::function<Shape2D&(Object&)> add;
  } outlines[] = {
      {"wide circle", [](Object& o) -> Shape2D& { return o.AddComponent<CircleShape2D>(2e6f); }},
      {"far circle",
       [](Object& o) -> Shape2D& {
         auto& c = o.AddComponent<CircleShape2D>(1.0f);
         // The circle is valid when added; the later offset carries it out of range, and it must
         // drop out again.
         c.SetOffset({0, 3e6f});
         return c;
       }},
      {"endless box", [inf](Object& o) -> Shape2D& { return o.AddComponent<BoxShape2D>(Vec2{inf, 1}); }},
      {"far polygon",
       [](Object& o) -> Shape2D& {
         return o.AddComponent<PolygonShape2D>(std::vector<Vec2>{{0, 0}, {5e6f, 0}, {0, 1}});
       }},
  };
  for (const Outline& c : outlines) {
    SCOPED_TRACE(c.name);
    testing_support::ExpectLoggedError reported(std::string(c.name) + "/");
    Object& o = Place(c.name, {0, 0});
    EXPECT_FALSE(c.add(o).IsSimulated());
    o.Destroy();
  }
  Steps(3);
  EXPECT_EQ(BodyOf(mover).Position(), (Vec2{0, 0}));
}

TEST_F(Bodies, BadBodyValuesAreClampedOrKept) {
  Object& o = Ball("ball", {0, 0});
  Body2D& b = BodyOf(o);
  LogCapture capture;
  b.SetMass(0);
  // Zero is raised to the smallest mass, while the NaN after it leaves that mass as it was.
  EXPECT_FLOAT_EQ(b.Mass(), 1e-4f);
  b.SetMass(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(b.Mass(), 1e-4f);
  b.SetVelocity({std::numeric_limits<float>::infinity(), 1});
  // Only the infinite part is replaced; the valid y is still taken.
  EXPECT_EQ(b.Velocity(), (Vec2{0, 1}));
  EXPECT_EQ(capture.Count(LogLevel::Warning), 3u);
  Steps(3);
  EXPECT_TRUE(std::isfinite(o.transform().Position().x));
}

TEST(PhysicsLifetime, WorldAndComponentsMayGoInEitherOrder) {
  // The world torn down first: its colliders and bodies forget it and go quietly later.
  {
    testing_support::TestRuntime rt;
    Scene& scene = rt.EmptyScene();
    // Only the world's object is kept, so no reference to the world remains in use after its
    // destruction.
    Object* worldObject = nullptr;
    {
      Physics2D& p = Physics2D::Install(rt.runtime);
      worldObject = &p.object();
    }
    Object& o = scene.CreateObject("ball");
    o.AddComponent<Body2D>();
    auto& s = o.AddComponent<CircleShape2D>(1.0f);
    worldObject->Destroy();
    rt.Step(0.02);
    EXPECT_FALSE(s.IsSimulated());
    EXPECT_EQ(Physics2D::Find(rt.runtime), nullptr);
    // Switching off and on sends the body and collider through leaving and joining with the world
    // already gone; neither may reach for it.
    o.SetActive(false);
    o.SetActive(true);
    rt.Step(0.02);
  }
  // Without any world, bodies and colliders warn once and stay out.
  testing_support::TestRuntime rt;
  LogCapture capture;
  Object& o = rt.EmptyScene().CreateObject("lonely");
  o.AddComponent<CircleShape2D>(1.0f);
  // The warning comes when the collider is added, before any step has run.
  EXPECT_TRUE(capture.Contains("no Physics2D is installed", LogLevel::Warning));
  rt.Step(0.02);
}

}  // namespace
