#pragma once
// A label that shows one main-data value: the menu's currency counters (the top bar's gems, hammers
// and keys) and value labels elsewhere (the player's name). It shows the value when it starts and
// follows the key's changes, except while the result service holds the counters (a match being
// settled): a change is not shown then, and a label that missed one catches up as soon as the lock
// clears (the reward flights have landed) or the settling ends.
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "framework/core/AbstractBehaviour.h"
#include "framework/saves/IOnChangeDataMain.h"
#include "meta/hub/IOnEndAct.h"

namespace zonehold {

class IDataMainManager;
class IMatchResult;

class M_tmp : public AbstractBehaviour, public IOnChangeDataMain, public IOnEndAct {
 public:
  M_tmp() { WantCallbacks(kUpdate); }

  /// Set in the scene: the key shown.
  DataMainPeremen dataMainPeremen = DataMainPeremen::Meta_Gem;

  void Inject(engine::Container& c) override;
  /// Finds its text: the first label among its children (its own object included).
  void OnCreate() override;
  void OnStart() override { Show(); }
  /// A label that missed a change shows the value once the lock is clear.
  void Update() override;
  /// Shows the stored value now.
  void Show();
  /// The text form of a value.
  static std::string TextOf(const BoxedValue& v);
  engine::Label* Text() const { return textCoin.Get(); }

  void Do(DataMainPeremen key, const BoxedValue&, const BoxedValue& newValue) override;
  /// The settling has ended: catch up.
  void Do() override { Show(); }

 protected:
  void OnEnable() override;

 private:
  bool Locked() const;
  IDataMainManager* dataMainManager = nullptr;
  IMatchResult* m_ActMM = nullptr;
  engine::Handle<engine::Label> textCoin;
  bool missed_ = false;
};

}  // namespace zonehold
