#pragma once
// The menu's tab bar: one M_BottomOne per tab; marks the open tab, locks tabs, and keeps the Cards
// tab's red dot (some card can be upgraded now) up to date on every change of the main data.
#include <map>
#include <vector>

#include "engine/core/Handle.h"
#include "framework/core/AbstractBehaviour.h"
#include "framework/saves/IOnChangeDataMain.h"
#include "meta/menu/M_BottomOne.h"

namespace zonehold {

class CardSaver;
class IDataMainManager;

class M_Bottom : public AbstractBehaviour, public IOnChangeDataMain {
 public:
  /// Set in the scene.
  std::vector<engine::Handle<M_BottomOne>> M_BottomOneS;
  std::map<TypeMetaVkladka, M_BottomOne*> Dictionary_TypeMetaVkladka_BottomOne;

  void Inject(engine::Container& c) override;
  /// Indexes the buttons by tab (two of one tab: std::logic_error), starts them, computes the dot.
  void Init();
  void Set_Activ(TypeMetaVkladka type);
  void Set_Lock(TypeMetaVkladka type);
  void Check_Circl_Cards();
  /// The button of a tab, or null.
  M_BottomOne* Button(TypeMetaVkladka type) const;

  void Do(DataMainPeremen, const BoxedValue&, const BoxedValue&) override { Check_Circl_Cards(); }

 protected:
  void OnEnable() override;

 private:
  IDataMainManager* dataMainManager = nullptr;
  CardSaver* cardSaver = nullptr;
};

}  // namespace zonehold
