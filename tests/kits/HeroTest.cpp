// The joystick hero: the mover's speed and direction easing, its speed rows by angle, the rotator's
// turn and snap, and a run along a wall on Bullet.
#include <gtest/gtest.h>

#include "engine/physics3d/Body3D.h"
#include "engine/physics3d/Collider3D.h"
#include "framework/util/Matt.h"
#include "kits/followers/DoMattManager.h"
#include "kits/followers/DoMatt_angle.h"
#include "kits/hero/HeroMover_Std.h"
#include "kits/hero/HeroRot_Std.h"
#include "kits/hero/Hero_PL_Std.h"
#include "KitScene.h"
#include "support/LoggedErrors.h"

using namespace zonehold;
using engine::Vec2;
using engine::Vec3;
using kits_test::KitScene;

namespace {

// Supplies a list for each event the touch interface offers, so the hero can subscribe as usual.
// Only the second joystick's list is ever fed, through Push; the other lists stay silent.
struct FakeTouch : AbstractService<ITouchManager>, ITouchManager {
  ObserverList<IOnTouchBegin> a;
  ObserverList<IOnTouchCurrent> b;
  ObserverList<IOnTouchEnd> c;
  ObserverList<IOnTouchCurrentEndUpdate> d;
  ObserverList<IOnTouchBeginHorizontal> e;
  ObserverList<IOnTouchCurrentHorizontal> f;
  ObserverList<IOnTouchEndHorizontal> g;
  ObserverList<IOnTouchBeginVertical> h;
  ObserverList<IOnTouchCurrentVertical> i;
  ObserverList<IOnTouchEndVertical> j;
  ObserverList<IOnTouchJoystick> k;
  ObserverList<IOnTouchJoystick2> joystick2;
  ObserverList<IOnTouchClick> l;
  ObserverList<IOnTouchBegin>& OnTouchBegin() override { return a; }
  ObserverList<IOnTouchCurrent>& OnTouchCurrent() override { return b; }
  ObserverList<IOnTouchEnd>& OnTouchEnd() override { return c; }
  ObserverList<IOnTouchCurrentEndUpdate>& OnTouchCurrentEndUpdate() override { return d; }
  ObserverList<IOnTouchBeginHorizontal>& OnTouchBeginHorizontal() override { return e; }
  ObserverList<IOnTouchCurrentHorizontal>& OnTouchCurrentHorizontal() override { return f; }
  ObserverList<IOnTouchEndHorizontal>& OnTouchEndHorizontal() override { return g; }
  ObserverList<IOnTouchBeginVertical>& OnTouchBeginVertical() override { return h; }
  ObserverList<IOnTouchCurrentVertical>& OnTouchCurrentVertical() override { return i; }
  ObserverList<IOnTouchEndVertical>& OnTouchEndVertical() override { return j; }
  ObserverList<IOnTouchJoystick>& OnTouchJoystick() override { return k; }
  ObserverList<IOnTouchJoystick2>& OnTouchJoystick2() override { return joystick2; }
  ObserverList<IOnTouchClick>& OnTouchClick() override { return l; }
  void Joystick2_reset() override {}
  bool IS_TouchNow() const override { return false; }
  Vec2 Get_mousePosition() const override { return {}; }
  // Observers are called directly, so whatever they change at once can be checked when Push
  // returns, with no frame run. The offset's length carries the speed share and its direction the
  // way to go.
  void Push(Vec2 offset) {
    for (IOnTouchJoystick2& o : joystick2.Enumerate()) o.Do(offset, {100, 100});
  }
};

// The scene member comes first because members are initialised in declaration order and the
// references below look their components up in it.
struct Heroes : ::testing::Test {
  KitScene k{nullptr, [](engine::Scene& s) {
               s.CreateObject("Touch").AddComponent<FakeTouch>();
               s.CreateObject("Followers").AddComponent<DoMattManager>();
               engine::Object& floor = s.CreateObject("Floor");
               floor.transform().SetPosition({0, -0.5f, 0});
               floor.AddComponent<engine::Body3D>(engine::BodyType3D::Static);
               // The box is 1 high and centred at y = -0.5, so its top lies at y = 0.
               floor.AddComponent<engine::BoxCollider3D>(Vec3{60, 1, 60});
               engine::Object& hero = s.CreateObject("Hero");
               hero.transform().SetPosition({0, 0.5f, 0});
               auto& body = hero.AddComponent<engine::Body3D>();
               body.SetLocks({true, true, true});
               // Under the minimum rule the hero's zeros win over whatever the other surface has,
               // so the floor's own material cannot change how the hero slides.
               hero.AddComponent<engine::CapsuleCollider3D>(0.4f, 1.0f).SetMaterial({0, 0, engine::CombineRule::Minimum});
               hero.AddComponent<HeroRot_Std>();
               hero.AddComponent<HeroMover_Std>().myRigidbody = &body;
               hero.AddComponent<Hero_PL_Std>();
             }};
  FakeTouch& touch = k.Get<FakeTouch>();
  HeroMover_Std& mover = k.Get<HeroMover_Std>();
  HeroRot_Std& rot = k.Get<HeroRot_Std>();
  engine::Body3D& body = *k.scene->Find("Hero")->GetComponent<engine::Body3D>();
  // At 50 steps a second, 0.1 s is five steps; the expected values in the timelines rest on this.
  static constexpr double kDt = 1.0 / 50;
};

TEST_F(Heroes, InputBeforeStartIsIgnored) {
  touch.Push({1, 0});  // the hero has not started yet
  EXPECT_EQ(mover.speed01_need, 0);
  k.Run(kDt, kDt);
  touch.Push({0.5f, 0});
  // The push is split in two: its length 0.5 becomes the wanted speed share, and the wanted
  // direction is brought to length 1.
  EXPECT_EQ(mover.speed01_need, 0.5f);
  EXPECT_EQ(mover.direction2_need, (Vec2{1, 0}));
}

TEST_F(Heroes, PushAndReleaseTimelines) {
  k.Run(kDt, kDt);
  touch.Push({0, 1});
  k.Run(0.1, kDt);  // direction grows from zero at 5 a second, speed at 2
  EXPECT_NEAR(mover.speed01_now, 0.2f, 1e-4);
  EXPECT_NEAR(mover.direction2_now.y, 0.5f, 1e-4);
  k.Run(0.1, kDt);
  EXPECT_NEAR(mover.direction2_now.y, 1, 1e-6);
  // Half a second has now passed since the push, and at 2 a second the speed share has just
  // reached its limit of 1.
  k.Run(0.3, kDt);
  EXPECT_FLOAT_EQ(mover.speed01_now, 1);
  EXPECT_TRUE(mover.isMove);
  k.Run(0.1, kDt);
  EXPECT_NEAR(body.Velocity().z, 1, 0.05);
  touch.Push({0, 0});  // release: down at 3 a second, the way kept
  k.Run(0.2, kDt);
  EXPECT_NEAR(mover.speed01_now, 0.4f, 1e-4);
  // From 0.4 at 3 a second the speed needs about 0.133 s, so the seventh step would overshoot. It
  // must stop at exactly 0, which also ends the move and clears the body's velocity.
  k.Run(0.14, kDt);
  EXPECT_EQ(mover.speed01_now, 0);
  EXPECT_FALSE(mover.isMove);
  EXPECT_EQ(body.Velocity(), (Vec3{}));
  EXPECT_EQ(mover.direction2_now, (Vec2{0, 1}));
  EXPECT_NEAR(rot.Get_Direction2_now().y, 1, 1e-4);
}

TEST_F(Heroes, SpeedFactorByAngle) {
  struct Case {
    float angle, factor;
  };
  // The angle 52.5 lies halfway between 15 and 90, so its factor lies halfway between 1 and 0.2,
  // which is 0.6. From 120 on the hero does not move at all.
  for (Case c : {Case{0, 1}, {15, 1}, {52.5f, 0.6f}, {90, 0.2f}, {120, 0}, {180, 0}}) {
    float f = -1;
    ASSERT_TRUE(HeroMover_Std::KofSpeed(mover.structHeroRotS, c.angle, f)) << c.angle;
    EXPECT_NEAR(f, c.factor, 1e-5) << c.angle;
  }
  float f = 7;
  // The only row ends at 45, so 60 finds nothing: the call returns false and must leave the output
  // untouched, shown by the 7 put there beforehand.
  std::vector<HeroMover_Std::StructHeroRot> shortRows = {{{0, 45}, {1, 1}, true}};
  EXPECT_FALSE(HeroMover_Std::KofSpeed(shortRows, 60, f));
  EXPECT_EQ(f, 7);
  EXPECT_NEAR(HeroMover_Std::Angle({0, 1}, {1, 0}), 90, 1e-4);
  EXPECT_EQ(HeroMover_Std::Angle({0, 0}, {1, 0}), 0);
  // No row reaches the angle: the velocity of the step before is kept.
  k.Run(kDt, kDt);
  mover.structHeroRotS = shortRows;
  // The moving state is set by hand so that a single Do reaches the row lookup without any easing.
  // The starting velocity of 0.25 is neither zero nor full speed, so finding it again proves that
  // nothing was written.
  mover.isComponentWork = true;
  mover.isMove = true;
  mover.speed01_now = 1;
  mover.direction2_now = {1, 0};  // 90 degrees from the facing (north)
  body.SetVelocity({0, 0, 0.25f});
  mover.Do();
  EXPECT_EQ(body.Velocity(), (Vec3{0, 0, 0.25f}));
}

TEST_F(Heroes, LineReversalShrinksThroughZeroAndWaitsForTheTurn) {
  k.Run(kDt, kDt);
  touch.Push({0, 1});
  k.Run(1, kDt);
  touch.Push({0, -1});
  std::vector<float> speeds;
  float shortest = 1;
  // Going from y = 1 to y = -1 at 5 a second takes 0.4 s, or 20 steps of 0.1, so 25 steps cover
  // it. Some step must come within 0.1 of zero, hence the 0.11 limit below.
  for (int i = 0; i < 25; ++i) {
    k.Run(kDt, kDt);
    shortest = std::min(shortest, mover.direction2_now.Length());
    float facing = HeroMover_Std::Angle(mover.direction2_now, rot.Get_Direction2_now());
    // Once the direction has passed zero the hero still faces the old way, and the body must stand
    // still until the turn catches up. Very short directions are left out because their angle
    // means little.
    if (facing > 90 && mover.direction2_now.Length() > 0.01f) {
      EXPECT_NEAR(body.Velocity().Length(), 0, 1e-4) << i;
    }
  }
  EXPECT_LT(shortest, 0.11f);
  EXPECT_NEAR(mover.direction2_now.y, -1, 1e-5);
  // A direction equal to the current one does not restart the turn.
  k.Run(1, kDt);
  // The turn has to be at rest first, or the check after the push could not tell a restarted turn
  // from an unfinished one.
  ASSERT_FALSE(rot.doMatt_angle->isNeedMove);
  touch.Push({0, -1});
  EXPECT_FALSE(rot.doMatt_angle->isNeedMove);
}

TEST_F(Heroes, SnapsWithoutTheFollower) {
  k.Run(kDt, kDt);
  rot.isUseTern = false;
  touch.Push({1, 0});
  // No frame has run since the push: with the follower switched off, the rotator takes the new
  // direction inside the call.
  EXPECT_NEAR(rot.Get_Direction2_now().x, 1, 1e-5);
  mover.isUseFade_Direction2_Line_OR_Round = false;  // turning mode eases along the arc
  // Five steps make 0.1 s, and 36 of the 90 degrees are covered, which is 7.2 degrees a step.
  for (int i = 0; i < 5; ++i) k.Run(kDt, kDt);  // from zero, which counts as north
  EXPECT_NEAR(Matt::Get_cornerFromVektor(mover.direction2_now), 36, 1e-3);
}

TEST_F(Heroes, RunsAndTurnsAlongAWallOnBullet) {
  engine::Object& wall = k.scene->CreateObject("Wall");
  wall.transform().SetPosition({3, 1, 0});
  wall.AddComponent<engine::Body3D>(engine::BodyType3D::Static);
  // The wall is 1 wide around x = 3, so its near face is at 2.5. With a radius of 0.4 the hero's
  // centre stops near 2.1, inside the limits checked below.
  wall.AddComponent<engine::BoxCollider3D>(Vec3{1, 2, 40}).SetMaterial({0, 0, engine::CombineRule::Minimum});
  mover.maxSpeed = 4;
  k.Run(kDt, kDt);
  // Unnormalised, this push would be about 1.41 long; at length 1 it asks for exactly full speed.
  Vec2 way = Vec2{1, 1}.Normalized();  // into the wall and along it
  touch.Push(way);
  k.Run(3, kDt);
  Vec3 at = k.scene->Find("Hero")->transform().Position();
  EXPECT_LT(at.x, 2.6f);  // held back by the wall
  EXPECT_GT(at.x, 2.0f);
  EXPECT_GT(at.z, 4);     // but running on along it
  // The facing follows the input and not the blocked movement, so it stays at 45 degrees although
  // the body slides straight along the wall.
  EXPECT_NEAR(Matt::Get_cornerFromVektor(rot.Get_Direction2_now()), 45, 0.5);
}

}  // namespace

