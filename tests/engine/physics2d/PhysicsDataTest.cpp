/*
 * Reads body and collider descriptions from JSON into plain field structs and builds components
 * from them. A DataReader carries the file name and the report, so from_data can name file and key
 * when a value does not fit and leave the field at its default. AddBody2D and AddShape2D then turn
 * filled structs into components on an object. Both tests share the file-scope report and clear it
 * before reading.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/EditorData.h"
#include "engine/core/Log.h"
#include "engine/physics2d/PhysicsData.h"
#include "PhysicsFixture.h"

using namespace physics_test;

namespace {

// The report the editor data below is read into.
DataReport report;

using PhysicsData = PhysicsTest;

TEST_F(PhysicsData, TemplateFieldsBuildBodiesAndColliders) {
  report.Clear();
  auto j = nlohmann::json::parse(R"({
    "body": {"type": "Kinematic", "mass": 3, "freezeRotation": true},
    "collider": {"shape": "polygon", "points": [[0, 0], [2, 0], [0, 2]], "offset": [1, 1], "trigger": true}
  })");
  Body2DFields bf;
  Shape2DFields sf;
  from_data(DataReader(j, "unit.json", report).Child("body"), bf);
  from_data(DataReader(j, "unit.json", report).Child("collider"), sf);
  EXPECT_TRUE(report.Ok());
  Object& o = Place("unit", {10, 0});
  Body2D& b = AddBody2D(o, bf);
  Shape2D& s = AddShape2D(o, sf);
  EXPECT_EQ(b.Type(), BodyType2D::Kinematic);
  EXPECT_FLOAT_EQ(b.Mass(), 3);
  EXPECT_TRUE(b.FreezeRotation());
  EXPECT_TRUE(s.IsTrigger());
  // With the object at (10, 0) and the offset (1, 1), the triangle's right angle lies at (11, 1).
  // The point is (0.5, 0.5) from there, and 0.5 + 0.5 is below the leg length of 2.
  EXPECT_EQ(physics->OverlapPoint({11.5f, 1.5f}), &s);  // inside the offset triangle
  // This point would be inside if the offset were ignored.
  EXPECT_EQ(physics->OverlapPoint({10.5f, 0.5f}), nullptr);
}

TEST_F(PhysicsData, BadFieldsAreReportedAndKeepTheirDefaults) {
  struct Case {
    const char* json;
    const char* key;
  } cases[] = {
      {R"({"type": "Floating"})", "\"type\" has the unknown value \"Floating\""},
      {R"({"mass": "heavy"})", "\"mass\" has the wrong kind"},
      {R"({"shape": "star"})", "\"shape\" has the unknown value \"star\""},
      {R"({"size": [1]})", "\"size\" is not a pair of numbers"},
      {R"({"points": [[0, 0], [1]]})", "\"points\" is not an array of [x, y] pairs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    report.Clear();
    LogCapture quiet;
    auto j = nlohmann::json::parse(c.json);
    Body2DFields bf;
    Shape2DFields sf;
    // Both structs are read from the same object. Each reader takes its own keys and passes over
    // the other's, so one bad key gives exactly one problem.
    from_data(DataReader(j, "bad.json", report), bf);
    from_data(DataReader(j, "bad.json", report), sf);
    ASSERT_EQ(report.Problems().size(), 1u);
    EXPECT_THAT(report.Problems()[0], ::testing::HasSubstr("bad.json: key " + std::string(c.key)));
    EXPECT_EQ(bf.type, BodyType2D::Dynamic);
    EXPECT_FLOAT_EQ(bf.mass, 1);
    EXPECT_EQ(sf.kind, Shape2DFields::Kind::Circle);
    EXPECT_EQ(sf.size, (Vec2{1, 1}));
    // One bad pair drops the whole list: the valid [0, 0] before [1] is not kept.
    EXPECT_TRUE(sf.points.empty());
  }
  report.Clear();
}

}  // namespace
