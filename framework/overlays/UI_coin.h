#pragma once
// A label that shows the player's coins and follows every change of them in the main data store.
#include "framework/core/AbstractBehaviour.h"
#include "framework/saves/IDataMainManager.h"

namespace engine {
class Label;
}

namespace zonehold {

class UI_coin : public AbstractBehaviour, public IOnChangeDataMain {
 public:
  /// Editor data.
  engine::Label* textCoin = nullptr;

  void Inject(engine::Container& c) override;
  void Do(DataMainPeremen key, const BoxedValue& oldValue, const BoxedValue& newValue) override;

 protected:
  /// Subscribes and shows the current count, so a counter re-enabled after a change is current.
  void OnEnable() override;
  void OnStart() override;

 private:
  void Show(const BoxedValue& value);
  IDataMainManager* dataMainManager = nullptr;
};

}  // namespace zonehold