namespace {

TEST(HeroSetUp, MissingPartsAreLoggedAndInputIgnored) {
  // Both expected errors are declared before the scene is built, so they are already in place
  // whenever its components report.
  testing_support::ExpectLoggedError noParts("Hero/Hero_PL_Std: the hero needs a rotator and a mover");
  testing_support::ExpectLoggedError noBody("Bodiless/HeroMover_Std: no rigid body");
  KitScene k{nullptr, [](engine::Scene& s) {
               s.CreateObject("Touch").AddComponent<FakeTouch>();
               s.CreateObject("Followers").AddComponent<DoMattManager>();
               s.CreateObject("Hero").AddComponent<Hero_PL_Std>();  // no mover, no rotator
               engine::Object& bodiless = s.CreateObject("Bodiless");
               bodiless.AddComponent<HeroRot_Std>();
               bodiless.AddComponent<HeroMover_Std>();  // no rigid body
               bodiless.AddComponent<Hero_PL_Std>();
             }};
  k.Run(0.1);
  // One push reaches both incomplete heroes: the one without a mover and rotator has to ignore it,
  // while the bodiless one eases to 1 in 0.5 s at 2 a second.
  k.Get<FakeTouch>().Push({1, 0});
  k.Run(0.5);
  auto* hero = k.scene->Find("Hero")->GetComponent<Hero_PL_Std>();
  EXPECT_FALSE(hero->IsInitialised());
  auto* mover = k.scene->Find("Bodiless")->GetComponent<HeroMover_Std>();
  EXPECT_FLOAT_EQ(mover->speed01_now, 1);  // it eases, with nothing to move
}

}  // namespace
