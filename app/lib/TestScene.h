#pragma once
// The test scene that a windowed run and --screenshot open until the game's own scenes exist: a
// tilted orthographic camera over a green ground plane with a few meshes and outline paths on it,
// and a canvas with a title label and a button that counts its clicks (with a click sound).
// Its probes name world points and the colour the picture must show there; the screenshot test checks them.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"

namespace zonehold {

constexpr int kTestSceneIndex = 100;
constexpr const char* kTestSceneName = "TestScene";

/// A point of the test scene and the colour it is drawn in: a world point, or (`onScreen`) a pixel
/// of the 540x960 picture.
struct TestSceneProbe {
  const char* what;
  engine::Vec3 world;
  engine::Color color;
  bool onScreen = false;
};

/// Colours of the test scene, to check pictures of it.
namespace test_scene {
constexpr engine::Color kBackground = engine::Color::Rgba8(24, 28, 36);
constexpr engine::Color kGround = engine::Color::Rgba8(76, 140, 64);
constexpr engine::Color kRedHouse = engine::Color::Rgba8(210, 50, 40);
constexpr engine::Color kBlueHouse = engine::Color::Rgba8(40, 90, 210);
constexpr engine::Color kOutline = engine::Color::Rgba8(250, 240, 120);
constexpr engine::Color kButton = engine::Color::Rgba8(235, 140, 40);
}  // namespace test_scene

/// Fills `scene` with the test scene.
void BuildTestScene(engine::Scene& scene);
/// Points whose colour is known in any picture of the test scene.
std::vector<TestSceneProbe> TestSceneProbes();

}  // namespace zonehold
