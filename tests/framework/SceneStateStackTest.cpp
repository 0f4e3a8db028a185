/*
 * Drives a stack of scene states on a test runtime and compares the exact order of the notices
 * they give. Each state has a probe that writes into one shared log, and Take empties that log, so
 * an expectation covers just what happened since the last Take. Push and Pop tell a state at once
 * that it is activated or deactivated, while the new topmost state and the sorting orders are
 * worked out at the start of the next dispatch. A dispatch then walks from the top down, and a
 * state's updateParentState decides whether the states beneath it are updated or paused.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "framework/flow/SceneStateManager.h"
#include "support/LoggedErrors.h"
#include "support/TestRuntime.h"

using namespace zonehold;
using testing_support::TestRuntime;

namespace {

using V = std::vector<std::string>;

// Writes "<state>.<notice>" for every notice of one state.
struct StateProbe {
  std::string n;
  V* log;
  // The relays capture this probe's address, so a probe must not be moved; the fixture holds
  // probes by unique_ptr.
  ObserverRelay<IOnUpdate, float> update{[this](float) { Log("update"); }};
  ObserverRelay<IOnUpdateDuringPause, float> pause{[this](float) { Log("pause"); }};
  ObserverRelay<IOnFixedUpdate> fixed{[this] { Log("fixed"); }};
  ObserverRelay<IOnLateUpdate, float> late{[this](float) { Log("late"); }};
  // The rare notice is expected to carry exactly 0.1; another value is written as "rare?" and
  // fails the comparison with "A.rare".
  ObserverRelay<IOnRareUpdate, float> rare{[this](float r) { Log(r == 0.1f ? "rare" : "rare?"); }};
  ObserverRelay<IOnStateActivate> activate{[this] { Log("activate"); }};
  ObserverRelay<IOnStateDeactivate> deactivate{[this] { Log("deactivate"); }};
  ObserverRelay<IOnStateBecomeTopmost> top{[this] { Log("top"); }};
  ObserverRelay<IOnStateResignTopmost> resign{[this] { Log("resign"); }};
  ObserverRelay<IOnStateSortingOrderChanged, int> order{[this](int o) { Log("order" + std::to_string(o)); }};
  // Declared last, so it is destroyed first, while the relays it has subscribed still exist.
  ObserverHandleManager subs;

  StateProbe(std::string name, V* l, ISceneState& s) : n(std::move(name)), log(l) {
    subs.Observe(s.OnUpdate(), update);
    subs.Observe(s.OnUpdateDuringPause(), pause);
    subs.Observe(s.OnFixedUpdate(), fixed);
    subs.Observe(s.OnLateUpdate(), late);
    subs.Observe(s.OnRareUpdate(), rare);
    subs.Observe(s.OnActivate(), activate);
    subs.Observe(s.OnDeactivate(), deactivate);
    subs.Observe(s.OnBecomeTopmost(), top);
    subs.Observe(s.OnResignTopmost(), resign);
    subs.Observe(s.OnSortingOrderChanged(), order);
  }
  void Log(const std::string& what) { log->push_back(n + "." + what); }
};

// A scene with a state manager and one state per name, each in a sub-container of its own (as
// windows have), all probed.
class Stack : public ::testing::Test {
 protected:
  // Names run from the bottom of the stack to the top. With initial false the states exist and are
  // probed but are not pushed, so the test does that itself. Probes are made before the first
  // step, so that the first activations are recorded.
  void Make(const std::vector<std::string>& names, bool initial = true) {
    t.EmptyScene();
    t.runtime.Build("Scene", nullptr, [&](engine::Object& root) {
      manager = &root.AddComponent<SceneStateManager>();
      for (const std::string& n : names) {
        engine::Object& o = root.scene().CreateObject(n, &root);
        o.CreateContainer();
        SceneState& s = o.AddComponent<SceneState>();
        states[n] = &s;
        if (initial) manager->InitialStates.emplace_back(s);
      }
    });
    for (const std::string& n : names) probes.push_back(std::make_unique<StateProbe>(n, &log, *states[n]));
    // The step is short enough to bring neither a fixed step nor a rare tick, and it leaves the
    // rare timer near 0.
    t.Step(0.001);  // start: the initial states are pushed, then the first dispatch refreshes
  }
  // Swapping empties the log but keeps its address, which the probes hold.
  V Take() {
    V out;
    out.swap(log);
    return out;
  }
  // Lists the stack from the bottom up. Going through the stack on the outside shows a state
  // pushed twice as two names.
  V Stacked() {
    V out;
    for (ISceneState* s : manager->States())
      for (auto& [n, st] : states)
        if (st == s) out.push_back(n);
    return out;
  }
  SceneState& S(const std::string& n) { return *states.at(n); }

  // Declared first, so it is destroyed last, after the probes that observe its states.
  TestRuntime t;
  SceneStateManager* manager = nullptr;
  std::map<std::string, SceneState*> states;
  std::vector<std::unique_ptr<StateProbe>> probes;
  V log;
};

}  // namespace

// updateParentState is left at its default here, so C alone is updated and B and A hear the pause.
// The late walk has no pause notice: it just stops after C.
TEST_F(Stack, StartPushesInitialStatesAndFirstDispatchRefreshes) {
  Make({"A", "B", "C"});
  // The bottom's order stays 0, so it is never told; the top hears it is topmost before any walk.
  EXPECT_EQ(Take(), (V{"A.activate", "B.activate", "C.activate", "C.top", "B.order1", "C.order2", "C.update",
                       "B.pause", "A.pause", "C.late"}));
  EXPECT_EQ(manager->CurrentState(), &S("C"));
  EXPECT_TRUE(S("C").IsTopmost());
  EXPECT_EQ(S("B").SortingOrder(), 1);
}

TEST_F(Stack, PauseTableOfTheWalks) {
  struct Case {
    const char* what;
    bool b, c;  // UpdateParentState of B and C (A's never matters)
    V frame, fixed, late;
  };
  // The flags stand as B, then C: in the first row C passes and B does not, so B is still updated
  // and A is paused. The fixed and late walks reach the same states but leave out the paused ones.
  const std::vector<Case> cases = {
      {"C passes, B pauses", false, true, V{"C.update", "B.update", "A.pause"}, V{"C.fixed", "B.fixed"},
       V{"C.late", "B.late"}},
      {"C pauses", false, false, V{"C.update", "B.pause", "A.pause"}, V{"C.fixed"}, V{"C.late"}},
      {"all pass", true, true, V{"C.update", "B.update", "A.update"}, V{"C.fixed", "B.fixed", "A.fixed"},
       V{"C.late", "B.late", "A.late"}},
  };
  Make({"A", "B", "C"});
  for (const Case& c : cases) {
    S("B").updateParentState = c.b;
    S("C").updateParentState = c.c;
    S("A").updateParentState = true;
    Take();
    manager->DispatchUpdate(0.001f);
    EXPECT_EQ(Take(), c.frame) << c.what;
    manager->DispatchFixedUpdate();
    EXPECT_EQ(Take(), c.fixed) << c.what;
    manager->DispatchLateUpdate(0.001f);
    EXPECT_EQ(Take(), c.late) << c.what;
    // The rare walk stops where the fixed and late walks stop.
    manager->DispatchUpdate(0.1f - manager->NowRare() + 0.001f);
    // The dispatch above adds whatever is lacking to bring the timer to 0.101: from 0.004 it adds
    // 0.097. One rare tick is then due in each row. Comparing first letters works because the
    // states have one-letter names.
    V rare;
    for (const std::string& e : Take())
      if (e.find(".rare") != std::string::npos) rare.push_back(e.substr(0, 1));
    V expected;
    for (const std::string& e : c.fixed) expected.push_back(e.substr(0, 1));
    EXPECT_EQ(rare, expected) << c.what;
  }
}

TEST_F(Stack, RareTickIsOneAFrameAndKeepsTheRemainder) {
  Make({"A"});
  float start = manager->NowRare();
  // The counts below need a small start: after the third call the timer stands at start + 0.07,
  // and another 0.01 must not reach 0.1.
  ASSERT_LT(start, 0.01f);
  auto ticks = [&](float dt) {
    Take();
    manager->DispatchUpdate(dt);
    int n = 0;
    for (const std::string& e : Take()) n += e == "A.rare";
    return n;
  };
  // A frame gives one tick at most and takes 0.1 off the timer: 0.35 leaves 0.25, then 0.26 ticks
  // and leaves 0.16, 0.17 ticks and leaves 0.07, and 0.08 gives none. The start value comes on top
  // of each.
  EXPECT_EQ(ticks(0.35f), 1);
  EXPECT_NEAR(manager->NowRare(), start + 0.25f, 1e-5);
  EXPECT_EQ(ticks(0.01f), 1);
  EXPECT_EQ(ticks(0.01f), 1);
  EXPECT_EQ(ticks(0.01f), 0);
}

TEST_F(Stack, PushPopAndGoTopRefreshTopmostAndOrders) {
  Make({"A", "B", "C", "D"}, false);
  for (const char* n : {"A", "B", "C"}) manager->Push(S(n));
  // Settles the topmost state and the orders without adding time; their notices are then thrown
  // away.
  manager->DispatchLateUpdate(0);
  Take();

  manager->Push(S("D"));
  EXPECT_EQ(Take(), V{"D.activate"}) << "activated at once";
  EXPECT_EQ(manager->CurrentState(), &S("C")) << "topmost only at the next dispatch";
  manager->DispatchFixedUpdate();
  // The new topmost state hears it before the old one resigns, then the changed orders are told,
  // and only then does the walk begin. A, B and C keep 0, 1 and 2, so they are silent.
  EXPECT_EQ(Take(), (V{"D.top", "C.resign", "D.order3", "D.fixed"}));

  manager->GoTop(S("B"));
  EXPECT_EQ(Stacked(), (V{"A", "C", "D", "B"})) << "the states above B keep their order";
  EXPECT_EQ(Take(), V{}) << "B is visible already";
  manager->DispatchFixedUpdate();
  // B went from 1 to 3 while C and D each moved down by one; the changes are told from the bottom
  // up.
  EXPECT_EQ(Take(), (V{"B.top", "D.resign", "C.order1", "D.order2", "B.order3", "B.fixed"}));

  manager->Pop(S("B"));
  EXPECT_EQ(Take(), (V{"B.resign", "B.deactivate"})) << "the current state resigns at once";
  // There is no current state between the pop and the next dispatch. A, C and D then still have
  // orders 0, 1 and 2, so only D's "top" is told.
  EXPECT_EQ(manager->CurrentState(), nullptr);
  manager->DispatchFixedUpdate();
  EXPECT_EQ(Take(), (V{"D.top", "D.fixed"}));

  manager->GoTop(S("B"));
  EXPECT_EQ(Take(), V{}) << "GoTop of a state not in the stack does nothing";
  manager->Push(S("B"));
  manager->Pop(S("B"));
  Take();
  manager->Pop(S("B"));
  EXPECT_EQ(Take(), V{}) << "popping an invisible absent state tells nothing";

  // Index 9 is beyond the three entries; the push throws and leaves the stack as it was.
  EXPECT_THROW(manager->Push(S("B"), 9), std::out_of_range);
  EXPECT_EQ(Stacked(), (V{"A", "C", "D"}));
  // Index 0 is the bottom, so the other states move up by one.
  manager->Push(S("B"), 0);
  EXPECT_EQ(Stacked(), (V{"B", "A", "C", "D"}));
}

TEST_F(Stack, PopOfAnAbsentVisibleStateStillDeactivatesIt) {
  Make({"A", "B"}, false);
  manager->Push(S("A"));
  // Made visible outside the stack (a caller that activates a state itself).
  S("B").InternalActivate();
  Take();
  // B was never topmost, so it is deactivated without a resign notice.
  manager->Pop(S("B"));
  EXPECT_EQ(Take(), V{"B.deactivate"});
  EXPECT_EQ(Stacked(), V{"A"});
}

TEST_F(Stack, ChangesDuringAWalkAreSeenFromTheNextWalk) {
  Make({"A", "B", "C"});
  S("C").updateParentState = true;
  S("B").updateParentState = true;
  struct Popper : IOnUpdate {
    ISceneStateManager* m;
    ISceneState* victim;
    // Pops its victim once; clearing the pointer makes the later updates do nothing.
    void Do(float) override {
      if (victim) m->Pop(*victim);
      victim = nullptr;
    }
  } popper;
  popper.m = manager;
  popper.victim = &S("A");
  ObserverHandle h;
  // Added after C's probe, so "C.update" is logged before the pop takes effect.
  S("C").OnUpdate().Add(h, popper);
  Take();
  manager->DispatchUpdate(0.001f);
  EXPECT_EQ(Take(), (V{"C.update", "A.deactivate", "B.update", "A.update"})) << "A still walked this frame";
  manager->DispatchUpdate(0.001f);
  // With A gone, B and C move down to 0 and 1, and they hear this at the start of the second
  // dispatch, not during the first.
  EXPECT_EQ(Take(), (V{"B.order0", "C.order1", "C.update", "B.update"}));
}

TEST_F(Stack, DuplicatePushIsKeptAsTwoEntries) {
  Make({"A", "B"});
  S("B").updateParentState = true;
  manager->Push(S("A"));
  manager->DispatchUpdate(0.001f);
  Take();
  EXPECT_EQ(Stacked(), (V{"A", "B", "A"}));
  manager->DispatchFixedUpdate();
  EXPECT_EQ(Take(), (V{"A.fixed"})) << "A on top pauses the rest";
  manager->Pop(S("A"));
  // The lower occurrence goes; A is deactivated although it still stands on top.
  EXPECT_EQ(Stacked(), (V{"B", "A"}));
  EXPECT_EQ(Take(), (V{"A.resign", "A.deactivate"}));
  EXPECT_FALSE(S("A").IsVisible());
}

TEST_F(Stack, AStateFreedWhileStackedIsDroppedAtTheNextWalk) {
  Make({"A", "B", "C"});
  engine::Object& c = S("C").object();
  // Probes stand in the order of the names, so the last one is C's.
  probes.pop_back();  // C's probe goes with it
  c.Destroy();
  t.Step(0.001);  // freed at the end of this frame
  // Opened after the step that frees C, so the warning it catches comes from the following walk.
  engine::LogCapture logged;
  t.Step(0.001);
  EXPECT_TRUE(logged.Contains("dropped", engine::LogLevel::Warning));
  EXPECT_EQ(manager->CurrentState(), &S("B"));
  EXPECT_TRUE(S("B").IsTopmost());
}

TEST_F(Stack, TheFrameLoopDrivesTheThreeWalks) {
  Make({"A"});
  Take();
  // Long enough for one fixed step and well short of the 0.1 s of a rare tick. The fixed walk
  // comes before the update and the late walk after it.
  t.Step(0.03);
  V got = Take();
  EXPECT_EQ(got, (V{"A.fixed", "A.update", "A.late"}));
}

TEST_F(Stack, AnObserverExceptionEndsThatDispatchOnly) {
  Make({"A", "B"});
  S("B").updateParentState = true;
  // Added after B's probe, so "B.update" is still logged; the throw then ends the walk before A.
  // The late walk is a dispatch of its own and runs as usual.
  ObserverRelay<IOnUpdate, float> thrower([](float) { throw std::runtime_error("boom"); });
  ObserverHandle h;
  S("B").OnUpdate().Add(h, thrower);
  Take();
  {
    testing_support::ExpectLoggedError fault("SceneStateManager.Update: boom");
    t.Step(0.15);  // enough for a rare tick, which the exception skips along with the frame's time
  }
  // Fixed notices are left out, since a step of 0.15 s can bring several and their number does not
  // matter here.
  V frame;
  for (const std::string& e : Take())
    if (e.find(".fixed") == std::string::npos) frame.push_back(e);
  EXPECT_EQ(frame, (V{"B.update", "B.late", "A.late"}));
  EXPECT_LT(manager->NowRare(), 0.1f);
  h.Dispose();
  t.Step(0.001);
  EXPECT_EQ(Take(), (V{"B.update", "A.update", "B.late", "A.late"})) << "the next frame dispatches again";
}
