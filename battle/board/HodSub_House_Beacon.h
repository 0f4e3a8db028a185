#pragma once
// A house that claims its zone while it works: a beacon does nothing more; towers and bases build
// on it.
#include "battle/board/HodSub_HouseWork.h"

namespace zonehold {

class ZonaMM;

class HodSub_House_Beacon : public HodSub_HouseWork {
 public:
  void Inject(engine::Container& container) override;
  void Enter() override;
  void Exit() override;

 protected:
  using HodSub_HouseWork::HodSub_HouseWork;
  ZonaMM* zonaMM = nullptr;
};

}  // namespace zonehold
