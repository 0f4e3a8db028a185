#pragma once
// What the battle screen's small views of one main-data key share: they follow the key's changes
// while enabled and show its value at their start (and, where a view says so, when enabled).
#include "framework/core/AbstractBehaviour.h"
#include "framework/saves/IDataMainManager.h"

namespace zonehold {

class UI_DataMainBound : public AbstractBehaviour, public IOnChangeDataMain {
 public:
  /// Editor data: the key shown.
  DataMainPeremen dataMainPeremen = DataMainPeremen::not_;

  void Inject(engine::Container& container) override;
  void Do(DataMainPeremen key, const BoxedValue& oldValue, const BoxedValue& newValue) override;
  /// Shows the key's current value.
  void Refresh();

 protected:
  UI_DataMainBound(DataMainPeremen key, bool showOnEnable) : dataMainPeremen(key), showOnEnable_(showOnEnable) {}
  void OnEnable() override;
  void OnStart() override { Refresh(); }
  virtual void Show(const BoxedValue& value) = 0;

  IDataMainManager* dataMainManager = nullptr;

 private:
  bool showOnEnable_;
};

}  // namespace zonehold
