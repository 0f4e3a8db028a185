/*
 * Keeps no amounts of its own: each call turns the resource kind into its key and reads or changes
 * that float counter in the main data store.
 */
#include "battle/rules/PlayerWallet.h"

#include <stdexcept>
#include <string>

#include "framework/saves/IDataMainManager.h"

namespace zonehold {

// A kind without a counter throws here, before the store is touched.
DataMainPeremen PlayerWallet::Key(TypeRes typeRes) {
  switch (typeRes) {
    case TypeRes::Wood: return DataMainPeremen::countGameRes_Wood_float;
    case TypeRes::Stone: return DataMainPeremen::countGameRes_Stone_float;
    case TypeRes::Food: return DataMainPeremen::countGameRes_Food_float;
    case TypeRes::Gold: return DataMainPeremen::countGameRes_Gold_float;
    case TypeRes::Silk: return DataMainPeremen::countGameRes_Silk_float;
    default: throw std::out_of_range("no counter for resource kind " + std::to_string(static_cast<int>(typeRes)));
  }
}

// Has to run before Count, Add or Take, which all go through the pointer set here.
void PlayerWallet::Inject(engine::Container& container) { dataMainManager = &container.Resolve<IDataMainManager>(); }

float PlayerWallet::Count(TypeRes typeRes) const { return dataMainManager->Get<float>(Key(typeRes)); }

void PlayerWallet::Add(TypeRes typeRes, float amount) {
  dataMainManager->PlusDataMain(Key(typeRes), BoxedValue(amount), false);
}

void PlayerWallet::Take(TypeRes typeRes, float amount) {
  dataMainManager->MinusDataMain(Key(typeRes), BoxedValue(amount), false);
}

}  // namespace zonehold
