#pragma once
// The menu's four chest slots: adding a won chest to the first free slot, opening a chest (for
// keys unless it is ready), and refreshing every slot after each save of the chest store.
#include <optional>
#include <utility>
#include <vector>

#include "battle/records/ChestOpening.h"
#include "battle/records/DataChestMM.h"
#include "engine/core/Handle.h"
#include "framework/core/AbstractService.h"

namespace engine {
class SettingsStore;
}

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
  /// Opens the chest of the place for `keys` keys: the opening window draws the rewards and saves
  /// them, the keys and the emptied place as one change (ChestOpening.h); without a window the
  /// keys and the place alone.
  void OpenPlace(int indexPlace, int32_t keys);
  /// The keys and place of the opening under way, for the window that draws its rewards; null
  /// when none is (the window then grants its rewards alone).
  std::optional<ChestOpening> TakePendingOpening() { return std::exchange(pendingOpening_, std::nullopt); }
  void UpdateAllChest(bool isAnim);
  void Do(bool isAnima) override { UpdateAllChest(isAnima); }

  DataChestMM& Store() const { return *dataChestMM; }

 private:
  DataChestMM* dataChestMM = nullptr;
  IDataMainManager* dataMainManager = nullptr;
  IWindManager* windManager = nullptr;
  engine::SettingsStore* settings = nullptr;
  std::optional<ChestOpening> pendingOpening_;
};

}  // namespace zonehold
