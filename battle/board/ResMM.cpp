/*
 * Keeps the map's resource spots in registration order and passes recounts, label switches and
 * nearest-spot searches on to them. Handles are resolved afresh on each call, so a spot destroyed
 * between calls drops out.
 */
#include "battle/board/ResMM.h"

#include <limits>

#include "battle/board/ResMir.h"

namespace zonehold {

void ResMM::Reg_ResMir(ResMir* resMir1) { listResMir.emplace_back(resMir1); }

std::vector<ResMir*> ResMM::Spots() const {
  std::vector<ResMir*> out;
  out.reserve(listResMir.size());
  for (const engine::Handle<ResMir>& h : listResMir)
    if (ResMir* r = h.Get()) out.push_back(r);
  return out;
}

void ResMM::Set_countSborSklad(const House* without) {
  for (ResMir* r : Spots()) r->Set_countSborSklad(without);
}

void ResMM::ShowInfo(bool isShow) {
  for (ResMir* r : Spots()) r->ShowInfo(isShow);
}

bool ResMM::Get_ResMir_fromPoint(engine::Vec2 posMir, ResMir*& resMirFind) const {
  float best = std::numeric_limits<float>::max();
  bool found = false;
  for (const engine::Handle<ResMir>& h : listResMir) {
    ResMir* r = h.Get();
    if (!r || r->IsFull()) continue;
    engine::Vec2 d = r->posMir2 - posMir;
    float d2 = d.x * d.x + d.y * d.y;
    if (d2 <= best) {
      resMirFind = r;
      found = true;
      best = d2;
    }
  }
  // Both sides are squared, so no root is needed: with the limit at 16, a spot exactly 4 units
  // away still counts.
  return found && best <= maxDisFromSklad_SQR;
}

}  // namespace zonehold
