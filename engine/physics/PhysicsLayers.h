#pragma once
// Named physics layers (up to 32) and the matrix of which layers collide. An object's layer is its
// engine::Object::Layer() index; queries take a mask with one bit per layer. The 2D and the 3D world
// each read their own table of editor data (data/physics/layers.json, data/physics/layers3d.json):
//   { "layers": ["Default", "", "Unit_My", ...],        index = position, "" leaves a slot free
//     "ignore": [["Forest", "*"], ["Hero", "Unit_My"]] } pairs that never collide, "*" = every layer
// Layers collide with every layer unless a pair is ignored.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class DataReport;
class EditorData;

class PhysicsLayers {
 public:
  static constexpr int kMaxLayers = 32;
  static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
  /// Where the 2D world's table lives under the editor data root.
  static constexpr const char* kDataFile = "physics/layers.json";
  /// Where the 3D world's table lives, in the same format.
  static constexpr const char* kDataFile3D = "physics/layers3d.json";

  /// Only "Default" (layer 0); every layer collides with every layer.
  PhysicsLayers();

  /// The layer named `name`, or -1.
  int NameToLayer(std::string_view name) const;
  /// The name of `layer`, or "" for a free or out-of-range slot.
  const std::string& LayerToName(int layer) const;
  /// Names a free slot; false (logged) for an out-of-range index or a name already used elsewhere.
  bool SetName(int layer, std::string name);
  /// The mask of the named layers; unknown names are logged and left out.
  uint32_t GetMask(std::initializer_list<std::string_view> names) const;

  bool Collides(int a, int b) const;
  /// Sets both directions of the pair.
  void SetCollides(int a, int b, bool collide);
  /// The layers that `layer` collides with, one bit each (0 for an out-of-range layer).
  uint32_t CollisionMask(int layer) const;

  /// Reads the table; every problem (unknown layer, bad entry, duplicate name) is reported to the
  /// editor data report with the file and key, and that entry is skipped.
  static PhysicsLayers FromJson(const nlohmann::json& j, const std::string& file, DataReport& report);
  /// Reads `file` under the world's editor data root; the default table when it is missing or
  /// broken (reported to `data`'s report).
  static PhysicsLayers Load(EditorData& data, const char* file = kDataFile);
  /// Makes `--check-data` of `data` read both tables and report their problems.
  static void RegisterDataCheck(EditorData& data);

 private:
  std::array<std::string, kMaxLayers> names_;
  std::array<uint32_t, kMaxLayers> collide_;
};

}  // namespace engine
