/*
 * Builds small scenes, runs frames with t.Step and compares the hooks that ran with an expected
 * list. Recorder components append "id.Hook" lines through one global pointer, which the fixture
 * aims at its own vector for the length of a test. Take hands that list over and empties it, so a
 * check covers only what ran since the last Take. Hooks come either straight from calls such as
 * AddComponent, SetActive and SetEnabled or from a frame, while freeing waits for the end of a
 * frame. Handles, templates, a throwing Update, life states and scene search are checked in the
 * same way.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "support/LoggedErrors.h"
#include "support/TestRuntime.h"

using namespace engine;
using testing_support::TestRuntime;

namespace {

// Null outside a running test; Log then drops its line instead of writing to a vector that is
// gone.
std::vector<std::string>* g_events = nullptr;

struct Recorder : Component {
  std::string id;
  // Asks for Update by default. Component::kNone gives a recorder that wants no frame callbacks.
  explicit Recorder(std::string i, unsigned callbacks = kUpdate) : id(std::move(i)) { WantCallbacks(callbacks); }
  void Log(const char* what) {
    if (g_events) g_events->push_back(id + "." + what);
  }
  void Inject(Container&) override { Log("Inject"); }
  void OnCreate() override { Log("OnCreate"); }
  void OnEnable() override { Log("OnEnable"); }
  void OnStart() override { Log("OnStart"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }
  void Update() override { Log("Update"); }
};

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override { g_events = &events; }
  // Cleared before the fixture's members are destroyed, so a hook that runs while the runtime goes
  // down is not recorded.
  void TearDown() override { g_events = nullptr; }
  // Copies first, then clears: the next call returns only later events, and an empty list means
  // that no hook ran in between.
  std::vector<std::string> Take() {
    auto e = events;
    events.clear();
    return e;
  }
  std::vector<std::string> events;
  TestRuntime t;
};

using V = std::vector<std::string>;

}  // namespace

TEST_F(Lifecycle, HookOrderForEachTransition) {
  Scene& scene = t.EmptyScene();
  Object& parent = scene.CreateObject("P");
  Object& child = scene.CreateObject("C", &parent);

  struct Case {
    const char* what;
    std::function<void()> act;
    V expected;
  };
  // The steps share one tree and run in order, each starting from the state the one before left,
  // so they cannot be reordered or run alone. In the last step both components still update, then
  // both are disabled before either is destroyed.
  std::vector<Case> cases = {
      {"add to active object", [&] { child.AddComponent<Recorder>("c"); }, V{"c.Inject", "c.OnCreate", "c.OnEnable"}},
      {"first frame starts then updates", [&] { t.Step(); }, V{"c.OnStart", "c.Update"}},
      {"deactivate parent disables child", [&] { parent.SetActive(false); }, V{"c.OnDisable"}},
      {"inactive object gets no frames", [&] { t.Step(); }, V{}},
      {"add to inactive subtree: injected only", [&] { child.AddComponent<Recorder>("d"); }, V{"d.Inject"}},
      {"reactivate: enable, create once", [&] { parent.SetActive(true); },
       V{"c.OnEnable", "d.OnCreate", "d.OnEnable"}},
      {"start only the new one", [&] { t.Step(); }, V{"d.OnStart", "c.Update", "d.Update"}},
      {"destroy parent: disable then destroy at frame end", [&] { parent.Destroy(); }, V{}},
      {"frame end frees", [&] { t.Step(); }, V{"c.Update", "d.Update", "c.OnDisable", "d.OnDisable", "c.OnDestroy", "d.OnDestroy"}},
  };
  for (auto& c : cases) {
    // Taking the log after every act keeps one step's hooks out of the next step's expected list.
    c.act();
    EXPECT_EQ(Take(), c.expected) << c.what;
  }
}

TEST_F(Lifecycle, ComponentSwitchPairsEnableAndDisable) {
  Scene& scene = t.EmptyScene();
  Object& o = scene.CreateObject("O");
  auto& r = o.AddComponent<Recorder>("r");
  // Drops the hooks logged by AddComponent, so that only the switches below are compared.
  Take();
  r.SetEnabled(false);
  // Switching off what is already off must log nothing; a second "r.OnDisable" would fail the
  // check.
  r.SetEnabled(false);
  r.SetEnabled(true);
  EXPECT_EQ(Take(), (V{"r.OnDisable", "r.OnEnable"}));
}

TEST_F(Lifecycle, DestroyDuringWalkTakesEffectAtFrameEnd) {
  Scene& scene = t.EmptyScene();
  Object& a = scene.CreateObject("A");
  Object& b = scene.CreateObject("B");
  // Logs its own update before it destroys the victim, so "k.Update" leads the list. The pointer
  // is cleared after one use because the victim is freed at the end of that frame and must not be
  // touched in the next.
  struct Killer : Recorder {
    Object* victim = nullptr;
    Killer() : Recorder("k") {}
    void Update() override {
      Recorder::Update();
      if (victim) victim->Destroy();
      victim = nullptr;
    }
  };
  auto& k = a.AddComponent<Killer>();
  b.AddComponent<Recorder>("v");
  // Tells after the frame whether B is gone; the reference b may not be used by then.
  Handle<Object> hb(b);
  // A first frame uses up OnStart for both components, which leaves only updates and the
  // destruction in the frame under test.
  t.Step();
  Take();
  k.victim = &b;
  // Killer destroys B in this frame's walk; B still updates this frame and is freed after.
  t.Step();
  EXPECT_EQ(Take(), (V{"k.Update", "v.Update", "v.OnDisable", "v.OnDestroy"}));
  EXPECT_FALSE(hb.IsValid());
  t.Step();
  EXPECT_EQ(Take(), (V{"k.Update"}));
}

TEST_F(Lifecycle, HandlesAreInvalidAfterDestructionEvenWhenSlotsAreReused) {
  Scene& scene = t.EmptyScene();
  Object& a = scene.CreateObject("A");
  auto& comp = a.AddComponent<Recorder>("x", Component::kNone);
  Handle<Object> ha(a);
  Handle<Recorder> hc(comp);
  EXPECT_EQ(ha.Get(), &a);
  EXPECT_EQ(hc.Get(), &comp);
  a.Destroy();
  EXPECT_TRUE(ha.IsValid()) << "destruction is deferred to the end of the frame";
  t.Step();
  EXPECT_FALSE(ha.IsValid());
  EXPECT_FALSE(hc.IsValid());
  // New objects may take over the freed slot; the old handle must still give null and not one of
  // them.
  for (int i = 0; i < 10; ++i) scene.CreateObject("filler");
  EXPECT_EQ(ha.Get(), nullptr);
  // A handle that was never given an object gives null as well.
  EXPECT_EQ(Handle<Object>().Get(), nullptr);
}

TEST_F(Lifecycle, ExceptionInUpdateIsLoggedAndNextFrameRuns) {
  Scene& scene = t.EmptyScene();
  struct Thrower : Component {
    int calls = 0;
    Thrower() { WantCallbacks(kUpdate); }
    void Update() override {
      // Counted before the throw, so the count shows that the component is called again in the
      // second frame.
      ++calls;
      throw std::runtime_error("boom");
    }
  };
  Object& o = scene.CreateObject("Bomb");
  auto& th = o.AddComponent<Thrower>();
  scene.CreateObject("Other").AddComponent<Recorder>("other");
  Take();
  LogCapture log;
  // Claims the two error lines the frames below log; an error no test claims would fail this test.
  testing_support::ExpectLoggedError fault("Thrower.Update: boom");
  // The stderr level is set for the whole process, so it is put back to Info once the two throwing
  // frames have run.
  Log::SetStderrLevel(LogLevel::Error);
  t.Step();
  t.Step();
  Log::SetStderrLevel(LogLevel::Info);
  EXPECT_EQ(th.calls, 2);
  EXPECT_EQ(fault.Count(), 2u) << "once a frame";
  // The logged line also names the object that holds the component, not just the hook and the
  // message.
  EXPECT_TRUE(log.Contains("Exception in Bomb/", LogLevel::Error));
  auto ev = Take();
  EXPECT_EQ(std::count(ev.begin(), ev.end(), "other.Update"), 2) << "the other component keeps updating";
}

TEST_F(Lifecycle, TemplatesAreInjectedBeforeAnyHookAndActivatedTogether) {
  Scene& scene = t.EmptyScene();
  // The builder reads its name from the data. Instantiate is called without data below, so "first"
  // in the hook list shows that the data registered here reached it; otherwise the name would be
  // "?".
  t.runtime.RegisterTemplate("Pair", [](Object& root, const nlohmann::json& data) {
    root.AddComponent<Recorder>(data.value("first", std::string("?")));
    root.scene().CreateObject("Child", &root).AddComponent<Recorder>("second");
  }, nlohmann::json{{"first", "first"}});
  Object& parent = scene.CreateObject("Parent");
  Object& made = t.runtime.Instantiate("Pair", &parent);
  EXPECT_EQ(made.Parent(), &parent);
  // Both injections come before the first OnCreate, though the child is made after the root's
  // component. After that each component is created and enabled before the next one is.
  EXPECT_EQ(Take(), (V{"first.Inject", "second.Inject", "first.OnCreate", "first.OnEnable", "second.OnCreate",
                       "second.OnEnable"}));
  // A name that was never registered throws rather than giving an empty object.
  EXPECT_THROW(t.runtime.Instantiate("Missing"), std::out_of_range);
}

TEST_F(Lifecycle, DestroyAndDisableStopsCallbacksAtOnceAndFreesAtFrameEnd) {
  Scene& scene = t.EmptyScene();
  struct Killer : Recorder {
    Component* victim = nullptr;
    Killer() : Recorder("k") {}
    void Update() override {
      Recorder::Update();
      if (victim) victim->DestroyAndDisable();
      victim = nullptr;
    }
  };
  // A is made before B, so the killer updates first in the walk. In the other order v would
  // already have had its Update when it is disabled.
  auto& k = scene.CreateObject("A").AddComponent<Killer>();
  auto& v = scene.CreateObject("B").AddComponent<Recorder>("v");
  Handle<Component> hv(v);
  t.Step();
  Take();
  k.victim = &v;
  t.Step();
  // Disabled inside the walk, so it misses this frame's Update; freed at the end of the frame.
  EXPECT_EQ(Take(), (V{"k.Update", "v.OnDisable", "v.OnDestroy"}));
  EXPECT_FALSE(hv.IsValid());
}

TEST_F(Lifecycle, OneStateFollowsEachTransition) {
  using L = Component::Life;
  Scene& scene = t.EmptyScene();
  Object& o = scene.CreateObject("O");
  // Switched off before the component is added, which holds that component at Injected until the
  // object becomes active.
  o.SetActive(false);
  auto& r = o.AddComponent<Recorder>("r");
  EXPECT_EQ(r.LifeState(), L::Injected) << "an inactive object's component waits, injected";
  o.SetActive(true);
  EXPECT_EQ(r.LifeState(), L::Enabled);
  r.SetEnabled(false);
  EXPECT_EQ(r.LifeState(), L::Created) << "disabled before it started";
  r.SetEnabled(true);
  // This frame starts the component. That is why switching the object off below gives Disabled,
  // where SetEnabled(false) before the start gave Created.
  t.Step();
  EXPECT_EQ(r.LifeState(), L::Started);
  o.SetActive(false);
  EXPECT_EQ(r.LifeState(), L::Disabled);
  o.SetActive(true);
  EXPECT_EQ(r.LifeState(), L::Started) << "a component starts once";
  // Reads the list without taking it, so the count covers the whole test.
  EXPECT_EQ(std::count(events.begin(), events.end(), "r.OnStart"), 1);
}

TEST_F(Lifecycle, FindFirstGivesTheFirstActiveEnabledComponentInSceneOrder) {
  Scene& scene = t.EmptyScene();
  EXPECT_EQ(scene.FindFirst<Recorder>(), nullptr);
  // Two decoys come ahead of the match: this one sits on an inactive object, the next is itself
  // disabled on an active one. The disabled component on A does not hide the one on A's child,
  // which comes before B.
  Object& off = scene.CreateObject("Off");
  off.AddComponent<Recorder>("off");
  off.SetActive(false);
  Object& a = scene.CreateObject("A");
  auto& disabled = a.AddComponent<Recorder>("disabled");
  disabled.SetEnabled(false);
  auto& child = scene.CreateObject("Child", &a).AddComponent<Recorder>("child");
  scene.CreateObject("B").AddComponent<Recorder>("b");
  EXPECT_EQ(scene.FindFirst<Recorder>(), &child);
}
