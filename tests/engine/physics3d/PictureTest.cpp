// Boxes dropped on a plane, seen through a perspective camera and drawn off-screen: the physics
// drives the objects that the mesh renderers draw. The picture is written to the build folder
// (physics3d-boxes.png) for a look.
#include <gtest/gtest.h>

#include "Physics3DFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"

using namespace physics3d_test;

namespace {

TEST(Picture, BoxesOnAPlaneThroughAPerspectiveCamera) {
  auto graphics = Graphics::Create({.width = 480, .height = 320, .window = false});
  ASSERT_TRUE(graphics);
  {
    testing_support::TestRuntime rt;
    graphics->Attach(rt.runtime);
    Physics3D::Install(rt.runtime, PhysicsLayers());
    Scene& scene = rt.EmptyScene();
    Object& cam = scene.CreateObject("camera");
    cam.transform().SetPosition({0, 7, -12});
    cam.transform().SetRotation(Quat::LookRotation(Vec3{0, -7, 12}));
    auto& camera = cam.AddComponent<Camera>();
    camera.projection = Camera::Projection::Perspective;
    camera.fieldOfView = 50;
    camera.background = Color::Rgba8(40, 50, 70);

    Object& ground = scene.CreateObject("ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider3D>(Vec3{16, 1, 16});
    ground.AddComponent<MeshRenderer>().SetMesh(Mesh::Box({16, 1, 16}));
    ground.GetComponent<MeshRenderer>()->material().color = Color::Rgba8(90, 160, 80);
    // Its two large triangles would sort among the boxes' small ones: a ground goes first.
    ground.GetComponent<MeshRenderer>()->orderInLayer = -1;
    const Color colours[] = {Color::Rgba8(220, 70, 60), Color::Rgba8(240, 200, 60), Color::Rgba8(70, 120, 230)};
    for (int i = 0; i < 12; ++i) {
      Object& box = scene.CreateObject("box");
      box.transform().SetPosition({static_cast<float>(i % 4) * 1.6f - 2.4f, 1.0f + static_cast<float>(i / 4) * 1.5f,
                                   static_cast<float>(i % 3) * 1.4f - 1.4f});
      box.transform().SetRotation(Quat::Euler(static_cast<float>(i) * 17, static_cast<float>(i) * 29, 0));
      box.AddComponent<Body3D>();
      box.AddComponent<BoxCollider3D>();
      auto& r = box.AddComponent<MeshRenderer>();
      r.SetMesh(Mesh::Box({1, 1, 1}));
      r.material().color = colours[i % 3];
    }
    rt.Run(3.0);
    ASSERT_TRUE(graphics->SavePng(ZH_BINARY_DIR "/physics3d-boxes.png"));
    // The boxes lie on the ground, in view: the centre of the picture is no longer the plain ground.
    int boxPixels = 0;
    for (int y = 60; y < 260; y += 4)
      for (int x = 100; x < 380; x += 4) {
        Color c = graphics->ReadPixel(x, y).value_or(Color{});
        if (c.r > c.g + 0.1f || c.b > c.g + 0.1f) ++boxPixels;
      }
    EXPECT_GT(boxPixels, 100);
    for (Object* o : scene.RootObjects()) {
      if (o->Name() != "box") continue;
      EXPECT_NEAR(o->transform().Position().y, 0.5f, 0.8f);
    }
  }
}

}  // namespace
