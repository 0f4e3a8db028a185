/*
 * Keeps the battle button in step with the carousel page and the gem balance, and starts a game on
 * a press. Page changes and gem changes both end in UpdateButton, which redraws price, dimming and
 * pulse from the save data. ClickPVP reads the carousel's current card and the balance afresh
 * instead of relying on what was drawn.
 */
#include "meta/ladder/M_but_PVP.h"

#include "battle/records/DataArenaMM.h"
#include "engine/core/Container.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiRect.h"
#include "framework/feedback/VibroManager.h"
#include "framework/saves/IDataMainManager.h"
#include "meta/hub/IMetaMenu.h"
#include "meta/ladder/M_ArenaMM.h"

namespace zonehold {

using namespace engine;

void M_but_PVP::Inject(Container& c) {
  m_AranaMM = &c.Resolve<M_ArenaMM>();
  metaMM = &c.Resolve<IMetaMenu>();
  dataArenaMM = &c.Resolve<DataArenaMM>();
  dataMainManager = &c.Resolve<IDataMainManager>();
  vibroManager = &c.Resolve<IVibroManager>();
  tweens = &c.Resolve<TweenManager>();
}

void M_but_PVP::OnCreate() {
  if (Button* b = buttonThis.Get()) clickId_ = b->onClick.AddListener([this] { ClickPVP(); });
}

void M_but_PVP::OnEnable() {
  AbstractBehaviour::OnEnable();
  Observe<IOnChangeArana>(m_AranaMM->OnChangeArana());
  Observe<IOnChangeDataMain>(dataMainManager->OnChangeDataMain());
}

void M_but_PVP::Do(int index, bool) { UpdateButton(index); }

void M_but_PVP::Do(DataMainPeremen key, const BoxedValue&, const BoxedValue&) {
  // Until a page has been drawn the index is -1, and there is no arena whose price a gem change
  // could affect.
  if (key == DataMainPeremen::Meta_Gem && indexArenaCurent != -1) UpdateButton(indexArenaCurent);
}

void M_but_PVP::UpdateButton(int indexArena) {
  indexArenaCurent = indexArena;
  int n = indexArena + 1;
  ArenaSave* r = dataArenaMM->Get_ArenaSave(n);
  int fee = dataArenaMM->Get_Enter_Gem(n);
  int gems = dataMainManager->Get<int32_t>(DataMainPeremen::Meta_Gem);
  // An arena without a save record counts as not playable.
  bool playable = r && r->isOpen && !r->isComplete;
  if (Label* price = textPrice.Get()) {
    price->SetColor(gems >= fee ? Color{1, 1, 1, 1} : Color{1, 0, 0, 1});
    price->SetText(std::to_string(fee));
  }
  if (UiGroup* g = group_fee.Get()) g->object().SetActive(fee != 0);
  if (UiGroup* g = group_notfee.Get()) g->object().SetActive(fee == 0);
  Button* button = buttonThis.Get();
  if (button) button->SetInteractable(playable);
  // The old pulse may stop in mid-swing, so the scale is reset to 1 before a new one starts;
  // otherwise the button would keep an enlarged size.
  pulseTween.Kill();
  if (button) button->transform().SetLocalScale({1, 1, 1});
  for (UiGroup* g : {group_fee.Get(), group_notfee.Get()})
    if (g) g->SetAlpha(playable ? 1 : 0.35f);
  if (gems >= fee && playable && button)
    pulseTween = tweens->Scale(button->transform(), 1.1f, 0.7f).SetLoops(-1, LoopType::Yoyo);
  if (Label* price = textPrice.Get())
    if (UiRect* rect = price->object().GetComponent<UiRect>()) {
      // The new price can change the label's width, so the label is laid out first and then the
      // parent that arranges it.
      RebuildLayoutNow(*rect);
      if (UiRect* parent = rect->ParentRect()) RebuildLayoutNow(*parent);
    }
}

void M_but_PVP::ClickPVP() {
  if (!metaMM->TakesTaps()) return;
  M_Arena& c = m_AranaMM->Get_MArenaCurent();
  if (!c.isOpen) return;
  int fee = dataArenaMM->Get_Enter_Gem(c.nomerArena);
  // Too few gems don't disable the button, they only turn the price red and stop the pulse, so
  // such a press ends here. A balance equal to the fee is enough.
  if (dataMainManager->Get<int32_t>(DataMainPeremen::Meta_Gem) < fee) return;
  metaMM->StartGame(c.nomerArena);
  vibroManager->Vibro(HapticTypes::SoftImpact);
}

}  // namespace zonehold
