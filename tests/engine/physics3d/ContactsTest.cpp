// Contact and trigger notices: which pairs report, their balance, and changes made by listeners.
#include <gmock/gmock.h>

#include <functional>

#include "Physics3DFixture.h"

using namespace physics3d_test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using Contacts = Physics3DTest;

// How one side of a pair is made: a body of a kind, or (None) a collider standing on its own.
enum class Kind { Dynamic, Kinematic, Static, None };

struct PairCase {
  Kind a;
  bool triggerA;
  Kind b;
  bool triggerB;
};

bool Moving(Kind k) { return k == Kind::Dynamic || k == Kind::Kinematic; }

std::string Describe(Kind k, bool trigger) {
  const char* names[] = {"dynamic", "kinematic", "static body", "no body"};
  return std::string(names[static_cast<int>(k)]) + (trigger ? " trigger" : " solid");
}

TEST_F(Contacts, WhichPairsReportEnterAndExit) {
  // Every pair of (dynamic, kinematic, static body, no body) x (solid, trigger): a trigger reports
  // with anything when one side has a moving body; two solids need a dynamic body.
  const Kind kinds[] = {Kind::Dynamic, Kind::Kinematic, Kind::Static, Kind::None};
  int pairs = 0;
  for (Kind ka : kinds)
    for (bool ta : {false, true})
      for (Kind kb : kinds)
        for (bool tb : {false, true}) {
          std::string what = Describe(ka, ta) + " x " + Describe(kb, tb);
          SCOPED_TRACE(what);
          bool trigger = ta || tb;
          bool reports = trigger ? Moving(ka) || Moving(kb) : ka == Kind::Dynamic || kb == Kind::Dynamic;
          auto make = [&](const char* name, Kind k, bool t, Vec3 at) -> Object& {
            Object& o = Listening(Place(name, at));
            if (k != Kind::None) {
              auto& body = o.AddComponent<Body3D>(k == Kind::Dynamic     ? BodyType3D::Dynamic
                                                  : k == Kind::Kinematic ? BodyType3D::Kinematic
                                                                         : BodyType3D::Static);
              body.SetUseGravity(false);
            }
            o.AddComponent<BoxCollider3D>().SetTrigger(t);
            return o;
          };
          Object& a = make("a", ka, ta, {0, 0, 0});
          Object& b = make("b", kb, tb, {0.5f, 0, 0});
          StepOnce();
          std::string kind = trigger ? "Trigger" : "Collision";
          if (reports)
            EXPECT_THAT(Take(), ElementsAre("a " + kind + "Enter b", "b " + kind + "Enter a"));
          else
            EXPECT_THAT(Take(), IsEmpty());
          // Apart by hand: the pair ends.
          b.transform().SetPosition({50, 0, 0});
          StepOnce();
          if (reports)
            EXPECT_THAT(Take(), ElementsAre("a " + kind + "Exit b", "b " + kind + "Exit a"));
          else
            EXPECT_THAT(Take(), IsEmpty());
          a.Destroy();
          b.Destroy();
          StepOnce();
          EXPECT_THAT(Take(), IsEmpty());
          ++pairs;
        }
  EXPECT_EQ(pairs, 64);
}

