// Value followers: the angle, float, rot and point rules, the start delay and the speed fade-in,
// and the manager's pass when followers are made or disposed during it.
#include <gtest/gtest.h>

#include <cmath>

#include "kits/followers/DoMattManager.h"
#include "kits/followers/DoMatt_angle.h"
#include "kits/followers/DoMatt_float.h"
#include "kits/followers/DoMatt_rot.h"
#include "kits/followers/DoMatt_vector3.h"
#include "KitScene.h"

using namespace zonehold;
using engine::Vec3;
using kits_test::KitScene;

namespace {

struct Followers : ::testing::Test {
  KitScene k{nullptr, [](engine::Scene& s) { s.CreateObject("Followers").AddComponent<DoMattManager>(); }};
  DoMattManager& m = k.Get<DoMattManager>();
};

TEST_F(Followers, AngleTakesTheShorterArcAndLandsOnTheTargetsOwnValue) {
  struct Case {
    float from, to, step;
    std::vector<float> calls;
  };
  const Case cases[] = {
      {350, 10, 5, {355, 360, 365, 370, 10}},  // across north, unwrapped, then the target's own value
      {0, 720, 5, {720}},                       // a whole number of turns is taken at once
      {90, 90, 5, {90}},                        // Set_need to the current value arrives at once
      {10, -350, 5, {-350}},
      {0, 180, 100, {100, 180}},                // 180 turns the positive way
  };
  for (const Case& c : cases) {
    auto a = m.Create_DoMatt_angle();
    std::vector<float> calls;
    a->Init(c.from, c.step, [&](float v) { calls.push_back(v); });
    a->Set_need(c.to);
    for (int i = 0; i < 10; ++i) m.Step(1);
    EXPECT_EQ(calls, c.calls) << c.from << " -> " << c.to;
    EXPECT_FALSE(a->isNeedMove);
    a->Dispose();
  }
}

TEST_F(Followers, SpeedZeroAndOtherLengthsKeepCallingBack) {
  auto f = m.Create_DoMatt_float();
  int floatCalls = 0;
  f->Set_Start(1, 0, [&](float v) { EXPECT_EQ(v, 1); ++floatCalls; });
  f->Set_need(2);
  auto r = m.Create_DoMatt_rot();
  Vec3 last;
  int rotCalls = 0;
  r->Init({1, 0, 0}, 1, [&](Vec3 v) { last = v; ++rotCalls; });
  r->Set_need({0, 0, 3});  // three times as long: turned onto, never reached
  for (int i = 0; i < 10; ++i) m.Step(1);
  EXPECT_EQ(floatCalls, 10);
  EXPECT_EQ(rotCalls, 10);
  EXPECT_NEAR(last.z, 1, 1e-5);
  EXPECT_NEAR(last.x, 0, 1e-5);
  r->Set_stop();
  m.Step(1);
  EXPECT_EQ(rotCalls, 10);
}

TEST_F(Followers, RotTurnsOppositeAndKeepsZero) {
  Vec3 back = DoMatt_rot::RotateTowards({0, 0, 2}, {0, 0, -1}, 0.5f);
  EXPECT_NEAR(back.Length(), 2, 1e-5);
  EXPECT_NEAR(std::acos(back.z / 2), 0.5f, 1e-4);
  EXPECT_EQ(DoMatt_rot::RotateTowards({0, 0, 0}, {1, 0, 0}, 1), (Vec3{0, 0, 0}));
  EXPECT_EQ(DoMatt_rot::RotateTowards({1, 0, 0}, {0, 0, 0}, 1), (Vec3{1, 0, 0}));
  auto p = m.Create_DoMatt_vector3();
  std::vector<Vec3> calls;
  p->Init({0, 0, 0}, 3, [&](Vec3 v) { calls.push_back(v); });
  p->Set_need({0, 4, 0});
  m.Step(1);
  m.Step(1);
  m.Step(1);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0], (Vec3{0, 3, 0}));
  EXPECT_EQ(calls[1], (Vec3{0, 4, 0}));
}

TEST_F(Followers, DelayWaitsScaledTimeThenStepsWithTheWholeFrame) {
  auto f = m.Create_DoMatt_float();
  std::vector<float> calls;
  f->Set_Start(0, 1, [&](float v) { calls.push_back(v); });
  f->Set_Delay(0.5f);
  f->Set_need(10);
  m.Step(0.25f);
  m.Step(0.2f);
  EXPECT_TRUE(calls.empty());
  m.Step(0.1f);  // the delay runs out in this frame: the whole 0.1 s moves
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_FLOAT_EQ(calls[0], 0.1f);
  f->Set_need(20);  // a new target while moving does not delay again
  m.Step(0.1f);
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(Followers, FadeRampsFromZeroAfterEveryStartFromRest) {
  auto f = m.Create_DoMatt_float();
  float now = 0;
  f->Set_Start(0, 10, [&](float v) { now = v; });
  f->Set_Fade(0.3f);
  f->Set_need(100);
  k.Run(1.0 / 60);
  EXPECT_NEAR(now, 0, 1e-6);  // the factor starts at 0
  k.Run(0.3);
  EXPECT_FLOAT_EQ(f->fade_speed01, 1);
  float before = now;
  f->Set_need(200);  // no new ramp while moving
  k.Run(1.0 / 60);
  EXPECT_NEAR(now - before, 10.0f / 60, 1e-4);
  f->Set_stop();
  EXPECT_EQ(f->fade_speed01, 0);
  f->Set_need(300);
  k.Run(1.0 / 60);
  EXPECT_LT(f->fade_speed01, 0.2f);
  // Dispose kills the ramp's tween: nothing writes the factor afterwards.
  f->Dispose();
  EXPECT_FALSE(f->speedFadeTween.IsActive());
  f->fade_speed01 = 0.5f;
  k.Run(0.1);
  EXPECT_EQ(f->fade_speed01, 0.5f);
}

TEST_F(Followers, PassOverFollowersLiveWhenItBegan) {
  std::vector<std::string> order;
  auto a = m.Create_DoMatt_float();
  auto b = m.Create_DoMatt_float();
  auto c = m.Create_DoMatt_float();
  std::shared_ptr<DoMatt_float> made;
  a->Set_Start(0, 0, [&](float) {
    order.push_back("a");
    if (!made) {
      made = m.Create_DoMatt_float();
      made->Set_Start(0, 0, [&](float) { order.push_back("new"); });
      made->Set_need(1);
      c->Dispose();
      c.reset();  // the creator lets go inside the pass
    }
  });
  b->Set_Start(0, 0, [&](float) { order.push_back("b"); });
  c->Set_Start(0, 0, [&](float) { order.push_back("c"); });
  a->Set_need(1);
  b->Set_need(1);
  c->Set_need(1);
  m.Step(1);
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
  order.clear();
  m.Step(1);
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "new"}));
  EXPECT_EQ(m.Count(), 3u);
  b->Dispose();
  b->Dispose();  // harmless twice
  EXPECT_EQ(m.Count(), 2u);
}

TEST_F(Followers, NonFiniteInputIsRefused) {
  auto f = m.Create_DoMatt_float();
  f->Set_Start(1, 1, [](float) {});
  f->Set_need(NAN);
  EXPECT_FALSE(f->isNeedMove);
  EXPECT_EQ(f->posNeed(), 1);
  f->Set_Fade(INFINITY);
  EXPECT_FALSE(f->isFade);
}

}  // namespace
