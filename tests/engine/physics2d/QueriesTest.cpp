/*
 * Checks which colliders the 2D overlap queries find, and whether a collider's own point test
 * agrees with its outline. A fixed scene with one collider per object on known layers is built
 * before each test, and queries narrow it by a layer mask. Lists of hits are compared by sorted
 * object name, so their order does not matter. Apart from a single StepOnce nothing advances the
 * simulation, so queries must take in new colliders, moves, layer changes and deactivations by
 * themselves.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"

using namespace physics_test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class Queries : public PhysicsTest {
 protected:
  // Layers: c and t on A (1), b on B (2), p on C (3), d on Default (0).
  void SetUp() override {
    Place("c", {0, 0}, 1).AddComponent<CircleShape2D>(1.0f);
    Box("b", {5, 0}, {2, 2}, false, 2);
    Place("p", {10, 0}, 3).AddComponent<PolygonShape2D>(std::vector<Vec2>{{-1, -1}, {1, -1}, {0, 1}});
    Box("t", {0, 5}, {2, 2}, true, 1);
    Ball("d", {5, 5}, 0.5f);
  }
  // A mask has one bit per layer index, so B | C is 4 + 8 = 12 and lets through layers 2 and 3
  // only.
  uint32_t A = 1u << 1, B = 1u << 2, C = 1u << 3, Default = 1u;
};

TEST_F(Queries, CircleAndPointFindCollidersOnTheMaskedLayers) {
  const uint32_t all = PhysicsLayers::kAllLayers;
  // The radii sit just either side of the true gap. Box "b" begins at x = 4, so from x = 3.5 the
  // gap is 0.5: 0.495 must miss and 0.505 must hit. Box2D gives polygons a skin of about 0.01,
  // which would turn that miss into a hit if it counted.
  struct Case {
    Vec2 center;
    float radius;
    uint32_t mask;
    std::vector<std::string> expected;
  } cases[] = {
      {{0, 0}, 0.1f, all, {"c"}},
      {{1.5f, 0}, 0.49f, all, {}},  // the circle's edge is 0.5 away
      {{1.5f, 0}, 0.51f, all, {"c"}},
      {{3.5f, 0}, 0.495f, all, {}},  // a box is exact: no skin around it
      {{3.5f, 0}, 0.505f, all, {"b"}},
      {{2.5f, 0}, 2, all, {"b", "c"}},
      {{2.5f, 0}, 2, A, {"c"}},
      {{2.5f, 0}, 2, B | C, {"b"}},
      {{0, 2.5f}, 10, A, {"c", "t"}},
      {{0, 2.5f}, 10, 0, {}},
      {{10, 0.5f}, 0, all, {"p"}},     // radius 0: the point itself, inside the triangle
      {{10.8f, 0.8f}, 0, all, {}},     // inside its box, outside the triangle
      {{5, 5}, 0.1f, Default, {"d"}},  // a body's collider
      {{5, 5}, 0.1f, A | B | C, {}},
      {{0, 0}, -1, all, {}},  // a negative radius finds nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "at " << c.center << " r " << c.radius << " mask " << c.mask);
    EXPECT_EQ(Names(physics->OverlapCircleAll(c.center, c.radius, c.mask)), c.expected);
    // The single-hit query may return whichever match it likes, so only membership in the expected
    // set is checked.
    Shape2D* first = physics->OverlapCircle(c.center, c.radius, c.mask);
    if (c.expected.empty()) {
      EXPECT_EQ(first, nullptr);
    } else {
      ASSERT_NE(first, nullptr);
      EXPECT_THAT(c.expected, ::testing::Contains(first->object().Name()));
    }
    // A circle of radius 0 and a point query must give the same answer.
    if (c.radius == 0) {
      EXPECT_EQ(Names(physics->OverlapPointAll(c.center, c.mask)), c.expected);
    }
  }
}

TEST_F(Queries, TriggersCanBeLeftOut) {
  EXPECT_THAT(Names(physics->OverlapPointAll({0, 5})), ElementsAre("t"));
  // The switch belongs to the world and applies to the queries that follow, both for points and
  // for circles.
  physics->queriesHitTriggers = false;
  EXPECT_THAT(physics->OverlapPointAll({0, 5}), IsEmpty());
  EXPECT_EQ(physics->OverlapCircle({0, 5}, 0.5f), nullptr);
}

TEST_F(Queries, SeeWhatChangedEarlierInTheSameFrame) {
  // One step first puts the scene from SetUp into a running world, so what follows tests changes
  // to existing colliders as well as new ones.
  StepOnce();
  // Made now, no step since.
  Place("fresh", {30, 0}, 2).AddComponent<BoxShape2D>(Vec2{1, 1});
  EXPECT_THAT(Names(physics->OverlapCircleAll({30, 0}, 0.1f, B)), ElementsAre("fresh"));
  // A static collider and a body moved by hand.
  scene->Find("c")->transform().SetPosition({40, 0, 0});
  scene->Find("d")->transform().SetPosition({50, 0, 0});
  // The old place is asked as well as the new one, since a stale position would still be found
  // here.
  EXPECT_THAT(physics->OverlapCircleAll({0, 0}, 0.1f, A), IsEmpty());
  EXPECT_THAT(Names(physics->OverlapCircleAll({40, 0}, 0.1f, A)), ElementsAre("c"));
  EXPECT_THAT(Names(physics->OverlapPointAll({50, 0}, Default)), ElementsAre("d"));
  // A collider whose parent moved.
  Object& holder = Place("holder", {0, -20});
  Object& child = scene->CreateObject("child", &holder);
  child.AddComponent<CircleShape2D>(0.5f);
  // Nothing on the child itself changes, so its collider's new place can only come from the
  // parent's transform.
  holder.transform().SetPosition({60, 0, 0});
  EXPECT_THAT(Names(physics->OverlapPointAll({60, 0})), ElementsAre("child"));
  // A layer change and a deactivation.
  scene->Find("b")->SetLayer(3);
  EXPECT_THAT(physics->OverlapPointAll({5, 0}, B), IsEmpty());
  EXPECT_THAT(Names(physics->OverlapPointAll({5, 0}, C)), ElementsAre("b"));
  scene->Find("p")->SetActive(false);
  EXPECT_THAT(physics->OverlapPointAll({10, 0}), IsEmpty());
}

TEST_F(Queries, ConcaveAndManyPointedPolygonsKeepTheirOutline) {
  // An L: the notch at the top right is not part of it.
  Object& l = Place("L", {20, 0});
  // Box2D polygons are convex and hold at most eight vertices, so this outline has to be simulated
  // as several pieces. The inner corner lies at (21, 1) in the world, so (21.1, 1.1) is just
  // inside the notch and must not be found.
  auto& shape = l.AddComponent<PolygonShape2D>(
      std::vector<Vec2>{{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}});
  ASSERT_TRUE(shape.IsSimulated());
  struct Case {
    Vec2 point;
    bool inside;
  } cases[] = {{{20.5f, 2.5f}, true}, {{22.5f, 0.5f}, true}, {{20.9f, 0.9f}, true},
               {{22, 2}, false},      {{21.1f, 1.1f}, false}, {{23.1f, 0.5f}, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(shape.ContainsPoint(c.point), c.inside) << c.point;
    EXPECT_EQ(physics->OverlapPoint(c.point) == &shape, c.inside) << c.point;
  }
  // The circle reaches both arms of the L, but the result lists colliders, not the pieces they are
  // made of.
  EXPECT_THAT(Names(physics->OverlapCircleAll({21, 1}, 3)), ElementsAre("L")) << "listed once";
  // Twelve points round a circle, clockwise.
  std::vector<Vec2> round;
  // Twelve points exceed Box2D's limit of eight, and the negative angle reverses the winding;
  // neither may change the outline. Point 0 lies at (31, 0), so 30.95 is inside only if that tip
  // survives.
  for (int i = 0; i < 12; ++i) round.push_back({std::cos(-i * kPi / 6), std::sin(-i * kPi / 6)});
  auto& dial = Place("dial", {30, 0}).AddComponent<PolygonShape2D>(round);
  EXPECT_TRUE(dial.ContainsPoint({30.95f, 0}));
  EXPECT_FALSE(dial.ContainsPoint({31.05f, 0}));
}

TEST_F(Queries, ColliderContainsPointFollowsItsObject) {
  Object& area = Place("forest", {0, -10});
  auto& poly = area.AddComponent<PolygonShape2D>(std::vector<Vec2>{{-2, -1}, {2, -1}, {2, 1}, {-2, 1}});
  EXPECT_TRUE(poly.ContainsPoint({1.9f, -10.9f}));
  EXPECT_FALSE(poly.ContainsPoint({2.1f, -10}));
  area.transform().SetLocalEulerAngles({0, 0, 90});  // now 2 wide and 4 high
  EXPECT_FALSE(poly.ContainsPoint({1.9f, -10}));
  // Turned by 90 degrees, the world offset (0.9, 1.9) becomes (1.9, -0.9) in the polygon's own
  // axes, within its reach of 2 by 1.
  EXPECT_TRUE(poly.ContainsPoint({0.9f, -8.1f}));
  area.SetActive(false);
  // The object's centre is still within the outline; being inactive alone makes the answer false.
  EXPECT_FALSE(poly.ContainsPoint({0, -10}));
}

}  // namespace
