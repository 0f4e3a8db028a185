// Editor fields of 3D bodies and colliders.
#include <gmock/gmock.h>

#include "Physics3DFixture.h"
#include "engine/core/EditorData.h"
#include "engine/core/Log.h"
#include "engine/physics3d/PhysicsData3D.h"

using namespace physics3d_test;

namespace {

// Collects the problems found while JSON is read into the field structs of bodies and colliders.
// Both tests share it, so each clears it before reading. The first test follows good data all the
// way, from JSON through the fields to live components; the second feeds one bad value at a time
// and checks the message and the defaults left behind.
DataReport report;

using PhysicsData3D = Physics3DTest;

TEST_F(PhysicsData3D, TemplateFieldsBuildBodiesAndColliders) {
  report.Clear();
  auto j = nlohmann::json::parse(R"({
    "body": {"type": "Kinematic", "mass": 3, "useGravity": false, "lockRotation": [false, true, false]},
    "collider": {"shape": "capsule", "radius": 0.25, "height": 1, "axis": 0, "center": [0, 1, 0], "trigger": true,
                 "material": {"friction": 0.1, "bounceCombine": "Maximum"}}
  })");
  // Keys absent from the JSON leave these structs at their defaults, so only the values named
  // above differ.
  Body3DFields bf;
  Collider3DFields cf;
  from_data(DataReader(j, "hero.json", report).Child("body"), bf);
  from_data(DataReader(j, "hero.json", report).Child("collider"), cf);
  EXPECT_TRUE(report.Ok());
  Object& o = Place("hero", {10, 0, 0});
  Body3D& b = AddBody3D(o, bf);
  Collider3D& c = AddCollider3D(o, cf);
  EXPECT_EQ(b.Type(), BodyType3D::Kinematic);
  EXPECT_FLOAT_EQ(b.Mass(), 3);
  EXPECT_FALSE(b.UseGravity());
  EXPECT_EQ(b.Locks(), (RotationLocks{false, true, false}));
  EXPECT_TRUE(c.IsTrigger());
  EXPECT_FLOAT_EQ(c.Material().friction, 0.1f);
  EXPECT_EQ(c.Material().bounceCombine, CombineRule::Maximum);
  Bounds bounds = c.WorldBounds();  // a capsule along x, 1 long and 0.5 thick, one unit up
  EXPECT_NEAR(bounds.center.y, 1, 1e-3);
  // The height of 1 includes the round caps, so half of it lies on each side along axis 0. Across
  // the axis the reach is the radius, 0.25.
  EXPECT_NEAR(bounds.extents.x, 0.5f, 0.05f);
  EXPECT_NEAR(bounds.extents.y, 0.25f, 0.05f);
}

TEST_F(PhysicsData3D, BadFieldsAreReportedAndKeepTheirDefaults) {
  struct Case {
    const char* json;
    const char* key;
  } cases[] = {
      {R"({"type": "Floating"})", "\"type\" has the unknown value \"Floating\""},
      {R"({"mass": "heavy"})", "\"mass\" has the wrong kind"},
      {R"({"lockRotation": [true]})", "\"lockRotation\" is not a list of three booleans"},
      {R"({"shape": "torus"})", "\"shape\" has the unknown value \"torus\""},
      {R"({"size": [1, 2]})", "\"size\" is not a list of three numbers"},
      {R"({"axis": 3})", "\"axis\" is not 0, 1 or 2"},
      {R"({"material": {"frictionCombine": "Sum"}})", "\"material.frictionCombine\" has the unknown value \"Sum\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    report.Clear();
    LogCapture quiet;
    auto j = nlohmann::json::parse(c.json);
    Body3DFields bf;
    Collider3DFields cf;
    from_data(DataReader(j, "bad.json", report), bf);
    // Both readers get the same object although each case's key belongs to one of them. Exactly
    // one problem in total shows that the other reader passes over keys it does not use.
    from_data(DataReader(j, "bad.json", report), cf);
    // Stops the test here on a wrong count, because the next lines read the first problem.
    ASSERT_EQ(report.Problems().size(), 1u);
    EXPECT_THAT(report.Problems()[0], ::testing::HasSubstr(c.key));
    EXPECT_THAT(report.Problems()[0], ::testing::HasSubstr("bad.json"));
    // A rejected value must leave its field as it was: after "axis": 3 the axis is still 1, and
    // after the unknown "Sum" the whole material still equals a default one.
    EXPECT_EQ(bf.type, BodyType3D::Dynamic);
    EXPECT_EQ(cf.kind, Collider3DFields::Kind::Box);
    EXPECT_EQ(cf.axis, 1);
    EXPECT_EQ(cf.material, ContactMaterial{});
  }
  // Leaves the shared report empty, without the last case's problem.
  report.Clear();
}

}  // namespace
