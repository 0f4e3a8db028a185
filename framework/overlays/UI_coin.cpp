/*
 * Keeps a label equal to the stored coin count: it is read on enabling and at start, and later
 * changes arrive through Do, which passes on the coin key alone.
 */
#include "framework/overlays/UI_coin.h"

#include "engine/core/Container.h"
#include "engine/ui/Graphic.h"

namespace zonehold {

void UI_coin::Inject(engine::Container& c) { dataMainManager = &c.Resolve<IDataMainManager>(); }

void UI_coin::OnEnable() {
  AbstractBehaviour::OnEnable();
  Observe<IOnChangeDataMain>(dataMainManager->OnChangeDataMain());
  Show(dataMainManager->GetDataMain(DataMainPeremen::countCoinLong));
}

void UI_coin::OnStart() { Show(dataMainManager->GetDataMain(DataMainPeremen::countCoinLong)); }

void UI_coin::Do(DataMainPeremen key, const BoxedValue&, const BoxedValue& newValue) {
  if (key == DataMainPeremen::countCoinLong) Show(newValue);
}

void UI_coin::Show(const BoxedValue& value) {
  if (!textCoin) return;
  // A value not held as int64_t leaves the old text standing.
  if (auto* v = std::get_if<int64_t>(&value)) textCoin->SetText(std::to_string(*v));
}

}  // namespace zonehold
