/*
 * Shows one chest that is still closed or unlocking, and offers either to start its countdown or
 * to open it now for keys. UpdateParam picks the offer from the chest's status and from whether an
 * unlocking is already under way. Both buttons lead to the same handler, which reads the place
 * again and decides from its present state, not from the button pressed. The place index is the
 * state the two share, and -1 means that no chest is shown.
 */
#include "meta/chests/UI_Wind_Chest.h"

#include <string>

#include "battle/records/DataChestMM.h"
#include "engine/core/Container.h"
#include "engine/core/Object.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiRect.h"
#include "framework/saves/IDataMainManager.h"
#include "framework/saves/SaveOrWarn.h"
#include "meta/chests/M_Chest.h"
#include "meta/chests/M_ChestMM.h"
#include "meta/hub/MetaUi.h"

namespace zonehold {

using namespace engine;

namespace {
// Lays out the label before its parent, so that the parent arranges its children around the
// label's new text size.
void Rebuild(const Handle<Label>& h) {
  Label* l = h.Get();
  if (!l) return;
  if (auto* r = l->object().GetComponent<UiRect>()) RebuildLayoutNow(*r);
  if (Object* p = l->object().Parent())
    if (auto* r = p->GetComponent<UiRect>()) RebuildLayoutNow(*r);
}
void ShowButton(const Handle<Button>& b, bool on) {
  if (Button* x = b.Get()) x->object().SetActive(on);
}
}  // namespace

void UI_Wind_Chest::Inject(Container& c) {
  AbstractWind::Inject(c);
  dataChestMM = &c.Resolve<DataChestMM>();
  m_ChestMM = &c.Resolve<M_ChestMM>();
  dataMainManager = &c.Resolve<IDataMainManager>();
  sprites.Resolve(c);
}

void UI_Wind_Chest::OnCreate() {
  for (auto* b : {&buttonUnlock, &buttonKey})
    if (Button* x = b->Get()) x->onClick.AddListener([this] { ClickbuttonUnlock(); });
}

std::string UI_Wind_Chest::RangeText(const IntPair& range) {
  return std::to_string(range.x) + "-" + std::to_string(range.y);
}

void UI_Wind_Chest::UpdateParam(int32_t indexPlace, int) {
  const ChestPlaceSave* p = dataChestMM->Get_ChestPlaceSave(indexPlace);
  if (!p || !p->isHaveChest ||
      (p->have_statusChest != StatusChest::closed && p->have_statusChest != StatusChest::processOpen)) {
    DoCloseWind();
    return;
  }
  indexPlaceCurent = indexPlace;
  const ChestTable& row = dataChestMM->Get_ChestTable(p->have_lvlChest);
  meta_ui::Write(textTitle, "Chest " + std::to_string(row.lvlChest) + " lvl");
  meta_ui::Write(textGem, RangeText(row.countGem));
  meta_ui::Write(textCard, RangeText(row.countCard));
  if (Image* i = imageChest.Get(); i && sprites) i->SetSprite(sprites->Named(row.sprite));
  // The key price is shown for a chest that is unlocking itself, and also for a closed one while
  // the store reports an unlocking under way, since a second countdown cannot be started then.
  if (p->have_statusChest != StatusChest::closed || dataChestMM->IS_processOpen()) {
    ShowButton(buttonUnlock, false);
    ShowButton(buttonKey, true);
    meta_ui::Write(textKey, std::to_string(row.keyForOpen));
    // White when the keys suffice, red when they do not. The comparison matches the one in
    // ClickbuttonUnlock: with a price of 5, 5 keys show white and 4 show red.
    if (Label* l = textKey.Get())
      l->SetColor(dataMainManager->Get<int32_t>(DataMainPeremen::Meta_key) >= row.keyForOpen ? Color{1, 1, 1, 1}
                                                                                          : Color{1, 0, 0, 1});
    Rebuild(textKey);
  } else {
    ShowButton(buttonUnlock, true);
    ShowButton(buttonKey, false);
    meta_ui::Write(textTime, M_Chest::ClosedText(row.countMinutForOpen));
    Rebuild(textTime);
  }
}

void UI_Wind_Chest::ClickbuttonUnlock() {
  if (indexPlaceCurent == -1) {
    DoCloseWind();
    return;
  }
  ChestPlaceSave* p = dataChestMM->Get_ChestPlaceSave(indexPlaceCurent);
  if (!p || !p->isHaveChest) {
    DoCloseWind();
    return;
  }
  // Has to match the choice made in UpdateParam: the free countdown starts only if none is running
  // at the moment of the tap.
  if (p->have_statusChest == StatusChest::closed && !dataChestMM->IS_processOpen()) {
    p->StartProcessOpen(runtime().utcClock());
    DoCloseWind();
    SaveOrWarn([this] { dataChestMM->Save_ChestSave(false); });
    return;
  }
  if (p->have_statusChest == StatusChest::closed || p->have_statusChest == StatusChest::processOpen) {
    const ChestTable& row = dataChestMM->Get_ChestTable(p->have_lvlChest);
    // Without enough keys the tap does nothing and the window stays open.
    if (dataMainManager->Get<int32_t>(DataMainPeremen::Meta_key) < row.keyForOpen) return;
    int place = indexPlaceCurent;
    m_ChestMM->OpenChest(place);
    DoCloseWind();
    return;
  }
  // Reached when the chest has left both states since it was shown, for example by becoming ready;
  // the window closes without opening it.
  DoCloseWind();
}

}  // namespace zonehold
