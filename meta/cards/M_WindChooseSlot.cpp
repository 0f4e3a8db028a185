/*
 * Keeps the card being placed and draws its tile, while the set holder collects the buttons of its
 * slots.
 */
#include "meta/cards/M_WindChooseSlot.h"

#include "engine/core/Container.h"
#include "engine/ui/Controls.h"
#include "meta/cards/CardTileHolder.h"
#include "meta/cards/M_CardMM.h"

namespace zonehold {

void M_WindChooseSlot::Inject(engine::Container& c) {
  AbstractWind::Inject(c);
  m_CardMM = &c.Resolve<M_CardMM>();
}

void M_WindChooseSlot::UpdateParam(int32_t int1, int) {
  typeCardActiv = static_cast<TypeCard>(int1);
  // Without a holder the card is still remembered; only the drawing is skipped.
  if (engine::Object* holder = TFM_cont_CardMain.Get()) ShowCardTile(*holder, *m_CardMM, typeCardActiv);
}

void M_MainSetChoose::OnCreate() {
  for (auto& h : allSlotS) {
    engine::Object* slot = h.Get();
    engine::Object* parent = slot ? slot->Parent() : nullptr;
    if (!parent) continue;
    // The search starts at the slot's parent, so a button beside the slot object is found too.
    if (auto* b = parent->FindInChildren<engine::Button>(true)) {
      b->onClick.AddListener([] {});
      buttonSlotS.emplace_back(b);
    }
  }
}

}  // namespace zonehold
