#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

struct CameraCase {
  const char* name;
  Camera::Projection projection;
  Vec3 position;
  Vec3 euler;
};

Camera& MakeCamera(Scene& scene, const CameraCase& c) {
  Object& o = scene.CreateObject(c.name);
  o.transform().SetPosition(c.position);
  o.transform().SetRotation(Quat::Euler(c.euler));
  auto& cam = o.AddComponent<Camera>();
  cam.projection = c.projection;
  cam.orthographicSize = 5;
  cam.fieldOfView = 60;
  cam.SetScreenSize({540, 960});
  return cam;
}

void ExpectNear(Vec3 a, Vec3 b, float tol, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, tol) << what;
  EXPECT_NEAR(a.y, b.y, tol) << what;
  EXPECT_NEAR(a.z, b.z, tol) << what;
}

const CameraCase kCameras[] = {
    {"ortho down", Camera::Projection::Orthographic, {1, 2, -10}, {0, 0, 0}},
    {"ortho tilted", Camera::Projection::Orthographic, {0, -10, -17}, {-30, 0, 0}},
    {"ortho turned", Camera::Projection::Orthographic, {3, -8, -12}, {-35, 20, 10}},
    {"perspective down", Camera::Projection::Perspective, {1, 2, -10}, {0, 0, 0}},
    {"perspective tilted", Camera::Projection::Perspective, {0, -10, -17}, {-30, 0, 0}},
    {"perspective turned", Camera::Projection::Perspective, {3, -8, -12}, {-35, 20, 10}},
};

}  // namespace

TEST(Camera, ScreenAndWorldRoundTripsForBothKinds) {
  testing_support::TestRuntime rt;
  Scene& scene = rt.EmptyScene();
  const Vec2 pixels[] = {{0, 0}, {270, 480}, {539, 959}, {100, 800}, {500, 20}};
  const Vec3 worlds[] = {{0, 0, 0}, {2, 3, 0}, {-4, 1, -1}, {1.5f, -2, 0.5f}};
  for (const CameraCase& c : kCameras) {
    Camera& cam = MakeCamera(scene, c);
    for (Vec2 p : pixels) {
      std::string what = std::string(c.name) + " pixel " + std::to_string(p.x) + "," + std::to_string(p.y);
      Vec3 ground = cam.ScreenToGround(p);
      EXPECT_NEAR(ground.z, 0, 1e-4f) << what;
      Vec3 back = cam.WorldToScreenPoint(ground);
      EXPECT_NEAR(back.x, p.x, 0.02f) << what;
      EXPECT_NEAR(back.y, p.y, 0.02f) << what;
      // The ray starts on the near plane, over the same pixel.
      Ray ray = cam.ScreenPointToRay(p);
      EXPECT_NEAR(ray.direction.Length(), 1, 1e-5f) << what;
      ExpectNear(cam.WorldToScreenPoint(ray.origin), {p.x, p.y, cam.nearClip}, 0.02f, what);
    }
    for (Vec3 w : worlds) {
      std::string what = std::string(c.name) + " world point";
      Vec3 s = cam.WorldToScreenPoint(w);
      EXPECT_GT(s.z, 0) << what;
      ExpectNear(cam.ScreenToWorldPoint(s), w, 2e-3f, what);
    }
  }
}

TEST(Camera, ProjectionScaleAndCentre) {
  testing_support::TestRuntime rt;
  Scene& scene = rt.EmptyScene();
  Camera& ortho = MakeCamera(scene, {"o", Camera::Projection::Orthographic, {1, 2, -10}, {0, 0, 0}});
  // Half the height (5 units) is 480 pixels: 96 pixels per unit, the camera's x, y at the centre.
  ExpectNear(ortho.WorldToScreenPoint({1, 2, 0}), {270, 480, 10}, 1e-3f, "centre");
  ExpectNear(ortho.WorldToScreenPoint({2, 3, 0}), {366, 576, 10}, 1e-3f, "one unit up-right");
  ExpectNear(ortho.ScreenToGround({270, 480}), {1, 2, 0}, 1e-4f, "ground at centre");

  Camera& persp = MakeCamera(scene, {"p", Camera::Projection::Perspective, {0, 0, -10}, {0, 0, 0}});
  persp.fieldOfView = 90;
  // With 90 degrees a point as far up as it is ahead sits on the top edge; farther things shrink.
  ExpectNear(persp.WorldToScreenPoint({0, 4, -6}), {270, 960, 4}, 1e-2f, "top edge");
  ExpectNear(persp.WorldToScreenPoint({0, 4, 6}), {270, 480 + 480 * 4 / 16.0f, 16}, 1e-2f, "farther");
}

