// Cell outlines: vertex codes, the neighbour test and the merge of a mesh's triangles.
#include "battle/arena/Figura.h"

#include <gtest/gtest.h>

using zonehold::Figura;
using engine::Vec2;

namespace {

Figura Square(Vec2 centre, float side = 1) {
  float h = side / 2;
  return Figura(std::vector<Vec2>{{-h, -h}, {-h, h}, {h, h}, {h, -h}}, centre);
}

// Two triangles of the square [x, x+1] × [y, y+1], clockwise with y up, sharing the diagonal.
void AddSquare(std::vector<Figura>& list, Vec2 at) {
  Vec2 a = at, b = at + Vec2{0, 1}, c = at + Vec2{1, 1}, d = at + Vec2{1, 0};
  list.emplace_back(a, b, c, Vec2{});
  list.emplace_back(d, a, c, Vec2{});
}

}  // namespace

TEST(Figura, CodesRoundTheSinglePrecisionProductHalvesToEven) {
  struct Case {
    float x;
    int code;
  } cases[] = {{0.125f, 12}, {0.145f, 14}, {0.135f, 14}, {-0.125f, -12}, {1.0f, 100}, {-2.5f, -250}};
  for (const Case& c : cases) EXPECT_EQ(Figura::Code({c.x, 0}).x, c.code) << c.x;
}

TEST(Figura, TouchNeedsAnEdgeAlongAnEdge) {
  struct Case {
    const char* what;
    Vec2 second;
    bool touch;
  } cases[] = {
      {"side by side", {1, 0}, true},
      {"corner only", {1, 1}, false},
      {"gap 0.005", {1.005f, 0}, true},
      {"gap 0.02", {1.02f, 0}, false},
      {"half a side along", {1, 0.5f}, true},
      {"far away", {5, 0}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Figura::Touch(Square({0, 0}), Square(c.second)), c.touch) << c.what;
    EXPECT_EQ(Figura::Touch(Square(c.second), Square({0, 0})), c.touch) << c.what << " (swapped)";
  }
}

TEST(Figura, TheTriangleFlagFollowsTheWinding) {
  EXPECT_TRUE(Figura({0, 0}, {0, 1}, {1, 1}, {}).isTriangle);
  EXPECT_FALSE(Figura({0, 0}, {1, 1}, {0, 1}, {}).isTriangle);
  EXPECT_FALSE(Figura({0, 0}, {0, 1}, {1, 1}, {1, 0}, {}).isTriangle);
}

TEST(Figura, TrianglesMergeIntoTheirOutline) {
  std::vector<Figura> square;
  AddSquare(square, {0, 0});
  ASSERT_TRUE(Figura::Optim_m3PolygonS(square, {3, 4}));
  ASSERT_EQ(square.size(), 1u);
  EXPECT_EQ(square[0].listVector2s.size(), 4u);
  EXPECT_EQ(square[0].center, (Vec2{3, 4}));

  // A hexagon of six triangles around its centre: the six inner edges cancel in pairs.
  std::vector<Figura> hexagon;
  for (int i = 0; i < 6; ++i) {
    float a0 = -static_cast<float>(i) * engine::kPi / 3, a1 = -static_cast<float>(i + 1) * engine::kPi / 3;
    hexagon.emplace_back(Vec2{}, Vec2{std::cos(a0), std::sin(a0)}, Vec2{std::cos(a1), std::sin(a1)}, Vec2{});
  }
  ASSERT_TRUE(Figura::Optim_m3PolygonS(hexagon, {}));
  ASSERT_EQ(hexagon.size(), 1u);
  EXPECT_EQ(hexagon[0].listVector2s.size(), 6u);

  // Two squares apart give two loops; a single triangle is left alone.
  std::vector<Figura> two;
  AddSquare(two, {0, 0});
  AddSquare(two, {5, 0});
  ASSERT_TRUE(Figura::Optim_m3PolygonS(two, {}));
  EXPECT_EQ(two.size(), 2u);
  std::vector<Figura> one{Figura({0, 0}, {0, 1}, {1, 1}, {})};
  ASSERT_TRUE(Figura::Optim_m3PolygonS(one, {}));
  EXPECT_EQ(one[0].listVector2s.size(), 3u);
}

TEST(Figura, ASelfTouchingOutlineFailsAndKeepsTheLoopsCompletedBefore) {
  // A square far away closes first; then two squares meeting at the corner (1, 1), with the
  // triangles ordered so that the walk round the first enters the second at the shared corner and
  // comes back to it.
  std::vector<Figura> list;
  AddSquare(list, {10, 10});
  Vec2 corner{1, 1};
  list.emplace_back(Vec2{0, 0}, Vec2{0, 1}, corner, Vec2{});
  list.emplace_back(corner, Vec2{1, 2}, Vec2{2, 2}, Vec2{});
  list.emplace_back(Vec2{2, 1}, corner, Vec2{2, 2}, Vec2{});
  list.emplace_back(Vec2{1, 0}, Vec2{0, 0}, corner, Vec2{});
  EXPECT_FALSE(Figura::Optim_m3PolygonS(list, {}));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].X_min, 10);
}
