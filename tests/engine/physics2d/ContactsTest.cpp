#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "PhysicsFixture.h"
#include "support/LoggedErrors.h"

using namespace physics_test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace {

using Contacts = PhysicsTest;

// Runs single steps until something was noticed (at most `limit` steps); returns what was.
std::vector<std::string> StepUntilNotice(PhysicsTest& t, std::vector<std::string>& log, int limit,
                                         const std::function<void()>& step) {
  for (int i = 0; i < limit && log.empty(); ++i) step();
  auto out = log;
  log.clear();
  (void)t;
  return out;
}

TEST_F(Contacts, BodyPassingThroughATriggerBeginsAndEndsOnceOnBothSides) {
  Listening(Ball("ball", {-3, 0}, 0.5f, 0, {5, 0}));
  Listening(Box("gate", {0, 0}, {1, 1}, true));
  auto step = [&] { StepOnce(); };
  EXPECT_THAT(StepUntilNotice(*this, log, 100, step),
              UnorderedElementsAre("ball TriggerEnter gate", "gate TriggerEnter ball"));
  EXPECT_THAT(StepUntilNotice(*this, log, 100, step),
              UnorderedElementsAre("ball TriggerExit gate", "gate TriggerExit ball"));
  Steps(20);
  EXPECT_THAT(Take(), IsEmpty());
  // A trigger does not stop the body.
  EXPECT_NEAR(BodyOf(*scene->Find("ball")).Velocity().x, 5, 1e-4);
}

TEST_F(Contacts, TwoSolidsTouchingBeginAndEndOnBothSides) {
  Object& ball = Listening(Ball("ball", {-3, 0}, 0.5f, 0, {5, 0}));
  Listening(Box("wall", {0, 0}, {1, 4}));
  auto step = [&] { StepOnce(); };
  EXPECT_THAT(StepUntilNotice(*this, log, 100, step),
              UnorderedElementsAre("ball CollisionEnter wall", "wall CollisionEnter ball"));
  Steps(5);
  EXPECT_THAT(Take(), IsEmpty());
  EXPECT_LT(ball.transform().Position().x, -0.9f) << "a solid wall stops the ball";
  BodyOf(ball).SetVelocity({-5, 0});
  EXPECT_THAT(StepUntilNotice(*this, log, 100, step),
              UnorderedElementsAre("ball CollisionExit wall", "wall CollisionExit ball"));
}

TEST_F(Contacts, NoticesReachTheColliderObjectAndItsBodysObject) {
  Object& cart = Listening(Place("cart", {-3, 0}));
  auto& body = cart.AddComponent<Body2D>();
  body.SetGravityScale(0);
  body.SetVelocity({5, 0});
  Object& bumper = scene->CreateObject("bumper", &cart);
  bumper.transform().SetLocalPosition({0.5f, 0, 0});
  bumper.AddComponent<CircleShape2D>(0.25f);
  Listening(bumper);
  Listening(Box("gate", {0, 0}, {1, 1}, true));
  EXPECT_THAT(StepUntilNotice(*this, log, 100, [&] { StepOnce(); }),
              UnorderedElementsAre("bumper TriggerEnter gate", "cart TriggerEnter gate",
                                   "gate TriggerEnter bumper"));
}

TEST_F(Contacts, LayerMatrixDecidesWhichPairsMeet) {
  // A is 1, B is 2, C is 3; only A and B never collide. Each row: a ball running into a ball.
  struct Case {
    int mover, target;
    bool meet;
  } cases[] = {{1, 2, false}, {2, 1, false}, {1, 1, true}, {1, 3, true}, {0, 2, true}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    float y = 10.0f * static_cast<float>(i);
    Listening(Ball("mover" + std::to_string(i), {-3, y}, 0.5f, cases[i].mover, {6, 0}));
    Ball("target" + std::to_string(i), {0, y}, 0.5f, cases[i].target);
  }
  Steps(60);
  auto notices = Take();
  for (size_t i = 0; i < std::size(cases); ++i) {
    std::string enter = "mover" + std::to_string(i) + " CollisionEnter target" + std::to_string(i);
    bool met = std::find(notices.begin(), notices.end(), enter) != notices.end();
    EXPECT_EQ(met, cases[i].meet) << "row " << i;
    float moverX = scene->Find("mover" + std::to_string(i))->transform().Position().x;
    if (!cases[i].meet) {
      EXPECT_GT(moverX, 3.0f) << "row " << i << " passes through";
    }
  }
}

TEST_F(Contacts, ChangingAnObjectsLayerRefiltersItsContacts) {
  Object& ball = Listening(Ball("ball", {0, 0}, 0.5f, 3));
  Box("zone", {0, 0}, {4, 4}, true, 2);
  StepOnce();
  EXPECT_THAT(Take(), ElementsAre("ball TriggerEnter zone"));
  ball.SetLayer(1);  // A never meets B
  StepOnce();
  EXPECT_THAT(Take(), ElementsAre("ball TriggerExit zone"));
  ball.SetLayer(3);
  Steps(2);  // the pair is found again in the next step, and touches in the one after
  EXPECT_THAT(Take(), ElementsAre("ball TriggerEnter zone"));
}

TEST_F(Contacts, DisabledOrDestroyedObjectsEndTheirContactsOnce) {
  struct Case {
    const char* name;
    bool solid;  // a ball resting on a wall, else a ball inside a trigger
    std::function<void(Object& ball, Object& other)> act;
    std::vector<std::string> expected;
  };
  std::vector<Case> cases = {
      {"ball deactivated", false, [](Object& b, Object&) { b.SetActive(false); },
       {"ball TriggerExit other", "other TriggerExit ball"}},
      {"ball destroyed", false, [](Object& b, Object&) { b.Destroy(); }, {"other TriggerExit (freed)"}},
      {"ball deactivated then destroyed", false,
       [](Object& b, Object&) {
         b.SetActive(false);
         b.Destroy();
       },
       // the end comes with the next step, before the object is freed at the end of that frame
       {"ball TriggerExit other", "other TriggerExit ball"}},
      {"trigger collider destroyed", false, [](Object&, Object& o) { o.GetComponent<Shape2D>()->Destroy(); },
       {"ball TriggerExit other", "other TriggerExit ball"}},
      {"ball body disabled", false, [](Object& b, Object&) { BodyOf(b).SetEnabled(false); },
       {"ball TriggerExit other", "other TriggerExit ball"}},
      {"wall deactivated", true, [](Object&, Object& o) { o.SetActive(false); },
       {"ball CollisionExit other", "other CollisionExit ball"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Object& ball = Listening(Ball("ball", {c.solid ? -1.0f : 0.0f, 0}));
    Object& other = Listening(c.solid ? Box("other", {0, 0}, {1, 4}) : Box("other", {0, 0}, {2, 2}, true));
    StepOnce();
    EXPECT_EQ(Take().size(), 2u);
    c.act(ball, other);
    Steps(5);
    auto got = Take();
    // A deactivated object's own listeners still hear the end, so that pairs stay balanced.
    EXPECT_THAT(got, ::testing::UnorderedElementsAreArray(c.expected));
    // Clear the row away for the next case.
    for (Object* o : {scene->Find("ball"), scene->Find("other")})
      if (o) o->Destroy();
    StepOnce();
    StepOnce();
    Take();
  }
}

TEST_F(Contacts, AConcaveColliderTouchingThroughSeveralPiecesBeginsAndEndsOnce) {
  // The ball sits on the inner corner of an L, where its cut pieces meet.
  Object& ball = Listening(Ball("ball", {1, 1}));
  Object& l = Listening(Place("L", {0, 0}));
  l.AddComponent<PolygonShape2D>(std::vector<Vec2>{{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}).SetTrigger(true);
  StepOnce();
  EXPECT_THAT(Take(), UnorderedElementsAre("ball TriggerEnter L", "L TriggerEnter ball"));
  ball.transform().SetPosition({1, 10, 0});
  Steps(2);
  EXPECT_THAT(Take(), UnorderedElementsAre("ball TriggerExit L", "L TriggerExit ball"));
  ball.transform().SetPosition({1, 1, 0});
  Steps(2);
  EXPECT_EQ(Take().size(), 2u);
  l.SetActive(false);
  StepOnce();
  EXPECT_THAT(Take(), UnorderedElementsAre("ball TriggerExit L", "L TriggerExit ball"));
  // Carried by a body, whose removal ends all pieces at once.
  l.SetActive(true);
  l.AddComponent<Body2D>(BodyType2D::Kinematic);
  Steps(2);
  EXPECT_EQ(Take().size(), 2u);
  BodyOf(l).SetEnabled(false);
  StepOnce();
  // It ends once, and the collider, now static, begins once again.
  auto got = Take();
  ASSERT_EQ(got.size(), 4u);
  EXPECT_THAT(std::vector(got.begin(), got.begin() + 2),
              UnorderedElementsAre("ball TriggerExit L", "L TriggerExit ball"));
  EXPECT_THAT(std::vector(got.begin() + 2, got.end()),
              UnorderedElementsAre("ball TriggerEnter L", "L TriggerEnter ball"));
}

TEST_F(Contacts, SwitchingTriggerEndsTheCollisionAndBeginsATrigger) {
  Listening(Ball("ball", {-1, 0}));
  Object& wall = Listening(Box("wall", {0, 0}, {1, 4}));
  StepOnce();
  EXPECT_THAT(Take(), UnorderedElementsAre("ball CollisionEnter wall", "wall CollisionEnter ball"));
  wall.GetComponent<Shape2D>()->SetTrigger(true);
  StepOnce();
  EXPECT_THAT(Take(), ElementsAre(::testing::HasSubstr("CollisionExit"), ::testing::HasSubstr("CollisionExit"),
                                  ::testing::HasSubstr("TriggerEnter"), ::testing::HasSubstr("TriggerEnter")));
}

// Builds a collider, disables the body it met and asks the world, all from inside a notice.
struct Reactor : Component, IContactListener2D {
  bool spawnedSimulated = false;
  bool queryFoundSpawn = false;
  void OnTriggerEnter2D(const Contact2D& c) override {
    Object& spawn = object().scene().CreateObject("spawn");
    spawn.transform().SetPosition({20, 20, 0});
    auto& shape = spawn.AddComponent<CircleShape2D>(1.0f);
    spawnedSimulated = shape.IsSimulated();  // a world locked in its step would refuse it
    auto* physics = object().scene().container().TryResolve<Physics2D>();
    queryFoundSpawn = physics->OverlapPoint({20, 20}) == &shape;
    c.otherObject->SetActive(false);
  }
  void OnTriggerExit2D(const Contact2D&) override { throw std::runtime_error("listener fault"); }
};

TEST_F(Contacts, NoticesComeAfterTheStepSoListenersMayChangeTheWorld) {
  Object& ball = Listening(Ball("ball", {0, 0}));
  Object& gate = Box("gate", {0, 0}, {2, 2}, true);
  auto& reactor = gate.AddComponent<Reactor>();
  Listening(gate);  // after the reactor, so it hears the exit despite the reactor's fault
  testing_support::ExpectLoggedError fault("Reactor.OnTriggerExit2D: listener fault");
  StepOnce();
  EXPECT_TRUE(reactor.spawnedSimulated);
  EXPECT_TRUE(reactor.queryFoundSpawn);
  EXPECT_FALSE(ball.ActiveInHierarchy());
  // The exit caused by the listener joins the same pass; the reactor's throw is logged and the
  // next listener still hears it.
  auto got = Take();
  ASSERT_EQ(got.size(), 4u);
  EXPECT_THAT(std::vector(got.begin(), got.begin() + 2),
              UnorderedElementsAre("ball TriggerEnter gate", "gate TriggerEnter ball"));
  EXPECT_THAT(std::vector(got.begin() + 2, got.end()),
              UnorderedElementsAre("ball TriggerExit gate", "gate TriggerExit ball"));
}

}  // namespace