TEST(Camera, RayParallelToTheGroundGivesItsOrigin) {
  testing_support::TestRuntime rt;
  Scene& scene = rt.EmptyScene();
  Object& o = scene.CreateObject("side");
  o.transform().SetPosition({0, 0, -3});
  o.transform().SetRotation(Quat{0.5f, 0.5f, 0.5f, 0.5f});  // forward is exactly +x
  auto& cam = o.AddComponent<Camera>();
  cam.SetScreenSize({540, 960});
  for (Vec2 p : {Vec2{270, 480}, Vec2{10, 900}}) {
    Ray ray = cam.ScreenPointToRay(p);
    ASSERT_EQ(ray.direction.z, 0);
    ExpectNear(cam.ScreenToGround(p), ray.origin, 0, "parallel");
  }
  // A ray leaving the ground behind gives the point behind the camera, not a refusal.
  Object& up = scene.CreateObject("up");
  up.transform().SetPosition({0, 0, -3});
  up.transform().SetRotation(Quat::Euler(180, 0, 0));  // looking away from the ground
  auto& away = up.AddComponent<Camera>();
  away.SetScreenSize({540, 960});
  ExpectNear(away.ScreenToGround({270, 480}), {0, 0, 0}, 1e-4f, "behind");
}

// Kept to a reference shape's width, a tall phone's view shows as much across as that shape and more
// above and below; a wider screen keeps the height. Points and pixels still map both ways. A camera
// 10 units over the ground: the orthographic view's half height is 5, the perspective's 10 tan 30.
TEST(Camera, AViewKeptToAShapesWidthGrowsOnTallerScreensOnly) {
  testing_support::TestRuntime rt;
  Scene& scene = rt.EmptyScene();
  const float t = std::tan(30 * kDeg2Rad);
  const struct {
    Vec2 screen;
    float halfHeight, halfWidth;  // on the ground, for a half height of 1 at 9:16
  } cases[] = {
      {{540, 960}, 1, 0.5625f},         {{1080, 2400}, 1.25f, 0.5625f},
      {{1080, 2520}, 0.5625f * 2520 / 1080, 0.5625f}, {{800, 1000}, 1, 0.8f},
  };
  for (const auto& c : cases)
    for (auto [projection, unit] : {std::pair{Camera::Projection::Orthographic, 5.0f}, std::pair{Camera::Projection::Perspective, 10 * t}}) {
      const bool ortho = projection == Camera::Projection::Orthographic;
      SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y) + (ortho ? " orthographic" : " perspective"));
      Camera& cam = MakeCamera(scene, {"fitted", projection, {1, 2, -10}, {0, 0, 0}});
      cam.matchWidthBelowAspect = 540.0f / 960;
      cam.SetScreenSize(c.screen);
      const float h = c.halfHeight * unit, w = c.halfWidth * unit;
      if (ortho) EXPECT_NEAR(cam.ViewHalfHeight(), h, 1e-4f);
      else EXPECT_NEAR(std::tan(cam.ViewFieldOfView() * kDeg2Rad / 2) * 10, h, 1e-4f);
      ExpectNear(cam.ScreenToGround({c.screen.x, c.screen.y}), {1 + w, 2 + h, 0}, 1e-3f, "corner");
      ExpectNear(cam.WorldToScreenPoint({1 + w, 2 + h, 0}), {c.screen.x, c.screen.y, 10}, 0.05f, "back");
    }
}
