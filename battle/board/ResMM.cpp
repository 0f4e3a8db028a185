#include "battle/board/ResMM.h"

#include <limits>

#include "battle/board/ResMir.h"

namespace zonehold {

void ResMM::Set_countSborSklad(const House* without) {
  for (ResMir* r : listResMir) r->Set_countSborSklad(without);
}

void ResMM::ShowInfo(bool isShow) {
  for (ResMir* r : listResMir) r->ShowInfo(isShow);
}

bool ResMM::Get_ResMir_fromPoint(engine::Vec2 posMir, ResMir*& resMirFind) const {
  float best = std::numeric_limits<float>::max();
  bool found = false;
  for (ResMir* r : listResMir) {
    if (r->IsFull()) continue;
    engine::Vec2 d = r->posMir2 - posMir;
    float d2 = d.x * d.x + d.y * d.y;
    if (d2 <= best) {
      resMirFind = r;
      found = true;
      best = d2;
    }
  }
  return found && best <= maxDisFromSklad_SQR;
}

}  // namespace zonehold
