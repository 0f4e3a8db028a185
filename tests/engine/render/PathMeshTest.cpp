#include <gtest/gtest.h>

#include "engine/render/PathRenderer.h"

using namespace engine;

namespace {

float MinU(const Mesh& m) {
  float u = 1e9f;
  for (Vec2 t : m.uv) u = std::min(u, t.x);
  return u;
}

}  // namespace

TEST(PathMesh, StripFollowsThePointsAndKeepsUvsInsideTheTexture) {
  // 5 units long, a repeat every 2 units: seams at 2 and 4 cut it into three quads.
  PathShape shape;
  shape.width = 0.5f;
  shape.textureTiling = 2;
  Mesh m = BuildPathMesh({{0, 0, 0}, {5, 0, 0}}, shape);
  EXPECT_EQ(m.Problem(), "");
  EXPECT_EQ(m.triangles.size(), 3u * 6);
  for (size_t i = 0; i < m.vertices.size(); ++i) {
    EXPECT_NEAR(std::abs(m.vertices[i].y), 0.25f, 1e-5f);
    EXPECT_GE(m.uv[i].x, 0);
    EXPECT_LE(m.uv[i].x, 1 + 1e-5f);
  }
  // Each seam falls on a whole repeat: the last quad starts at x = 4 with u = 0.
  EXPECT_NEAR(m.vertices[8].x, 4, 1e-5f);
  EXPECT_NEAR(m.uv[8].x, 0, 1e-5f);
  EXPECT_NEAR(m.uv.back().x, 0.5f, 1e-5f);

  // An offset slides the texture along the path: the seams move, the strip does not.
  shape.textureOffset = {0.25f, 0};
  Mesh shifted = BuildPathMesh({{0, 0, 0}, {5, 0, 0}}, shape);
  EXPECT_NEAR(shifted.uv[0].x, 0.25f, 1e-5f);
  EXPECT_NEAR(shifted.vertices[4].x, 1.5f, 1e-5f);  // first seam now at 1.5 units
  EXPECT_GE(MinU(shifted), 0);
}

TEST(PathMesh, CornersLoopsAndDegenerateInput) {
  PathShape shape;
  shape.width = 1;
  shape.textureTiling = 0;
  // A right-angle corner is mitred: its outer corner lies sqrt(2) half-widths out.
  Mesh corner = BuildPathMesh({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}}, shape);
  EXPECT_EQ(corner.Problem(), "");
  bool mitre = false;
  for (Vec3 v : corner.vertices) mitre |= std::abs(v.x - 2.5f) < 1e-4f && std::abs(v.y + 0.5f) < 1e-4f;
  EXPECT_TRUE(mitre);
  // Stretched once over the whole path: u goes from 0 to 1.
  EXPECT_NEAR(corner.uv.front().x, 0, 1e-5f);
  EXPECT_NEAR(corner.uv.back().x, 1, 1e-5f);

  // A closed square loop comes back to its first point and has no loose ends.
  shape.loop = true;
  Mesh loop = BuildPathMesh({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}}, shape);
  EXPECT_EQ(loop.Problem(), "");
  EXPECT_EQ(loop.triangles.size(), 4u * 6);
  EXPECT_NEAR(loop.vertices.front().x, loop.vertices[loop.vertices.size() - 2].x, 1e-5f);
  EXPECT_NEAR(loop.vertices.front().y, loop.vertices[loop.vertices.size() - 2].y, 1e-5f);

  // Fewer than two distinct points, or duplicates, make nothing or skip the repeats.
  EXPECT_TRUE(BuildPathMesh({}, shape).vertices.empty());
  EXPECT_TRUE(BuildPathMesh({{1, 1, 0}, {1, 1, 0}}, shape).vertices.empty());
  shape.loop = false;
  EXPECT_EQ(BuildPathMesh({{0, 0, 0}, {0, 0, 0}, {1, 0, 0}}, shape).triangles.size(), 6u);
  // A path that turns straight back does not blow up.
  Mesh back = BuildPathMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 0}}, shape);
  for (Vec3 v : back.vertices) EXPECT_LT(v.Length(), 3);
}

// A scrolled texture's offset grows without end (a dragged warehouse's path scrolls it every frame):
// at no offset may a coordinate leave [0, 1], or the backend refuses the whole strip.
TEST(PathMesh, ScrolledOffsetsKeepEveryCoordinateInsideTheTexture) {
  struct Case {
    float length, tiling, scrollPerFrame;
  } cases[] = {{2.6f, 0.7f, 2.0f / 60}, {4.1f, 0.7f, 2.0f / 60}, {5, 1, 1.0f / 60}, {3.3f, 0.35f, 0.5f / 60}};
  for (const Case& c : cases) {
    SCOPED_TRACE("length " + std::to_string(c.length) + ", tiling " + std::to_string(c.tiling));
    PathShape shape;
    shape.width = 0.35f;
    shape.textureTiling = c.tiling;
    int outside = 0;
    for (int frame = 0; frame < 2000; ++frame) {
      shape.textureOffset.x += c.scrollPerFrame;  // summed in single precision, as the scroll does
      Mesh m = BuildPathMesh({{1.5f, -2.25f, 0}, {1.5f + c.length * 0.6f, -2.25f + c.length * 0.8f, 0}}, shape);
      ASSERT_FALSE(m.uv.empty());
      for (Vec2 uv : m.uv) outside += uv.x < 0 || uv.x > 1 || uv.y < 0 || uv.y > 1;
    }
    EXPECT_EQ(outside, 0);
  }
}
