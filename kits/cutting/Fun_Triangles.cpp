/*
 * Sorts triangles by how many of their corners survive, using a table from old to new vertex
 * indices in which a negative entry marks a removed corner. Whole triangles come out in new
 * indices, while crossing ones keep their old indices, because a removed corner has no new one.
 */
#include "kits/cutting/Fun_Triangles.h"

#include <algorithm>

namespace zonehold {

// The table is indexed unchecked, so it must have an entry for every old index used.
void Fun_Triangles::Get_Triangles_3points(std::span<const int> trianglesOld, const std::vector<int>& dic_oldN_newN,
                                          std::vector<int>& trianglesNew) {
  trianglesNew.clear();
  for (size_t p = 0; p + 2 < trianglesOld.size(); p += 3) {
    const int a = dic_oldN_newN[static_cast<size_t>(trianglesOld[p])];
    const int b = dic_oldN_newN[static_cast<size_t>(trianglesOld[p + 1])];
    const int c = dic_oldN_newN[static_cast<size_t>(trianglesOld[p + 2])];
    if (a >= 0 && b >= 0 && c >= 0) trianglesNew.insert(trianglesNew.end(), {a, b, c});
  }
}

void Fun_Triangles::Get_GraniSplit(std::span<const int> trianglesOld, const std::vector<int>& dic_oldN_newN,
                                   std::vector<std::pair<int, int>>& gran_oldN_oldN,
                                   std::vector<int>& trianglesOld_1_0_0, std::vector<int>& trianglesOld_1_1_0) {
  for (size_t p = 0; p + 2 < trianglesOld.size(); p += 3) {
    const int a = trianglesOld[p], b = trianglesOld[p + 1], c = trianglesOld[p + 2];
    const bool ka = dic_oldN_newN[static_cast<size_t>(a)] >= 0;
    const bool kb = dic_oldN_newN[static_cast<size_t>(b)] >= 0;
    const bool kc = dic_oldN_newN[static_cast<size_t>(c)] >= 0;
    const int kept = ka + kb + kc;
    // Triangles wholly on one side have no crossing edge.
    if (kept == 0 || kept == 3) continue;
    // The kept corner comes first in every pair, so neighbours that share a crossing edge produce
    // equal pairs. If only vertex 1 is kept, triangles 0, 1, 2 and 2, 1, 3 give (1, 0), (1, 2) and
    // (1, 3).
    if (ka && !kb) GraniSplit_ADD(gran_oldN_oldN, {a, b});
    if (ka && !kc) GraniSplit_ADD(gran_oldN_oldN, {a, c});
    if (kb && !ka) GraniSplit_ADD(gran_oldN_oldN, {b, a});
    if (kb && !kc) GraniSplit_ADD(gran_oldN_oldN, {b, c});
    if (kc && !ka) GraniSplit_ADD(gran_oldN_oldN, {c, a});
    if (kc && !kb) GraniSplit_ADD(gran_oldN_oldN, {c, b});
    if (kept == 1) {
      if (ka) trianglesOld_1_0_0.insert(trianglesOld_1_0_0.end(), {a, b, c});
      else if (kb) trianglesOld_1_0_0.insert(trianglesOld_1_0_0.end(), {b, c, a});
      else trianglesOld_1_0_0.insert(trianglesOld_1_0_0.end(), {c, a, b});
    } else {
      // Rotating instead of swapping keeps the winding: with b removed, a, b, c becomes c, a, b.
      if (!kc) trianglesOld_1_1_0.insert(trianglesOld_1_1_0.end(), {a, b, c});
      else if (!ka) trianglesOld_1_1_0.insert(trianglesOld_1_1_0.end(), {b, c, a});
      else trianglesOld_1_1_0.insert(trianglesOld_1_1_0.end(), {c, a, b});
    }
  }
}

void Fun_Triangles::GraniSplit_ADD(std::vector<std::pair<int, int>>& gran_oldN_oldN, std::pair<int, int> edge) {
  // The linear search keeps pairs in order of first appearance, but its cost grows with every edge
  // stored.
  if (std::find(gran_oldN_oldN.begin(), gran_oldN_oldN.end(), edge) == gran_oldN_oldN.end())
    gran_oldN_oldN.push_back(edge);
}

}  // namespace zonehold
