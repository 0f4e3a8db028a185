// Tweens on the manual clock: eases, transform tweens, sequences, loops, time-scale independence,
// killing by target and by owner, shakes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tasks/TaskServices.h"
#include "ServicesFixture.h"
#include "support/LoggedErrors.h"

using namespace engine;

namespace {

// The manager reference is bound while the fixture is constructed, after the base has built its
// services. The owner is null until SetUp has run, so the helper below works only from a test
// body. Members are public, which lets the free function ShakePoints drive the same clock and
// manager.
struct TweenTest : ServicesFixture {
  TweenManager& tweens = services.tweens();

  // Tweens a plain float from its present value to the given one. Both lambdas hold v by
  // reference, so the variable has to live as long as the tween is ticked. Without SetEase the
  // curve is out-quad, which is why tests that expect proportional values ask for Linear.
  Tween FloatTween(float& v, float to, float duration) {
    return tweens.To(*owner, [&v] { return v; }, [&v](float x) { v = x; }, to, duration);
  }
};

// Compares axis by axis with an absolute tolerance, so a failure names the axis. Failures carry
// the line in this helper, not the caller's; a SCOPED_TRACE around the call tells cases apart.
void ExpectVec(Vec3 actual, Vec3 expected, float tol = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.z, expected.z, tol);
}

