#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Runtime.h"
#include "framework/CanvasController.h"
#include "framework/FadeCanvasAnimator.h"
#include "framework/PopCurrentStateButton.h"
#include "framework/PushStateButton.h"
#include "framework/SceneStateManager.h"
#include "support/TestRuntime.h"

using namespace zonehold;
using testing_support::TestRuntime;

namespace {

struct FakeCamera : engine::Component {};

struct FakeCanvas : engine::Component, ICanvas {
  int order = 7;  // the editor's order
  const engine::Component* camera = nullptr;
  int SortingOrder() const override { return order; }
  void SetSortingOrder(int o) override { order = o; }
  bool RendersThroughCamera(const engine::Component& c) const override { return camera == &c; }
  void SetScreenSpaceOverlay() override { camera = nullptr; }
};

struct FakeGroup : engine::Component, ICanvasGroup {
  float alpha = 1;
  bool blocks = true, interactable = false;
  float Alpha() const override { return alpha; }
  void SetAlpha(float a) override { alpha = a; }
  bool BlocksRaycasts() const override { return blocks; }
  void SetBlocksRaycasts(bool b) override { blocks = b; }
  bool Interactable() const override { return interactable; }
  void SetInteractable(bool i) override { interactable = i; }
};

struct FakeButton : engine::Component, IClickable {
  std::vector<std::function<void()>> listeners;
  void AddClickListener(std::function<void()> l) override { listeners.push_back(std::move(l)); }
  void Click() {
    for (auto& l : listeners) l();
  }
};

// A scene with a state manager, a bottom play state, and a window: its own sub-container with a
// state, a canvas, a group and a controller (and, when asked, a fade animator).
struct Window {
  TestRuntime t;
  SceneStateManager* manager = nullptr;
  SceneState* play = nullptr;
  SceneState* state = nullptr;
  FakeCanvas* canvas = nullptr;
  FakeGroup* group = nullptr;
  FakeCamera* camera = nullptr;
  engine::Handle<FakeCamera> cameraHandle;
  FadeCanvasAnimator* fader = nullptr;
  engine::Object* window = nullptr;

  explicit Window(bool animated, bool disableCamera = true, std::function<void(engine::Object&)> extra = {}) {
    t.EmptyScene();
    t.runtime.Build("Scene", nullptr, [&](engine::Object& root) {
      manager = &root.AddComponent<SceneStateManager>();
      play = &root.AddComponent<SceneState>();
      manager->InitialStates.emplace_back(*play);
      engine::Object& w = root.scene().CreateObject("Window", &root);
      window = &w;
      w.CreateContainer();
      state = &w.AddComponent<SceneState>();
      if (animated) fader = &w.AddComponent<FadeCanvasAnimator>();
      canvas = &w.AddComponent<FakeCanvas>();
      group = &w.AddComponent<FakeGroup>();
      camera = &w.AddComponent<FakeCamera>();
      cameraHandle = camera;
      canvas->camera = camera;
      auto& cc = w.AddComponent<CanvasController>();
      cc.EditorCamera = camera;
      cc.DisableEditorCamera = disableCamera;
      if (extra) extra(w);
    });
    t.Step(0.001);
  }
};

}  // namespace

TEST(CanvasController, CanvasFollowsItsState) {
  Window w(false);
  FakeGroup& g = *w.group;
  EXPECT_EQ(g.alpha, 0) << "hidden at creation";
  EXPECT_FALSE(g.blocks);
  EXPECT_EQ(w.canvas->camera, nullptr) << "the editor camera's canvas becomes an overlay";
  EXPECT_FALSE(w.camera->Enabled());

  w.manager->Push(*w.state);
  EXPECT_EQ(g.alpha, 1);
  EXPECT_TRUE(g.blocks);
  EXPECT_FALSE(g.interactable) << "interactable only once topmost";
  w.t.Step(0.001);
  EXPECT_TRUE(g.interactable);
  EXPECT_EQ(w.canvas->order, 1);

  w.manager->Push(*w.play);  // the play state on top again: the window resigns
  w.t.Step(0.001);
  EXPECT_TRUE(g.interactable) << "resigning topmost leaves the group interactable";

  w.manager->Pop(*w.state);
  EXPECT_EQ(g.alpha, 0);
  EXPECT_FALSE(g.blocks);
}

TEST(CanvasController, EditorCameraIsDestroyedWhenAsked) {
  Window w(false, false);
  EXPECT_FALSE(w.cameraHandle.IsValid()) << "destroyed at the end of the first frame";
}

TEST(FadeCanvasAnimator, OppositeFadeStopsTheRunningOne) {
  Window w(true);
  w.fader->AppearDuration = 1.0f;
  w.fader->DisappearDuration = 0.2f;
  FakeGroup& g = *w.group;
  // Opened and closed quickly with unequal durations: the closing fade wins, never left opaque.
  w.manager->Push(*w.state);
  w.t.Step(0.1);
  float mid = g.alpha;
  EXPECT_GT(mid, 0);
  EXPECT_LT(mid, 1);
  w.manager->Pop(*w.state);
  EXPECT_EQ(w.fader->RunningFades(), 1);
  EXPECT_FALSE(g.blocks);
  w.t.Run(1.5, 0.05);
  EXPECT_EQ(g.alpha, 0);
  EXPECT_EQ(w.fader->RunningFades(), 0);

  w.manager->Push(*w.state);
  w.t.Step(0.25);
  EXPECT_GT(g.alpha, 0.3f) << "the fades ease out: ahead of a linear fade";
  w.t.Run(1, 0.1);
  EXPECT_EQ(g.alpha, 1);
}

TEST(StateButtons, ClicksPushAndPopTheirStates) {
  FakeButton* pushButton = nullptr;
  FakeButton* popButton = nullptr;
  PushStateButton* push = nullptr;
  Window w(false, true, [&](engine::Object& win) {
    engine::Object& p = win.scene().CreateObject("Open", win.Parent());
    pushButton = &p.AddComponent<FakeButton>();
    push = &p.AddComponent<PushStateButton>();
    engine::Object& c = win.scene().CreateObject("Close", &win);
    popButton = &c.AddComponent<FakeButton>();
    c.AddComponent<PopCurrentStateButton>();  // pops the window's own state
  });
  push->State = w.state;
  pushButton->Click();
  EXPECT_TRUE(w.state->IsVisible());
  popButton->Click();
  EXPECT_FALSE(w.state->IsVisible());
  EXPECT_EQ(w.manager->States().size(), 1u);
}
