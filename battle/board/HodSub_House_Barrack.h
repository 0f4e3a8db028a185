#pragma once
// A barracks at work: trains up to five soldiers, each 1 s of ring, one unit in front of it (above
// for the player, below for the opponent), and sends them to fight.
#include "battle/board/HodSub_HouseSpawner.h"
#include "framework/flow/HodSub.h"

namespace zonehold {

class HodSub_House_Barrack : public HodSub_HouseSpawner {
 protected:
  HodSub_House_Barrack(bool isMy1, HodSubKind soldierKind1)
      : HodSub_HouseSpawner(isMy1, 1), soldierKind(soldierKind1) {}
  const std::string& UnitTemplate() const override;
  bool SpawnAt(engine::Vec3& at) override;
  void StartUnit(engine::Object& unit) override;

 private:
  HodSubKind soldierKind;
};

}  // namespace zonehold