// All eases run side by side from 0 to 1 over one second, so each variable directly holds its
// curve's value at the elapsed time. Quarter-second steps are exact in binary, and the table can
// be compared without clock drift.
TEST_F(TweenTest, EachEaseGivesItsValueAtAQuarterHalfAndThreeQuarters) {
  struct Case {
    Ease ease;
    float at[3];
  };
  const Case cases[] = {
      {Ease::Linear, {0.250000f, 0.500000f, 0.750000f}},
      {Ease::InQuad, {0.062500f, 0.250000f, 0.562500f}},
      {Ease::OutQuad, {0.437500f, 0.750000f, 0.937500f}},
      {Ease::InOutQuad, {0.125000f, 0.500000f, 0.875000f}},
      {Ease::InCubic, {0.015625f, 0.125000f, 0.421875f}},
      {Ease::OutCubic, {0.578125f, 0.875000f, 0.984375f}},
      {Ease::InOutCubic, {0.062500f, 0.500000f, 0.937500f}},
      {Ease::InSine, {0.076120f, 0.292893f, 0.617317f}},
      {Ease::OutSine, {0.382683f, 0.707107f, 0.923880f}},
      {Ease::InQuart, {0.003906f, 0.062500f, 0.316406f}},
      {Ease::InOutQuart, {0.031250f, 0.500000f, 0.968750f}},
      {Ease::InQuint, {0.000977f, 0.031250f, 0.237305f}},
      {Ease::OutQuint, {0.762695f, 0.968750f, 0.999023f}},
      {Ease::InExpo, {0.005524f, 0.031250f, 0.176777f}},
      {Ease::OutExpo, {0.823223f, 0.968750f, 0.994476f}},
      {Ease::InCirc, {0.031754f, 0.133975f, 0.338562f}},
      {Ease::OutCirc, {0.661438f, 0.866025f, 0.968246f}},
      {Ease::InBack, {-0.064137f, -0.087698f, 0.182590f}},
      {Ease::OutBack, {0.817410f, 1.087697f, 1.064137f}},
      {Ease::InElastic, {-0.005524f, -0.015625f, 0.088388f}},
      {Ease::OutElastic, {0.911612f, 1.015625f, 1.005524f}},
      {Ease::InBounce, {0.027344f, 0.234375f, 0.527344f}},
      {Ease::OutBounce, {0.472656f, 0.765625f, 0.972656f}},
      {Ease::InOutSine, {0.146447f, 0.500000f, 0.853553f}},
      {Ease::OutQuart, {0.683594f, 0.937500f, 0.996094f}},
      {Ease::InOutQuint, {0.015625f, 0.500000f, 0.984375f}},
      {Ease::InOutExpo, {0.015625f, 0.500000f, 0.984375f}},
      {Ease::InOutCirc, {0.066987f, 0.500000f, 0.933013f}},
      {Ease::InOutElastic, {-0.007813f, 0.500000f, 1.007812f}},
      {Ease::InOutBack, {-0.099682f, 0.500000f, 1.099682f}},
      {Ease::InOutBounce, {0.117188f, 0.500000f, 0.882812f}},
  };
  // An ease added to the enumeration without a row here stops the test before the sampling begins.
  ASSERT_EQ(std::size(cases), static_cast<size_t>(Ease::kCount)) << "every ease has a row";
  for (const Case& c : cases) EXPECT_EQ(ParseEase(EaseName(c.ease)), c.ease);  // editor data names them
  // A near miss gives an empty result instead of the closest ease.
  EXPECT_FALSE(ParseEase("OutBounc").has_value());
  // Sized in full before the first tween is made: each tween refers to its own element, and
  // growing the vector later would move the elements and leave those references dangling.
  std::vector<float> values(std::size(cases), 0.0f);
  for (size_t i = 0; i < std::size(cases); ++i)
    FloatTween(values[i], 1, 1).SetEase(cases[i].ease);
  // Step q ends at (q + 1) * 0.25 seconds. For InQuad, q = 1 samples 0.5, and 0.5 squared gives
  // the 0.25 in its row.
  for (int q = 0; q < 3; ++q) {
    rt.Step(0.25);
    for (size_t i = 0; i < std::size(cases); ++i)
      EXPECT_NEAR(values[i], cases[i].at[q], 2e-5f) << EaseName(cases[i].ease) << " at " << (q + 1) * 0.25;
  }
  // The last quarter must land on the end value itself, also for the curves that overshoot on the
  // way, so the check here is the tighter float comparison.
  rt.Step(0.25);
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_FLOAT_EQ(values[i], 1) << EaseName(cases[i].ease);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// One child under an offset parent goes through the cases in turn. Each block starts from the pose
// the previous one left, so reordering them changes the expected numbers.
TEST_F(TweenTest, TransformTweensMoveScaleAndRotate) {
  Object& parent = owner->scene().CreateObject("Parent");
  parent.transform().SetPosition({10, 0, 0});
  Object& child = owner->scene().CreateObject("Child", &parent);
  Transform& t = child.transform();

  // The child starts at the parent's place, world (10, 0, 0), so half way to (20, 4, 0) is (15, 2,
  // 0). Once there its local position is (10, 4, 0), because the parent accounts for 10 on x.
  tweens.Move(t, {20, 4, 0}, 1).SetEase(Ease::Linear);  // world position
  tweens.Scale(t, 3, 1).SetEase(Ease::Linear);
  rt.Run(0.5, 0.25);
  ExpectVec(t.Position(), {15, 2, 0});
  ExpectVec(t.LocalScale(), {2, 2, 2});
  rt.Run(0.5, 0.25);
  ExpectVec(t.LocalPosition(), {10, 4, 0});

  // Relative, from a value (set at once), one axis, default ease (out-quad).
  tweens.MoveAxis(t, 1, 2, 1, true).SetRelative();
  // Only x jumps to 5; y and z keep the 3 of the earlier scale. Half way from 5 to 1 is 3 again.
  // The relative move beside it adds 2 to y 4, and out-quad at one half has covered 0.75 of that,
  // giving 5.5.
  tweens.ScaleAxis(t, 0, 1, 1).From(5.0f).SetEase(Ease::Linear);
  ExpectVec(t.LocalScale(), {5, 3, 3});
  rt.Run(0.5, 0.25);
  ExpectVec(t.LocalPosition(), {10, 4 + 2 * 0.75f, 0});
  ExpectVec(t.LocalScale(), {3, 3, 3});

  // Euler rotation goes the short way round: 350 -> 10 passes 0, not 180.
  t.SetLocalEulerAngles({0, 0, 350});
  // The way from 350 to 10 is 20 degrees forward, so half of it ends at 360, read back as 0. The
  // axis move and scale above still have half a second left and finish during this second, before
  // the position is reset below.
  tweens.RotateLocal(t, Vec3{0, 0, 10}, 1).SetEase(Ease::Linear);
  rt.Run(0.5, 0.25);
  EXPECT_NEAR(t.LocalEulerAngles().z, 0, 1e-3f);
  rt.Run(0.5, 0.25);
  EXPECT_NEAR(t.LocalEulerAngles().z, 10, 1e-3f);

  // Speed-based: 10 units at 5 units a second take 2 s.
  t.SetLocalPosition({0, 0, 0});
  // The third argument is read as a speed here. Taken as a duration of 5 s it would put x at 2
  // after one second, not 5.
  Tween fast = tweens.MoveLocal(t, {10, 0, 0}, 5).SetSpeedBased().SetEase(Ease::Linear);
  rt.Run(1, 0.25);
  ExpectVec(t.LocalPosition(), {5, 0, 0});
  rt.Run(1, 0.25);
  ExpectVec(t.LocalPosition(), {10, 0, 0});
  EXPECT_FALSE(fast.IsActive());
}

// Append places a part at the sequence's end, Join at the start of the part appended last, and
// Insert at a time counted from the beginning. Callbacks take up no time.
TEST_F(TweenTest, ASequencePlacesItsPartsInTime) {
  float a = 0, b = 0, c = 0, d = 0;
  std::vector<std::string> events;
  Tween seq = tweens.Sequence(*owner);
  seq.Append(FloatTween(a, 1, 1).SetEase(Ease::Linear))             // 0 .. 1
      .Join(FloatTween(b, 1, 0.5f).SetEase(Ease::Linear))           // 0 .. 0.5
      .AppendInterval(0.5f)                                         // 1 .. 1.5
      .AppendCallback([&] { events.push_back("callback"); })        // at 1.5
      .Append(FloatTween(c, 2, 1).SetEase(Ease::Linear))            // 1.5 .. 2.5
      .InsertCallback(0.25f, [&] { events.push_back("quarter"); })
      .Insert(2, FloatTween(d, 1, 0.25f).SetEase(Ease::Linear));   // 2 .. 2.25
  seq.OnComplete([&] { events.push_back("complete"); });
  // The appended parts add up to 1 + 0.5 + 1. The joined tween and the inserted one, which ends at
  // 2.25, lie inside that span and do not lengthen it.
  EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);

  // The joined tween lasts half a second and is therefore half done when the first is a quarter
  // done. A callback whose time is reached exactly fires in that step.
  rt.Step(0.25);
  EXPECT_FLOAT_EQ(a, 0.25f);
  EXPECT_FLOAT_EQ(b, 0.5f);
  EXPECT_EQ(events, (std::vector<std::string>{"quarter"}));
  rt.Run(0.5, 0.25);
  EXPECT_FLOAT_EQ(b, 1);
  // This lands inside the interval: the finished part holds its end value and the next one has not
  // written anything yet.
  rt.Run(0.5, 0.25);  // 1.25
  EXPECT_FLOAT_EQ(a, 1);
  EXPECT_FLOAT_EQ(c, 0);
  rt.Run(0.5, 0.25);  // 1.75
  EXPECT_EQ(events, (std::vector<std::string>{"quarter", "callback"}));
  EXPECT_FLOAT_EQ(c, 0.5f);
  // At exactly 2 s the inserted tween is at its very start. The smaller steps that follow are
  // needed to catch it half way through its quarter second.
  rt.Step(0.25);  // 2
  EXPECT_NEAR(d, 0, 1e-5f);
  rt.Step(0.125);
  EXPECT_NEAR(d, 0.5f, 1e-5f);
  rt.Step(0.125);
  EXPECT_FLOAT_EQ(d, 1);
  // Runs to 2.75, past the end at 2.5, and completion is still reported once.
  rt.Run(0.5, 0.25);
  EXPECT_FLOAT_EQ(c, 2);
  EXPECT_EQ(events, (std::vector<std::string>{"quarter", "callback", "complete"}));
  EXPECT_EQ(tweens.ActiveCount(), 0u) << "a finished sequence takes its tweens with it";
}

