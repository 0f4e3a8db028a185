#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace zonehold {

/// Which vertices stay inside a box.
class Fun_Vertices {
 public:
  /// Empties the outputs, then numbers, in index order, every vertex whose three coordinates lie
  /// strictly between OtDoMin and OtDoMax: `dic_oldN_newN` (one entry per old vertex, -1 for one
  /// that goes) gets its new index, `list_oldN` its old index and `list_NewV` its position.
  static void Get_VerticesOldNew(const std::vector<engine::Vec3>& verticesOld, engine::Vec3 OtDoMin,
                                 engine::Vec3 OtDoMax, std::vector<int>& list_oldN,
                                 std::vector<engine::Vec3>& list_NewV, std::vector<int>& dic_oldN_newN);
};

}  // namespace zonehold
