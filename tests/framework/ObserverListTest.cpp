/*
 * Checks how subscriptions begin, are walked and end, and how services are bound in a scene's
 * container. An observer enters an ObserverList through Add, which ties the entry to an
 * ObserverHandle; a walk then calls the observers from a snapshot. The entry leaves when its
 * handle is disposed, directly, through an ObserverHandleManager, or when an AbstractBehaviour is
 * disabled. The service tests follow a binding from before injection until the service's object is
 * freed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Runtime.h"
#include "framework/core/AbstractBehaviour.h"
#include "framework/core/AbstractService.h"
#include "framework/core/ObserverHandleManager.h"
#include "framework/core/ObserverList.h"
#include "framework/flow/SceneStateObservers.h"
#include "support/TestRuntime.h"

using namespace zonehold;
using testing_support::TestRuntime;

namespace {

// Writes its name to the log before running onDo, so a probe that throws or unsubscribes in onDo
// still shows up as called. The log is borrowed and must outlive the probe's calls; with a null
// log nothing is recorded.
struct Probe : IOnUpdate {
  std::string name;
  std::vector<std::string>* log = nullptr;
  std::function<void()> onDo;
  explicit Probe(std::string n, std::vector<std::string>* l = nullptr) : name(std::move(n)), log(l) {}
  void Do(float) override {
    if (log) log->push_back(name);
    if (onDo) onDo();
  }
};

// The probes write to `log` through their own pointers, so it must be the same vector they were
// built with. Clearing it first leaves just this walk's calls.
std::vector<std::string> Walk(ObserverList<IOnUpdate>& list, std::vector<std::string>& log) {
  log.clear();
  for (IOnUpdate& o : list.Enumerate()) o.Do(0);
  return log;
}

// Every entry's handle knows its place and its list.
void ExpectIndicesConsistent(ObserverList<IOnUpdate>& list) {
  for (int i = 0; i < list.ObserverCount(); ++i) {
    // A removal moves the last entry to another slot, so that entry's handle has to be given its
    // new index.
    EXPECT_EQ(list.HandleAt(i).Index(), i);
    EXPECT_EQ(list.HandleAt(i).List(), &list);
  }
}

using V = std::vector<std::string>;

}  // namespace

// Removing entry 0 of a, b, c moves c into slot 0 and gives c, b. Call order therefore matches the
// order of adding only until something other than the last entry is removed.
TEST(ObserverList, RemovalSwapsTheLastEntryIntoPlace) {
  struct Case {
    const char* what;
    int remove;
    V order;
  };
  for (const Case& c : {Case{"last moves nothing", 2, V{"a", "b"}}, Case{"first takes the last", 0, V{"c", "b"}},
                        Case{"middle takes the last", 1, V{"a", "c"}}}) {
    std::vector<std::string> log;
    Probe a("a", &log), b("b", &log), cc("c", &log);
    ObserverList<IOnUpdate> list;
    ObserverHandle h[3];
    list.Add(h[0], a);
    list.Add(h[1], b);
    list.Add(h[2], cc);
    h[c.remove].Dispose();
    EXPECT_FALSE(h[c.remove].IsAttached()) << c.what;
    EXPECT_EQ(Walk(list, log), c.order) << c.what;
    ExpectIndicesConsistent(list);
  }
}

TEST(ObserverList, WalkReadsTheSnapshotTakenAtItsFirstStep) {
  std::vector<std::string> log;
  ObserverList<IOnUpdate> list;
  Probe first("first", &log), later("later", &log), added("added", &log), selfish("selfish", &log);
  ObserverHandle hFirst, hLater, hAdded, hSelfish;
  list.Add(hFirst, first);
  first.onDo = [&] {
    // A disposed subscription can thus get one more call, and an observer must be ready for it.
    hLater.Dispose();        // ahead in the snapshot: still called this walk
    list.Add(hAdded, added);  // first called next walk
  };
  selfish.onDo = [&] { hSelfish.Dispose(); };

  {
    auto walk = list.Enumerate();
    // Nothing is copied before the walk's first step: these two are in its snapshot.
    list.Add(hSelfish, selfish);
    list.Add(hLater, later);
    log.clear();
    for (IOnUpdate& o : walk) o.Do(0);
    EXPECT_EQ(log, (V{"first", "selfish", "later"}));
  }

  first.onDo = nullptr;
  // During the walk the list went from first, selfish, later to first, selfish once hLater was
  // disposed, then gained added at the end. When selfish removed itself, added moved into its
  // slot, which leaves first, added.
  EXPECT_EQ(Walk(list, log), (V{"first", "added"}));
  ExpectIndicesConsistent(list);
}

// An entry belongs to its handle, not to the observer, and Add does not look for duplicates. Each
// of the two handles ends its own entry.
TEST(ObserverList, SameObserverTwiceIsCalledTwice) {
  std::vector<std::string> log;
  ObserverList<IOnUpdate> list;
  Probe p("p", &log);
  ObserverHandle h1, h2;
  list.Add(h1, p);
  list.Add(h2, p);
  EXPECT_EQ(Walk(list, log), (V{"p", "p"}));
}

TEST(ObserverList, NestedWalkOfTheSameListIsALogicError) {
  std::vector<std::string> log;
  ObserverList<IOnUpdate> list, other;
  Probe outer("outer", &log), tail("tail", &log), inOther("other", &log);
  ObserverHandle h1, h2, h3;
  list.Add(h1, outer);
  list.Add(h2, tail);
  other.Add(h3, inOther);
  outer.onDo = [&] {
    for (IOnUpdate& o : other.Enumerate()) o.Do(0);  // another list nests freely
    for (IOnUpdate& o : list.Enumerate()) o.Do(0);
  };
  log.clear();
  // The inner walk of `list` throws inside outer's Do, and the exception passes through the outer
  // walk too, so tail is not called.
  EXPECT_THROW(
      {
        for (IOnUpdate& o : list.Enumerate()) o.Do(0);
      },
      std::logic_error);
  EXPECT_EQ(log, (V{"outer", "other"})) << "the exception ends the outer walk";
  outer.onDo = nullptr;
  // The list must drop its mark of a running walk while the exception unwinds; otherwise this walk
  // would be refused as nested.
  EXPECT_EQ(Walk(list, log), (V{"outer", "tail"})) << "the list walks again afterwards";
}

TEST(ObserverList, ObserverExceptionEndsTheWalkAndReachesTheNotifier) {
  std::vector<std::string> log;
  ObserverList<IOnUpdate> list;
  Probe a("a", &log), b("b", &log);
  ObserverHandle ha, hb;
  list.Add(ha, a);
  list.Add(hb, b);
  a.onDo = [] { throw std::runtime_error("boom"); };
  log.clear();
  EXPECT_THROW(
      {
        for (IOnUpdate& o : list.Enumerate()) o.Do(0);
      },
      std::runtime_error);
  // The list does not catch the exception, so b misses this round. Both stay subscribed, as the
  // next walk shows.
  EXPECT_EQ(log, V{"a"});
  a.onDo = nullptr;
  EXPECT_EQ(Walk(list, log), (V{"a", "b"}));
}

TEST(ObserverList, HandlesStaySoundAcrossReuseAndListDeath) {
  std::vector<std::string> log;
  Probe p("p", &log), q("q", &log);
  ObserverList<IOnUpdate> keep;
  ObserverHandle h;
  {
    ObserverList<IOnUpdate> first;
    first.Add(h, p);
    // Still attached to `first`: adding it elsewhere takes it out of `first`.
    keep.Add(h, p);
    // The move leaves h tied to `keep` alone, so the end of `first` just below must not detach it.
    EXPECT_EQ(first.ObserverCount(), 0);
    EXPECT_EQ(h.List(), &keep);
  }
  ObserverHandle orphan;  // its list dies with it attached: detached, disposing it is harmless
  {
    ObserverList<IOnUpdate> dies;
    dies.Add(orphan, q);
  }
  EXPECT_FALSE(orphan.IsAttached());
  orphan.Dispose();

  // A detached handle is reused by a later Add.
  h.Dispose();
  h.Dispose();
  // Copies of a handle share one subscription object. This copy is taken while detached and
  // becomes attached when h is added again.
  ObserverHandle same = h;
  keep.Add(h, q);
  EXPECT_TRUE(same.IsAttached()) << "the same subscription object is reused";
  EXPECT_EQ(Walk(keep, log), V{"q"});
}

TEST(ObserverList, UntypedAddIgnoresOtherKinds) {
  struct Plain : engine::Tracked {};
  struct Both : engine::Tracked, IOnUpdate {
    int calls = 0;
    void Do(float) override { ++calls; }
  };
  ObserverList<IOnUpdate> list;
  Plain plain;
  Both both;
  ObserverHandle h;
  // Whether the object is an IOnUpdate is found out at run time, and a wrong kind is reported by
  // the return value, not by an exception.
  EXPECT_FALSE(list.AddObject(h, plain));
  EXPECT_FALSE(h) << "the variable is left as it was";
  EXPECT_EQ(list.ObserverCount(), 0);
  EXPECT_TRUE(list.AddObject(h, both));
  for (IOnUpdate& o : list.Enumerate()) o.Do(0);
  EXPECT_EQ(both.calls, 1);
}

TEST(ObserverHandleManager, ClearAndUnobserveDisposeWhatTheyHold) {
  std::vector<std::string> log;
  ObserverList<IOnUpdate> list;
  Probe a("a", &log), b("b", &log);
  ObserverHandleManager m;
  ObserverHandle early;
  m.Observe(early, list, a);
  ObserverHandle kept = m.Observe(list, b);
  EXPECT_EQ(m.Count(), 2);
  m.Unobserve(early);
  // An empty handle is ignored, so the count drops by one for `early` and no further.
  m.Unobserve(ObserverHandle());
  EXPECT_EQ(m.Count(), 1);
  EXPECT_EQ(Walk(list, log), V{"b"});
  m.Clear();
  EXPECT_EQ(list.ObserverCount(), 0);
  kept.Dispose();  // after Clear: harmless
  early.Dispose();
  EXPECT_EQ(m.Count(), 0);

  // Alloc gives out a detached handle that can be passed straight to a list's Add. Its entry is
  // the one still counted after `scoped` has gone.
  ObserverHandle alloc = m.Alloc();
  EXPECT_FALSE(alloc.IsAttached());
  list.Add(alloc, a);
  {
    ObserverHandleManager scoped;
    scoped.Observe(list, b);
  }
  EXPECT_EQ(list.ObserverCount(), 1) << "a manager that dies ends what it holds";
}

namespace {

// `list` must be set before the component is enabled, because OnEnable dereferences it. The
// handles from Observe are not kept here, so ending the subscriptions is left to the base class.
struct Listener : AbstractBehaviour, IOnUpdate {
  ObserverList<IOnUpdate>* list = nullptr;
  int calls = 0;
  bool twice = false;
  void Do(float) override { ++calls; }
  void OnEnable() override {
    AbstractBehaviour::OnEnable();
    Observe<IOnUpdate>(*list);
    if (twice) Observe<IOnUpdate>(*list);
  }
};

struct IGreeter {
  virtual ~IGreeter() = default;
};
// Bound under the interface alone, since the template arguments name the types a service is bound
// as.
struct Greeter : AbstractService<IGreeter>, IGreeter {};
// Reached by its own class and, from below, by an interface besides.
struct GreeterHost : AbstractService<GreeterHost, IGreeter>, IGreeter {};
// Records what the container held at the moment of injection; null means that no IGreeter was
// bound by then.
struct Greeted : engine::Component {
  IGreeter* seen = nullptr;
  void Inject(engine::Container& c) override { seen = c.TryResolve<IGreeter>(); }
};

}  // namespace

TEST(AbstractBehaviour, SubscriptionsLastFromEnableToDisable) {
  TestRuntime t;
  engine::Scene& scene = t.EmptyScene();
  ObserverList<IOnUpdate> list;
  auto notify = [&] {
    for (IOnUpdate& o : list.Enumerate()) o.Do(0);
  };
  Listener* lp = nullptr;
  // The list pointer is set inside the build callback because OnEnable needs it as soon as the
  // object comes alive.
  engine::Object& o = t.runtime.Build("L", nullptr, [&](engine::Object& r) {
    lp = &r.AddComponent<Listener>();
    lp->list = &list;
  });
  Listener& l = *lp;
  (void)scene;
  notify();
  EXPECT_EQ(l.calls, 1);
  l.SetEnabled(false);
  l.SetEnabled(true);
  notify();
  EXPECT_EQ(l.calls, 2) << "re-enabled: one entry, not two";

  l.SetEnabled(false);
  l.twice = true;
  l.SetEnabled(true);
  EXPECT_EQ(list.ObserverCount(), 2);
  o.SetActive(false);
  EXPECT_EQ(list.ObserverCount(), 0) << "disabling removes both entries";

  o.SetActive(true);
  ObserverHandle mine;
  // This adds a third entry with a handle of its own, and Unobserve takes away just that one,
  // leaving the two made by OnEnable.
  l.Observe(mine, list);
  l.Unobserve(mine);
  EXPECT_EQ(list.ObserverCount(), 2);
  o.Destroy();
  t.Step();
  EXPECT_EQ(list.ObserverCount(), 0);
}

namespace {

// Runs the same life cycle for both kinds of service. Greeted sits on the root and is added first,
// so it can see the service only if binding is done before injection begins. The own-class checks
// are compiled for GreeterHost alone, as Greeter is bound just as IGreeter.
template <class S>
void ExpectBoundBeforeInjectionAndWithdrawnWhenDestroyed() {
  constexpr bool kAlsoOwnClass = std::is_same_v<S, GreeterHost>;
  TestRuntime t;
  engine::Scene& scene = t.EmptyScene();
  Greeted* greeted = nullptr;
  S* greeter = nullptr;
  engine::Object& root = t.runtime.Build("Root", nullptr, [&](engine::Object& r) {
    greeted = &r.AddComponent<Greeted>();  // before the service on purpose
    greeter = &scene.CreateObject("Svc", &r).AddComponent<S>();
  });
  EXPECT_EQ(greeted->seen, static_cast<IGreeter*>(greeter));
  if constexpr (kAlsoOwnClass) {
    EXPECT_EQ(scene.container().TryResolve<S>(), greeter);
  }
  root.transform().Child(0)->object().Destroy();
  t.Step();
  EXPECT_EQ(scene.container().TryResolve<IGreeter>(), nullptr);
  if constexpr (kAlsoOwnClass) {
    EXPECT_EQ(scene.container().TryResolve<S>(), nullptr);
  }
}

}  // namespace

TEST(AbstractService, BindsItselfBeforeInjectionAndWithdrawsWhenDestroyed) {
  ExpectBoundBeforeInjectionAndWithdrawnWhenDestroyed<Greeter>();
  // Bound as its class and as the interface: both bindings come and go together.
  ExpectBoundBeforeInjectionAndWithdrawnWhenDestroyed<GreeterHost>();
}

TEST(AbstractService, AServiceOnAnObjectAuthoredInactiveIsUnboundWhenFreed) {
  // Installed with its scene but never created: freeing it must still withdraw its binding.
  TestRuntime t;
  Greeter* greeter = nullptr;
  t.runtime.RegisterScene(5, "Inactive", [&](engine::Scene& s) {
    engine::Object& o = s.CreateObject("Svc");
    o.SetActive(false);
    greeter = &o.AddComponent<Greeter>();
  });
  engine::Scene& scene = t.runtime.LoadScene(5);
  // The binding is there although the object is inactive and IsCreated is false, so withdrawing it
  // cannot depend on the component ever having been created.
  ASSERT_EQ(scene.container().TryResolve<IGreeter>(), static_cast<IGreeter*>(greeter));
  EXPECT_FALSE(greeter->IsCreated());
  greeter->object().Destroy();
  t.Step();
  EXPECT_EQ(scene.container().TryResolve<IGreeter>(), nullptr);
}
