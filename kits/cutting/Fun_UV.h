#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace zonehold {

/// The UVs of the vertices a step keeps.
class Fun_UV {
 public:
  /// Empties `uvNew`, then gives it the UV of each kept vertex in new order (`uvNew[i]` belongs to
  /// new vertex i). A vertex beyond the end of `uvOld` reads (0, 0).
  static void Get_newUV(const std::vector<engine::Vec2>& uvOld, const std::vector<int>& dic_oldN_newN,
                        std::vector<engine::Vec2>& uvNew);
};

}  // namespace zonehold