TEST_F(Contacts, LayersThatDoNotCollideNeverMeet) {
  Listening(BoxBody("a", {0, 0, 0}, BodyType3D::Dynamic, false, 1));
  Listening(StaticBox("b", {0.5f, 0, 0}, {1, 1, 1}, true, 2));
  Object& c = Listening(StaticBox("c", {-0.5f, 0, 0}, {1, 1, 1}, true, 3));
  StepOnce();
  EXPECT_THAT(Take(), ElementsAre("a TriggerEnter c", "c TriggerEnter a"));
  // Moving to a layer that does not collide ends the contact at the next step.
  c.SetLayer(2);
  StepOnce();
  EXPECT_THAT(Take(), ElementsAre("a TriggerExit c", "c TriggerExit a"));
  StepOnce();
  EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(Contacts, ANoticeCarriesTheOtherSideAndTheContactPoint) {
  struct Keep : Component, IContactListener3D {
    std::vector<Contact3D> got;
    void OnCollisionEnter(const Contact3D& c) override { got.push_back(c); }
  };
  Object& ball = Place("ball", {0, 0.45f, 0});
  ball.AddComponent<Body3D>().SetUseGravity(false);
  ball.AddComponent<SphereCollider3D>(0.5f);
  auto& keep = ball.AddComponent<Keep>();
  Object& ground = StaticBox("ground", {0, -0.5f, 0}, {10, 1, 10});
  ground.SetTag("Ground");
  StepOnce();
  ASSERT_EQ(keep.got.size(), 1u);
  const Contact3D& c = keep.got[0];
  EXPECT_EQ(c.otherObject, &ground);
  EXPECT_EQ(c.otherObject->Tag(), "Ground");
  EXPECT_EQ(c.otherColliderId, ground.GetComponent<Collider3D>()->Id());
  EXPECT_EQ(c.collider, ball.GetComponent<Collider3D>());
  EXPECT_NEAR(c.normal.y, 1, 1e-3);  // from the ground toward the ball
  EXPECT_NEAR(c.point.y, 0, 0.06);
}

struct OnEnter : Component, IContactListener3D {
  std::function<void(const Contact3D&)> fn;
  void OnTriggerEnter(const Contact3D& c) override { fn(c); }
  void OnCollisionEnter(const Contact3D& c) override { fn(c); }
};

TEST_F(Contacts, DestroyingInsideANoticeIsSafeAndBalanced) {
  Object& zone = Listening(StaticBox("zone", {0, 0, 0}, {4, 4, 4}, true));
  Listening(BoxBody("a", {0, 0, 0}));
  Listening(BoxBody("b", {1, 0, 1.5f}));
  // The zone destroys whatever enters it: the rest of the step's notices still come; the objects
  // go at the end of the frame, and the zone hears their exits before the next step.
  zone.AddComponent<OnEnter>().fn = [](const Contact3D& c) {
    if (c.otherObject) c.otherObject->Destroy();
  };
  StepOnce();
  EXPECT_THAT(Take(), ElementsAre("zone TriggerEnter a", "a TriggerEnter zone", "zone TriggerEnter b",
                                  "b TriggerEnter zone"));
  EXPECT_EQ(physics->BodyCount(), 0u);
  StepOnce();
  EXPECT_THAT(Take(), ElementsAre("zone TriggerExit (freed)", "zone TriggerExit (freed)"));
  StepOnce();
  EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(Contacts, DisabledAndEnabledAgainInOnePassGetsNoStaleNotice) {
  Object& zone = Listening(StaticBox("zone", {0, 0, 0}, {6, 2, 2}, true));
  Object& x = Listening(BoxBody("x", {-2, 0, 0}));
  Object& y = Listening(BoxBody("y", {2, 0, 0}));
  // On hearing of x, the zone sends y back to its pool and takes it out again (a reused object).
  zone.AddComponent<OnEnter>().fn = [&](const Contact3D& c) {
    if (c.otherObject != &x) return;
    y.SetActive(false);
    y.SetActive(true);
  };
  StepOnce();
  // y's enter of this step is dropped for y, and so is its exit; the zone hears both.
  EXPECT_THAT(Take(), ElementsAre("zone TriggerEnter x", "x TriggerEnter zone", "zone TriggerEnter y",
                                  "zone TriggerExit y"));
  StepOnce();
  EXPECT_THAT(Take(), ElementsAre("zone TriggerEnter y", "y TriggerEnter zone"));
}

TEST_F(Contacts, DisablingBetweenStepsEndsThePairBeforeTheNextStep) {
  Listening(StaticBox("zone", {0, 0, 0}, {4, 4, 4}, true));
  Object& a = Listening(BoxBody("a", {0, 0, 0}));
  StepOnce();
  Take();
  a.GetComponent<BoxCollider3D>()->SetEnabled(false);
  EXPECT_THAT(Take(), IsEmpty());  // not from inside the call
  StepOnce();
  EXPECT_THAT(Take(), ElementsAre("zone TriggerExit a", "a TriggerExit zone"));
  a.GetComponent<BoxCollider3D>()->SetEnabled(true);
  StepOnce();
  EXPECT_THAT(Take(), ElementsAre("zone TriggerEnter a", "a TriggerEnter zone"));
}

TEST_F(Contacts, SeveralCollidersOfABodyEachReportTheirOwnPair) {
  Object& body = Listening(Place("body", {0, 0, 0}));
  body.AddComponent<Body3D>().SetUseGravity(false);
  Object& left = scene->CreateObject("left", &body);
  left.transform().SetLocalPosition({-3, 0, 0});
  left.AddComponent<BoxCollider3D>();
  Object& right = scene->CreateObject("right", &body);
  right.transform().SetLocalPosition({3, 0, 0});
  right.AddComponent<SphereCollider3D>();
  Listening(StaticBox("zone", {3, 0, 0}, {1, 1, 1}, true));
  StepOnce();
  // Only the right-hand collider is in the zone; the body's object hears it too.
  EXPECT_THAT(Take(), ElementsAre("body TriggerEnter zone", "zone TriggerEnter right"));
  ASSERT_EQ(BodyOf(body).Colliders().size(), 2u);
}

}  // namespace
