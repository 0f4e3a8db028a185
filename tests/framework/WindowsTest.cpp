/*
 * Checks the window service: opening, closing and feeding windows by kind, and how that works with
 * the stack of scene states. Opening a window pushes its state, which shows its canvas and pauses
 * the play beneath; closing it undoes both. Most tests build a Scene from a list of window specs,
 * drive the WindManager, and read the result from the journal, the frame counter and the stack. A
 * delayed close runs later from the manager, so its errors are logged instead of thrown.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/tasks/TaskServices.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"  // Controls.h needs Graphic complete
#include "engine/ui/Controls.h"
#include "framework/windows/AbstractWind.h"
#include "framework/windows/ButtonWindClose.h"
#include "framework/windows/ButtonWindOpen.h"
#include "framework/windows/CanvasController.h"
#include "framework/flow/SceneState.h"
#include "framework/flow/SceneStateManager.h"
#include "framework/windows/WindManager.h"
#include "framework/windows/WindStd.h"
#include "support/LoggedErrors.h"
#include "support/TestRuntime.h"

using namespace zonehold;
using testing_support::TestRuntime;

namespace {

// A window that writes down its hooks, whether it was visible then, and the floats it is fed.
struct RecordingWind : AbstractWind {
  // May stay null; the hooks then record nothing.
  std::vector<std::string>* journal = nullptr;
  int inits = 0;
  std::vector<std::pair<float, int>> floats;

  // The base Init has to run as well; the counter only shows whether the manager initialised this
  // window.
  void Init() override {
    AbstractWind::Init();
    ++inits;
  }
  // Overriding one overload hides the others of the same name, so the using-declaration below
  // brings them back for calls made on this type.
  void UpdateParam(float f, int index) override { floats.emplace_back(f, index); }
  using AbstractWind::UpdateParam;

 protected:
  void OnOpenWind() override { Note("open"); }
  void OnCloseWind() override { Note("close"); }

 private:
  // Reads the visibility at the moment of the hook, which makes the order testable: "close
  // visible" means the close hook runs while the window is still open.
  void Note(const char* what) {
    if (journal) journal->push_back(std::string(what) + (IsOpenWind() ? " visible" : " hidden"));
  }
};

// Counts the frames in which the scene's play state updates.
struct PlayCounter : AbstractBehaviour, IOnUpdate {
  ISceneState* state = nullptr;
  int frames = 0;
  // Has to happen before OnEnable, which uses the state. The counter sits on the root, next to the
  // play state, so that is the state it is given.
  void Inject(engine::Container& c) override { state = &c.Resolve<ISceneState>(); }
  void Do(float) override { ++frames; }

 protected:
  void OnEnable() override {
    AbstractBehaviour::OnEnable();
    Observe<IOnUpdate>(state->OnUpdate());
  }
};

struct WindSpec {
  // With withState off, the window gets no panel and no state, and its entry in Scene::states is
  // null.
  TypeWind kind;
  bool active = true;
  bool withState = true;
};

// A scene: the state stack with its play state, and a window service whose windows each sit on a
// canvas with a controller on their own state in a sub-container.
struct Scene {
  TestRuntime t;
  engine::TaskServices services{t.runtime};
  SceneStateManager* stack = nullptr;
  SceneState* play = nullptr;
  PlayCounter* counter = nullptr;
  engine::Object* windsObject = nullptr;
  WindManager* winds = nullptr;
  std::vector<std::string> journal;

  // Both lists follow the order of the specs, so the same index gives a window and its state.
  std::vector<RecordingWind*> windows;
  std::vector<SceneState*> states;

  // The manager is added after its windows have been made. A report about the windows can come
  // while this constructor runs, so a test that expects one has to set up its expectation before
  // it creates the Scene.
  explicit Scene(std::vector<WindSpec> specs = {{TypeWind::Start_WaitingOpponent}, {TypeWind::WinArena2}}) {
    t.EmptyScene();
    t.runtime.Build("Scene", nullptr, [&](engine::Object& root) {
      stack = &root.AddComponent<SceneStateManager>();
      play = &root.AddComponent<SceneState>();
      stack->InitialStates.emplace_back(*play);
      counter = &root.AddComponent<PlayCounter>();
      windsObject = &root.scene().CreateObject("Winds", &root);
      for (const WindSpec& s : specs) {
        engine::Object& w = root.scene().CreateObject("Wind" + std::to_string(static_cast<int>(s.kind)), windsObject);
        auto& wind = w.AddComponent<RecordingWind>();
        wind.typeWind = s.kind;
        wind.journal = &journal;
        windows.push_back(&wind);
        SceneState* state = nullptr;
        if (s.withState) {
          engine::Object& panel = root.scene().CreateObject("Panel", &w);
          // Gives the window's state a container of its own, apart from the play state on the
          // root, for the controller on this panel to work with.
          panel.CreateContainer();
          state = &panel.AddComponent<SceneState>();
          panel.AddComponent<engine::Canvas>();
          panel.AddComponent<engine::UiGroup>();
          panel.AddComponent<CanvasController>();
        }
        states.push_back(state);
        if (!s.active) w.SetActive(false);
      }
      winds = &windsObject->AddComponent<WindManager>();
    });
    t.Step(0.01);
  }
};

}  // namespace

// The second OpenWind and the second CloseWind must leave no trace, so the journal holds one entry
// for each hook.
TEST(Windows, OpenAndCloseByKindPauseThePlayBeneath) {
  Scene s;
  RecordingWind& w = *s.windows[0];
  auto* group = s.states[0]->object().GetComponent<engine::UiGroup>();
  EXPECT_FALSE(s.winds->IsOpenAnyWind());
  s.t.Step(0.01);
  const int before = s.counter->frames;
  // Without this, a counter that did not run at all would pass the pause check below.
  ASSERT_GT(before, 0);

  s.winds->OpenWind(TypeWind::Start_WaitingOpponent);
  s.winds->OpenWind(TypeWind::Start_WaitingOpponent);  // already open: nothing
  EXPECT_EQ(s.journal, (std::vector<std::string>{"open visible"})) << "pushed first, told after";
  EXPECT_TRUE(s.winds->IsOpenWind(TypeWind::Start_WaitingOpponent));
  EXPECT_FALSE(s.winds->IsOpenWind(TypeWind::WinArena2));
  EXPECT_TRUE(s.winds->IsOpenAnyWind());
  EXPECT_EQ(group->Alpha(), 1) << "the window's canvas shows with its state";

  s.t.Run(0.1, 0.01);
  EXPECT_EQ(s.counter->frames, before) << "the play beneath an open window is paused";
  EXPECT_TRUE(w.sceneStateTHIS()->IsTopmost());

  s.winds->CloseWind(TypeWind::Start_WaitingOpponent, 0);
  s.winds->CloseWind(TypeWind::Start_WaitingOpponent, 0);  // already closed: nothing
  EXPECT_EQ(s.journal, (std::vector<std::string>{"open visible", "close visible"}));
  EXPECT_FALSE(s.winds->IsOpenAnyWind());
  EXPECT_EQ(group->Alpha(), 0);
  s.t.Step(0.01);
  EXPECT_EQ(s.counter->frames, before + 1) << "the play goes on once the window is closed";
}

// Time scale 0 stops game time, so only a close counted in real time can happen. The runs stop at
// 2.9 s and 3.1 s, on either side of the 3 s delay.
TEST(Windows, DelayedCloseRunsInRealTimeAndActsOnTheWindowAsItIsThen) {
  Scene s;
  s.t.runtime.SetTimeScale(0);
  s.winds->OpenWind(TypeWind::WinArena2);
  s.winds->CloseWind(TypeWind::WinArena2, 3);
  s.t.Run(2.9, 0.1);
  EXPECT_TRUE(s.winds->IsOpenWind(TypeWind::WinArena2));
  s.t.Run(0.2, 0.1);
  EXPECT_FALSE(s.winds->IsOpenWind(TypeWind::WinArena2)) << "closed after 3 real seconds at time scale 0";

  // A pending close cannot be cancelled: closing and reopening in between does not stop it.
  s.winds->OpenWind(TypeWind::WinArena2);
  // The first close is still pending when the window is closed at once and opened again; after 1 s
  // it closes the reopened window.
  s.winds->CloseWind(TypeWind::WinArena2, 1);
  s.winds->CloseWind(TypeWind::WinArena2, 0);
  s.winds->OpenWind(TypeWind::WinArena2);
  s.t.Run(1.1, 0.1);
  EXPECT_FALSE(s.winds->IsOpenWind(TypeWind::WinArena2));
}

// Only the manager component is destroyed; the windows remain and can be read. Running 1 s passes
// both 0.5 s delays. The window still being open and the empty error log show that neither close
// ran.
TEST(Windows, PendingClosesAreDroppedWithTheManager) {
  Scene s;
  engine::LogCapture log;
  s.winds->OpenWind(TypeWind::WinArena2);
  s.winds->CloseWind(TypeWind::WinArena2, 0.5f);
  s.winds->CloseWind(TypeWind::Meta_Shop, 0.5f);  // no such window: would fail when it runs
  EXPECT_EQ(s.winds->PendingCloses(), 2u);
  RecordingWind& w = *s.windows[1];
  s.winds->Destroy();
  s.t.Run(1, 0.1);
  EXPECT_TRUE(w.IsOpenWind()) << "the close died with the manager";
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// Calls that act at once throw to the caller. A delayed close has returned by the time the kind is
// looked up, so its error can only be logged.
TEST(Windows, UnknownKindsRaiseKeyNotFound) {
  Scene s;
  EXPECT_THROW(s.winds->OpenWind(TypeWind::Meta_Shop), std::out_of_range);
  EXPECT_THROW(s.winds->CloseWind(TypeWind::Meta_Shop, 0), std::out_of_range);
  EXPECT_THROW(s.winds->IsOpenWind(TypeWind::Meta_Shop), std::out_of_range);
  EXPECT_THROW(s.winds->UpdateParam(TypeWind::Meta_Shop, 1, 0), std::out_of_range);

  testing_support::ExpectLoggedError fault("WindManager: no window of kind 1001");
  s.winds->CloseWind(TypeWind::Meta_Shop, 0.2f);  // accepted now, fails inside the delayed call
  s.t.Run(0.3, 0.1);
}

// Only the float overload is overridden, so a single entry in the first window's list shows both
// the routing by kind and that the value and index arrive unchanged.
TEST(Windows, ValuesReachTheWindowsOwnOverloads) {
  Scene s;
  RecordingWind& w = *s.windows[0];
  s.winds->UpdateParam(TypeWind::Start_WaitingOpponent, 2.5f, 3);
  s.winds->UpdateParam(TypeWind::Start_WaitingOpponent, 7, 1);            // not overridden: ignored
  s.winds->UpdateParam(TypeWind::Start_WaitingOpponent, std::string("x"), 0);
  s.winds->UpdateParam(TypeWind::Start_WaitingOpponent, engine::Color::White(), 0);
  s.winds->UpdateParam(TypeWind::Start_WaitingOpponent, engine::Sprite{}, 0);
  EXPECT_EQ(w.floats, (std::vector<std::pair<float, int>>{{2.5f, 3}}));
  EXPECT_TRUE(s.windows[1]->floats.empty());
}

TEST(Windows, DuplicateKindIsReportedAndSkippedAndLaterWindowsStillRegister) {
  // Set up before the scene, because the duplicate is reported while the scene starts up.
  testing_support::ExpectLoggedError taken("has kind 16, already taken by");
  Scene s({{TypeWind::WinArena2}, {TypeWind::WinArena2}, {TypeWind::LossArena2}});
  EXPECT_EQ(s.windows[0]->inits, 1);
  EXPECT_EQ(s.windows[1]->inits, 0) << "the duplicate is neither registered nor initialised";
  EXPECT_EQ(s.windows[2]->inits, 1);
  s.winds->OpenWind(TypeWind::WinArena2);
  // The first window found keeps the kind, so opening WinArena2 reaches it and leaves the
  // duplicate closed.
  EXPECT_TRUE(s.windows[0]->IsOpenWind());
  EXPECT_FALSE(s.windows[1]->IsOpenWind());
  s.winds->OpenWind(TypeWind::LossArena2);
  EXPECT_TRUE(s.windows[2]->IsOpenWind());
}

// An inactive window is still registered, so it can be opened by kind once its object is active.
// The window without a state is registered too, and fails only when it is opened.
TEST(Windows, WindowInactiveAtCreationOpensLaterAndOneWithoutStateSaysSo) {
  Scene s({{TypeWind::WinArena2, false}, {TypeWind::LossArena2, true, false}});
  s.windows[0]->object().SetActive(true);
  s.winds->OpenWind(TypeWind::WinArena2);
  EXPECT_TRUE(s.winds->IsOpenWind(TypeWind::WinArena2));
  // The back of the list is the top of the stack.
  EXPECT_EQ(s.stack->States().back(), s.states[0]);

  try {
    s.winds->OpenWind(TypeWind::LossArena2);
    FAIL() << "a window without a state cannot open";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("has no scene state"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(s.winds->IsOpenWind(TypeWind::LossArena2));
}

// Runs the whole path from a click to the window, with the plain WindStd instead of the recording
// one.
TEST(Windows, ButtonsOpenAndCloseTheirWindow) {
  TestRuntime t;
  engine::TaskServices services(t.runtime);
  t.EmptyScene();
  engine::Button* open = nullptr;
  engine::Button* close = nullptr;
  AbstractWind* wind = nullptr;
  t.runtime.Build("Scene", nullptr, [&](engine::Object& root) {
    auto& stack = root.AddComponent<SceneStateManager>();
    auto& play = root.AddComponent<SceneState>();
    stack.InitialStates.emplace_back(play);
    engine::Object& w = root.scene().CreateObject("Wind", &root);
    w.CreateContainer();
    w.AddComponent<SceneState>();
    wind = &w.AddComponent<WindStd>();
    wind->typeWind = TypeWind::Meta_Setting;
    engine::Object& closeObject = root.scene().CreateObject("Close", &w);
    // No kind is set for the close button: it sits below the window it has to close. Its engine
    // button is on a child object, while the open button has its own on the same object.
    closeObject.AddComponent<ButtonWindClose>();
    close = &root.scene().CreateObject("Image", &closeObject).AddComponent<engine::Button>();
    root.AddComponent<WindManager>();
    engine::Object& openObject = root.scene().CreateObject("Open", &root);
    // The open button lies outside the window, so it needs the kind to find it through the
    // manager.
    openObject.AddComponent<ButtonWindOpen>().typeWind = TypeWind::Meta_Setting;
    open = &openObject.AddComponent<engine::Button>();
  });
  t.Step(0.01);
  open->Click();
  EXPECT_TRUE(wind->IsOpenWind());
  close->Click();
  EXPECT_FALSE(wind->IsOpenWind());
}
