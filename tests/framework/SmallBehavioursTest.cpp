/*
 * Checks number text and rounding, small scene components, rectangle and animation helpers, debug
 * logging and the global time scale. The pure helpers are called directly against tables of
 * expected results, while the component tests each build a fresh runtime. What matters in those is
 * when a component acts: some act at the moment of creation, so their fields are filled inside a
 * Build callback, and others wait for the first frame, so fields set after AddComponent still
 * count once Step has run. The time scale tests read the result from the runtime's clock, where
 * the open requests meet.
 */
#include <gtest/gtest.h>

#include <cfenv>
#include <climits>
#include <cmath>

#include "engine/core/Log.h"
#include "framework/behaviours/DebugOnly.h"
#include "framework/behaviours/HideOnAwake.h"
#include "framework/util/MyRect.h"
#include "framework/util/NumberFormat.h"
#include "framework/behaviours/ProcessAnim.h"
#include "framework/behaviours/RandomScale.h"
#include "framework/behaviours/ReparentOnAwake.h"
#include "framework/behaviours/ShowOnAwake.h"
#include "support/LoggedErrors.h"
#include "support/TestRuntime.h"

using namespace zonehold;
using engine::Vec2;
using engine::Vec3;

// Halves go away from zero, so 0.125 gives "0.13" and -0.5 gives "-1", and a negative value that
// rounds to zero loses its sign. The digits as written decide, not the binary value: 9.995 is
// stored slightly below the half and must still give "10.00". Fixed keeps all its decimals;
// Optional drops trailing zeros and the leading zero, so 0.5 is ".5" and anything that rounds to
// zero is an empty string.
TEST(NumberFormat, InvariantTextWithTheNamedRounding) {
  struct Case {
    double value;
    bool isFloat;
    bool fixed;
    int decimals;
    const char* text;
  };
  std::vector<Case> cases = {
      {1.5, false, true, 2, "1.50"},      {0, false, true, 2, "0.00"},       {-0.001, false, true, 2, "0.00"},
      {2.345, false, true, 2, "2.35"},    {-2.345, false, true, 2, "-2.35"}, {0.125, false, true, 2, "0.13"},
      {1.005, true, true, 2, "1.01"},     {9.995, false, true, 2, "10.00"},  {123456.0, false, true, 0, "123456"},
      {0.5, false, true, 0, "1"},         {-0.5, false, true, 0, "-1"},      {1.5, false, false, 2, "1.5"},
      {0.5, false, false, 2, ".5"},       {0, false, false, 2, ""},          {3, false, false, 2, "3"},
      {0.004, false, false, 2, ""},       {1e-7, false, true, 3, "0.000"},   {12.3456, true, false, 2, "12.35"},
  };
  for (auto& c : cases) {
    // The cast keeps single precision up to the call. 1.005f widened to double reads about
    // 1.004999995, which would round to "1.00" instead of the expected "1.01".
    std::string got = c.isFloat ? (c.fixed ? NumberFormat::Fixed(static_cast<float>(c.value), c.decimals)
                                           : NumberFormat::Optional(static_cast<float>(c.value), c.decimals))
                                : (c.fixed ? NumberFormat::Fixed(c.value, c.decimals)
                                           : NumberFormat::Optional(c.value, c.decimals));
    EXPECT_EQ(got, c.text) << c.value << (c.isFloat ? "f" : "") << " decimals " << c.decimals;
  }
}

// The digit count is a minimum: 123 with 2 digits is not cut, and a count of zero or less adds no
// padding. The minus sign is not counted, so -5 with 2 digits is "-05". INT64_MIN is listed
// because its magnitude does not fit in int64_t, so negating it first would overflow.
TEST(NumberFormat, ZeroPaddedIntegers) {
  struct Case {
    int64_t value;
    int digits;
    const char* text;
  };
  const Case cases[] = {
      {5, 2, "05"},   {59, 2, "59"},     {123, 2, "123"}, {0, 2, "00"},  {0, 0, "0"},
      {-5, 2, "-05"}, {-123, 2, "-123"}, {7, -3, "7"},    {42, 5, "00042"},
      {INT64_MIN, 2, "-9223372036854775808"},
  };
  for (const Case& c : cases) EXPECT_EQ(NumberFormat::ZeroPadded(c.value, c.digits), c.text) << c.value;
}

