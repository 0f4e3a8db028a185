#pragma once
#include <span>
#include <utility>
#include <vector>

namespace zonehold {

/// Which triangles a step keeps, and which it splits.
class Fun_Triangles {
 public:
  /// Empties `trianglesNew`, then appends, in their own order, the new indices of every triangle
  /// whose three corners all stay (`dic_oldN_newN` >= 0).
  static void Get_Triangles_3points(std::span<const int> trianglesOld, const std::vector<int>& dic_oldN_newN,
                                    std::vector<int>& trianglesNew);
  /// For every triangle with one or two corners kept: its edges from a kept to a removed corner into
  /// `gran_oldN_oldN` (once each), and the triangle, turned so its kept corners come first (winding
  /// kept), into `trianglesOld_1_0_0` (one kept) or `trianglesOld_1_1_0` (two kept). Appends.
  static void Get_GraniSplit(std::span<const int> trianglesOld, const std::vector<int>& dic_oldN_newN,
                             std::vector<std::pair<int, int>>& gran_oldN_oldN, std::vector<int>& trianglesOld_1_0_0,
                             std::vector<int>& trianglesOld_1_1_0);
  /// Appends `edge` unless an equal pair is there.
  static void GraniSplit_ADD(std::vector<std::pair<int, int>>& gran_oldN_oldN, std::pair<int, int> edge);
};

}  // namespace zonehold
