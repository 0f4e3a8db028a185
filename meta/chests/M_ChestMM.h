#pragma once
// The menu's four chest slots: adding a won chest to the first free slot, opening a chest (for
// keys unless it is ready), and refreshing every slot after each save of the chest store.
#include <vector>

#include "battle/records/DataChestMM.h"
#include "engine/core/Handle.h"
#include "framework/core/AbstractService.h"

namespace zonehold {

class IDataMainManager;
class IWindManager;
class M_Chest;

class M_ChestMM : public AbstractService<M_ChestMM>, public IOnChangeChest {
 public:
  /// Set in the scene: the slot views in place order, and where a new chest flies in from.
  std::vector<engine::Handle<M_Chest>> MChestS;
  engine::Handle<engine::Object> startFlyChest;

  void Inject(engine::Container& c) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;

  /// A closed chest of `lvlChest` in the first free place, saved with `isAnima`; false (nothing
  /// changed) when all places hold a chest.
  bool AddChest(int lvlChest, bool isAnima);
  /// Opens the place's chest: a closed or unlocking one for its keys (nothing without enough), a
  /// ready one free; the opening window draws the rewards and the place is emptied.
  /// std::out_of_range for a status outside the four.
  void OpenChest(int indexPlace);
  void UpdateAllChest(bool isAnim);
  void Do(bool isAnima) override { UpdateAllChest(isAnima); }

  DataChestMM& Store() const { return *dataChestMM; }

 private:
  DataChestMM* dataChestMM = nullptr;
  IDataMainManager* dataMainManager = nullptr;
  IWindManager* windManager = nullptr;
};

}  // namespace zonehold