TEST_F(TweenTest, EndlessLoopsRestartOrYoyo) {
  float restart = 0, yoyo = 0;
  int passes = 0;
  Tween r = FloatTween(restart, 1, 1).SetEase(Ease::Linear).SetLoops(-1).OnStepComplete([&] { ++passes; });
  Tween y = FloatTween(yoyo, 1, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
  // Ten full passes and a quarter of the eleventh. Yoyo passes 0, 2, 4 and so on go forward, so
  // pass 10 reads like the restarting tween; one second later pass 11 runs backward and reads 1 -
  // 0.25.
  rt.Run(10.25, 0.25);
  EXPECT_TRUE(r.IsActive());
  EXPECT_TRUE(y.IsActive());
  EXPECT_EQ(passes, 10);
  EXPECT_FLOAT_EQ(restart, 0.25f);
  EXPECT_FLOAT_EQ(yoyo, 0.25f);  // ten passes: forward again
  rt.Run(1, 0.25);
  EXPECT_FLOAT_EQ(yoyo, 0.75f);  // backward pass

  // An endless sequence loops its parts.
  float s = 0;
  int calls = 0;
  Tween seq = tweens.Sequence(*owner);
  // A pass lasts 0.5 s with the callback at its end. In 1.75 s passes end at 0.5, 1.0 and 1.5,
  // hence three calls, and the fourth pass is half done.
  seq.Append(FloatTween(s, 1, 0.5f).SetEase(Ease::Linear)).AppendCallback([&] { ++calls; }).SetLoops(-1);
  rt.Run(1.75, 0.25);
  EXPECT_EQ(calls, 3);
  EXPECT_FLOAT_EQ(s, 0.5f);

  // A yoyo sequence plays its parts backward on the way back.
  float p = 0, q = 0;
  Tween back = tweens.Sequence(*owner);
  // Two one-second parts make a two-second pass, and the way back mirrors the time: 2.5 s stands
  // where 1.5 s did, 3.5 s where 0.5 s did. Going back, q therefore returns to 0 before p starts
  // to fall.
  back.Append(FloatTween(p, 1, 1).SetEase(Ease::Linear))
      .Append(FloatTween(q, 1, 1).SetEase(Ease::Linear))
      .SetLoops(2, LoopType::Yoyo);
  rt.Run(1.5, 0.25);
  EXPECT_FLOAT_EQ(p, 1);
  EXPECT_FLOAT_EQ(q, 0.5f);
  rt.Run(1.0, 0.25);  // 2.5: half a second back
  EXPECT_FLOAT_EQ(q, 0.5f);
  rt.Run(1.0, 0.25);  // 3.5
  EXPECT_FLOAT_EQ(p, 0.5f);
  EXPECT_FLOAT_EQ(q, 0);
  rt.Run(0.5, 0.25);
  EXPECT_FLOAT_EQ(p, 0);
  EXPECT_FALSE(back.IsActive());

  // Finite loops end on the last pass's end value: an even yoyo count returns to the start.
  float two = 0;
  Tween t2 = FloatTween(two, 4, 1).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
  rt.Run(2, 0.25);
  EXPECT_FLOAT_EQ(two, 0);
  EXPECT_FALSE(t2.IsActive());
}

TEST_F(TweenTest, UnscaledTweensAndDelayedCallsRunAtTimeScaleZero) {
  rt.runtime.SetTimeScale(0);
  float scaled = 0, unscaled = 0;
  FloatTween(scaled, 1, 1).SetEase(Ease::Linear);
  FloatTween(unscaled, 1, 1).SetEase(Ease::Linear).SetUnscaled();
  int called = 0;
  // Delayed calls run on real time unless told otherwise; the second one opts into game time.
  // Adding 1 and 100 to the same counter shows which of them fired.
  tweens.DelayedCall(*owner, 0.5f, [&] { ++called; });
  Tween gameTime = tweens.DelayedCall(*owner, 0.5f, [&] { called += 100; }).SetUnscaled(false);
  rt.Step(0.25);
  EXPECT_EQ(called, 0);
  rt.Step(0.25);
  EXPECT_EQ(called, 1);
  EXPECT_FLOAT_EQ(scaled, 0);
  EXPECT_FLOAT_EQ(unscaled, 0.5f);
  EXPECT_TRUE(gameTime.IsActive());
  // No game time has passed for the second call so far, so it still needs its whole half second
  // from here.
  rt.runtime.SetTimeScale(1);
  rt.Run(0.5, 0.25);
  EXPECT_EQ(called, 101);
}

TEST_F(TweenTest, KillByTargetWithOrWithoutCompleting) {
  Object& other = owner->scene().CreateObject("Other");
  Transform& t = owner->transform();
  std::vector<std::string> events;
  tweens.MoveLocal(t, {10, 0, 0}, 1).OnComplete([&] { events.push_back("move done"); });
  tweens.Scale(t, 2, 1).OnKill([&] { events.push_back("scale killed"); });
  Tween keep = tweens.MoveLocal(other.transform(), {5, 0, 0}, 1);
  float alpha = 1;
  // A target is a key compared by address, so a plain variable can serve as one and the tween can
  // be killed without keeping its handle.
  FloatTween(alpha, 0, 1).SetTarget(&alpha);
  rt.Step(0.25);

  // Both transform tweens count the transform as their target. Killing without completing runs the
  // kill callback but not the complete callback, and leaves the position where the last tick put
  // it.
  EXPECT_EQ(tweens.Kill(&t), 2);
  EXPECT_EQ(events, (std::vector<std::string>{"scale killed"}));
  Vec3 held = t.LocalPosition();
  rt.Step(0.25);
  EXPECT_EQ(t.LocalPosition(), held);
  EXPECT_TRUE(keep.IsActive());

  EXPECT_EQ(tweens.Kill(&alpha, true), 1);
  EXPECT_FLOAT_EQ(alpha, 0) << "completing jumps to the end value";
  // Given an object, the kill also reaches the tween on that object's transform.
  EXPECT_EQ(tweens.Kill(other, true), 1);
  ExpectVec(other.transform().LocalPosition(), {5, 0, 0});
  EXPECT_EQ(tweens.ActiveCount(), 0u);

  // A complete callback may start the next tween on the same target.
  tweens.MoveLocal(t, {1, 0, 0}, 0.25f).OnComplete([&] { tweens.MoveLocal(t, {2, 0, 0}, 0.25f); });
  // The first move ends in this step and its callback adds the second, so the one active tween is
  // the new one. It gets its full quarter second in the next step.
  rt.Step(0.25);
  EXPECT_EQ(tweens.ActiveCount(), 1u);
  rt.Step(0.25);
  ExpectVec(t.LocalPosition(), {2, 0, 0});
}

// A running callback may replace itself, kill its own tween and make many tweens (the manager's
// tables grow), and still reads what it captured until it returns; it is never run again once
// replaced or cleared. (Its capture is large, so it lives on the heap and a freed one would be caught.)
TEST_F(TweenTest, ACallbackOutlivesItsReplacementWhileItRuns) {
  float v = 0;
  std::vector<std::string> said;
  const std::string long_word(64, 'x');
  // Declared empty first so the callback can refer to the handle; it is assigned before the first
  // tick runs the callback.
  Tween self;
  self = FloatTween(v, 1, 1).OnUpdate([&, long_word] {
    // The closure being executed is the one replaced here, so it has to stay alive until it
    // returns. The second push of the captured word, after the kill, checks that.
    self.OnUpdate([&] { said.push_back("replacement"); });
    for (int i = 0; i < 200; ++i) tweens.DelayedCall(*owner, 10, [] {});
    said.push_back(long_word);
    // Killing the tween also keeps the replacement from running in the second step, so the list
    // ends with just the two captured words.
    self.Kill();
    said.push_back(long_word);
  });
  // One that clears itself stays cleared; one set again from outside runs the new one.
  float w = 0, u = 0;
  int cleared = 0, kept = 0;
  Tween clearing;
  clearing = FloatTween(w, 1, 1).OnUpdate([&] {
    ++cleared;
    clearing.OnUpdate(nullptr);
  });
  Tween plain = FloatTween(u, 1, 1).OnUpdate([&] { ++kept; });
  rt.Step(0.25);
  // Replaced between ticks: the old callback counted 1 in the first step and the new one adds 100
  // in the second. A result of 102 would mean both ran.
  plain.OnUpdate([&] { kept += 100; });
  rt.Step(0.25);
  EXPECT_EQ(said, (std::vector<std::string>{long_word, long_word}));
  EXPECT_FALSE(self.IsActive());
  EXPECT_EQ(cleared, 1);
  EXPECT_EQ(kept, 101);
}

// One tween ends through its owner and the other through the transform it moves. Neither the
// complete nor the kill callback may run, as they could refer to things that go with the object.
TEST_F(TweenTest, ATweenDiesWithItsOwnerOrItsTargetWithoutCallbacks) {
  Object& dies = owner->scene().CreateObject("Dies");
  Object& target = owner->scene().CreateObject("Target");
  float v = 0;
  bool called = false;
  Tween owned = tweens.To(dies, [&] { return v; }, [&](float x) { v = x; }, 1.0f, 1).OnComplete([&] { called = true; });
  Tween moved = tweens.Move(target.transform(), {1, 1, 1}, 1).OnKill([&] { called = true; });
  rt.Step(0.25);
  dies.Destroy();
  target.Destroy();
  rt.Step(0.25);
  EXPECT_FALSE(owned.IsActive());
  EXPECT_FALSE(moved.IsActive());
  // Read after the step in which the objects go, since that frame's tick may still change the
  // value. From here on it has to stand still.
  float held = v;
  rt.Step(0.25);
  EXPECT_EQ(v, held);
  EXPECT_FALSE(called);
}

TEST_F(TweenTest, AShakeStaysWithinItsStrengthAndEndsWhereItBegan) {
  Transform& t = owner->transform();
  t.SetLocalPosition({1, 2, 3});
  tweens.ShakePosition(t, 1, {0.5f, 0.5f, 0}, 10);
  bool moved = false;
  // Nineteen steps reach 0.95 s, so each sample falls inside the one-second shake; the step after
  // the loop ends it.
  for (int i = 0; i < 19; ++i) {
    rt.Step(0.05);
    Vec3 d = t.LocalPosition() - Vec3{1, 2, 3};
    EXPECT_LE(std::abs(d.x), 0.5f);
    EXPECT_LE(std::abs(d.y), 0.5f);
    EXPECT_EQ(d.z, 0);
    // The bounds alone would also hold for a transform that stayed put, so real movement is
    // recorded separately.
    moved = moved || d.SqrLength() > 1e-4f;
  }
  EXPECT_TRUE(moved);
  rt.Step(0.05);
  ExpectVec(t.LocalPosition(), {1, 2, 3}, 1e-6f);

  // Through a getter and a setter.
  Vec3 value{0, 0, 0};
  tweens.Shake(*owner, [&] { return value; }, [&](Vec3 v) { value = v; }, 0.5f, {1, 1, 1});
  rt.Step(0.2);
  EXPECT_GT(value.SqrLength(), 0);
  rt.Run(0.3, 0.1);
  ExpectVec(value, {0, 0, 0}, 1e-6f);
}

// Samples a value shake (1 s, vibrato 10, no fade-out) at its points k = 1 .. 9.
std::vector<Vec3> ShakePoints(TweenTest& f, float randomness, Vec3 strength = {1, 2, 0}) {
  Vec3 value{0, 0, 0};
  f.tweens.Shake(*f.owner, [&] { return value; }, [&](Vec3 v) { value = v; }, 1, strength, 10, randomness, false);
  std::vector<Vec3> points;
  // With ten points in one second, each 0.1 s step lands on a point and not on the blend between
  // two.
  for (int k = 1; k < 10; ++k) {
    f.rt.Step(0.1);
    points.push_back(value);
  }
  // The shake has 0.1 s left. It has to finish before the return, because its getter and setter
  // refer to the local value; this also leaves the manager ready for the next call.
  f.rt.Run(0.2, 0.1);
  return points;
}

TEST_F(TweenTest, ShakeRandomnessBlendsFromARegularBobToFreeDraws) {
  // A fixed seed gives each shake in this test the same draws, so differences between the curves
  // come from the randomness argument. The exact comparisons further down depend on it.
  tweens.SetSeedSource([] { return uint64_t{42}; });
  // 0 bobs between +strength and -strength, odd points down.
  std::vector<Vec3> bob = ShakePoints(*this, 0);
  for (int k = 1; k < 10; ++k) ExpectVec(bob[k - 1], Vec3{1, 2, 0} * ((k & 1) ? -1.0f : 1.0f));

  // In between, each point keeps the bob's side and stays within the strength.
  for (float r : {30.0f, 45.0f, 89.0f}) {
    std::vector<Vec3> p = ShakePoints(*this, r);
    for (int k = 1; k < 10; ++k) {
      float side = (k & 1) ? -1.0f : 1.0f;
      SCOPED_TRACE(testing::Message() << "randomness " << r << ", point " << k);
      // lerp(side, u, t) with u in [-1, 1] lies on the bob's side of 1 - 2t.
      EXPECT_GE(p[k - 1].x * side, 1 - 2 * (r / 90) - 1e-4f);
      EXPECT_LE(std::abs(p[k - 1].x), 1 + 1e-4f);
      EXPECT_LE(std::abs(p[k - 1].y), 2 + 1e-4f);
      // Here t = r / 90 is at most one half, so the bound 1 - 2t is not negative and a point
      // cannot cross to the other side. At 30 it is 1/3; at 89 it is about -0.98 and crossing is
      // allowed.
      if (r <= 45) {
        EXPECT_GE(p[k - 1].x * side, -1e-4f);
      }
    }
  }

  // 90 is the default shake; anything above counts as 90; a negative randomness as 0.
  std::vector<Vec3> full = ShakePoints(*this, 90);
  Vec3 value{0, 0, 0};
  tweens.Shake(*owner, [&] { return value; }, [&](Vec3 v) { value = v; }, 1, {1, 2, 0}, 10);  // defaults: 90, fading
  rt.Step(0.1);
  ExpectVec(value, full[0] * 0.9f);  // point 1 of 10 fades to 9/10
  rt.Run(1, 0.1);
  for (float r : {90.5f, 180.0f, 1e9f}) {
    std::vector<Vec3> p = ShakePoints(*this, r);
    for (int k = 0; k < 9; ++k) EXPECT_EQ(p[k].x, full[k].x) << r;
  }
  std::vector<Vec3> negative = ShakePoints(*this, -10);
  for (int k = 0; k < 9; ++k) EXPECT_EQ(negative[k].x, bob[k].x);
  // With strength 1 on x the bob's points sit at exactly 1 or -1, so one point with another
  // magnitude is enough to show free draws.
  bool free = false;
  for (int k = 0; k < 9; ++k) free = free || std::abs(std::abs(full[k].x) - 1) > 1e-3f;
  EXPECT_TRUE(free) << "full randomness draws, it does not bob";
}

// A randomness may be given as a whole number; a bare bool in its place is refused at compile time.
template <class M>
concept ShakesWithRandomness = requires(M& m, Transform& t) { m.ShakeRotation(t, 0.5f, Vec3{}, 10, 90); };
// The call depends on M, so a refused overload makes the concept false instead of stopping the
// build. The refusal matters because a bool converts to a number implicitly, and false meant for
// another parameter would pass as a randomness of 0.
template <class M>
concept ShakesWithABareBool = requires(M& m, Transform& t) { m.ShakeRotation(t, 0.5f, Vec3{}, 10, false); };
// Gives the next assertion its meaning: the same call is accepted with a number, so its refusal
// comes from the bool and not from some other mismatch.
static_assert(ShakesWithRandomness<TweenManager>);
static_assert(!ShakesWithABareBool<TweenManager>);

TEST_F(TweenTest, AShakeTakesItsSeedWhenItStarts) {
  int drawn = 0;
  uint64_t next = 7;
  // Reads the captured variable at each draw, so changing it later gives the following shakes
  // another seed.
  tweens.SetSeedSource([&] {
    ++drawn;
    return next;
  });
  Vec3 a{0, 0, 0};
  tweens.Shake(*owner, [&] { return a; }, [&](Vec3 v) { a = v; }, 1, {1, 1, 1}).SetDelay(0.5f);
  EXPECT_EQ(drawn, 0);
  rt.Step(0.25);
  EXPECT_EQ(drawn, 0);
  // Brings the clock to 0.6 s, past the 0.5 s delay, and the seed is drawn then. The rest of the
  // shake uses many points but draws no further seed.
  rt.Step(0.35);  // started
  EXPECT_EQ(drawn, 1);
  rt.Run(1.5, 0.1);
  EXPECT_EQ(drawn, 1);

  // The same seed gives the same shake; another seed another one.
  std::vector<Vec3> first = ShakePoints(*this, 90), again = ShakePoints(*this, 90);
  next = 8;
  std::vector<Vec3> other = ShakePoints(*this, 90);
  bool differs = false;
  for (int k = 0; k < 9; ++k) {
    EXPECT_EQ(first[k].x, again[k].x);
    differs = differs || first[k].x != other[k].x;
  }
  EXPECT_TRUE(differs);
}

TEST_F(TweenTest, AMismatchedStartValueIsReportedAndIgnored) {
  // A start value that fits is written at once, so an unchanged 0.5 right after the call, before
  // any step, shows the refused one was not applied even in part.
  float v = 0.5f;
  {
    testing_support::ExpectLoggedError refused("a 3-value start does not fit this tween");
    FloatTween(v, 1, 1).From(Vec3{1, 2, 3});
  }
  EXPECT_FLOAT_EQ(v, 0.5f);
  // A default-made handle refers to no tween; the setters still return a handle, so a chain on it
  // can run to its end.
  Tween dead;
  dead.SetEase(Ease::InQuad).Kill();  // an empty handle does nothing
  EXPECT_FALSE(dead.IsActive());
}

}  // namespace
