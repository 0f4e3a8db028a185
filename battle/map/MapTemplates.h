#pragma once
// The battle map's looks, from data/templates/map.json: the outline paths of both sides' territory
// and the warehouse's preview path (colour, width, texture), the drag markers ("stop", "noWay"),
// the camera rig (the real camera and its build and arena views: tilt, distance, size), and the
// forest's tree templates. A scene puts them under its services:
//   ZonaMM        finds "ZonaOutline_my" / "ZonaOutline_enemy" by name at Init;
//   UserAction_Build  gets a "BuildPreviewPath" child;
//   UIFollowerManager gets "Follower_stop" and "Follower_noWay" on its canvas;
//   CameraMM      gets a "BattleCameraRig" child (it finds the rig, the camera and the views);
//   ForestMM      gets its tree templates as children from AddTrees.
#include <string>

#include "engine/core/Runtime.h"

namespace zonehold {

struct MapTemplates {
  static constexpr const char* kFile = "templates/map.json";
  static constexpr const char* kCameraRig = "BattleCameraRig";
  static constexpr const char* kPreviewPath = "BuildPreviewPath";
  /// Names of the rig's children.
  static constexpr const char* kCamera = "Camera";
  static constexpr const char* kBuildCamera = "BuildCamera";
  static constexpr const char* kArenaCamera = "ArenaCamera";

  /// Registers every template of the world's editor data (problems go to its report).
  static void Register(engine::Runtime& runtime);
  static void Register(engine::Runtime& runtime, engine::EditorData& data);
  /// Adds the tree templates under `forest` (the forest service's object), in file order.
  static void AddTrees(engine::Object& forest);
  static void AddTrees(engine::Object& forest, engine::EditorData& data);
};

}  // namespace zonehold