TEST(NumberFormat, RoundHalfToEvenInAnyRoundingMode) {
  struct Case {
    double x, rounded;
  };
  // 0.49999999999999994 is the largest double below one half; adding 0.5 and taking the floor
  // would wrongly give 1. 4503599627370497 is 2^52 + 1, where doubles have no fraction bits left,
  // so it must come back unchanged.
  const Case cases[] = {
      {0.5, 0},   {1.5, 2},   {2.5, 2},     {3.5, 4},         {-0.5, -0.0},       {-1.5, -2}, {-2.5, -2},
      {2.4, 2},   {2.6, 3},   {-2.6, -3},   {0.49999999999999994, 0},           {4503599627370497.0, 4503599627370497.0},
      {1e300, 1e300}, {-0.2, -0.0},
  };
  // The same table must hold in each mode, so the result may not lean on the processor's current
  // rounding direction.
  for (int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    std::fesetround(mode);
    for (const Case& c : cases) {
      double got = NumberFormat::RoundHalfToEven(c.x);
      EXPECT_EQ(got, c.rounded) << c.x << " mode " << mode;
      // 0.0 and -0.0 compare equal, so the check above cannot tell them apart; -0.2 has to give
      // -0.0.
      EXPECT_EQ(std::signbit(got), std::signbit(c.rounded)) << c.x;
    }
  }
  // The rounding mode belongs to the thread and outlives the test, so it is put back before other
  // tests do arithmetic.
  std::fesetround(FE_TONEAREST);
  // NaN is unequal to itself, so it needs isnan instead of a comparison.
  EXPECT_TRUE(std::isnan(NumberFormat::RoundHalfToEven(std::nan(""))));
  EXPECT_EQ(NumberFormat::RoundHalfToEven(-INFINITY), -INFINITY);
}

TEST(SmallBehaviours, ShowHideAndReparentAtCreation) {
  testing_support::TestRuntime t;
  engine::Scene& s = t.EmptyScene();
  engine::Object& a = s.CreateObject("A");
  engine::Object& b = s.CreateObject("B");
  // B starts inactive and A active, so each switch has a change to make.
  b.SetActive(false);
  engine::Object& parent = s.CreateObject("Parent");
  parent.transform().SetPosition({10, 0, 0});
  engine::Object& mover = s.CreateObject("Mover");
  mover.transform().SetPosition({1, 2, 0});

  // Both components act at creation, so their lists must be filled inside the callback; set after
  // Build returns, they would come too late.
  auto& keep = s.runtime().Build("Switches", nullptr, [&](engine::Object& root) {
    root.AddComponent<HideOnAwake>().GOB_Show = {a};
    root.AddComponent<ShowOnAwake>().GOB_Show = {b};
  });
  (void)keep;
  EXPECT_FALSE(a.ActiveSelf());
  EXPECT_TRUE(b.ActiveSelf());

  auto& r = mover.AddComponent<ReparentOnAwake>();
  (void)r;  // created at once: NewParent was still empty, so it only went to the root
  engine::Object& m2 = s.runtime().Build("Mover2", nullptr, [&](engine::Object& root) {
    root.transform().SetPosition({1, 2, 0});
    auto& rep = root.AddComponent<ReparentOnAwake>();
    // The parent stands at x 10. With KeepTransform the world position stays at x 1, so the local
    // x has to become -9; without it, as for Mover3 below, the local x of 1 is kept and the world
    // x becomes 10 + 1 = 11.
    rep.NewParent = parent;
    rep.KeepTransform = true;
  });
  EXPECT_EQ(m2.Parent(), &parent);
  EXPECT_NEAR(m2.transform().Position().x, 1, 1e-5);
  engine::Object& m3 = s.runtime().Build("Mover3", nullptr, [&](engine::Object& root) {
    root.transform().SetPosition({1, 2, 0});
    root.AddComponent<ReparentOnAwake>().NewParent = parent;
  });
  EXPECT_NEAR(m3.transform().Position().x, 11, 1e-5) << "without KeepTransform the local pose stays";
}

