/*
 * Checks the numeric helpers of Matt, then the list and array helpers that append, remove or
 * shuffle. Most tests are stateless calls on inputs with the expected result beside them. The
 * time-mark test is different: one settings store and one hand-driven clock run through it, so
 * each check depends on the text and the time left by the steps before. The list test likewise
 * carries its vector and random streams from step to step.
 */
#include "framework/util/Matt.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "engine/io/SettingsStore.h"
#include "engine/io/UtcClock.h"
#include "framework/util/ArrayExtensions.h"
#include "framework/util/ListExtensions.h"
#include "support/TestRuntime.h"

namespace {

using engine::Vec2;
using zonehold::Matt;

// The smallest int doubles as the answer for values out of range, so -2147483648.0 and 1e39 give
// the same result and a caller cannot tell them apart by it.
TEST(Matt, TruncIntGivesTheSmallestIntForWhatAnIntCannotHold) {
  const int lowest = std::numeric_limits<int>::min();
  struct Case {
    double x;
    int truncated;
  } cases[] = {{1.9, 1},           {-1.9, -1},       {2147483647.0, 2147483647}, {-2147483648.0, lowest},
               {2147483648.0, lowest}, {1e39, lowest}, {-1e300, lowest},
               {std::numeric_limits<double>::infinity(), lowest}, {std::nan(""), lowest}};
  for (const Case& c : cases) EXPECT_EQ(Matt::TruncInt(c.x), c.truncated) << c.x;
}

TEST(Matt, ToleranceTestsAreStrict) {
  // All three values are exact in binary, so the difference is exactly 0.5 and equals the
  // tolerance; a less-or-equal comparison would give true here.
  EXPECT_FALSE(Matt::Identical_float(1.0f, 1.5f, 0.5f));
  EXPECT_TRUE(Matt::Identical_float(1.25f, 1.5f, 0.5f));
  EXPECT_TRUE(Matt::Identical_vektor(Vec2{1, 2}, Vec2{1.05f, 1.95f}, 0.1f));
  EXPECT_FALSE(Matt::Identical_vektor(Vec2{1, 2}, Vec2{1.05f, 2.2f}, 0.1f));
  EXPECT_TRUE(Matt::Identical_color({0, 0, 0, 0}, {0, 0, 0, 1}, 0.1f));  // alpha ignored
}

// The first row is 100 + 5 / 10 * 100 = 150. In the last row x1 lies above x3: x2 = 4 is below x1
// = 5, so the result is y1 = 7, where unclamped interpolation would give 7.5.
TEST(Matt, LinearMapIsClampedAtBothEnds) {
  struct Case {
    float x1, x2, x3, y1, y3, want;
  } cases[] = {
      {0, 5, 10, 100, 200, 150}, {0, 0, 10, 100, 200, 100}, {0, -3, 10, 100, 200, 100},
      {0, 10, 10, 100, 200, 200}, {0, 12, 10, 100, 200, 200}, {5, 4, 1, 7, 9, 7},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(Matt::Get_Y2(c.x1, c.x2, c.x3, c.y1, c.y3), c.want) << c.x2;
    EXPECT_DOUBLE_EQ(Matt::Get_Y2(double(c.x1), double(c.x2), double(c.x3), double(c.y1),
                                  double(c.y3)),
                     c.want);
  }
}

// Get_posOnCirkl starts at +x and turns toward +y, Get_vectorFromCorner_up0 starts at +y and turns
// toward +x, so in every row one result is the other with x and y swapped.
TEST(Matt, AngleFunctionsTakeAndGiveDegrees) {
  struct Case {
    float angle;
    Vec2 circle;  // Get_posOnCirkl(1, angle)
    Vec2 up0;     // Get_vectorFromCorner_up0(angle)
  } cases[] = {
      {0, {1, 0}, {0, 1}},
      {90, {0, 1}, {1, 0}},
      {180, {-1, 0}, {0, -1}},
      {270, {0, -1}, {-1, 0}},
      {45, {0.70710678f, 0.70710678f}, {0.70710678f, 0.70710678f}},
  };
  for (const Case& c : cases) {
    const Vec2 p = Matt::Get_posOnCirkl(1.0f, c.angle);
    EXPECT_NEAR(p.x, c.circle.x, 1e-5f) << c.angle;
    EXPECT_NEAR(p.y, c.circle.y, 1e-5f) << c.angle;
    const Vec2 u = Matt::Get_vectorFromCorner_up0(c.angle);
    EXPECT_NEAR(u.x, c.up0.x, 1e-5f) << c.angle;
    EXPECT_NEAR(u.y, c.up0.y, 1e-5f) << c.angle;
  }
  EXPECT_NEAR(Matt::Get_posOnCirkl_y0(2.0f, 90).z, 2.0f, 1e-5f);
  EXPECT_FLOAT_EQ(Matt::Get_cornerFromVektor({1, 0}), 90.0f);
  EXPECT_FLOAT_EQ(Matt::Get_cornerFromVektor({0, -1}), 180.0f);
  EXPECT_FLOAT_EQ(Matt::Get_cornerFromVektor_right0({0, 1}), 90.0f);
  EXPECT_FLOAT_EQ(Matt::Get_cornerFromVektor_bottom0({-1, 0}), 90.0f);
  const Vec2 turned = Matt::Get_newVector({0, 1}, 90);  // up turned a quarter toward +x
  EXPECT_NEAR(turned.x, 1.0f, 1e-5f);
  EXPECT_NEAR(turned.y, 0.0f, 1e-5f);
}

TEST(Matt, AxisCrossingsNeedAStrictlyOrderedSegment) {
  Vec2 hit;
  EXPECT_TRUE(Matt::CrossVector2(1.0f, {0, 0}, {2, 4}, hit));
  EXPECT_FLOAT_EQ(hit.x, 1.0f);
  EXPECT_FLOAT_EQ(hit.y, 2.0f);
  EXPECT_FALSE(Matt::CrossVector2(1.0f, {2, 4}, {0, 0}, hit));  // runs right to left
  // The miss overwrites the {1, 2} left by the hit above with {0, 0}. A real crossing can lie
  // there too, so callers must go by the return value.
  EXPECT_EQ(hit, (Vec2{0, 0}));
  EXPECT_FALSE(Matt::CrossVector2(0.0f, {0, 0}, {2, 4}, hit));  // at an end
  EXPECT_TRUE(Matt::CrossVector2_YY(2.0f, {0, 0}, {2, 4}, hit));
  EXPECT_FLOAT_EQ(hit.x, 1.0f);
}

TEST(Matt, RomanNumerals) {
  struct Case {
    int n;
    const char* text;
  } cases[] = {{1, "I"}, {4, "IV"}, {9, "IX"}, {14, "XIV"}, {40, "XL"}, {90, "XC"},
               {400, "CD"}, {1994, "MCMXCIV"}, {2024, "MMXXIV"}, {3999, "MMMCMXCIX"}};
  for (const Case& c : cases) EXPECT_EQ(Matt::ConvertToRoman(c.n), c.text);
  for (int bad : {0, -1, 4000}) EXPECT_THROW(Matt::ConvertToRoman(bad), std::out_of_range);
  // EXPECT_THROW checks the type but not the message, hence this second call. The loop above
  // already fails the test if 0 does not throw.
  try {
    Matt::ConvertToRoman(0);
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("number"), std::string::npos);
  }
}

