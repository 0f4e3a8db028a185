// Colliders: sizes and meshes that cannot be simulated, hulls, refits, bounds and snapshots.
#include <gmock/gmock.h>

#include <cmath>
#include <functional>

#include "Physics3DFixture.h"
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "support/LoggedErrors.h"

using namespace physics3d_test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using Colliders = Physics3DTest;

// These tests put colliders on objects in the fixture's scene, step the world and compare what
// comes out: the simulated flag, logged messages, world bounds, query hits and the notices
// recorded by listeners. Points turns bare vertex and index lists into a Mesh, so a test can hand
// over flat, repeated or NaN geometry exactly as written. Several tests go through phases on one
// object, and each Take() is compared with just the notices since the one before, so the order of
// steps and Take() calls matters.
Mesh Points(std::vector<Vec3> pts, std::vector<int> tris) {
  Mesh m;
  m.vertices = std::move(pts);
  m.triangles = std::move(tris);
  return m;
}

TEST_F(Colliders, BadShapesTakeNoPartAndAreLoggedOnce) {
  const float nan = std::nanf("");
  struct Case {
    const char* what;
    std::function<Collider3D&(Object&)> make;
  } cases[] = {
      {"zero box", [](Object& o) -> Collider3D& { return o.AddComponent<BoxCollider3D>(Vec3{1, 0, 1}); }},
      {"negative box", [](Object& o) -> Collider3D& { return o.AddComponent<BoxCollider3D>(Vec3{1, -1, 1}); }},
      {"NaN box", [nan](Object& o) -> Collider3D& { return o.AddComponent<BoxCollider3D>(Vec3{nan, 1, 1}); }},
      {"zero sphere", [](Object& o) -> Collider3D& { return o.AddComponent<SphereCollider3D>(0.0f); }},
      {"infinite sphere", [](Object& o) -> Collider3D& { return o.AddComponent<SphereCollider3D>(INFINITY); }},
      {"negative capsule", [](Object& o) -> Collider3D& { return o.AddComponent<CapsuleCollider3D>(0.5f, -1.0f); }},
      {"mesh without triangles",
       [](Object& o) -> Collider3D& {
         auto& c = o.AddComponent<MeshCollider3D>();
         c.SetMesh(Points({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {}));
         return c;
       }},
      {"mesh of three points",
       [](Object& o) -> Collider3D& {
         auto& c = o.AddComponent<MeshCollider3D>();
         c.SetConvex(true);
         // Four vertices but just three distinct points: the last repeats the second. All lie in
         // the plane z = 0, so they enclose no volume and no hull can be made of them.
         c.SetMesh(Points({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 0, 0}}, {0, 1, 2, 1, 3, 2}));
         return c;
       }},
      {"mesh with a NaN point",
       [nan](Object& o) -> Collider3D& {
         auto& c = o.AddComponent<MeshCollider3D>();
         // Both triangles use vertex 2, the one with the NaN, so neither has a finite area.
         c.SetMesh(Points({{0, 0, 0}, {1, 0, 0}, {0, nan, 0}, {0, 0, 1}}, {0, 1, 2, 0, 2, 3}));
         return c;
       }},
      {"zero scale", [](Object& o) -> Collider3D& {
         // The box keeps its valid default size; the zero y scale is what flattens it. The scale
         // is set first, so the collider already meets it when it is added.
         o.transform().SetLocalScale({1, 0, 1});
         return o.AddComponent<BoxCollider3D>();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Must exist before the collider is made, since the error is logged while it is being built.
    // The object is named after the case, so the expected text ties the error to this object.
    testing_support::ExpectLoggedError logged(std::string(c.what) + "/");
    Object& o = Listening(Place(c.what, {0, 0, 0}));
    o.AddComponent<Body3D>();
    Collider3D& collider = c.make(o);
    EXPECT_FALSE(collider.IsSimulated());
    EXPECT_EQ(logged.Count(), 1u);
    collider.Refresh();  // the same problem again is not logged again
    EXPECT_EQ(logged.Count(), 1u);
    // Its body still falls, touching nothing, and stays finite.
    Object& ground = StaticBox("ground", {0, -1, 0}, {10, 1, 10});
    // At 0.02 s a step this is 0.4 s of falling, about 0.8 units. That takes the object past the
    // ground's top at y = -0.5, where a working collider would have recorded a CollisionEnter.
    Steps(20);
    Vec3 p = o.transform().Position();
    EXPECT_TRUE(std::isfinite(p.y));
    EXPECT_LT(p.y, -0.1f);
    EXPECT_THAT(Take(), IsEmpty());
    o.Destroy();
    ground.Destroy();
    // Destroyed objects go at the end of the frame, so a step is run before the next case puts its
    // own object and ground in the same places.
    StepOnce();
  }
}

TEST_F(Colliders, ANonConvexMeshOnADynamicBodyIsItsHull) {
  LogCapture logs;
  StaticBox("ground", {0, -0.5f, 0}, {10, 1, 10});
  Object& o = Place("rock", {0, 2, 0});
  o.AddComponent<Body3D>();
  auto& c = o.AddComponent<MeshCollider3D>();
  c.SetMesh(Mesh::Box({1, 1, 1}));
  EXPECT_TRUE(c.IsSimulated());
  // A warning, not an error: the mesh was not marked convex, yet it still takes part, unlike the
  // bad shapes above.
  EXPECT_TRUE(logs.Contains("treated as its hull", LogLevel::Warning));
  // Two seconds: the fall of 1.5 units takes about 0.55 s, and the rest is for settling.
  Steps(100);
  EXPECT_NEAR(o.transform().Position().y, 0.5f, 0.1f);  // rests on the ground as a box would
}

TEST_F(Colliders, SameTrianglesWithOtherPositionsAreRefittedInPlace) {
  Mesh sheet = Points({{-2, 0, -2}, {2, 0, -2}, {2, 0, 2}, {-2, 0, 2}}, {0, 2, 1, 0, 3, 2});
  Object& floor = Listening(Place("floor", {0, 0, 0}));
  // A trigger pair reports only when one side has a moving body. The zone has no body, so the
  // floor needs one, and a kinematic one stays where it is put.
  floor.AddComponent<Body3D>(BodyType3D::Kinematic);
  auto& mesh = floor.AddComponent<MeshCollider3D>();
  mesh.SetMesh(sheet);
  // Reaches from y = -0.1 to 1.1, so the sheet is inside at 0 and at 0.3 and well outside at 3.
  Listening(StaticBox("zone", {0, 0.5f, 0}, {1, 1.2f, 1}, true));
  StepOnce();
  EXPECT_THAT(Take(), ElementsAre("floor TriggerEnter zone", "zone TriggerEnter floor"));
  // Raised a little: the same pair goes on (a rebuild would end and begin it).
  for (Vec3& v : sheet.vertices) v.y = 0.3f;
  mesh.SetMesh(sheet);
  EXPECT_NEAR(mesh.WorldBounds().center.y, 0.3f, 0.05f);
  StepOnce();
  EXPECT_THAT(Take(), IsEmpty());
  std::array<QueryHit3D, 2> hits;
  // This point is over the sheet, which reaches 2 units each way, but outside the zone, which
  // reaches 0.5. The single hit is therefore the floor, found at its new height.
  EXPECT_EQ(physics->OverlapSphere({1.5f, 0.3f, 1.5f}, 0.05f, hits, physics->Mask({"Default"})), 1u);
  // Raised out of the zone: it ends.
  for (Vec3& v : sheet.vertices) v.y = 3;
  mesh.SetMesh(sheet);
  StepOnce();
  EXPECT_THAT(Take(), ElementsAre("floor TriggerExit zone", "zone TriggerExit floor"));
  // Other triangles: rebuilt, and the collider keeps its own copy of the mesh.
  Mesh other = Mesh::Box({1, 1, 1});
  mesh.SetMesh(other);
  other.vertices.clear();
  // Six faces with four corners each, still there although the caller's mesh has been emptied.
  EXPECT_EQ(mesh.Points().size(), 24u);
  EXPECT_TRUE(mesh.IsSimulated());
}

TEST_F(Colliders, WorldBoundsFollowTheObject) {
  Object& o = StaticBox("box", {1, 2, 3}, {2, 2, 2});
  Bounds b = o.GetComponent<Collider3D>()->WorldBounds();
  EXPECT_NEAR(b.center.x, 1, 1e-4);
  EXPECT_NEAR(b.extents.x, 1, 1e-3);
  o.transform().SetRotation(Quat::Euler(0, 45, 0));
  o.transform().SetLocalScale({2, 1, 1});
  // Called by hand because no step runs between the transform changes and the reading of the
  // bounds.
  o.GetComponent<Collider3D>()->Refresh();
  b = o.GetComponent<Collider3D>()->WorldBounds();
  // Scaled, the box is 4 by 2 in x and z, with half sizes 2 and 1. Turned by 45 degrees it reaches
  // (2 + 1) * cos 45 = 2.12 along x, which is 1.5 * sqrt(2).
  EXPECT_NEAR(b.extents.x, 1.5f * std::sqrt(2.0f), 1e-2);
  EXPECT_NEAR(b.extents.y, 1, 1e-3);
  // A centre offset moves it in the object's frame.
  o.transform().SetRotation(Quat::Identity());
  o.GetComponent<Collider3D>()->SetCenter({0, 1, 0});
  EXPECT_NEAR(o.GetComponent<Collider3D>()->WorldBounds().center.y, 3, 1e-4);
}

}  // namespace
