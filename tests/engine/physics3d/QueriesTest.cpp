// Raycasts and overlaps: order, truncation, masks, triggers, same-frame changes and bad input.
#include <gmock/gmock.h>

#include <array>
#include <cmath>

#include "Physics3DFixture.h"
#include "engine/render/Mesh.h"

using namespace physics3d_test;
using ::testing::ElementsAre;

namespace {

using Queries = Physics3DTest;

// Places colliders at known distances and checks which ones sphere overlaps, box overlaps and rays
// return, in what order and how far away. Queries write into a buffer owned by the caller and
// return the number of hits, so only that many entries are read. Nearest comes first, and equal
// distances follow the order of creation, which is why the order of the Place and StaticBox calls
// matters. Most tests never step the world, because a query must see the scene as it stands at the
// call.
TEST_F(Queries, OverlapsComeNearestFirstAndAFullBufferKeepsTheNearest) {
  // Made in this order; "tie" is as far as "two" but made later.
  StaticBox("three", {3.5f, 0, 0});
  StaticBox("one", {1.5f, 0, 0});
  StaticBox("two", {0, 0, -2.5f});
  StaticBox("tie", {-2.5f, 0, 0});
  StaticBox("inside", {0, 0, 0}, {2, 2, 2});
  StaticBox("far", {30, 0, 0});
  std::array<QueryHit3D, 8> hits;
  size_t n = physics->OverlapSphere({0, 0, 0}, 3.5f, hits);
  EXPECT_THAT(Names({hits.data(), n}), ElementsAre("inside", "one", "two", "tie", "three"));
  // A collider that holds the query's centre is at distance 0. The others are measured to their
  // surface: "one" has its centre at 1.5 and its face at 1.
  EXPECT_EQ(hits[0].distance, 0);
  EXPECT_NEAR(hits[1].distance, 1, 1e-5);
  EXPECT_NEAR(hits[4].distance, 3, 1e-5);
  // A buffer of three keeps the three nearest, whatever order they are found in.
  std::array<QueryHit3D, 3> few;
  EXPECT_EQ(physics->OverlapSphere({0, 0, 0}, 3.5f, few), 3u);
  // "two" and "tie" are both 2 away and compete for the last place; the one made earlier keeps it.
  EXPECT_THAT(Names(few), ElementsAre("inside", "one", "two"));
  // The same through a box.
  n = physics->OverlapBox({0, 0, 0}, {3.2f, 0.1f, 3.2f}, Quat::Identity(), hits);
  // The box is given by half sizes: it reaches 3.2 along x and so touches "three", whose face is
  // at 3. Read as full sizes it would reach only 1.6.
  EXPECT_THAT(Names({hits.data(), n}), ElementsAre("inside", "one", "two", "tie", "three"));
}

TEST_F(Queries, RaysFindTheNearestAndAllInOrder) {
  StaticBox("near", {0, 0, 3});
  StaticBox("far", {0, 0, 8});
  Object& side = StaticBox("side", {5, 0, 5});
  QueryHit3D hit;
  ASSERT_TRUE(physics->Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
  EXPECT_EQ(hit.collider->object().Name(), "near");
  EXPECT_NEAR(hit.distance, 2.5f, 1e-4);
  EXPECT_NEAR(hit.point.z, 2.5f, 1e-4);
  // The normal points out of the face that was hit, back toward the ray's start.
  EXPECT_NEAR(hit.normal.z, -1, 1e-4);
  std::array<QueryHit3D, 4> hits;
  size_t n = physics->RaycastAll({0, 0, 0}, {0, 0, 2}, 100, hits);  // the direction's length does not matter
  EXPECT_THAT(Names({hits.data(), n}), ElementsAre("near", "far"));
  // Too short a ray, a ray that misses, a ray from inside.
  EXPECT_FALSE(physics->Raycast({0, 0, 0}, {0, 0, 1}, 2, hit));
  EXPECT_FALSE(physics->Raycast({0, 0, 0}, {0, 1, 0}, 100, hit));
  // Starts at the centre of "side": a ray from inside counts as a hit at distance 0 and not at the
  // far face.
  ASSERT_TRUE(physics->Raycast({5, 0, 5}, {1, 0, 0}, 10, hit));
  EXPECT_EQ(hit.collider, side.GetComponent<Collider3D>());
  EXPECT_EQ(hit.distance, 0);
}

TEST_F(Queries, MasksAndTriggersFilter) {
  StaticBox("default", {1, 0, 0});
  StaticBox("a", {-1, 0, 0}, {1, 1, 1}, false, 1);
  StaticBox("zone", {0, 0, 1}, {1, 1, 1}, true, 1);
  std::array<QueryHit3D, 4> hits;
  uint32_t onlyA = physics->Mask({"A"});
  size_t n = physics->OverlapSphere({0, 0, 0}, 2, hits, onlyA);
  // "default" is just as near but its layer is not in the mask. "a" and "zone" are both 0.5 away,
  // so the order of creation decides.
  EXPECT_THAT(Names({hits.data(), n}), ElementsAre("a", "zone"));
  physics->queriesHitTriggers = false;
  n = physics->OverlapSphere({0, 0, 0}, 2, hits, onlyA);
  EXPECT_THAT(Names({hits.data(), n}), ElementsAre("a"));
  // An empty mask matches no layer; it does not stand for all of them.
  EXPECT_EQ(physics->OverlapSphere({0, 0, 0}, 2, hits, 0), 0u);
}

TEST_F(Queries, SeeChangesMadeEarlierInTheSameFrame) {
  Object& box = StaticBox("box", {10, 0, 0});
  Object& body = BoxBody("body", {-10, 0, 0});
  std::array<QueryHit3D, 4> hits;
  // Shows that both start out of reach, so the two hits below can only come from the moves.
  EXPECT_EQ(physics->OverlapSphere({0, 0, 0}, 1, hits), 0u);
  box.transform().SetPosition({0.5f, 0, 0});
  body.transform().SetPosition({-0.5f, 0, 0});
  EXPECT_EQ(physics->OverlapSphere({0, 0, 0}, 1, hits), 2u);
  // Switched to a trigger, moved to another layer: seen at once.
  box.GetComponent<Collider3D>()->SetTrigger(true);
  physics->queriesHitTriggers = false;
  // The span only points at hits; its entries are read inside Names, after the query has filled
  // them.
  EXPECT_THAT(Names({hits.data(), physics->OverlapSphere({0, 0, 0}, 1, hits)}), ElementsAre("body"));
  body.SetLayer(3);
  EXPECT_EQ(physics->OverlapSphere({0, 0, 0}, 1, hits, physics->Mask({"Default"})), 0u);
  // A dynamic body's box follows it after a step.
  body.SetLayer(0);
  // One step of 0.02 s at speed 50 lifts the body by 1, so its lower face is at y = 0.5, beyond
  // the 0.4 sphere. "box" still touches the origin but is a trigger, and triggers are switched off
  // above.
  BodyOf(body).SetVelocity({0, 50, 0});
  StepOnce();
  EXPECT_EQ(physics->OverlapSphere({0, 0, 0}, 0.4f, hits), 0u);
  EXPECT_EQ(physics->OverlapSphere(body.transform().Position(), 0.1f, hits), 1u);
}

TEST_F(Queries, ShapesAreMeasuredExactly) {
  Object& ball = Place("ball", {0, 0, 0});
  ball.AddComponent<SphereCollider3D>(1.0f);
  Object& pill = Place("pill", {10, 0, 0});
  pill.AddComponent<CapsuleCollider3D>(0.5f, 3.0f, 1);
  Object& turned = StaticBox("turned", {20, 0, 0}, {2, 2, 2});
  turned.transform().SetRotation(Quat::Euler(0, 45, 0));
  Object& hull = Place("hull", {30, 0, 0});
  auto& mc = hull.AddComponent<MeshCollider3D>();
  // There is no body here to force a hull, so it has to be asked for; otherwise the mesh would be
  // tested as triangles.
  mc.SetConvex(true);
  mc.SetMesh(Mesh::Box({2, 2, 2}));
  std::array<QueryHit3D, 2> hits;
  // Each shape is probed just within and just beyond reach. For the pill, 2.4 - 1.5 = 0.9 is
  // inside a radius of 1 and 2.6 - 1.5 = 1.1 is not.
  struct Probe {
    Vec3 at;
    float radius;
    const char* name;  // null: nothing
  } probes[] = {
      {{1.45f, 0, 0}, 0.5f, "ball"},   {{1.55f, 0, 0}, 0.5f, nullptr},  // sphere surface at 1
      {{10, 2.4f, 0}, 1.0f, "pill"},   {{10, 2.6f, 0}, 1.0f, nullptr},  // cap top at 1.5
      {{10.9f, 0, 0}, 0.5f, "pill"},   {{11.1f, 0, 0}, 0.5f, nullptr},  // side at 0.5
      {{21.9f, 0, 0}, 0.5f, "turned"}, {{22.0f, 0, 1}, 0.1f, nullptr},  // corner at sqrt(2) along x
      {{31.5f, 0, 0}, 0.6f, "hull"},   {{31.7f, 0, 0}, 0.6f, nullptr},
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(::testing::Message() << p.at << " r " << p.radius);
    size_t n = physics->OverlapSphere(p.at, p.radius, hits);
    if (p.name) {
      // Stops on a wrong count, since an empty result would leave an earlier probe's hit in the
      // buffer.
      ASSERT_EQ(n, 1u);
      EXPECT_EQ(hits[0].collider->object().Name(), p.name);
    } else {
      EXPECT_EQ(n, 0u);
    }
  }
}

TEST_F(Queries, TriangleCollidersAnswer) {
  Object& floor = Place("floor", {0, 0, 0});
  Mesh m;
  // A flat sheet without thickness: distances are measured to the triangles themselves, so a
  // sphere 0.3 above is 0.3 away.
  m.vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
  m.triangles = {0, 2, 1, 0, 3, 2};
  floor.AddComponent<MeshCollider3D>().SetMesh(m);
  std::array<QueryHit3D, 2> hits;
  EXPECT_EQ(physics->OverlapSphere({1, 0.3f, 1}, 0.4f, hits), 1u);
  EXPECT_NEAR(hits[0].distance, 0.3f, 1e-4);
  EXPECT_EQ(physics->OverlapSphere({1, 0.5f, 1}, 0.4f, hits), 0u);
  // Half height 0.4 around y = 0.3 spans -0.1 to 0.7, so the sheet cuts through the box.
  EXPECT_EQ(physics->OverlapBox({1, 0.3f, 1}, {0.5f, 0.4f, 0.5f}, Quat::Identity(), hits), 1u);
  QueryHit3D hit;
  ASSERT_TRUE(physics->Raycast({2, 3, 2}, {0, -1, 0}, 10, hit));
  EXPECT_NEAR(hit.distance, 3, 1e-4);
}

TEST_F(Queries, BadInputFindsNothing) {
  StaticBox("box", {0, 0, 0});
  std::array<QueryHit3D, 2> hits;
  QueryHit3D hit;
  const float nan = std::nanf("");
  // The box at the origin lies in the way of these calls, so an empty result comes from the bad
  // argument and not from a miss.
  EXPECT_EQ(physics->OverlapSphere({nan, 0, 0}, 1, hits), 0u);
  EXPECT_EQ(physics->OverlapSphere({0, 0, 0}, -1, hits), 0u);
  EXPECT_EQ(physics->OverlapSphere({0, 0, 0}, nan, hits), 0u);
  // No room for hits: the count is of entries written, not of colliders touched.
  EXPECT_EQ(physics->OverlapSphere({0, 0, 0}, 1, std::span<QueryHit3D>()), 0u);
  EXPECT_EQ(physics->OverlapBox({0, 0, 0}, {-1, 1, 1}, Quat::Identity(), hits), 0u);
  EXPECT_EQ(physics->OverlapBox({0, 0, 0}, {1, 1, 1}, Quat{nan, 0, 0, 1}, hits), 0u);
  // A zero direction has no length to normalise by, so it gives no ray at all.
  EXPECT_FALSE(physics->Raycast({0, 0, -5}, {0, 0, 0}, 10, hit));
  EXPECT_FALSE(physics->Raycast({0, 0, -5}, {0, 0, nan}, 10, hit));
  EXPECT_FALSE(physics->Raycast({0, 0, -5}, {0, 0, 1}, -1, hit));
  // A radius of 0 tests the point.
  EXPECT_EQ(physics->OverlapSphere({0.4f, 0, 0}, 0, hits), 1u);
}

}  // namespace
