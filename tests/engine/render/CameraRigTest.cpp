// The camera rig: the live view by priority, its pose and lens on the real camera at once, and a
// view that follows an object.
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "support/TestRuntime.h"

using namespace engine;

TEST(CameraRig, TheLiveViewIsPutOnTheCameraAtOnceAndFollowsItsTarget) {
  testing_support::TestRuntime t;
  Scene& s = t.EmptyScene();
  auto& rig = s.CreateObject("Rig").AddComponent<CameraRig>();
  rig.camera = &s.CreateObject("Camera").AddComponent<Camera>();
  auto& a = s.CreateObject("A").AddComponent<VirtualCamera>();
  auto& b = s.CreateObject("B").AddComponent<VirtualCamera>();
  a.transform().SetPosition({1, 2, -30});
  a.transform().SetRotation(Quat::Euler(-40, 0, 0));
  a.orthographicSize = 15;
  b.orthographicSize = 9;
  Object& target = s.CreateObject("Target");
  target.transform().SetPosition({5, 6, 0});
  b.follow = &target;
  b.followOffset = {0, -4, -30};
  rig.Add(a);
  rig.Add(b);
  // Adding a view a second time must leave the choice of the live view as it was.
  rig.Add(a);  // once

  EXPECT_EQ(rig.Live(), &a) << "equal priorities: the first added";
  // Called directly, so pose and lens are checked without a frame having to run.
  rig.Apply();
  EXPECT_EQ(rig.camera->transform().Position(), (Vec3{1, 2, -30}));
  EXPECT_FLOAT_EQ(rig.camera->orthographicSize, 15);

  // Priority is read again on the next Apply; the view need not be added anew. The camera then
  // stands at target plus offset: (5, 6, 0) + (0, -4, -30) = (5, 2, -30).
  b.priority = 10;
  rig.Apply();
  EXPECT_EQ(rig.camera->transform().Position(), (Vec3{5, 2, -30}));
  EXPECT_FLOAT_EQ(rig.camera->orthographicSize, 9);
  target.transform().SetPosition({-3, 0, 0});
  t.Step();  // the rig's late update
  EXPECT_EQ(rig.camera->transform().Position(), (Vec3{-3, -4, -30}));

  // b still has priority 10, so a can win only because b's object is inactive.
  b.object().SetActive(false);
  EXPECT_EQ(rig.Live(), &a) << "a disabled view is never live";
  // The test does not take b out of the rig first; after the step, Live() must still answer a, and
  // b must no longer be used here.
  b.object().Destroy();
  t.Step();
  EXPECT_EQ(rig.Live(), &a);
}
