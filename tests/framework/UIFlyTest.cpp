/*
 * Builds a small scene with a fly manager and checks what happens to the copies its flight scripts
 * send out. A test queues steps on a script from CreateFly, plays it, moves time on with Step or
 * Run, and then reads positions, pool counts, the callback counter and the overlay state. Steps
 * have to be queued before the script is played. The manager, its pool and the overlay state are
 * shared by the flights of one test, so a copy left out by one flight still shows in the counts
 * after another.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/tasks/TaskServices.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "framework/overlays/FadeFlyElem.h"
#include "framework/overlays/OneFlyElem.h"
#include "framework/flow/SceneStateManager.h"
#include "framework/overlays/UIFlyManager.h"
#include "support/LoggedErrors.h"
#include "support/TestRuntime.h"

using namespace zonehold;
using engine::Vec2;
using engine::Vec3;

namespace {

// Leaves out z, so that a copy's three-dimensional position can be measured against the flat pixel
// point it started from.
float Dist(Vec3 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// A scene with the state stack, a play state and the fly overlay: its own state and a 1000 x 2000
// canvas, a gem prototype (two pooled copies), a fading key prototype, and the gem and key counters.
struct FlyFixture : ::testing::Test {
  testing_support::TestRuntime t;
  // Built from t.runtime, so it has to stay declared after t: members are constructed in
  // declaration order and destroyed in reverse.
  engine::TaskServices services{t.runtime};
  // These pointers stay null until the scene callback registered in SetUp has run.
  SceneStateManager* stack = nullptr;
  SceneState* play = nullptr;
  SceneState* overlay = nullptr;
  UIFlyManager* fly = nullptr;
  engine::Object* gemCounter = nullptr;
  engine::Object* keyCounter = nullptr;

  // The templates are registered before the scene is loaded, because the scene callback
  // instantiates both of them by name.
  void SetUp() override {
    t.runtime.RegisterTemplate("Gem", [](engine::Object& root, const nlohmann::json&) {
      root.AddComponent<engine::Image>();
      auto& e = root.AddComponent<OneFlyElem>();
      e._typeUIFly = TypeUIFly::gem;
      // Two pooled copies are fewer than the three the scatter test asks for, so that test also
      // makes the pool grow.
      e._countPool = 2;
    });
    t.runtime.RegisterTemplate("Key", [](engine::Object& root, const nlohmann::json&) {
      // The alpha is not 1 and the colour is not white, so restoring the prototype's own colour
      // can be told from a reset to opaque white.
      root.AddComponent<engine::Image>().SetColor(engine::Color{1, 0.5f, 0, 0.8f});
      auto& e = root.AddComponent<FadeFlyElem>();
      e._typeUIFly = TypeUIFly::key;
      // With a pool of one, a second take after a put has to hand back the same copy, which the
      // fade test asserts.
      e._countPool = 1;
    });
    t.runtime.RegisterScene(1, "Menu", [this](engine::Scene& s) {
      engine::Object& root = s.CreateObject("Root");
      stack = &root.AddComponent<SceneStateManager>();
      play = &root.AddComponent<SceneState>();
      stack->InitialStates.emplace_back(*play);
      gemCounter = &s.CreateObject("GemCounter", &root);
      gemCounter->transform().SetPosition({900, 1900, 0});
      keyCounter = &s.CreateObject("KeyCounter", &root);
      keyCounter->transform().SetPosition({100, 1900, 0});
      engine::Object& f = s.CreateObject("Fly", &root);
      // The fly object gets its own container before its state is added, because the root already
      // carries the play state.
      f.CreateContainer();
      overlay = &f.AddComponent<SceneState>();
      overlay->updateParentState = true;  // the menu goes on while rewards fly
      f.AddComponent<engine::Canvas>().SetScreenSize({1000, 2000});
      fly = &f.AddComponent<UIFlyManager>();
      // The target kind target_hamer is left out on purpose of this list: BadScriptsFail expects
      // looking it up to throw.
      fly->listFlyTarget = {{TypeUIFly_target::target_gem, *gemCounter}, {TypeUIFly_target::target_key, *keyCounter}};
      s.runtime().Instantiate("Gem", &f);
      s.runtime().Instantiate("Key", &f);
    });
    t.runtime.LoadScene(1);
    t.Step();
  }

  // Counts copies by walking the scene, independently of the manager's own ActiveCount, so a test
  // can hold one against the other.
  std::vector<engine::Object*> ActiveCopies(TypeUIFly kind) {
    std::vector<engine::Object*> out;
    for (IFlyElem* e : t.runtime.ActiveScene()->Find("Root/Fly")->FindAllInChildren<IFlyElem>())
      if (e->typeUIFly() == kind) out.push_back(&e->GetGameObject());
    return out;
  }
};

// Each copy takes 0.5 s to scatter, 0.2 s to wait and 0.5 s to reach the counter, 1.2 s together.
// The two runs below stop at 0.6 s, inside the wait, and at 1.3 s, after the landing.
TEST_F(FlyFixture, CopiesScatterWaitAndLandOnTheCounterWhereItWasWhenTheStepWasAdded) {
  auto script = fly->CreateFly(TypeUIFly::gem);
  int landed = 0;
  script->countFly = 3;
  script->DoShow__pixel({500, 500});
  script->DoFlyRandom(0.5f, 0.02f, 0.06f);  // 40 to 120 pixels on a 2000 pixel screen
  script->DoDelay(0.2f);
  script->DoFlyTarget_pixel(0.5f, TypeUIFly_target::target_gem);
  script->callback = [&] { ++landed; };
  gemCounter->transform().SetPosition({0, 0, 0});  // moved after the step was added: not followed
  script->Play_andDestroy();

  // Collected while the copies are in flight, because the same objects are checked again once they
  // have landed and gone inactive.
  std::vector<engine::Object*> out = ActiveCopies(TypeUIFly::gem);
  ASSERT_EQ(out.size(), 3u) << "every copy is out at once; the pool of two grew by one";
  EXPECT_EQ(fly->ActiveCount(), 3u);
  ASSERT_NE(script->Get_IFlyElem(), nullptr);
  for (engine::Object* o : out) EXPECT_EQ(o->transform().Position(), Vec3(500, 500, 0));
  EXPECT_TRUE(overlay->IsVisible()) << "the overlay state is pushed with the first copy";

  t.Run(0.6);  // scattered, now waiting
  for (engine::Object* o : out) {
    float d = Dist(o->transform().Position(), {500, 500});
    // The small tolerance absorbs float rounding for an offset that falls right on the 40 or 120
    // pixel limit.
    EXPECT_GE(d, 40 - 1e-3f);
    EXPECT_LE(d, 120 + 1e-3f);
  }
  EXPECT_NE(out[0]->transform().Position(), out[1]->transform().Position()) << "independent offsets";
  EXPECT_EQ(landed, 0);

  t.Run(0.7);
  EXPECT_EQ(landed, 1) << "the callback runs once, after the last copy";
  for (engine::Object* o : out) {
    EXPECT_FALSE(o->ActiveSelf());
    // The landing point is the counter's place when DoFlyTarget_pixel was called; a target read at
    // play time would give (0, 0, 0).
    EXPECT_EQ(o->transform().Position(), Vec3(900, 1900, 0));
  }
  EXPECT_EQ(fly->ActiveCount(), 0u);
  EXPECT_EQ(fly->FreeCount(TypeUIFly::gem), 3u);
  // The script can still be queried through the local handle although the manager no longer counts
  // it.
  EXPECT_EQ(script->Get_IFlyElem(), nullptr);
  EXPECT_FALSE(overlay->IsVisible()) << "popped with the last copy";
  EXPECT_EQ(fly->FlyScriptCount(), 0u) << "destroyed after its run";
}

// The flight lasts 0.1 s and the scale-up 0.3 s. The runs add up to 0.2 s, so the copy has landed
// while a third of its growth is still to come.
TEST_F(FlyFixture, ShowScaleGrowsTheCopyWithoutWaitingForIt) {
  auto script = fly->CreateFly(TypeUIFly::gem);
  script->DoShowScale__pixel({300, 400, 7}, 0.3f);
  script->DoFly_pixel(0.1f, {310, 400});
  script->Play();
  engine::Object& o = script->Get_IFlyElem()->GetGameObject();
  EXPECT_EQ(o.transform().LocalScale(), Vec3(0, 0, 0));
  // The z of 7 passed to DoShowScale__pixel is dropped: the copy starts at z 0.
  EXPECT_EQ(o.transform().Position(), Vec3(300, 400, 0));
  t.Run(0.05);
  EXPECT_GT(o.transform().LocalScale().x, 0);
  t.Run(0.15);
  EXPECT_FALSE(o.ActiveSelf()) << "landed before its scale-up ended";
  EXPECT_EQ(fly->FlyScriptCount(), 1u) << "Play keeps the script";
}

// With no copies to wait for, the callback has to run inside Play_andDestroy itself, so no Step
// comes before the checks. The overlay is not pushed either, since that happens with the first
// copy.
TEST_F(FlyFixture, NoCopiesRunsTheCallbackAtOnce) {
  auto script = fly->CreateFly(TypeUIFly::gem);
  int landed = 0;
  script->countFly = 0;
  script->DoShow__pixel({1, 1});
  script->callback = [&] { ++landed; };
  script->Play_andDestroy();
  EXPECT_EQ(landed, 1);
  EXPECT_EQ(fly->FlyScriptCount(), 0u);
  EXPECT_FALSE(overlay->IsVisible());
}

// Flight a lasts 0.2 s and b 0.5 s, and b starts later. After Run(0.3) a is over and b is still
// waiting; after a further 0.4 s both are done, and the window pushed in between has to be visible
// again.
TEST_F(FlyFixture, TwoFlightsKeepTheOverlayUpAndOnTopUntilTheLastCopyIsBack) {
  auto a = fly->CreateFly(TypeUIFly::gem);
  a->DoShow__pixel({0, 0});
  a->DoDelay(0.2f);
  auto b = fly->CreateFly(TypeUIFly::gem);
  b->DoShow__pixel({0, 0});
  b->DoDelay(0.5f);
  a->Play();
  t.Step();
  engine::Object& w = t.runtime.ActiveScene()->CreateObject("Window");  // opened over the overlay
  w.CreateContainer();
  SceneState& ws = w.AddComponent<SceneState>();
  stack->Push(ws);
  t.Step();
  // Confirms that the window really covers the overlay; without this the later topmost check could
  // pass with nothing having moved.
  ASSERT_TRUE(ws.IsTopmost());
  b->Play();
  t.Step();
  EXPECT_TRUE(overlay->IsTopmost()) << "a copy taken under a window brings the overlay back on top";
  t.Run(0.3);
  EXPECT_TRUE(overlay->IsVisible()) << "the second flight is still out";
  t.Run(0.4);
  EXPECT_FALSE(overlay->IsVisible());
  EXPECT_TRUE(ws.IsVisible());
}

// Cancelling stops the script, not the tween it started. The copy is halfway through its 1 s
// flight when the script is destroyed, goes on to x 200, and stays out because the rest of the
// script, which would put it back and run the callback, no longer runs.
TEST_F(FlyFixture, ACancelledFlightLeavesItsCopyAndTweenRunning) {
  auto script = fly->CreateFly(TypeUIFly::gem);
  int landed = 0;
  script->DoShow__pixel({0, 0});
  script->DoFly_pixel(1.0f, {200, 0});
  script->callback = [&] { ++landed; };
  script->Play_andDestroy();
  engine::Object& o = script->Get_IFlyElem()->GetGameObject();
  t.Run(0.5);
  fly->DestroyFly(*script);
  EXPECT_EQ(fly->FlyScriptCount(), 0u);
  t.Run(1.0);
  EXPECT_EQ(landed, 0);
  EXPECT_TRUE(o.ActiveSelf()) << "not put back";
  EXPECT_EQ(o.transform().Position(), Vec3(200, 0, 0)) << "its tween ran to the end";
  EXPECT_EQ(fly->ActiveCount(), 1u);

  // Capturing starts only here, so the message found must come from the refused Play.
  engine::LogCapture log;
  script->Play();  // played after it was destroyed: refused
  EXPECT_TRUE(log.Contains("destroyed flight"));
  EXPECT_EQ(fly->ActiveCount(), 1u);
}

// The 1 s delay is still pending when the manager's object goes, and 1.5 s would be enough to end
// it, so a callback that still ran would be counted. From then on only the script handle and the
// local counter are read, not fly.
TEST_F(FlyFixture, DestroyingTheManagerCancelsItsFlights) {
  auto script = fly->CreateFly(TypeUIFly::gem);
  int landed = 0;
  script->DoShow__pixel({0, 0});
  script->DoDelay(1);
  script->callback = [&] { ++landed; };
  script->Play();
  t.Step();
  fly->object().Destroy();
  t.Run(1.5);
  EXPECT_EQ(landed, 0);
  EXPECT_TRUE(script->cts.IsCancellationRequested());
}

// Errors known at the call are thrown: a script without steps and an unknown target. Errors met
// while a flight runs do not reach the caller of Play and are logged instead.
TEST_F(FlyFixture, BadScriptsFail) {
  EXPECT_THROW(fly->CreateFly(TypeUIFly::gem)->Play(), std::out_of_range) << "no steps";
  EXPECT_THROW(fly->Get_target(TypeUIFly_target::target_hamer), std::out_of_range);
  {
    // The inner block ends this expectation before the one for the unknown step begins.
    testing_support::ExpectLoggedError failed("UIFlyManager: no prototype of kind 5");
    auto noProto = fly->CreateFly(TypeUIFly::hamer);
    noProto->DoShow__pixel({0, 0});
    noProto->Play();
  }
  testing_support::ExpectLoggedError failed("FlyScript: unknown step kind 99");
  auto odd = fly->CreateFly(TypeUIFly::gem);
  odd->DoShow__pixel({0, 0});
  // The show step runs first, so one copy is already out when the unknown step stops the run; that
  // is the copy counted at the end.
  odd->list_FlyscriptStep.push_back({static_cast<TypeFlyScriptStep>(99)});
  odd->Play();
  t.Step();
  t.Step();
  EXPECT_EQ(failed.Count(), 1u);
  EXPECT_EQ(fly->ActiveCount(), 1u) << "the copy of a failed run is not put back";
}

// Takes the copy straight from the manager, without a script. The fade starts 0.5 s after the
// take, is under way at 0.75 s and has ended by 1.1 s. The copy is put back in the middle of it,
// so the second take has to cancel the old fade as well as restore the colour.
TEST_F(FlyFixture, AFadingCopyFadesWhileFlyingAndShowsFullyWhenTakenAgain) {
  IFlyElem& e = fly->Get_IFlyElem(TypeUIFly::key, {10, 10});
  auto* img = e.GetGameObject().GetComponent<engine::Image>();
  EXPECT_FLOAT_EQ(img->Alpha(), 0.8f);
  t.Run(0.5);
  EXPECT_FLOAT_EQ(img->Alpha(), 0.8f) << "waits half a second";
  t.Run(0.25);
  EXPECT_GT(img->Alpha(), 0.05f);
  EXPECT_LT(img->Alpha(), 0.75f);
  fly->Put_GOB(e.GetGameObject());

  IFlyElem& again = fly->Get_IFlyElem(TypeUIFly::key, {10, 10});
  ASSERT_EQ(&again, &e) << "the one copy is reused";
  EXPECT_EQ(img->GetColor(), (engine::Color{1, 0.5f, 0, 0.8f}));
  // Were the first fade still alive, it would be 1.15 s old here and the alpha would be close to
  // 0.
  t.Run(0.4);
  EXPECT_FLOAT_EQ(img->Alpha(), 0.8f) << "the earlier fade no longer runs";
  t.Run(0.7);
  EXPECT_NEAR(img->Alpha(), 0, 1e-6);
}

}  // namespace
