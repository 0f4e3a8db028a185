// The territory service on a real board: which side holds which land, given back and taken over,
// the queries, and the outlines the paths are drawn from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "BoardFixture.h"
#include "engine/render/PathRenderer.h"
#include "support/LoggedErrors.h"

namespace battle_test {
namespace {

using engine::Vec2;
using engine::Vec3;

// An independent oracle: the zone's corners as the game computes them, and convex clipping.
std::vector<Vec2> Dodecagon(Vec2 c, double r) {
  std::vector<Vec2> out;
  // Counting down from 0 to -11 places the corners at 0°, -30°, -60° and so on, which is
  // clockwise. Clip needs both of its polygons to turn the same way.
  for (int n = 0; n > -12; --n) {
    // The factor is pi/180 at single precision, slightly below the true value. The outline test
    // repeats the same digits because it compares corners for exact equality.
    const double a = n * 30.0 * 0.01745329238474369;
    out.push_back({float(c.x + std::cos(a) * r), float(c.y + std::sin(a) * r)});
  }
  return out;
}

double Area(const std::vector<Vec2>& p) {
  double s = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    // This is the shoelace sum; the absolute value at the end makes the turning direction
    // irrelevant. A twelve-corner zone of radius r has area 3r², so a tower's radius of 3 gives
    // about 27.
    const Vec2 a = p[i], b = p[(i + 1) % p.size()];
    s += double(a.x) * b.y - double(b.x) * a.y;
  }
  return std::abs(s) / 2;
}

// The part of convex `subject` inside convex `clip` (both in the same turning order).
std::vector<Vec2> Clip(std::vector<Vec2> subject, const std::vector<Vec2>& clip) {
  auto side = [](Vec2 a, Vec2 b, Vec2 p) { return double(b.x - a.x) * (p.y - a.y) - double(b.y - a.y) * (p.x - a.x); };
  // The first three corners tell which way the clip polygon turns. Multiplying by the sign makes
  // "inside" mean zero or more for both directions.
  const double sign = side(clip[0], clip[1], clip[2]) < 0 ? -1 : 1;
  // Each edge of the clip polygon cuts the subject once, and the next edge works on what was left.
  // Polygons that do not meet end up empty, which Area turns into 0.
  for (size_t i = 0; i < clip.size() && !subject.empty(); ++i) {
    const Vec2 a = clip[i], b = clip[(i + 1) % clip.size()];
    std::vector<Vec2> in;
    for (size_t j = 0; j < subject.size(); ++j) {
      const Vec2 p = subject[j], q = subject[(j + 1) % subject.size()];
      const double sp = sign * side(a, b, p), sq = sign * side(a, b, q);
      if (sp >= 0) in.push_back(p);
      if ((sp >= 0) != (sq >= 0)) {
        // The crossing lies where the signed distance reaches zero: with sp = 3 and sq = -1, t is
        // 3 / 4. The divisor cannot be zero, as exactly one of the two values is negative.
        const double t = sp / (sp - sq);
        in.push_back({float(p.x + (q.x - p.x) * t), float(p.y + (q.y - p.y) * t)});
      }
    }
    subject = in;
  }
  return subject;
}

// The side's land, from its convex cells.
double SideArea(ZonaMM& zona, bool isMy) {
  double s = 0;
  // Adding up the cells gives the side's land only if they do not overlap, so land claimed twice
  // by one side would show as too large an area.
  for (const M2Polygon& cell : zona.Side(isMy).Get_listM2Polygon()) {
    std::vector<Vec2> p;
    for (const M2PointRef& q : cell.listPointTHSNIZ) p.push_back({float(q->pos2d.x), float(q->pos2d.y)});
    s += Area(p);
  }
  return s;
}

int ActiveSplines(const ZonaMM& zona, bool isMy) {
  int n = 0;
  for (engine::Object* o : zona.Splines(isMy)) n += o->ActiveSelf();
  return n;
}

const std::vector<Vec3>& Path(const ZonaMM& zona, bool isMy, size_t i) {
  return zona.Splines(isMy)[i]->GetComponent<engine::PathRenderer>()->Points();
}

struct Zones : ::testing::Test {
  Board b;
  void SetUp() override { b.zona->Init(); }
};

TEST_F(Zones, TheSecondZoneTakesOnlyFreeLandAndInheritsTheOverlap) {
  // Towers have radius 3; the opponent's stands 2 units from the player's.
  House& mine = b.Place("HouseMy_Tower", {0, 0}, true);
  House& theirs = b.Place("HouseEnemy_Tower", {2, 0}, false);
  const auto polyMine = Dodecagon({0, 0}, 3), polyTheirs = Dodecagon({2, 0}, 3);
  const double whole = Area(polyMine), overlap = Area(Clip(polyTheirs, polyMine));
  // This guards the test itself: without a sizeable overlap, the areas below would match even if
  // the second zone took nothing less.
  ASSERT_GT(overlap, 5);
  // The raw pointer is kept only to compare identity at the end. The house still owns a reference
  // to its polygon.
  const M2Model* kept = theirs.m2Model_forZona.get();
  ASSERT_TRUE(kept);

  EXPECT_NEAR(SideArea(*b.zona, true), whole, 1e-3);
  EXPECT_NEAR(SideArea(*b.zona, false), whole - overlap, 1e-3);
  struct Q {
    Vec2 at;
    bool my, enemy;
  } table[] = {{{0, 0}, true, false}, {{1.5f, 0}, true, false}, {{4, 0}, false, true}, {{-4, 0}, false, false}};
  for (const Q& q : table) {
    EXPECT_EQ(b.zona->IS_pointInZona_my(q.at), q.my) << q.at.x;
    EXPECT_EQ(b.zona->IS_pointInZona_enemy(q.at), q.enemy) << q.at.x;
  }
  // With radius 5 the east point is (3.5, 0), past the player's zone and 1.5 from the opponent's
  // tower. With radius 1 it is (-0.5, 0), which is still the player's land.
  EXPECT_TRUE(b.zona->IS_RadiusInSide_enemy({-1.5f, 0}, 5)) << "the circle's east point reaches their land";
  EXPECT_FALSE(b.zona->IS_RadiusInSide_enemy({-1.5f, 0}, 1));
  EXPECT_EQ(ActiveSplines(*b.zona, true), 1);
  EXPECT_EQ(ActiveSplines(*b.zona, false), 1);

  // The player's tower falls: its zone goes back and the opponent's polygon covers the overlap.
  mine.MinusHealth(1e6f);
  EXPECT_EQ(b.zona->CountZona(true), 0);
  EXPECT_NEAR(SideArea(*b.zona, false), whole, 1e-3);
  EXPECT_NEAR(SideArea(*b.zona, true), 0, 1e-9);
  EXPECT_TRUE(b.zona->IS_pointInZona_enemy({1.5f, 0}));
  EXPECT_EQ(ActiveSplines(*b.zona, true), 0);
  EXPECT_EQ(ActiveSplines(*b.zona, false), 1);
  EXPECT_EQ(theirs.m2Model_forZona.get(), kept) << "the rebuild reuses the stored polygon";
}

TEST_F(Zones, AnEmptySideAnswersFalseAndDrawsNothing) {
  b.Place("HouseEnemy_Beacon", {0, 0}, false);
  for (Vec2 at : {Vec2{0, 0}, Vec2{3, 3}, Vec2{-400, 400}}) {
    EXPECT_FALSE(b.zona->IS_pointInZona_my(at));
    EXPECT_FALSE(b.zona->IS_RadiusInSide_my(at, 100));
  }
  // The prepared outline objects exist even for a side without land; they are merely inactive, so
  // their number says nothing about how many loops are drawn.
  EXPECT_EQ(b.zona->Splines(true).size(), size_t(ZonaMM::kSplineSlots));
  EXPECT_EQ(ActiveSplines(*b.zona, true), 0);
  EXPECT_EQ(ActiveSplines(*b.zona, false), 1);
}

TEST_F(Zones, KindsWithoutZoneAndDuplicatesAreListedAsTheRulesSay) {
  House& sklad = b.Place("HouseMy_Sklad", {0, 0}, true);  // radius 0
  b.zona->Add_Zona(sklad, true);
  EXPECT_EQ(b.zona->CountZona(true), 0);
  EXPECT_FALSE(b.zona->IS_pointInZona_my({0, 0}));
  b.zona->Minus_Zona(sklad, true);  // not listed: nothing happens

  House& tower = b.Place("HouseMy_Tower", {10, 0}, true);
  // Placing the tower has already listed it once, so this makes two entries for one house. Each
  // removal takes out one entry, and the land is released only with the last.
  b.zona->Add_Zona(tower, true);  // listed a second time
  EXPECT_EQ(b.zona->CountZona(true), 2);
  b.zona->Minus_Zona(tower, true);
  EXPECT_EQ(b.zona->CountZona(true), 1);
  EXPECT_TRUE(b.zona->IS_pointInZona_my({10, 0})) << "one entry is left: the polygon stays";
  // The area is that of one polygon, about 27, so the double entry never counted the land twice.
  EXPECT_NEAR(SideArea(*b.zona, true), Area(Dodecagon({10, 0}, 3)), 1e-3);
  ASSERT_TRUE(tower.m2Model_forZona);
  EXPECT_TRUE(tower.m2Model_forZona->isM2NodeMain());

  // A zone reaching past the map's square is refused by the geometry and claims nothing.
  testing_support::ExpectLoggedError refused("Zone at (498.5, 0) with radius 3 reaches past the map's square");
  // The zone would reach to 498.5 + 3 = 501.5, past the edge at 500. The house is still placed,
  // but it is not listed and gets no polygon.
  House& far = b.Place("HouseMy_Tower", {498.5f, 0}, true);
  EXPECT_EQ(b.zona->CountZona(true), 1);
  EXPECT_FALSE(b.zona->IS_pointInZona_my({498.5f, 0}));
  EXPECT_FALSE(far.m2Model_forZona);
}

TEST_F(Zones, TheOutlineIsTheZonesCornersNarrowedToTheMap) {
  b.Place("HouseMy_Tower", {7.25f, -3.5f}, true);
  const std::vector<Vec3>& path = Path(*b.zona, true, 0);
  ASSERT_EQ(path.size(), 12u);
  std::vector<std::pair<float, float>> want, got;
  for (int n = 0; n > -12; --n) {
    const double a = n * 30.0 * 0.01745329238474369;
    // The corners are computed in coordinates shifted by 500, rounded to float there and only then
    // shifted back. Doing it in another order would round differently and break the exact
    // comparison.
    const double cx = double(7.25f + 500.0f), cy = double(-3.5f + 500.0f);
    want.push_back({float(cx + std::cos(a) * 3.0) - 500.0f, float(cy + std::sin(a) * 3.0) - 500.0f});
  }
  for (const Vec3& p : path) {
    EXPECT_EQ(p.z, -0.01f);
    got.push_back({p.x, p.y});
  }
  // Sorting both lists leaves the path free to start at any corner and run in either direction.
  std::sort(want.begin(), want.end());
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, want) << "every corner, exactly, once";
}

