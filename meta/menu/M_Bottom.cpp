/*
 * Keeps a map from tab to button, which Init fills from the scene's list and the other methods
 * look up. Until then the map is empty, so a data change arriving early finds no Cards button and
 * does nothing.
 */
#include "meta/menu/M_Bottom.h"

#include <stdexcept>

#include "battle/records/CardSaver.h"
#include "engine/core/Container.h"
#include "framework/saves/IDataMainManager.h"

namespace zonehold {

void M_Bottom::Inject(engine::Container& c) {
  dataMainManager = &c.Resolve<IDataMainManager>();
  cardSaver = &c.Resolve<CardSaver>();
}

void M_Bottom::OnEnable() {
  AbstractBehaviour::OnEnable();
  Observe<IOnChangeDataMain>(dataMainManager->OnChangeDataMain());
}

void M_Bottom::Init() {
  // Clearing first lets Init run again without taking its own earlier entries for duplicates.
  // Buttons start only in the second loop, so a duplicate throws before any is started.
  Dictionary_TypeMetaVkladka_BottomOne.clear();
  for (auto& h : M_BottomOneS) {
    M_BottomOne* one = h.Get();
    if (!one) continue;
    if (!Dictionary_TypeMetaVkladka_BottomOne.emplace(one->typeMetaVkladka, one).second)
      throw std::logic_error("M_Bottom: two buttons of tab " + std::to_string(static_cast<int>(one->typeMetaVkladka)));
  }
  for (auto& [type, one] : Dictionary_TypeMetaVkladka_BottomOne) one->Init();
  Check_Circl_Cards();
}

M_BottomOne* M_Bottom::Button(TypeMetaVkladka type) const {
  auto it = Dictionary_TypeMetaVkladka_BottomOne.find(type);
  return it == Dictionary_TypeMetaVkladka_BottomOne.end() ? nullptr : it->second;
}

void M_Bottom::Set_Activ(TypeMetaVkladka type) {
  Check_Circl_Cards();
  // The chosen tab is activated even if it is locked; other locked tabs are left as they are.
  for (auto& [t, one] : Dictionary_TypeMetaVkladka_BottomOne) {
    if (t == type) one->Set_Activ();
    else if (!one->isLock) one->Set_InActiv();
  }
}

void M_Bottom::Set_Lock(TypeMetaVkladka type) {
  if (M_BottomOne* one = Button(type)) one->Set_Lock();
}

void M_Bottom::Check_Circl_Cards() {
  M_BottomOne* cards = Button(TypeMetaVkladka::Cards);
  if (!cards) return;
  bool show = false;
  int32_t gems = dataMainManager->Get<int32_t>(DataMainPeremen::Meta_Gem);
  // One affordable card is enough: at level 3 it needs 30 upgrade points and a price no higher
  // than the gems held.
  for (const CardSave& s : cardSaver->Get_list_Save())
    if (s.upgradePoints >= 10 * s.lvlCard && s.GetPrice_lvlCard() <= gems) {
      show = true;
      break;
    }
  cards->Set_Circl(show);
}

}  // namespace zonehold
