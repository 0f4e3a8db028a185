/*
 * Renumbers the vertices inside an open box without gaps, so that the old-to-new table and the
 * new-to-old list mirror each other.
 */
#include "kits/cutting/Fun_Vertices.h"

namespace zonehold {

void Fun_Vertices::Get_VerticesOldNew(const std::vector<engine::Vec3>& verticesOld, engine::Vec3 OtDoMin,
                                      engine::Vec3 OtDoMax, std::vector<int>& list_oldN,
                                      std::vector<engine::Vec3>& list_NewV, std::vector<int>& dic_oldN_newN) {
  list_oldN.clear();
  list_NewV.clear();
  dic_oldN_newN.assign(verticesOld.size(), -1);
  for (size_t i = 0; i < verticesOld.size(); ++i) {
    const engine::Vec3 v = verticesOld[i];
    if (v.x > OtDoMin.x && v.x < OtDoMax.x && v.y > OtDoMin.y && v.y < OtDoMax.y && v.z > OtDoMin.z &&
        v.z < OtDoMax.z) {
      // The list's size before the push is the new index. If only the middle one of three vertices
      // is outside, the table reads 0, -1, 1.
      dic_oldN_newN[i] = static_cast<int>(list_oldN.size());
      list_oldN.push_back(static_cast<int>(i));
      list_NewV.push_back(v);
    }
  }
}

}  // namespace zonehold