TEST(Matt, TimeMarksCountWholeSecondsAndTreatBadTextAsMissing) {
  testing_support::TempFolder dir;
  engine::SettingsStore store(dir.File("settings.json"));
  engine::ManualUtcClock clock;
  EXPECT_EQ(Matt::GetSecond_MetkaTime(store, clock, "chest"), INT_MAX);

  Matt::SetNow_MetkaTime(store, clock, "chest");
  clock.AdvanceSeconds(90.4);
  EXPECT_EQ(Matt::GetSecond_MetkaTime(store, clock, "chest"), 90);
  clock.AdvanceSeconds(0.1);  // 90.5: halves go to the even neighbour
  EXPECT_EQ(Matt::GetSecond_MetkaTime(store, clock, "chest"), 90);

  // The whole text must be a number: 12x fails despite its leading digits, and the last entry is
  // larger than a 64-bit tick count can hold.
  for (const char* bad : {"", "abc", "12x", "99999999999999999999999"}) {
    store.SetString("chest", bad);
    EXPECT_EQ(Matt::GetSecond_MetkaTime(store, clock, "chest"), INT_MAX) << bad;
  }
  store.SetInt("chest", 5);  // another kind of value
  EXPECT_EQ(Matt::GetSecond_MetkaTime(store, clock, "chest"), INT_MAX);

  // Differences beyond the int range are clamped, in both directions.
  store.SetString("chest", "0");
  EXPECT_EQ(Matt::GetSecond_MetkaTime(store, clock, "chest"), INT_MAX);
  store.SetString("chest", std::to_string(clock.NowTicks() + (int64_t(1) << 60)));
  EXPECT_EQ(Matt::GetSecond_MetkaTime(store, clock, "chest"), INT_MIN);
}

TEST(ListExtensions, RemovalAndShuffle) {
  using zonehold::ListExtensions;
  std::vector<char> v{'a', 'b', 'c'};
  // The size_t argument picks the overload that takes an index; the char below is looked up by
  // value. The last element fills the gap, so order is not kept.
  ListExtensions::RemoveAtOptimized(v, size_t{0});
  EXPECT_EQ(v, (std::vector<char>{'c', 'b'}));
  ListExtensions::RemoveAtOptimized(v, 'b');
  EXPECT_EQ(v, (std::vector<char>{'c'}));
  EXPECT_THROW(ListExtensions::RemoveAtOptimized(v, 'z'), std::out_of_range);
  ListExtensions::RemoveLast(v);
  EXPECT_TRUE(v.empty());
  EXPECT_THROW(ListExtensions::RemoveLast(v), std::out_of_range);

  // A shuffle of fewer than two elements draws nothing from the stream.
  engine::RandomStreams streams(5);
  zonehold::Rand rand(streams);
  // This is the first draw after seed 5. The streams are seeded with 5 again below, so a draw
  // taken inside Randomizer would shift the sequence and the two values would normally differ.
  const int expected = rand.Int(1000);
  streams.Seed(5);
  std::vector<int> one{7};
  ListExtensions::Randomizer(one, rand);
  EXPECT_EQ(rand.Int(1000), expected);

  std::vector<int> many{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  ListExtensions::Randomizer(many, rand);
  std::vector<int> sorted = many;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));

  using zonehold::ArrayExtensions;
  EXPECT_EQ(ArrayExtensions::Add(std::vector<int>{1, 2}, 3), (std::vector<int>{1, 2, 3}));
  // Only the first match goes and the rest keep their order. A value that is not there changes
  // nothing, whereas RemoveAtOptimized throws for it.
  EXPECT_EQ(ArrayExtensions::Remove(std::vector<int>{1, 2, 1}, 1), (std::vector<int>{2, 1}));
  EXPECT_EQ(ArrayExtensions::Remove(std::vector<int>{1, 2}, 5), (std::vector<int>{1, 2}));
}

}  // namespace
