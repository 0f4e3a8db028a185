#pragma once
// The arena shop: its prices, and whether it is open (only during the arena phase). Opening a
// cell costs its price in wood and in stone (ArenaCellMM::Get_PriceAddCell).
#include "framework/core/AbstractService.h"

namespace zonehold {

class ISceneState;
class ISceneStateManager;

class StoreArenaMM : public AbstractService<StoreArenaMM> {
 public:
  const float priceSimpleHero_food = 10;
  const float priceEpicHero_food = 10;
  const float priceEpicHero_silk = 20;
  const float priceSimpleMerge_gold = 10;
  const float priceEpicMerge_gold = 20;

  bool IS_WORK_SERVICE = false;
  /// The scene state among the shop's children (none is allowed: the shop then pushes nothing).
  ISceneState* sceneState = nullptr;

  void Inject(engine::Container& container) override;
  void Init();
  void WORK_SERVICE_Start();
  void WORK_SERVICE_Finish();

 private:
  ISceneStateManager* sceneStateManager = nullptr;
};

}  // namespace zonehold
