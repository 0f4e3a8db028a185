#pragma once
// A warehouse at work: trains up to five workers, each 5 s of ring, one unit toward its spot, and
// sends them to the spot. When it stops working the spots are recounted without it, so its spot
// has room again at once.
#include "battle/board/HodSub_HouseSpawner.h"
#include "framework/flow/HodSub.h"

namespace zonehold {

class ResMM;

class HodSub_House_Sklad : public HodSub_HouseSpawner {
 public:
  void Inject(engine::Container& container) override;
  void Exit() override;

 protected:
  HodSub_House_Sklad(bool isMy1, HodSubKind workerKind1)
      : HodSub_HouseSpawner(isMy1, 5), workerKind(workerKind1) {}
  const std::string& UnitTemplate() const override;
  bool SpawnAt(engine::Vec3& at) override;
  void StartUnit(engine::Object& unit) override;

 private:
  HodSubKind workerKind;
  ResMM* resMM = nullptr;
  bool reportedNoSpot = false;
};

}  // namespace zonehold
