#pragma once
// The four menu tours, one for each of the levels 2 to 5: the first chest; opening a chest and the
// cards; the Collect tab; the Base tab. The first two end by starting a battle on arena 1.
#include "engine/core/Handle.h"
#include "engine/ui/Controls.h"
#include "meta/hub/TypeMetaVkladka.h"
#include "meta/tutorials/META_tutor.h"

namespace zonehold {

class DataChestMM;
class M_ChestMM;
class IVibroManager;
class IWindManager;

/// What the two chest tours share.
class ChestTour : public META_tutor {
 public:
  void Inject(engine::Container& c) override;

 protected:
  /// Slot 0 emptied and given a level-1 chest, then saved without animation.
  void PutChest(bool ready);
  /// The last steps: the key set when `markDone`, the hand at the battle button, the battle on
  /// arena 1.
  engine::Task<> EndWithBattle(engine::CancellationToken ct, bool markDone);

  DataChestMM* dataChestMM = nullptr;
  M_ChestMM* m_ChestMM = nullptr;
  IWindManager* windManager = nullptr;
  IVibroManager* vibroManager = nullptr;
};

class M_Tutorial_1 : public ChestTour {
 public:
  engine::Handle<engine::Object> GOB_ButtonStartOpenChest;
  const char* Key() const override { return "M_Tutorial_1"; }

 protected:
  engine::Task<> Steps(engine::CancellationToken ct) override;
};

class M_Tutorial_2 : public ChestTour {
 public:
  engine::Handle<engine::Object> GOB_chestJust;
  engine::Handle<engine::Button> Button_chestJust;
  const char* Key() const override { return "M_Tutorial_2"; }

 protected:
  engine::Task<> Steps(engine::CancellationToken ct) override;
};

/// A tab tour: the hand at a tab, the tab opened, then two of its buttons pressed.
class TabTour : public META_tutor {
 protected:
  engine::Task<> TabSteps(engine::Handle<engine::Object> tab, TypeMetaVkladka vkladka,
                          engine::Handle<engine::Button> first, engine::Handle<engine::Button> second,
                          engine::CancellationToken ct);
};

class M_Tutorial_3 : public TabTour {
 public:
  engine::Handle<engine::Button> Button_coll_1, Button_coll_2;
  const char* Key() const override { return "M_Tutorial_3"; }

 protected:
  engine::Task<> Steps(engine::CancellationToken ct) override;
};

class M_Tutorial_4 : public TabTour {
 public:
  engine::Handle<engine::Button> Button_base_1, Button_base_2;
  const char* Key() const override { return "M_Tutorial_4"; }

 protected:
  engine::Task<> Steps(engine::CancellationToken ct) override;
};

}  // namespace zonehold
