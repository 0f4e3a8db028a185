#pragma once
// The opponent's base: stands from the start, pays income and claims the first zone; its fall
// asks the phases for the won phase (only the build phase accepts).
#include "battle/board/HouseEnemy.h"

namespace zonehold {

class IMatchPhases;

class HouseEnemy_Base : public HouseEnemy {
 public:
  void Inject(engine::Container& container) override;
  void SET_HodSub_House_Work() override;

 protected:
  void Die() override;

 private:
  IMatchPhases* phases = nullptr;
};

}  // namespace zonehold
