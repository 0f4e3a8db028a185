/*
 * Runs whole scene loads on a test runtime, frame by frame, and checks the loader's sequence from
 * a written record of it. Loading builds the two scenes and enters the boot scene, after which the
 * loader and its cover live in the persistent scene; Listeners subscribes observers that append a
 * text and a game time to the shared notes. A load asks the begin observers one after another,
 * gives the unload notice, reports progress and then asks the end observers one after another. The
 * cover fades for about a second at each end, and the expected times are built on that. Listeners
 * refers to its Loading, so a test declares the Loading first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/tasks/TaskServices.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"  // Controls.h needs Graphic complete
#include "engine/ui/Controls.h"
#include "engine/ui/UiRect.h"
#include "framework/flow/LoadingScreen.h"
#include "framework/flow/SceneLoadButton.h"
#include "framework/flow/SceneManager.h"
#include "support/LoggedErrors.h"
#include "support/TestRuntime.h"

using namespace zonehold;
using engine::Task;
using testing_support::TestRuntime;

namespace {

struct Note {
  std::string what;
  double at;  // game seconds
};
using Notes = std::vector<Note>;

// The name is taken by value so that it lives in the coroutine's frame; a reference could dangle
// once the first co_await has returned to the caller. The notes and the runtime are only pointed
// to and must outlive the wait.
Task<> Wait(double seconds, Notes* notes, std::string name, const engine::Runtime* rt) {
  co_await engine::Delay(seconds);
  notes->push_back({name + " done", rt->time().time});
}
// Waits a frame before throwing, so the failure comes out of a task that is already under way and
// not out of the call that made it.
Task<> Fail() {
  co_await engine::NextFrame();
  throw std::runtime_error("a cover that failed");
}

// A begin or end observer whose task takes `seconds` (none when negative).
template <class I>
struct Timed final : I {
  Notes* notes;
  std::string name;
  double seconds;
  const engine::Runtime* rt;
  Timed(Notes* n, std::string nm, double s, const engine::Runtime* r) : notes(n), name(std::move(nm)), seconds(s), rt(r) {}
  // Notes the name when asked and "<name> done" when the wait is over, so the record shows whether
  // a second observer was asked before the first had finished.
  Task<> Do() override {
    notes->push_back({name, rt->time().time});
    // An empty task gives the sequence nothing to wait for, so a negative time leaves one note and
    // no "done".
    if (seconds < 0) return {};
    return Wait(seconds, notes, name, rt);
  }
};

// A component of a scene that hears the end of the load that brought it.
class EndProbe : public AbstractBehaviour, public IOnEndSceneLoad {
 public:
  // Set by the scene's builder right after the component is added; Do writes through it without a
  // check.
  Notes* notes = nullptr;
  void Inject(engine::Container& c) override { manager = &c.Resolve<ISceneManager>(); }
  Task<> Do() override {
    notes->push_back({object().Name() + " end", runtime().time().time});
    return {};
  }

 protected:
  // Subscribing on enabling is early enough to hear the end of the very load that created this
  // component. The manager must have been injected by then.
  void OnEnable() override {
    AbstractBehaviour::OnEnable();
    Observe<IOnEndSceneLoad>(manager->OnEndSceneLoad());
  }

 private:
  ISceneManager* manager = nullptr;
};

// The boot scene (0) holds the loader with its loading screen and a button; scene 1 "Menu" holds an
// end probe.
struct Loading {
  TestRuntime t;
  engine::TaskServices services{t.runtime};
  Notes notes;

  // The builders run at each load of their scene, so going back to scene 0 makes a second
  // SceneLoader with its own cover. They capture this object's address, so a Loading must stay
  // where it was constructed.
  Loading() {
    t.runtime.RegisterScene(0, "Boot", [this](engine::Scene& s) {
      engine::Object& root = s.CreateObject("SceneLoader");
      root.AddComponent<SceneManager>();
      // Being a child of the loader's root, the cover is carried along when that root is kept
      // across loads.
      engine::Object& cover = s.CreateObject("Cover", &root);
      cover.AddComponent<engine::UiRect>();
      cover.AddComponent<engine::Canvas>();
      auto& image = cover.AddComponent<engine::Image>();
      // Starts transparent, so an alpha above 0 in a test means that a fade has begun.
      image.SetAlpha(0);
      cover.AddComponent<LoadingScreen>().image = image;
      engine::Object& byName = s.CreateObject("ByName");
      byName.AddComponent<engine::Button>();
      byName.AddComponent<SceneLoadButton>().SceneName = "Menu";
      engine::Object& byIndex = s.CreateObject("ByIndex");
      byIndex.AddComponent<engine::Button>();
      byIndex.AddComponent<SceneLoadButton_int>().n_SceneName = 1;
    });
    t.runtime.RegisterScene(1, "Menu", [this](engine::Scene& s) {
      s.CreateObject("MenuProbe").AddComponent<EndProbe>().notes = &notes;
    });
    // The boot scene is in place when the constructor returns; tests resolve the loader without
    // stepping a frame first.
    t.runtime.LoadScene(0);
  }
  // Looks in the active scene, so after a reload this presses the new scene's button. The button
  // must exist there.
  void Click(const std::string& button) { t.runtime.ActiveScene()->Find(button)->GetComponent<engine::Button>()->Click(); }
  ISceneManager& loader() { return t.runtime.projectContainer().Resolve<ISceneManager>(); }
  // Gives null when the path is not in the persistent scene; CoverAlpha below relies on the cover
  // being there.
  engine::Object* Kept(const std::string& path) { return t.runtime.PersistentScene().Find(path); }
  float CoverAlpha() { return Kept("SceneLoader/Cover")->GetComponent<engine::Image>()->Alpha(); }
  double Now() const { return t.runtime.time().time; }
  /// Runs frames until the loader is idle (at most `limit` seconds).
  void RunUntilIdle(double limit = 10) {
    // Counts 1/60 s per step, so the default limit of 10 is 600 steps. Reaching the limit is not
    // reported, so a caller has to check the state it expected.
    for (double s = 0; s < limit && loader().IsLoading(); s += 1.0 / 60) t.Step();
  }
  // Gives the first note with this text, or null. The pointer goes into the vector, so it must not
  // be used after further notes have been added.
  const Note* Find(const std::string& what) const {
    for (const Note& n : notes)
      if (n.what == what) return &n;
    return nullptr;
  }
};

// Keeps observers subscribed to the loader's four lists for a test.
struct Listeners {
  ObserverHandleManager subs;
  // Held by pointer so that the observer passed to Observe keeps its address when the vector
  // grows.
  std::vector<std::unique_ptr<IOnBeginSceneLoad>> begins;
  std::vector<std::unique_ptr<IOnEndSceneLoad>> ends;
  ObserverRelay<IOnCurrentSceneUnload> unload;
  ObserverRelay<IOnSceneLoadProgress, float> progress;
  // Progress is cut to three characters: 0.1 prints as "0.100000" and is noted as "progress 0.1",
  // and so would 0.15 be. Several reports can therefore share one text.
  Listeners(Loading& l)
      : unload([&l] { l.notes.push_back({"unload", l.Now()}); }),
        progress([&l](float p) { l.notes.push_back({"progress " + std::to_string(p).substr(0, 3), l.Now()}); }) {
    subs.Observe(l.loader().OnCurrentSceneUnload(), unload);
    subs.Observe(l.loader().OnSceneLoadProgress(), progress);
  }
  // Observers are asked in the order of these calls, after the cover, which subscribed when the
  // boot scene was built.
  void Begin(Loading& l, std::string name, double s) {
    begins.push_back(std::make_unique<Timed<IOnBeginSceneLoad>>(&l.notes, std::move(name), s, &l.t.runtime));
    subs.Observe(l.loader().OnBeginSceneLoad(), *begins.back());
  }
  void End(Loading& l, std::string name, double s) {
    ends.push_back(std::make_unique<Timed<IOnEndSceneLoad>>(&l.notes, std::move(name), s, &l.t.runtime));
    subs.Observe(l.loader().OnEndSceneLoad(), *ends.back());
  }
};

// Drops the times, so that an order can be compared as plain text.
std::vector<std::string> Whats(const Notes& notes) {
  std::vector<std::string> out;
  for (auto& n : notes) out.push_back(n.what);
  return out;
}

}  // namespace

TEST(SceneManager, ALoadRunsItsNoticesInOrderAndTheLoaderSurvivesWithItsScreen) {
  Loading l;
  engine::Object* loaderRoot = l.Kept("SceneLoader");
  ASSERT_NE(loaderRoot, nullptr) << "the loader keeps its root across loads";
  ASSERT_NE(l.Kept("SceneLoader/Cover"), nullptr) << "with the loading screen under it";
  // The handle tells whether this very object is still alive after the load; an equal path alone
  // could also be a new object.
  engine::Handle<engine::Object> keptHandle(*loaderRoot);

  // The slower one comes first on purpose: asked together, "fast done" would be noted before "slow
  // done".
  Listeners on(l);
  on.Begin(l, "slow", 1.0);
  on.Begin(l, "fast", 0.5);
  l.loader().LoadSceneAsync(1);
  EXPECT_TRUE(l.loader().IsLoading());
  l.RunUntilIdle();

  std::vector<std::string> whats = Whats(l.notes);
  // The cover (a begin observer subscribed first, at creation) fades before the others begin.
  ASSERT_GE(whats.size(), 9u);
  EXPECT_EQ(std::vector<std::string>(whats.begin(), whats.begin() + 5),
            (std::vector<std::string>{"slow", "slow done", "fast", "fast done", "unload"}));
  EXPECT_EQ(whats.back(), "MenuProbe end") << "the new scene's own observer hears the end";
  EXPECT_NE(l.Find("progress 1.0"), nullptr);
  // The cover fades in over 1 s first, then the two observers take 1 s and 0.5 s one after another.
  EXPECT_NEAR(l.Find("unload")->at, 2.5, 0.1);
  // At least one, because the cut text can stand for more than one report.
  EXPECT_GE(std::count(whats.begin(), whats.end(), "progress 0.1"), 1);
  EXPECT_EQ(l.t.runtime.ActiveScene()->Name(), "Menu");
  EXPECT_TRUE(keptHandle.IsValid());
  EXPECT_EQ(l.Kept("SceneLoader"), loaderRoot);
  EXPECT_EQ(l.CoverAlpha(), 0) << "the new scene is uncovered";
}

// Follows the cover through one load by name: partly opaque halfway through its fade, the unload
// only after about 1 s, and the new scene's end notice about 1 s after the load reports 1.0.
TEST(SceneManager, TheLoadingScreenCoversBeforeTheLoadAndUncoversAfterIt) {
  Loading l;
  Listeners on(l);
  l.loader().LoadSceneAsync("Menu");
  l.t.Run(0.5);
  EXPECT_GT(l.CoverAlpha(), 0.2f);
  EXPECT_LT(l.CoverAlpha(), 1.0f);
  EXPECT_EQ(l.Find("unload"), nullptr) << "the load waits for the cover";
  l.RunUntilIdle();
  const Note* unload = l.Find("unload");
  const Note* menu = l.Find("MenuProbe end");
  ASSERT_NE(unload, nullptr);
  ASSERT_NE(menu, nullptr);
  EXPECT_NEAR(unload->at, 1.0, 0.05);
  const Note* loaded = l.Find("progress 1.0");
  ASSERT_NE(loaded, nullptr);
  EXPECT_NEAR(menu->at - loaded->at, 1.0, 0.05) << "the cover fades out first, then the new scene hears the end";
  EXPECT_EQ(l.CoverAlpha(), 0);
}

// The boot scene here has a bare loader without a cover, so there is nothing to wait for: the
// runtime is already loading when LoadSceneAsync returns, before any step.
TEST(SceneManager, WithNoObserversTheLoadStartsInTheCall) {
  TestRuntime t;
  engine::TaskServices services(t.runtime);
  t.runtime.RegisterScene(0, "Boot", [](engine::Scene& s) { s.CreateObject("SceneLoader").AddComponent<SceneManager>(); });
  t.runtime.RegisterScene(1, "Menu", [](engine::Scene&) {});
  t.runtime.LoadScene(0);
  ISceneManager& m = t.runtime.projectContainer().Resolve<ISceneManager>();
  EXPECT_EQ(m.GetCountScenes(), 2);
  m.LoadSceneAsync(1);
  EXPECT_TRUE(t.runtime.IsLoading());
  while (t.runtime.IsLoading()) t.Step();
  EXPECT_FALSE(m.IsLoading()) << "done on the frame the load is";
  EXPECT_EQ(t.runtime.ActiveScene()->Name(), "Menu");
}

// Covers the loader's single waiting place: the first load runs, scene 0 takes the place, and the
// further request for "Menu" is turned away.
TEST(SceneManager, ALoadAskedWhileOneRunsWaitsAndRunsOnceAndAFurtherOneIsIgnored) {
  Loading l;
  Listeners on(l);
  l.loader().LoadSceneAsync(1);
  // Still inside the cover's 1 s fade, so the first load has not yet unloaded anything when the
  // others are asked for.
  l.t.Run(0.2);
  {
    engine::LogCapture log;
    l.loader().LoadSceneAsync(0);
    EXPECT_TRUE(log.Contains("this one waits", engine::LogLevel::Info));
    l.loader().LoadSceneAsync("Menu");
    EXPECT_TRUE(log.Contains("waits already; ignored", engine::LogLevel::Warning));
  }
  EXPECT_TRUE(l.loader().IsLoading());
  // Stops on the frame the menu hears the end, for the waiting load follows without a pause and
  // RunUntilIdle would run through both.
  for (int f = 0; f < 600 && !l.Find("MenuProbe end"); ++f) l.t.Step();
  EXPECT_EQ(l.t.runtime.ActiveScene()->Name(), "Menu") << "the first load finishes as it was";
  EXPECT_TRUE(l.loader().IsLoading()) << "the waiting one runs after it";
  l.RunUntilIdle();
  EXPECT_EQ(l.t.runtime.ActiveScene()->Name(), "Boot");
  std::vector<std::string> whats = Whats(l.notes);
  EXPECT_EQ(std::count(whats.begin(), whats.end(), "unload"), 2) << "two loads, the ignored one not among them";
  EXPECT_EQ(std::count(whats.begin(), whats.end(), "MenuProbe end"), 1);
  const Note* menuEnd = l.Find("MenuProbe end");
  const Note* secondUnload = nullptr;
  // Runs to the end without a break, so the last "unload" is the one kept.
  for (const Note& n : l.notes)
    if (n.what == "unload") secondUnload = &n;
  ASSERT_NE(menuEnd, nullptr);
  ASSERT_NE(secondUnload, nullptr);
  EXPECT_GE(secondUnload->at, menuEnd->at + 1.0 - 0.05) << "the waiting load covers the screen again first";
  // The waiting place is free again once its load has run.
  l.loader().LoadSceneAsync(1);
  EXPECT_TRUE(l.loader().IsLoading()) << "a later load is taken again";
}

TEST(SceneManager, AnUnknownSceneIsReportedAndNothingStarts) {
  Loading l;
  Listeners on(l);
  {
    testing_support::ExpectLoggedError index("no scene with build index 42");
    testing_support::ExpectLoggedError name("no scene named \"Nowhere\"");
    l.loader().LoadSceneAsync(42);
    l.loader().LoadSceneAsync("Nowhere");
  }
  EXPECT_FALSE(l.loader().IsLoading());
  // A fade that had been started would show in the alpha after this time.
  l.t.Run(0.1);
  EXPECT_EQ(l.CoverAlpha(), 0) << "the screen is never covered for a load that cannot run";
}

// Boot is built twice here, so a second loader appears beside the kept one and has to give way.
// The loads are asked for by name, by call and by index in turn.
TEST(SceneManager, ALoaderInABootSceneLoadedAgainStandsDownForTheKeptOne) {
  Loading l;
  l.Click("ByName");
  l.RunUntilIdle();
  ASSERT_EQ(l.t.runtime.ActiveScene()->Name(), "Menu");
  ISceneManager* kept = &l.loader();
  l.loader().LoadSceneAsync(0);
  l.RunUntilIdle();
  ASSERT_EQ(l.t.runtime.ActiveScene()->Name(), "Boot");
  l.t.Step();  // the stand-down's destruction is done at the end of a frame
  EXPECT_EQ(&l.loader(), kept);
  EXPECT_EQ(l.t.runtime.ActiveScene()->Find("SceneLoader"), nullptr) << "the second loader and its screen are gone";
  EXPECT_EQ(l.t.runtime.PersistentScene().RootObjects().size(), 1u);
  // Leaves only the notes of the last load; with no Listeners here, the end probe is the sole
  // writer.
  l.notes.clear();
  l.Click("ByIndex");  // the new scene's button reaches the kept loader
  EXPECT_TRUE(kept->IsLoading());
  l.RunUntilIdle();
  EXPECT_EQ(l.t.runtime.ActiveScene()->Name(), "Menu");
  EXPECT_EQ(Whats(l.notes), (std::vector<std::string>{"MenuProbe end"})) << "heard once: one loader, one sequence";
}

// Sets two kinds of failure apart: a task that fails while awaited is logged and passed over,
// whereas an observer that throws from Do itself ends the sequence before the unload.
TEST(SceneManager, FailedTasksCountAsDoneAndAFailingObserverEndsOnlyItsOwnSequence) {
  Loading l;
  Listeners on(l);
  struct Failing final : IOnEndSceneLoad {
    Task<> Do() override { return Fail(); }
  } failing;
  on.subs.Observe(l.loader().OnEndSceneLoad(), failing);
  // Subscribed after the failing one, so it is reached only if the sequence goes on.
  on.End(l, "after", -1);
  testing_support::ExpectLoggedError failed("a cover that failed");  // at the end of every load below
  l.loader().LoadSceneAsync(1);
  l.RunUntilIdle();
  EXPECT_EQ(failed.Count(), 1u);
  EXPECT_NE(l.Find("after"), nullptr) << "the sequence goes on past a failed task";

  struct Throwing final : IOnBeginSceneLoad {
    Task<> Do() override { throw std::runtime_error("begin observer fault"); }
  } throwing;
  // Has a handle of its own so that this observer alone can be taken off again before the last
  // load.
  ObserverHandle h;
  l.loader().OnBeginSceneLoad().Add(h, throwing);
  {
    testing_support::ExpectLoggedError fault("begin observer fault");
    l.loader().LoadSceneAsync(0);
    l.RunUntilIdle();  // the cover fades in, then the throwing observer is asked
  }
  EXPECT_FALSE(l.loader().IsLoading()) << "the sequence ended there";
  EXPECT_EQ(l.t.runtime.ActiveScene()->Name(), "Menu") << "and no load started";
  h.Dispose();
  l.loader().LoadSceneAsync(0);
  l.RunUntilIdle();
  EXPECT_EQ(l.t.runtime.ActiveScene()->Name(), "Boot") << "a later load runs";
}

TEST(SceneManager, AnEndObserverDestroyedWhileTheSequenceWaitsIsNotCalled) {
  Loading l;
  l.loader().LoadSceneAsync(1);
  while (!l.t.runtime.ActiveScene() || l.t.runtime.ActiveScene()->Name() != "Menu") l.t.Step();
  l.t.Step();  // the cover now fades out; the menu's probe waits behind it
  // A cover still more than half opaque shows that the fade is under way, so the probe has not
  // been asked yet when it is destroyed.
  ASSERT_GT(l.CoverAlpha(), 0.5f);
  l.t.runtime.ActiveScene()->Find("MenuProbe")->Destroy();
  l.RunUntilIdle();
  EXPECT_EQ(l.Find("MenuProbe end"), nullptr);
  EXPECT_EQ(l.CoverAlpha(), 0);
}
