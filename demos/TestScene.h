#pragma once
// The test scene ("TestScene", build index 100) that a windowed run and --screenshot open until
// the game's own scenes exist: a tilted orthographic camera over a green ground plane with a few
// meshes and outline paths on it, and a canvas with a title label and a button ("Canvas/Button")
// that counts its clicks (with a click sound) and puts a marker on the ground for each, so a click
// changes the world's state hash.
#include "engine/core/Math.h"
#include "engine/core/Scene.h"

namespace zonehold {

constexpr const char* kTestSceneName = "TestScene";

/// Colours of the test scene, to check pictures of it.
namespace test_scene {
constexpr engine::Color kBackground = engine::Color::Rgba8(24, 28, 36);
constexpr engine::Color kGround = engine::Color::Rgba8(76, 140, 64);
constexpr engine::Color kRedHouse = engine::Color::Rgba8(210, 50, 40);
constexpr engine::Color kBlueHouse = engine::Color::Rgba8(40, 90, 210);
constexpr engine::Color kOutline = engine::Color::Rgba8(250, 240, 120);
constexpr engine::Color kButton = engine::Color::Rgba8(235, 140, 40);
constexpr engine::Color kMarker = engine::Color::Rgba8(250, 250, 250);
}  // namespace test_scene

/// Fills `scene` with the test scene.
void BuildTestScene(engine::Scene& scene);

}  // namespace zonehold
