/*
 * Holds one spot's count of collecting warehouses, which ResMM reads through IsFull to pass over
 * crowded spots. The count does not follow the houses by itself: Set_countSborSklad must run after
 * a house's sborResMir changes.
 */
#include "battle/board/ResMir.h"

#include <string>

#include "battle/rules/BoardLayers.h"
#include "battle/board/House.h"
#include "battle/board/HouseMM.h"
#include "battle/board/ResMM.h"
#include "battle/map/CameraMM.h"
#include "engine/core/Object.h"
#include "engine/ui/Controls.h"

namespace zonehold {

void ResMir::Inject(engine::Container& container) {
  resMM = &container.Resolve<ResMM>();
  houseMM = &container.Resolve<HouseMM>();
  cameraMM.Resolve(container);
}

void ResMir::Init(GameSubject& gameSubject1) {
  LogicSubject::Init(gameSubject1);
  resMM->Reg_ResMir(this);
  BoardLayers::Set(object(), "Res");
  object().SetTag("Res");
  // Copied once; ResMM measures its distances from this copy.
  posMir2 = transform().Position().xy();
  if (cameraMM) cameraMM->GiveCamera(object());
  ShowInfo(false);
}

void ResMir::ShowInfo(bool isShow) {
  if (!txt_info) return;
  txt_info->object().SetActive(isShow);
  // The text is a snapshot: recount before showing, since a later recount does not refresh it.
  if (isShow) txt_info->SetText(countSborSklad > 1 ? std::string("max") : std::to_string(countSborSklad) + "/2");
}

void ResMir::Set_countSborSklad(const House* without) {
  countSborSklad = 0;
  for (const auto* list : {&houseMM->GetListHouse_my(), &houseMM->GetListHouse_enemy()})
    for (const House* h : *list)
      if (h != without && h->sborResMir == this) ++countSborSklad;
}

}  // namespace zonehold
