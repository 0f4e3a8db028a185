#include "kits/cutting/Fun_UV.h"

namespace zonehold {

void Fun_UV::Get_newUV(const std::vector<engine::Vec2>& uvOld, const std::vector<int>& dic_oldN_newN,
                       std::vector<engine::Vec2>& uvNew) {
  uvNew.clear();
  // New indices grow with old ones, so walking old indices gives the new order.
  for (size_t k = 0; k < dic_oldN_newN.size(); ++k)
    if (dic_oldN_newN[k] >= 0) uvNew.push_back(k < uvOld.size() ? uvOld[k] : engine::Vec2{});
}

}  // namespace zonehold
