#pragma once
// A currency counter of the menu's top bar: shows one main-data value and follows its changes,
// except while the result service holds the counters (a match being settled); it catches up when
// the reward flights land or the settling ends.
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "framework/core/AbstractBehaviour.h"
#include "framework/saves/IOnChangeDataMain.h"
#include "meta/menu/IOnEndAct.h"

namespace zonehold {

class IDataMainManager;
class M_ActMM;

class TopBarCounter : public AbstractBehaviour, public IOnChangeDataMain, public IOnEndAct {
 public:
  /// Set in the scene: the key shown and the label that shows it.
  DataMainPeremen dataMainPeremen = DataMainPeremen::not_;
  engine::Handle<engine::Label> textCoin;

  void Inject(engine::Container& c) override;
  void OnStart() override { Show(); }
  void Do(DataMainPeremen key, const BoxedValue& oldValue, const BoxedValue& newValue) override;
  void Do() override { Show(); }

 protected:
  void OnEnable() override;

 private:
  void Show();

  IDataMainManager* dataMainManager = nullptr;
  M_ActMM* m_ActMM = nullptr;
};

}  // namespace zonehold
