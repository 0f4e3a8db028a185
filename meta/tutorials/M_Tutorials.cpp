#include "meta/tutorials/M_Tutorials.h"

#include <stdexcept>

#include "battle/records/DataChestMM.h"
#include "engine/core/Container.h"
#include "engine/core/Runtime.h"
#include "engine/io/SettingsStore.h"
#include "engine/tasks/TaskManager.h"
#include "framework/feedback/VibroManager.h"
#include "framework/saves/Journal.h"
#include "framework/saves/SaveOrWarn.h"
#include "framework/windows/IWindManager.h"
#include "meta/chests/M_ChestMM.h"
#include "meta/hub/IMetaMenu.h"
#include "meta/hub/TypeMetaVkladka.h"
#include "meta/tutorials/M_TutorialMM.h"

namespace zonehold {

using namespace engine;

namespace {

Handle<Object> ObjectOf(const Handle<Button>& b) { return b.Get() ? Handle<Object>(&b.Get()->object()) : Handle<Object>(); }

void Press(const Handle<Button>& b) {
  if (Button* button = b.Get()) button->Click();
}

}  // namespace

void ChestTour::Inject(Container& c) {
  META_tutor::Inject(c);
  dataChestMM = &c.Resolve<DataChestMM>();
  m_ChestMM = &c.Resolve<M_ChestMM>();
  windManager = &c.Resolve<IWindManager>();
  vibroManager = &c.Resolve<IVibroManager>();
}

void ChestTour::PutChest(bool ready) {
  ChestPlaceSave* slot = dataChestMM->Get_ChestPlaceSave(0);
  if (!slot) throw std::runtime_error(std::string(Key()) + ": no chest slot 0");
  // The first tour run again keeps a chest place 0 holds already (its own, or one won since).
  if (!ready && slot->isHaveChest) return;
  slot->Set_empty();
  slot->AddChest(DataChestMM::kTutorialChestLevel);
  if (ready) {
    slot->StartProcessOpen(runtime().utcClock());
    slot->Set_needOpen();
  }
  SaveOrWarn([this] { dataChestMM->Save_ChestSave(false); });
}

Task<> ChestTour::EndWithBattle(CancellationToken ct, bool markDone) {
  if (markDone) MarkDone();
  co_await HandAt(m_TutorialMM->BUT_game, ct);
  metaMM->StartGame(1);
  vibroManager->Vibro(HapticTypes::SoftImpact);
}

Task<> M_Tutorial_1::Steps(CancellationToken ct) {
  PutChest(false);
  co_await HandAt(m_TutorialMM->CHEST_1, ct);
  windManager->OpenWind(TypeWind::Meta_Chest);
  windManager->UpdateParam(TypeWind::Meta_Chest, int32_t{0}, 0);
  co_await Delay(0.6, ct);
  co_await HandAt(GOB_ButtonStartOpenChest, ct);
  // One change: the chest of place 0 unlocks, and the tour is done with its entry written (a save
  // that fails leaves the entry, and the next start stores the chest unlocking).
  std::vector<JournalStore> writes{dataChestMM->Journaled()};
  Journal(*settings, writes)
      .Change(
          "first tour's chest", writes,
          [this] {
            ChestPlaceSave* slot = dataChestMM->Get_ChestPlaceSave(0);
            if (slot && slot->isHaveChest && slot->have_statusChest == StatusChest::closed)
              slot->StartProcessOpen(runtime().utcClock());
          },
          [this] { MarkDone(); });
  windManager->CloseWind(TypeWind::Meta_Chest, 0);
  co_await Delay(0.6, ct);
  co_await EndWithBattle(ct, false);
}

Task<> M_Tutorial_2::Steps(CancellationToken ct) {
  PutChest(true);
  co_await HandAt(m_TutorialMM->CHEST_1, ct);
  // The tour is done before its free chest opens: a tour run again after a stop would put and
  // open another. A stop between the two leaves the chest ready in place 0 for the player's tap.
  MarkDone();
  // The chest of place 0 opens free: its rewards and the emptied place are saved as one change.
  m_ChestMM->OpenPlace(0, 0);
  co_await Delay(0.6, ct);
  for (int i = 0; i < 10; ++i) {
    co_await HandAt(GOB_chestJust, ct);
    Press(Button_chestJust);
    co_await Delay(0.3, ct);
    if (!windManager->IsOpenWind(TypeWind::Meta_OpenChest)) break;
  }
  co_await HandAt(m_TutorialMM->VKL_cards, ct);
  // The Cards tab stays open to the end: the last hand points at the battle button's place over it,
  // and the tour starts the battle itself.
  metaMM->OpenVkladka(TypeMetaVkladka::Cards);
  co_await Delay(0.6, ct);
  co_await EndWithBattle(ct, false);
}

Task<> TabTour::TabSteps(Handle<Object> tab, TypeMetaVkladka vkladka, Handle<Button> first, Handle<Button> second,
                         CancellationToken ct) {
  co_await HandAt(tab, ct);
  metaMM->OpenVkladka(vkladka);
  co_await Delay(0.6, ct);
  co_await HandAt(ObjectOf(first), ct);
  Press(first);
  co_await Delay(0.6, ct);
  co_await HandAt(ObjectOf(second), ct);
  Press(second);
  MarkDone();
  m_TutorialMM->OFF_CanvasTutorial();
}

Task<> M_Tutorial_3::Steps(CancellationToken ct) {
  co_await TabSteps(m_TutorialMM->VKL_collect, TypeMetaVkladka::Collect, Button_coll_1,
                    Button_coll_2, ct);
}

Task<> M_Tutorial_4::Steps(CancellationToken ct) {
  co_await TabSteps(m_TutorialMM->VKL_base, TypeMetaVkladka::Base, Button_base_1, Button_base_2,
                    ct);
}

}  // namespace zonehold
