/*
 * Checks how phases, sub-phases and game states are chosen, switched and torn down, mostly by the
 * exact order of their calls. The logged phases write entries such as build.Enter through Note
 * into the fixture's log, and a test compares and empties it with Take. HodManager offers two ways
 * to switch: a request, which the current phase may refuse, and a forced switch, which does not
 * ask. HodSub_Controller has sub-phases that switch directly and are disposed without an exit. The
 * last two tests use neither the fixture nor the log.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/tasks/TaskServices.h"
#include "framework/flow/GameStateMachine.h"
#include "framework/subjects/GameSubject.h"
#include "framework/subjects/SubjectManager.h"
#include "framework/flow/HodManager.h"
#include "framework/flow/HodSub_Controller.h"
#include "support/LoggedErrors.h"
#include "support/TestRuntime.h"

using namespace zonehold;
using testing_support::TestRuntime;

namespace {

using V = std::vector<std::string>;
// Points at the log of the running Phases test and is null otherwise. TearDown clears it before
// the fixture's members are destroyed, so calls made while the runtime goes down are dropped.
V* g_log = nullptr;
void Note(const std::string& s) {
  if (g_log) g_log->push_back(s);
}

// A phase that logs its life; `first` and the kinds it accepts are set per test.
struct LoggedHod : Hod {
  std::string id;
  bool first = false;
  explicit LoggedHod(std::string i, bool f = false) : id(std::move(i)), first(f) {}
  bool isFirst() const override { return first; }
  bool isPlayGame() const override { return true; }
  void Init(HodManager& m) override {
    Hod::Init(m);
    Note(id + ".Init");
  }
  void Enter() override { Note(id + ".Enter"); }
  void Exit() override { Note(id + ".Exit"); }
  void Dispose() override { Note(id + ".Dispose"); }
  void TrySwichHod(const HodKind&) override {}  // refuses everything
};
struct Hod_Build;
struct Hod_Arena : LoggedHod {
  using LoggedHod::LoggedHod;
};
struct Hod_ArenaLate : Hod_Arena {  // a derived kind counts as its base
  using Hod_Arena::Hod_Arena;
};
struct Hod_Lost : LoggedHod {
  using LoggedHod::LoggedHod;
};
struct Hod_Build : LoggedHod {
  using LoggedHod::LoggedHod;
  // Accepts exactly the arena; refuses the rest.
  void TrySwichHod(const HodKind& kind) override {
    // Hands the requested kind back to the manager as a forced switch; doing nothing here is what
    // refusing means.
    if (kind.Is<Hod_Arena>()) hodManager->SwitchHod(kind);
  }
};

struct ChangeLog : IOnChangeHod {
  std::function<void()> extra;
  void Do(Hod& h) override {
    // The cast is valid only because the phases used with this observer all derive from LoggedHod.
    Note("change:" + static_cast<LoggedHod&>(h).id);
    // Runs after the entry is logged, so a throwing extra still leaves the change on record.
    if (extra) extra();
  }
};

class Phases : public ::testing::Test {
 protected:
  void SetUp() override { g_log = &log; }
  void TearDown() override { g_log = nullptr; }
  // Swapping leaves the log empty, so the next check sees only what happened since this call.
  V Take() {
    V out;
    out.swap(log);
    return out;
  }
  // Manager on the root; phases on children in this order: build (first), an inactive loss
  // phase, the late arena, the arena, a second isFirst.
  void Make(bool withFirst = true) {
    t.EmptyScene();
    root = &t.runtime.Build("Match", nullptr, [&](engine::Object& r) {
      manager = &r.AddComponent<HodManager>();
      engine::Scene& s = r.scene();
      s.CreateObject("build", &r).AddComponent<Hod_Build>("build", withFirst);
      engine::Object& off = s.CreateObject("off", &r);
      // Claims to be first but is switched off below; if inactive phases counted, it would add a
      // fifth candidate and break the expected lists.
      off.AddComponent<Hod_Lost>("lost-off", true);
      off.SetActive(false);
      engine::Object& arenas = s.CreateObject("arenas", &r);
      // Sits on the parent of the plain arena, so it comes earlier in hierarchy order and wins a
      // search for Hod_Arena.
      arenas.AddComponent<Hod_ArenaLate>("arenaLate");
      s.CreateObject("arena", &arenas).AddComponent<Hod_Arena>("arena");
      // With withFirst set this is a second phase claiming to be first; build stands earlier and
      // is the one entered.
      s.CreateObject("lost", &r).AddComponent<Hod_Lost>("lost", withFirst);
    });
    manager->OnChangeHod().Add(changeHandle, changes);
    // Lets the manager start, so the Init entries and the first Enter are in the log when Make
    // returns.
    t.Step();
  }
  // Declared before the runtime and therefore destroyed after it.
  V log;
  TestRuntime t;
  HodManager* manager = nullptr;
  engine::Object* root = nullptr;
  ChangeLog changes;
  // Declared last, so it is destroyed first, ahead of the observer it was registered with and the
  // runtime.
  ObserverHandle changeHandle;
};

}  // namespace

TEST_F(Phases, StartInitsActivePhasesInHierarchyOrderAndEntersTheFirstFirst) {
  Make();
  // Every Init comes before the first Enter, so a phase may count on the others being initialised
  // when it is entered. The list holds no change entry for this first entry.
  EXPECT_EQ(Take(), (V{"build.Init", "arenaLate.Init", "arena.Init", "lost.Init", "build.Enter"}));
  EXPECT_TRUE(manager->IsCurrentHod<Hod_Build>());
  EXPECT_EQ(manager->Phases().size(), 4u) << "the inactive phase is no candidate";
}

TEST_F(Phases, RequestsAskTheCurrentPhaseAndForcedSwitchesDoNot) {
  Make();
  Take();
  // Goes to build, whose TrySwichHod accepts only the arena, so nothing is exited or entered.
  manager->TrySwichHod<Hod_Lost>();
  EXPECT_EQ(Take(), V{}) << "refused: the current phase stays and is not re-entered";
  manager->TrySwichHod<Hod_Arena>();
  // The first phase of the kind in list order is the derived one.
  EXPECT_EQ(Take(), (V{"build.Exit", "arenaLate.Enter", "change:arenaLate"}));
  EXPECT_TRUE(manager->IsCurrentHod<Hod_Arena>()) << "a base kind of the current phase answers true";
  // The current phase cannot be both of these unrelated kinds, so at least one of the two answers
  // must be false.
  EXPECT_FALSE(manager->IsCurrentHod<Hod_ArenaLate>() && manager->IsCurrentHod<Hod_Build>());

  manager->TrySwichHod<Hod_Build>();
  EXPECT_EQ(Take(), V{}) << "the arena refuses everything";
  // Forced, so the arena's refusal is not consulted, and being in that very phase already does not
  // turn the switch into a no-op.
  manager->SwitchHod<Hod_ArenaLate>();
  EXPECT_EQ(Take(), (V{"arenaLate.Exit", "arenaLate.Enter", "change:arenaLate"})) << "same kind: exit, re-enter";

  // Declared here and never added to the scene, so the search for a phase of this kind finds
  // nothing.
  struct Hod_Missing : LoggedHod {
    using LoggedHod::LoggedHod;
  };
  {
    // The inner block limits the expected error to this one switch.
    testing_support::ExpectLoggedError refused("Hod_Missing; the switch is refused");
    manager->SwitchHod<Hod_Missing>();
  }
  EXPECT_EQ(Take(), V{}) << "a kind without a phase is refused";
  EXPECT_TRUE(manager->IsCurrentHod<Hod_ArenaLate>());
}

TEST_F(Phases, ChangeObserverExceptionComesAfterTheSwitch) {
  Make();
  changes.extra = [] { throw std::runtime_error("observer"); };
  // The exception passes through SwitchHod to the caller, but the new phase is already current by
  // then; a caller that catches it must not assume the switch was undone.
  EXPECT_THROW(manager->SwitchHod<Hod_Lost>(), std::runtime_error);
  EXPECT_TRUE(manager->IsCurrentHod<Hod_Lost>());
}

TEST_F(Phases, DestroyExitsTheCurrentPhaseThenDisposesAll) {
  Make();
  manager->SwitchHod<Hod_Lost>();
  Take();
  manager->Destroy();
  t.Step();
  // Only the current phase is exited, and that happens before the first Dispose; the disposals
  // then follow the same order as the Inits.
  EXPECT_EQ(Take(), (V{"lost.Exit", "build.Dispose", "arenaLate.Dispose", "arena.Dispose", "lost.Dispose"}));
}

TEST_F(Phases, WithoutAFirstPhaseStartFailsAndTeardownExitsNothing) {
  {
    testing_support::ExpectLoggedError noFirst("no phase has isFirst");
    // The inactive lost-off still claims to be first here, so the error also shows that an
    // inactive phase cannot fill the gap.
    Make(false);
  }
  EXPECT_EQ(manager->Current(), nullptr);
  // Throws away the Init entries, leaving only the teardown for the check below.
  Take();
  root->Destroy();  // children are freed first: the manager tears down while they still live
  t.Step();
  // With no current phase there is nothing to exit, yet the initialised phases are still disposed.
  EXPECT_EQ(Take(), (V{"build.Dispose", "arenaLate.Dispose", "arena.Dispose", "lost.Dispose"}));
}

namespace {

// Sub-phase counterpart of LoggedHod. It logs no Init, so initialising the controller leaves no
// entries from these types.
struct LoggedSub : HodSub {
  std::string id;
  bool first;
  bool game;
  LoggedSub(std::string i, bool f, bool g = true) : id(std::move(i)), first(f), game(g) {}
  bool isFirst() const override { return first; }
  bool IsGame() const override { return game; }
  void Enter() override { Note(id + ".Enter"); }
  void Exit() override { Note(id + ".Exit"); }
  void Dispose() override { Note(id + ".Dispose"); }
  void Process_Pause() override {}
  void Process_Play() override {}
};
struct HodSub_Work : LoggedSub {
  using LoggedSub::LoggedSub;
};
struct HodSub_WorkFast : HodSub_Work {
  using HodSub_Work::HodSub_Work;
};
struct HodSub_Dead : LoggedSub {
  using LoggedSub::LoggedSub;
};
struct HodSub_Missing : LoggedSub {
  using LoggedSub::LoggedSub;
};

}  // namespace

TEST_F(Phases, SubPhasesSwitchDirectlyAndAreDisposedWithoutExit) {
  engine::TaskServices tasks(t.runtime);
  t.EmptyScene();
  t.runtime.Build("Registry", nullptr, [](engine::Object& r) { r.AddComponent<SubjectManager>(); });
  HodSub_Controller* c = nullptr;
  GameSubject* subject = nullptr;
  engine::Object& o = t.runtime.Build("Unit", nullptr, [&](engine::Object& r) {
    subject = &r.AddComponent<GameSubject>();
    c = &r.AddComponent<HodSub_Controller>();
    // The two library sub-phases write nothing to the log, so their enter, exit and dispose calls
    // do not show in the lists below.
    r.AddComponent<HodSub_empty>();
    r.AddComponent<HodSub_test1>();
    engine::Object& states = r.scene().CreateObject("states", &r);
    states.AddComponent<HodSub_WorkFast>("fast", false);
    states.AddComponent<HodSub_Work>("work", false);
    states.AddComponent<HodSub_Dead>("dead", true);  // isFirst, but after the empty one
  });
  EXPECT_EQ(c->Get_current_HodSub(), nullptr);
  // Nothing is current until this call, which collects the sub-phases and enters the first one
  // that claims to be first.
  c->Init(*subject);
  EXPECT_TRUE(c->IsCurrentHod<HodSub_empty>());
  EXPECT_FALSE(c->IsCurrentHod<HodSub_test1>()) << "the empty phase is not a test1";
  // Two on the unit itself and three on its child: the search goes below the controller's own
  // object.
  EXPECT_EQ(c->SubPhases().size(), 5u);

  c->SwitchHod<HodSub_Work>();
  EXPECT_TRUE(c->IsCurrentHod<HodSub_WorkFast>()) << "the first of the kind in hierarchy order";
  c->SwitchHod<HodSub_Dead>();
  // The switch from fast to dead happened without asking fast, and the exit still comes before the
  // enter.
  EXPECT_EQ(Take(), (V{"fast.Enter", "fast.Exit", "dead.Enter"}));
  {
    testing_support::ExpectLoggedError refused("HodSub_Missing; the switch is refused");
    c->SwitchHod<HodSub_Missing>();
  }
  EXPECT_TRUE(c->IsCurrentHod<HodSub_Dead>()) << "a kind without a sub-phase is refused";

  // A controller never initialised does nothing when destroyed.
  engine::Object& idle = t.runtime.Build("Idle", nullptr, [&](engine::Object& r) {
    r.AddComponent<HodSub_Controller>();
    r.AddComponent<HodSub_Dead>("idle", true);
  });
  Take();
  o.Destroy();
  idle.Destroy();
  t.Step();
  // The absent idle.Dispose shows that the uninitialised controller touched nothing, and the
  // absent dead.Exit that a current sub-phase is only disposed.
  EXPECT_EQ(Take(), (V{"fast.Dispose", "work.Dispose", "dead.Dispose"})) << "the current one is not exited";
}

TEST(GameStateMachine, BeginGameAndTheTwoEnds) {
  TestRuntime t;
  t.EmptyScene();
  GameStateMachine* m = nullptr;
  t.runtime.Build("Machine", nullptr, [&](engine::Object& r) { m = &r.AddComponent<GameStateMachine>(); });
  struct Seen : IOnChangeGameState {
    int n = 0;
    void Do(IGameState&) override { ++n; }
  } seen;
  ObserverHandle h;
  // Registered after the machine has entered its begin state, so that entry is not part of the
  // count.
  m->OnChangeGameState().Add(h, seen);
  ASSERT_NE(dynamic_cast<Begin_GameState*>(m->Current()), nullptr) << "entered at install";
  EXPECT_FALSE(m->data().isGame);
  // A win before the game has started is a caller's error and throws, unlike the calls that the
  // end states quietly ignore.
  EXPECT_THROW(m->Current()->WinGame(), std::logic_error);
  m->Current()->StartGame();
  EXPECT_TRUE(m->data().isGame);
  m->Current()->StartGame();  // ignored in game
  m->Current()->LostGame();
  EXPECT_NE(dynamic_cast<Lost_GameState*>(m->Current()), nullptr);
  EXPECT_FALSE(m->data().isGame);
  m->Current()->WinGame();  // the ends ignore everything
  EXPECT_NE(dynamic_cast<Lost_GameState*>(m->Current()), nullptr);
  // Begin to game and game to lost make two; the repeated StartGame and the late WinGame changed
  // nothing and so notified nobody.
  EXPECT_EQ(seen.n, 2);
}

TEST(PhaseKinds, IsATestKeepsItsAnswerPerClassAcrossMixedQuestions) {
  // Made without a scene or manager, because the kind test looks only at the class of the phase.
  Hod_Arena arena("a");
  Hod_ArenaLate late("l");
  Hod_Build build("b");
  Hod_Lost lost("x");
  // Asked twice over in a mixed order: an answer kept for one class never stands for another.
  struct Case {
    HodKind kind;
    const Hod* phase;
    bool is;
  };
  // The relation runs one way: the late arena counts as an arena, but the plain arena does not
  // count as a late one. Matching and failing questions alternate for the same kind.
  const Case cases[] = {
      {HodKind::Of<Hod_Arena>(), &late, true},       {HodKind::Of<Hod_Arena>(), &build, false},
      {HodKind::Of<Hod_Arena>(), &arena, true},      {HodKind::Of<Hod_Arena>(), &lost, false},
      {HodKind::Of<Hod_ArenaLate>(), &arena, false}, {HodKind::Of<Hod_ArenaLate>(), &late, true},
      {HodKind::Of<Hod_Build>(), &late, false},      {HodKind::Of<Hod_Build>(), &build, true},
  };
  // The second round repeats the eight questions once each has been answered, so an answer stored
  // under the wrong class in the first round would show here.
  for (int round = 0; round < 2; ++round)
    for (const Case& c : cases)
      EXPECT_EQ(c.kind.Matches(*c.phase), c.is) << c.kind.Name() << " of " << c.phase->Name() << ", round " << round;
}
