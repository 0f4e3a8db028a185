#pragma once
// The player's base: stands from the start, pays income and claims the first zone; its fall
// asks the phases for the lost phase (only the build phase accepts).
#include "battle/board/HouseMy.h"
#include "engine/core/Optional.h"

namespace zonehold {

class IMatchPhases;

class HouseMy_Base : public HouseMy {
 public:
  void Inject(engine::Container& container) override;
  void SET_HodSub_House_Work() override;

 protected:
  void Die() override;

 private:
  // The territory demo places bases on a map with no match to win or lose.
  engine::Optional<IMatchPhases> phases;
};

}  // namespace zonehold
