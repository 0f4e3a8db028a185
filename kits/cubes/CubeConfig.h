#pragma once
#include <vector>

#include "engine/render/Mesh.h"

namespace zonehold {

/// The cubes' looks by level; its length is the number of levels.
struct CubeConfig {
  std::vector<engine::Material> LevelMaterialS;
  int LevelCount() const { return static_cast<int>(LevelMaterialS.size()); }
};

}  // namespace zonehold
