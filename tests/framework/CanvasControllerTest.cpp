/*
 * Checks that a window's canvas follows its state in the SceneStateManager, with and without a
 * fade, and that buttons can push and pop that state. Window builds the scene and runs one short
 * frame; the tests then push or pop states and read the UiGroup, the canvas and the camera.
 * Visibility changes within Push and Pop, while becoming topmost takes effect only in the next
 * frame, hence the small Step calls between actions and checks.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/tasks/TaskServices.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"  // Controls.h needs Graphic complete
#include "engine/ui/Controls.h"
#include "framework/windows/CanvasController.h"
#include "framework/windows/FadeCanvasAnimator.h"
#include "framework/flow/PopCurrentStateButton.h"
#include "framework/flow/PushStateButton.h"
#include "framework/flow/SceneStateManager.h"
#include "support/TestRuntime.h"

using namespace zonehold;
using testing_support::TestRuntime;

namespace {

// A scene with a state manager, a bottom play state, and a window: its own sub-container with a
// state, a canvas, a group and a controller (and, when asked, a fade animator).
struct Window {
  TestRuntime t;
  // Built from t.runtime and declared after t, so it is destroyed while the runtime still exists.
  // It stays null for a window without animation.
  std::unique_ptr<engine::TaskServices> tasks;
  SceneStateManager* manager = nullptr;
  SceneState* play = nullptr;
  SceneState* state = nullptr;
  engine::Canvas* canvas = nullptr;
  engine::UiGroup* group = nullptr;
  engine::Camera* camera = nullptr;
  // The raw camera pointer can't tell whether its object still lives; the handle can, which the
  // destruction test needs.
  engine::Handle<engine::Camera> cameraHandle;
  FadeCanvasAnimator* fader = nullptr;
  engine::Object* window = nullptr;

  explicit Window(bool animated, bool disableCamera = true, std::function<void(engine::Object&)> extra = {}) {
    if (animated) tasks = std::make_unique<engine::TaskServices>(t.runtime);
    t.EmptyScene();
    t.runtime.Build("Scene", nullptr, [&](engine::Object& root) {
      manager = &root.AddComponent<SceneStateManager>();
      play = &root.AddComponent<SceneState>();
      manager->InitialStates.emplace_back(*play);
      engine::Object& w = root.scene().CreateObject("Window", &root);
      window = &w;
      // Gives the window a container of its own, apart from the root's, so that components inside
      // it, such as the close button, find the window's state and not the play state.
      w.CreateContainer();
      state = &w.AddComponent<SceneState>();
      if (animated) fader = &w.AddComponent<FadeCanvasAnimator>();
      canvas = &w.AddComponent<engine::Canvas>();
      canvas->SetSortingOrder(7);  // the editor's order
      canvas->SetRenderMode(engine::RenderMode::World);  // edited through the editor camera
      group = &w.AddComponent<engine::UiGroup>();
      group->SetInteractable(false);
      camera = &root.scene().CreateObject("EditorCamera", &root).AddComponent<engine::Camera>();
      cameraHandle = camera;
      auto& cc = w.AddComponent<CanvasController>();
      // These fields are filled in after AddComponent returns, so the controller must not read
      // them while it is being added.
      cc.EditorCamera = camera;
      cc.DisableEditorCamera = disableCamera;
      if (extra) extra(w);
    });
    // Lets the first frame finish, including the destruction of objects at its end; the tests
    // start from a settled scene.
    t.Step(0.001);
  }
};

}  // namespace

TEST(CanvasController, CanvasFollowsItsState) {
  Window w(false);
  engine::UiGroup& g = *w.group;
  EXPECT_EQ(g.Alpha(), 0) << "hidden at creation";
  EXPECT_FALSE(g.BlocksRaycasts());
  EXPECT_EQ(w.canvas->GetRenderMode(), engine::RenderMode::ScreenOverlay) << "the edited canvas becomes an overlay";
  EXPECT_FALSE(w.camera->Enabled());
  EXPECT_EQ(w.canvas->SortingOrder(), 7);

  w.manager->Push(*w.state);
  EXPECT_EQ(g.Alpha(), 1);
  EXPECT_TRUE(g.BlocksRaycasts());
  EXPECT_FALSE(g.Interactable()) << "interactable only once topmost";
  w.t.Step(0.001);
  EXPECT_TRUE(g.Interactable());
  // The editor's 7 lasts only until the state is opened; above the single play state the window
  // gets order 1.
  EXPECT_EQ(w.canvas->SortingOrder(), 1);

  w.manager->Push(*w.play);  // the play state on top again: the window resigns
  w.t.Step(0.001);
  EXPECT_TRUE(g.Interactable()) << "resigning topmost leaves the group interactable";

  // Pop names the state to remove, and here it is not the topmost one; the window must still hide.
  w.manager->Pop(*w.state);
  EXPECT_EQ(g.Alpha(), 0);
  EXPECT_FALSE(g.BlocksRaycasts());
}

TEST(CanvasController, EditorCameraIsDestroyedWhenAsked) {
  Window w(false, false);
  EXPECT_FALSE(w.cameraHandle.IsValid()) << "destroyed at the end of the first frame";
}

TEST(FadeCanvasAnimator, OppositeFadeStopsTheRunningOne) {
  Window w(true);
  // The appear fade is the longer one on purpose. Were it left running, it would outlast the 0.2 s
  // closing fade and bring the window back to opaque.
  w.fader->AppearDuration = 1.0f;
  w.fader->DisappearDuration = 0.2f;
  engine::UiGroup& g = *w.group;
  // Opened and closed quickly with unequal durations: the closing fade wins, never left opaque.
  w.manager->Push(*w.state);
  w.t.Run(0.2, 0.05);
  float mid = g.Alpha();
  EXPECT_GT(mid, 0);
  EXPECT_LT(mid, 1);
  w.manager->Pop(*w.state);
  EXPECT_EQ(w.tasks->tweens().ActiveCount(), 1u) << "the appear fade was stopped";
  EXPECT_FALSE(g.BlocksRaycasts());
  // Longer than the 0.8 s the appear fade had left, so a fade that was not stopped would show in
  // the alpha.
  w.t.Run(1.5, 0.05);
  EXPECT_EQ(g.Alpha(), 0);
  EXPECT_EQ(w.tasks->tweens().ActiveCount(), 0u);

  w.manager->Push(*w.state);
  w.t.Run(1.2, 0.1);
  EXPECT_EQ(g.Alpha(), 1);
}

TEST(StateButtons, ClicksPushAndPopTheirStates) {
  engine::Button* pushButton = nullptr;
  engine::Button* popButton = nullptr;
  PushStateButton* push = nullptr;
  // The open button is placed beside the window, under its parent, and the close button inside it.
  // Only the latter falls under the window's group, so only its clicks depend on the group being
  // interactable.
  Window w(false, true, [&](engine::Object& win) {
    engine::Object& p = win.scene().CreateObject("Open", win.Parent());
    pushButton = &p.AddComponent<engine::Button>();
    push = &p.AddComponent<PushStateButton>();
    engine::Object& c = win.scene().CreateObject("Close", &win);
    popButton = &c.AddComponent<engine::Button>();
    c.AddComponent<PopCurrentStateButton>();  // pops the window's own state
  });
  push->State = w.state;
  pushButton->Click();
  EXPECT_TRUE(w.state->IsVisible());
  popButton->Click();
  EXPECT_TRUE(w.state->IsVisible()) << "the window takes clicks only once it is topmost";
  w.t.Step(0.001);
  popButton->Click();
  EXPECT_FALSE(w.state->IsVisible());
  // Only the play state is left on the stack.
  EXPECT_EQ(w.manager->States().size(), 1u);
}
