#pragma once
// The player's base: stands from the start, pays income and claims the first zone; its fall
// asks the phases for the lost phase (only the build phase accepts).
#include "battle/board/HouseMy.h"

namespace zonehold {

class IMatchPhases;

class HouseMy_Base : public HouseMy {
 public:
  void Inject(engine::Container& container) override;
  void SET_HodSub_House_Work() override;

 protected:
  void Die() override;

 private:
  IMatchPhases* phases = nullptr;
};

}  // namespace zonehold