// The scale is drawn on the first frame, not at creation, which is why the flag and the range can
// be set after AddComponent. Both components are gone after that one step, and the one without the
// flag leaves the scale at one.
TEST(SmallBehaviours, RandomScaleRemovesItselfWithOrWithoutTheFlag) {
  testing_support::TestRuntime t;
  engine::Scene& s = t.EmptyScene();
  engine::Object& on = s.CreateObject("On");
  auto& rs = on.AddComponent<RandomScale>();
  rs.isStoronRavni = true;
  rs.randMinMax = {2, 3};
  engine::Object& off = s.CreateObject("Off");
  off.AddComponent<RandomScale>();
  t.Step();
  Vec3 sc = on.transform().LocalScale();
  EXPECT_GE(sc.x, 2);
  EXPECT_LE(sc.x, 3);
  // One random number serves all three axes; separate draws would almost surely differ.
  EXPECT_EQ(sc.x, sc.y);
  EXPECT_EQ(sc.y, sc.z);
  EXPECT_EQ(off.transform().LocalScale(), Vec3::One());
  EXPECT_EQ(on.GetComponent<RandomScale>(), nullptr);
  EXPECT_EQ(off.GetComponent<RandomScale>(), nullptr);
}

TEST(SmallBehaviours, RectEdgesAndAnimationSteps) {
  // The edges and corners belong to the rectangle, so (0, 0) and (2, 1) are inside, while a
  // hundredth beyond is outside.
  MyRect r(Vec2{0, 0}, Vec2{2, 1});
  for (Vec2 p : {Vec2{0, 0}, Vec2{2, 1}, Vec2{1, 0}, Vec2{2, 0.5f}}) EXPECT_TRUE(MyRect::IsPointInMyRect(r, p));
  for (Vec2 p : {Vec2{-0.01f, 0}, Vec2{2, 1.01f}}) EXPECT_FALSE(MyRect::IsPointInMyRect(r, p));

  bool up = true;
  float now = 0.9f;
  // 0.9 + 0.2 would pass the finish, so the value stops at 1 and the direction flag flips. The
  // next call therefore runs downwards: 1 - 0.5 = 0.5.
  ProcessAnim::ProcessAnimation(0, 1, 1, up, now, 0.2f);
  EXPECT_FLOAT_EQ(now, 1);
  EXPECT_FALSE(up);
  ProcessAnim::ProcessAnimation(0, 1, 1, up, now, 0.5f);
  EXPECT_FLOAT_EQ(now, 0.5f);

  float saw = 0.9f;
  ProcessAnim::ProcessAnimation2(0, 1, 1, saw, 0.2f);
  EXPECT_FLOAT_EQ(saw, 0) << "passing the finish jumps back to the start";
  float down = 0.1f;
  // Start and finish may be given in falling order: 0.1 - 0.2 passes the finish 0, so the value
  // returns to the start 1.
  ProcessAnim::ProcessAnimation2(1, 0, 1, down, 0.2f);
  EXPECT_FLOAT_EQ(down, 1);
}

TEST(SmallBehaviours, DebugLinesFormatVectors) {
  engine::LogCapture log;
  testing_support::ExpectLoggedError failed("Debug check failed: broken");
  DebugOnly::List_Vector2({{1.5f, 0}, {0.25f, -2}});
  DebugOnly::Check(true, "fine");
  DebugOnly::Check(false, "broken");
  // Three calls give two lines, since a check that holds logs nothing. The assertion stops the
  // test before the lines are indexed.
  ASSERT_EQ(log.Lines().size(), 2u);
  // All vectors share one line, each led by its index and with nothing between them. A zero
  // component prints as nothing and 0.25 as ".25", the same short form as NumberFormat::Optional.
  EXPECT_EQ(log.Lines()[0].text, "0 - (1.5, )1 - (.25, -2)");
  EXPECT_EQ(log.Lines()[1].text, "Debug check failed: broken");
}

#include "framework/behaviours/GOBRandom.h"
#include "framework/behaviours/RandomRot.h"
#include "framework/flow/TimeScaleDebug.h"
#include "framework/flow/TimeScaleManager.h"

