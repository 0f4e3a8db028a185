/*
 * Runs small scene components in a real runtime and checks what they do to transforms, renderers
 * and labels. Most tests load a scene through StackScene, which puts a play state on a state stack
 * and lets the test add its own objects; they then step the runtime and read the results back by
 * object name. The stroke test builds its objects in an empty scene instead and feeds touches
 * through an input device.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "framework/behaviours/DvigRot.h"
#include "framework/behaviours/HideRendererS.h"
#include "framework/behaviours/LookToCamera.h"
#include "framework/behaviours/RandomSpritFlip.h"
#include "framework/flow/SceneState.h"
#include "framework/flow/SceneStateManager.h"
#include "framework/flow/TimeScaleDebugIndicator.h"
#include "support/TestRuntime.h"

using namespace zonehold;
using engine::Vec3;

namespace {

// A scene with a state stack whose play state is `play`; `overlay` is a second state above it,
// pushed when a test wants the play state paused from above.
struct StackScene {
  testing_support::TestRuntime t;
  engine::RenderWorld world;
  engine::Scene* scene = nullptr;
  SceneState* play = nullptr;
  SceneState* overlay = nullptr;
  SceneStateManager* manager = nullptr;

  // Runs fill while the scene is being built, after the states exist. The pointers are looked up
  // by name once loading is done, because the references made inside the callback are local to it.
  explicit StackScene(std::function<void(engine::Scene&)> fill) {
    t.runtime.projectContainer().Bind(world);
    t.runtime.RegisterScene(1, "S", [&, fill](engine::Scene& s) {
      auto& m = s.CreateObject("States").AddComponent<SceneStateManager>();
      auto& p = s.CreateObject("Play").AddComponent<SceneState>();
      engine::Object& o = s.CreateObject("Overlay");
      o.CreateContainer();
      o.AddComponent<SceneState>();
      // Only the play state starts on the stack. The overlay exists but stays off it until a test
      // pushes it.
      m.InitialStates = {&p};
      fill(s);
    });
    scene = &t.runtime.LoadScene(1);
    manager = scene->Find("States")->GetComponent<SceneStateManager>();
    play = scene->Find("Play")->GetComponent<SceneState>();
    overlay = scene->Find("Overlay")->GetComponent<SceneState>();
  }
};

}  // namespace

TEST(SceneBehaviours, DvigRotTurnsInUnscaledTimeAndStopsWhilePausedFromAbove) {
  StackScene s([](engine::Scene& sc) { sc.CreateObject("Spinner").AddComponent<DvigRot>().plusRot = {0, 0, 90}; });
  engine::Object& spinner = *s.scene->Find("Spinner");
  s.t.runtime.SetTimeScale(0.25f);
  s.t.Run(0.5, 0.05);
  // Half a second at 90 degrees per second gives 45. Had the 0.25 time scale applied, the angle
  // would be only 11.25.
  float z = spinner.transform().LocalEulerAngles().z;
  EXPECT_NEAR(z, 45, 0.01f) << "90 deg/s of real time whatever the time scale";
  s.manager->Push(*s.overlay);
  // Another half second would bring the angle to 90 if the spinner were still turning.
  s.t.Run(0.5, 0.05);
  EXPECT_NEAR(spinner.transform().LocalEulerAngles().z, z, 1e-3) << "paused from above";
}

TEST(SceneBehaviours, LookToCameraFacesTheMainCameraOrAlongItsSight) {
  StackScene s([](engine::Scene& sc) {
    engine::Object& cam = sc.CreateObject("Camera");
    // Neither LookToCamera below is handed a camera, so the tag is what marks this one as the main
    // camera.
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0, 0, -10});
    cam.AddComponent<engine::Camera>();
    sc.CreateObject("Face").AddComponent<LookToCamera>();
    sc.CreateObject("Away").AddComponent<LookToCamera>().isInverst = true;
  });
  s.t.Step();
  s.t.Step();
  // From the origin the camera lies at z = -10, so facing it means a forward z of -1. The inverted
  // object points the opposite way, which is also the direction the unrotated camera looks.
  Vec3 f = s.scene->Find("Face")->transform().Forward();
  Vec3 a = s.scene->Find("Away")->transform().Forward();
  EXPECT_NEAR(f.z, -1, 1e-4);
  EXPECT_NEAR(a.z, 1, 1e-4);
}

TEST(SceneBehaviours, HiddenRenderersRandomFlipsAndTheTimeScaleReadout) {
  StackScene s([](engine::Scene& sc) {
    auto& sprite = sc.CreateObject("Sprite").AddComponent<engine::SpriteRenderer>();
    sc.CreateObject("Hider").AddComponent<HideRendererS>().renderer_hide = {&sprite};
    engine::Object& flip = sc.CreateObject("Flip");
    // The child's renderer is in place before the flip component is added to its parent, so the
    // component has a sprite to work on.
    sc.CreateObject("Child", &flip).AddComponent<engine::SpriteRenderer>();
    flip.AddComponent<RandomSpritFlip>().isX = true;
    engine::Object& readout = sc.CreateObject("Readout");
    readout.AddComponent<engine::Label>();
    readout.AddComponent<TimeScaleDebugIndicator>();
  });
  // Checked before any step: the renderer must already be hidden when loading ends.
  EXPECT_FALSE(s.scene->Find("Sprite")->GetComponent<engine::SpriteRenderer>()->Enabled());
  s.t.runtime.SetTimeScale(0.5f);
  s.t.Step();
  // The flip itself is random, so only the removal is checked. The object stays; just its
  // component is gone.
  EXPECT_EQ(s.scene->Find("Flip")->GetComponent<RandomSpritFlip>(), nullptr) << "removes itself after its work";
  EXPECT_EQ(s.scene->Find("Readout")->GetComponent<engine::Label>()->Text(), "TimeScale: 0.5");
}

#include "engine/input/Input.h"
#include "engine/io/UtcClock.h"
#include "support/TouchServices.h"
#include "framework/behaviours/DvigPL.h"
#include "framework/input/TouchManager.h"

TEST(SceneBehaviours, DvigPLFollowsHorizontalStrokesAtThreeUnitsPerScreenWidth) {
  engine::Input input;
  testing_support::TestRuntime t;
  testing_support::TouchServices services;
  // The width of 1000 sets the scale: at three units per width, 100 pixels of stroke are worth 0.3
  // units.
  input.SetScreenSize({1000, 2000});
  input.Attach(t.runtime);
  services.Attach(t.runtime);
  t.EmptyScene();
  t.runtime.Build("Touch", nullptr, [](engine::Object& root) { root.AddComponent<TouchManager>(); });
  engine::Object& mover = t.runtime.Build("Mover", nullptr, [](engine::Object& r) { r.AddComponent<DvigPL>(); });
  t.Step();
  input.FeedTouch(1, engine::TouchPhase::Began, {100, 100});
  t.Step();
  // Moves of 100, 100 and 50 pixels, worth 0.3 + 0.3 + 0.15 = 0.75 units. The height stays at 100,
  // so the stroke is purely horizontal.
  for (float x : {200.f, 300.f, 350.f}) {
    input.FeedTouch(1, engine::TouchPhase::Moved, {x, 100});
    t.Step();
  }
  input.FeedTouch(1, engine::TouchPhase::Ended, {350, 100});
  t.Step();
  t.Step();
  // Both are detached while the runtime still exists. Locals are destroyed in reverse order, so
  // input would otherwise outlive the runtime it is attached to.
  services.events.Detach();
  input.Detach();
  // Moved a quarter of the width to the right in all: 0.75 units, however the strokes were cut.
  EXPECT_NEAR(mover.transform().LocalPosition().x, 0.75f, 0.08f);
}
