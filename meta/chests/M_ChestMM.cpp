/*
 * Fills free chest places and opens chests, with the saved places in the chest store as shared
 * state. Opening runs in two stages: OpenChest checks the status and the keys, then OpenPlace
 * parks the keys and the place in pendingOpening_ and feeds the chest level to the opening window,
 * which takes them. Whatever is still parked afterwards is committed here without rewards.
 */
#include "meta/chests/M_ChestMM.h"

#include <stdexcept>

#include "engine/core/Container.h"
#include "engine/io/SettingsStore.h"
#include "framework/saves/IDataMainManager.h"
#include "framework/windows/IWindManager.h"
#include "meta/chests/M_Chest.h"

namespace zonehold {

void M_ChestMM::Inject(engine::Container& c) {
  dataChestMM = &c.Resolve<DataChestMM>();
  dataMainManager = &c.Resolve<IDataMainManager>();
  windManager = &c.Resolve<IWindManager>();
  settings = &c.Resolve<engine::SettingsStore>();
}

void M_ChestMM::OnCreate() {
  for (size_t i = 0; i < MChestS.size(); ++i)
    if (M_Chest* v = MChestS[i].Get()) v->Init(static_cast<int>(i));
}

void M_ChestMM::OnEnable() { Observe<IOnChangeChest>(dataChestMM->OnChangeChest()); }

void M_ChestMM::OnStart() { UpdateAllChest(false); }

bool M_ChestMM::AddChest(int lvlChest, bool isAnima) {
  for (ChestPlaceSave& p : dataChestMM->Get_list_ChestPlaceSave()) {
    if (p.isHaveChest) continue;
    p.AddChest(lvlChest);
    dataChestMM->Save_ChestSave(isAnima);
    return true;
  }
  return false;
}

void M_ChestMM::OpenChest(int indexPlace) {
  ChestPlaceSave* p = dataChestMM->Get_ChestPlaceSave(indexPlace);
  if (!p || !p->isHaveChest) return;
  const ChestTable& row = dataChestMM->Get_ChestTable(p->have_lvlChest);
  int32_t keys = 0;
  switch (p->have_statusChest) {
    case StatusChest::closed:
    case StatusChest::processOpen:
      // OpenPlace takes the key count as given, so the balance has to be checked before it. At a
      // price of 5, a player with 4 keys returns here with nothing changed.
      if (dataMainManager->Get<int32_t>(DataMainPeremen::Meta_key) < row.keyForOpen) return;
      keys = row.keyForOpen;
      break;
    case StatusChest::needOpen: break;
    case StatusChest::not_: return;
    default: throw std::out_of_range("have_statusChest");
  }
  OpenPlace(indexPlace, keys);
}

void M_ChestMM::OpenPlace(int indexPlace, int32_t keys) {
  ChestPlaceSave* p = dataChestMM->Get_ChestPlaceSave(indexPlace);
  if (!p || !p->isHaveChest) return;
  int level = p->have_lvlChest;
  ChestOpening opening;
  opening.indexPlace = indexPlace;
  opening.keys = keys;
  // Parked before the window is fed, because its UpdateParam takes the opening to save it together
  // with the rewards. Taking leaves null behind, so the fallback below cannot commit the same
  // opening twice.
  pendingOpening_ = opening;
  windManager->OpenWind(TypeWind::Meta_OpenChest);
  windManager->UpdateParam(TypeWind::Meta_OpenChest, int32_t{level}, 0);
  // A window that took no rewards leaves the keys and the place alone to grant.
  if (std::optional<ChestOpening> left = TakePendingOpening())
    CommitChestOpening(*left, *settings, *dataMainManager, nullptr, dataChestMM);
}

void M_ChestMM::UpdateAllChest(bool isAnim) {
  for (auto& h : MChestS)
    if (M_Chest* v = h.Get()) v->Set_Update(isAnim);
}

}  // namespace zonehold