TEST(TimeScale, ProductOfOpenRequestsInAnyOrder) {
  testing_support::TestRuntime t;
  engine::Scene& s = t.EmptyScene();
  auto& m = s.CreateObject("TimeScale").AddComponent<TimeScaleManager>();
  TimeScaleHandle a, b, c;
  auto scale = [&] { return t.runtime.time().timeScale; };
  m.BeginTimeScale(&a, 0.5f);
  m.BeginTimeScale(&b, 0.5f);
  EXPECT_FLOAT_EQ(scale(), 0.25f);
  m.BeginTimeScale(&a, 0.5f);
  EXPECT_FLOAT_EQ(scale(), 0.25f) << "a request begun twice counts once";
  // With 2 open as well the product is 0.5 * 0.5 * 2; ending the first request leaves 0.5 * 2 = 1.
  m.BeginTimeScale(&c, 2);
  m.EndTimeScale(&a);
  EXPECT_FLOAT_EQ(scale(), 1.0f);
  EXPECT_FALSE(a.IsValid);
  m.EndTimeScale(&a);  // ending twice changes nothing
  // A null handle is ignored. If this request for 0 counted, the product would be 0 and the checks
  // below would fail.
  m.BeginTimeScale(nullptr, 0);
  m.EndTimeScale(nullptr);
  m.EndTimeScale(&c);
  EXPECT_FLOAT_EQ(scale(), 0.5f);
  m.EndTimeScale(&b);
  EXPECT_FLOAT_EQ(scale(), 1.0f);
}

TEST(TimeScale, DebugSwitchHoldsARequestWhileEnabled) {
  testing_support::TestRuntime t;
  t.runtime.RegisterScene(1, "S", [](engine::Scene& s) {
    s.CreateObject("TimeScale").AddComponent<TimeScaleManager>();
    s.CreateObject("Debug").AddComponent<TimeScaleDebug>().scale = 0.25f;
  });
  engine::Scene& s = t.runtime.LoadScene(1);
  auto* d = s.Find("Debug")->GetComponent<TimeScaleDebug>();
  EXPECT_FALSE(d->Enabled()) << "it switches itself off when created";
  EXPECT_FLOAT_EQ(t.runtime.time().timeScale, 1);
  // Enabling opens the request for 0.25 and disabling ends it, so the scale returns to 1 by
  // itself.
  d->SetEnabled(true);
  EXPECT_FLOAT_EQ(t.runtime.time().timeScale, 0.25f);
  d->SetEnabled(false);
  EXPECT_FLOAT_EQ(t.runtime.time().timeScale, 1);
}

TEST(SmallBehaviours, GOBRandomShowsAtMostOneAndRandomRotRemovesItself) {
  testing_support::TestRuntime t;
  engine::Scene& s = t.EmptyScene();
  struct Case {
    float chance;
    int minShown, maxShown;
  };
  // With a chance of 1 exactly one of the four children is shown; with 0.5 either one or none. The
  // choice is random, so each case is repeated 20 times to make a second shown child likely to
  // turn up.
  for (Case c : {Case{1, 1, 1}, Case{0.5f, 0, 1}}) {
    for (int round = 0; round < 20; ++round) {
      engine::Object& root = s.runtime().Build("Group", nullptr, [&](engine::Object& r) {
        // The children are made before the component, which picks among them because isAllChild is
        // set.
        for (int i = 0; i < 4; ++i) r.scene().CreateObject("c", &r);
        auto& g = r.AddComponent<GOBRandom>();
        g.isAllChild = true;
        g.procentShow_0_1 = c.chance;
      });
      t.Step();
      int shown = 0;
      for (auto* ch : root.transform().Children()) shown += ch->object().ActiveSelf();
      EXPECT_GE(shown, c.minShown);
      EXPECT_LE(shown, c.maxShown);
      root.Destroy();
    }
  }
  engine::Object& o = s.CreateObject("Turned");
  auto& rr = o.AddComponent<RandomRot>();
  // Only the z axis is released, so x and y must stay at 0. The z angle is random and is left
  // unchecked.
  rr.rotZ = true;
  t.Step();
  EXPECT_EQ(o.GetComponent<RandomRot>(), nullptr);
  engine::Vec3 e = o.transform().LocalEulerAngles();
  EXPECT_NEAR(e.x, 0, 1e-3);
  EXPECT_NEAR(e.y, 0, 1e-3);
}
