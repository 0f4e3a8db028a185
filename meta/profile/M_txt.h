#pragma once
// A label that shows one main-data value (a currency counter). While a match is being settled the
// counters are locked and changes are not shown; a label that missed one catches up when the lock
// clears (the reward flights have landed, or the settling has ended).
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "framework/core/AbstractBehaviour.h"
#include "framework/saves/IOnChangeDataMain.h"
#include "meta/menu/IOnEndAct.h"

namespace zonehold {

class IDataMainManager;
class M_ActMM;

class M_txt : public AbstractBehaviour, public IOnChangeDataMain, public IOnEndAct {
 public:
  M_txt() { WantCallbacks(kUpdate); }

  DataMainPeremen dataMainPeremen = DataMainPeremen::Meta_Gem;

  void Inject(engine::Container& c) override;
  /// Finds its text among its children.
  void OnCreate() override;
  void OnStart() override { Show(); }
  /// A label that missed a change shows the value once the lock is clear.
  void Update() override;
  void Show();
  /// The text form of a value.
  static std::string TextOf(const BoxedValue& v);

  void Do(DataMainPeremen key, const BoxedValue&, const BoxedValue& newValue) override;
  void Do() override { Show(); }

 protected:
  void OnEnable() override;

 private:
  bool Locked() const;
  IDataMainManager* dataMainManager = nullptr;
  M_ActMM* m_ActMM = nullptr;
  engine::Handle<engine::Label> textCoin;
  bool missed_ = false;
};

}  // namespace zonehold
