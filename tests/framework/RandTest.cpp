#include "framework/util/Rand.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "support/TestRuntime.h"

namespace {

using zonehold::Rand;

class RandTest : public ::testing::Test {
 protected:
  engine::RandomStreams streams{12345};
  Rand rand{streams};
};

TEST_F(RandTest, IntegerDrawsExcludeTheUpperBoundAndReachEveryOtherValue) {
  struct Case {
    int begin, count;
  } cases[] = {{0, 5}, {3, 4}, {-3, 2}, {0, 1}};
  for (const Case& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      const int v = c.begin == 0 ? rand.Int(c.count) : rand.Int(c.begin, c.count);
      ASSERT_GE(v, c.begin);
      ASSERT_LT(v, c.count);
      seen.insert(v);
    }
    EXPECT_EQ(static_cast<int>(seen.size()), c.count - c.begin) << c.begin << ".." << c.count;
  }
  EXPECT_EQ(rand.Int(0), 0);
  EXPECT_EQ(rand.Int(3, 3), 3);
  EXPECT_THROW(rand.Int(-1), std::invalid_argument);
  EXPECT_THROW(rand.Int(5, 4), std::invalid_argument);
}

TEST_F(RandTest, FloatDrawsIncludeBothBounds) {
  // The lowest and highest steps of the float stream land exactly on the bounds.
  EXPECT_EQ(Rand::FloatAtStep(2.0f, 5.0f, 0), 2.0f);
  EXPECT_EQ(Rand::FloatAtStep(2.0f, 5.0f, Rand::kFloatSteps), 5.0f);
  EXPECT_LE(Rand::FloatAtStep(2.0f, 5.0f, Rand::kFloatSteps - 1), 5.0f);
  float lo = 10, hi = -10;
  for (int i = 0; i < 100000; ++i) {
    const float v = rand.Float(2.0f, 5.0f);
    ASSERT_GE(v, 2.0f);
    ASSERT_LE(v, 5.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_LT(lo, 2.001f);
  EXPECT_GT(hi, 4.999f);
  // Reversed bounds: the result still lies between them.
  for (int i = 0; i < 1000; ++i) {
    const float v = rand.Float(5.0f, 2.0f);
    ASSERT_GE(v, 2.0f);
    ASSERT_LE(v, 5.0f);
  }
}

TEST_F(RandTest, PercentageBooleansAreTrueInExactlyThatManyCasesOutOf100) {
  for (int i = 0; i < 5000; ++i) {
    ASSERT_FALSE(rand.Bool(0));
    ASSERT_TRUE(rand.Bool(100));
    ASSERT_FALSE(rand.Bool(0.0f));  // a float 0 % never comes true
    ASSERT_TRUE(rand.Bool(100.0f));
  }
  int hits = 0;
  const int n = 100000;
  for (int i = 0; i < n; ++i) hits += rand.Bool(30.0f) ? 1 : 0;
  EXPECT_NEAR(hits / double(n), 0.30, 0.01);
}

TEST_F(RandTest, DrawsWithExclusionsAndUniqueIndicesStayInRange) {
  for (int i = 0; i < 500; ++i) {
    ASSERT_NE(rand.Int_without(3, 1), 1);
    const int v = rand.Int_without(4, {0, 2});
    ASSERT_TRUE(v == 1 || v == 3);
  }
  // Few tries (or none asked for) still give an index of the array.
  for (int iFor : {-5, 0, 1}) {
    std::vector<bool> taken(1, true);
    const int idx = rand.uniqueInt(taken, iFor);
    EXPECT_EQ(idx, 0) << iFor;
  }
  std::vector<bool> flags(4, false);
  std::set<int> got;
  for (int i = 0; i < 4; ++i) got.insert(rand.uniqueInt(flags, 1000));
  EXPECT_EQ(got.size(), 4u);
  std::vector<bool> none;
  EXPECT_THROW(rand.uniqueInt(none, 3), std::out_of_range);
  EXPECT_THROW(rand.List(std::vector<int>{}), std::out_of_range);
}

TEST(RandSeeding, RuntimeSeedMakesDrawsRepeatable) {
  auto draw = [](engine::Runtime& world) {
    Rand rand(world);
    std::vector<float> v;
    for (int i = 0; i < 8; ++i) v.push_back(rand.Int(1000) + rand.Float(1.0f));
    return v;
  };
  std::vector<float> a, b, c;
  {
    testing_support::TestRuntime rt;
    rt.runtime.SetSeed(77);
    a = draw(rt.runtime);
  }
  {
    testing_support::TestRuntime rt;
    rt.runtime.SetSeed(77);
    b = draw(rt.runtime);
    rt.runtime.SetSeed(78);
    c = draw(rt.runtime);
  }
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

TEST(RandSeeding, ARuntimeMadeWhereTheLastOneStoodStartsTheStreamsAgain) {
  // One slot for both runtimes, so the second stands exactly where the first did.
  std::optional<testing_support::TestRuntime> slot;
  slot.emplace();
  const engine::Runtime* first = &slot->runtime;
  const uint64_t firstSerial = slot->runtime.Serial();
  slot->runtime.SetSeed(5);
  const int a = Rand(slot->runtime).Int(1 << 30);
  slot.reset();
  slot.emplace();
  ASSERT_EQ(&slot->runtime, first);
  EXPECT_NE(slot->runtime.Serial(), firstSerial);
  slot->runtime.SetSeed(5);
  EXPECT_EQ(Rand(slot->runtime).Int(1 << 30), a);
}

TEST(RandSeeding, LooksDrawsLeaveTheGameStreamsAsTheyWere) {
  // The same game draws, once alone and once with cosmetic draws of every kind between them.
  auto play = [](bool withLooks) {
    testing_support::TestRuntime rt;
    rt.runtime.SetSeed(2024);
    Rand game(rt.runtime), looks = Rand::Looks(rt.runtime);
    std::vector<float> v;
    for (int i = 0; i < 16; ++i) {
      if (withLooks) {
        looks.Int(7);
        looks.Float(1.0f);
        looks.Vector2Rounnd(3.0f);
      }
      v.push_back(game.Int(100) + game.Float(1.0f));
    }
    return v;
  };
  EXPECT_EQ(play(false), play(true));
  // Two worlds of one seed have the same looks too, and they differ from the game's.
  engine::RandomStreams one(9), two(9);
  EXPECT_EQ(Rand::Looks(one).Int(1 << 30), Rand::Looks(two).Int(1 << 30));
  EXPECT_NE(Rand::Looks(one).Int(1 << 30), Rand(one).Int(1 << 30));
}

TEST_F(RandTest, RandomDirectionsUseDegrees) {
  // A full turn of directions: points with a negative y turn up, which radians of [0, 360]
  // also give, but the spread of angles must be even across the four quadrants.
  int quadrant[4] = {};
  for (int i = 0; i < 40000; ++i) {
    const engine::Vec2 p = rand.Vector2Rounnd(1.0f, 1.0f);
    ASSERT_NEAR(p.Length(), 1.0f, 1e-5f);
    quadrant[(p.x >= 0 ? 0 : 1) + (p.y >= 0 ? 0 : 2)]++;
  }
  for (int q : quadrant) EXPECT_NEAR(q / 40000.0, 0.25, 0.02);
  for (int i = 0; i < 1000; ++i) {
    engine::Quat r = rand.Quaternion();
    ASSERT_NEAR(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w, 1.0f, 1e-4f);
  }
}

}  // namespace