TEST_F(Zones, OutlinePointsCloserThanAQuarterAreDropped) {
  // A zone's edge is 2 r sin 15°: just under 0.25 every other corner goes, just over all stay.
  struct Case {
    double edge;
    size_t kept;
  } table[] = {{0.24, 6}, {0.26, 12}};
  engine::Scene& scene = *b.t.runtime.ActiveScene();
  std::vector<engine::Object*> splines;
  for (int i = 0; i < 2; ++i) {
    engine::Object& o = scene.CreateObject("Outline");
    o.AddComponent<engine::PathRenderer>();
    splines.push_back(&o);
  }
  for (const Case& c : table) {
    M2SideDraw side;
    // Solving the edge formula for the radius gives about 0.464 for an edge of 0.24. The next
    // corner is then too close and is dropped, while the one after it, a full radius away, is
    // kept, which leaves 6 of 12.
    side.Add_m2Model(ZonaMM::Get_M2Model({0, 0}, c.edge / (2 * std::sin(15 * 0.01745329238474369))));
    b.zona->UpdateZonaVizual(side, splines);
    EXPECT_TRUE(splines[0]->ActiveSelf());
    EXPECT_FALSE(splines[1]->ActiveSelf());
    EXPECT_EQ(splines[0]->GetComponent<engine::PathRenderer>()->Points().size(), c.kept) << c.edge;
  }
}

TEST_F(Zones, EveryLoopIsDrawnBeyondTheTenPrepared) {
  // Eleven islands, and one more zone that joins two of them.
  for (int i = 0; i < 11; ++i) b.Place("HouseMy_Tower", {float(i * 10 - 50), 20}, true);
  EXPECT_EQ(b.zona->Splines(true).size(), 11u);
  EXPECT_EQ(ActiveSplines(*b.zona, true), 11);
  for (size_t i = 0; i < 11; ++i) EXPECT_EQ(Path(*b.zona, true, i).size(), 12u);
  // The beacon stands midway between the towers at -50 and -40 and touches both, so three zones
  // share one loop. The outline no longer needed is switched off.
  b.Place("HouseMy_Beacon", {-45, 20}, true);
  EXPECT_EQ(ActiveSplines(*b.zona, true), 10);
  EXPECT_EQ(ActiveSplines(*b.zona, false), 0);
}

}  // namespace
}  // namespace battle_test
