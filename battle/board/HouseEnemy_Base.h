#pragma once
// The opponent's base: stands from the start, pays income and claims the first zone; its fall
// asks the phases for the won phase (only the build phase accepts).
#include "battle/board/HouseEnemy.h"
#include "engine/core/Optional.h"

namespace zonehold {

class IMatchPhases;

class HouseEnemy_Base : public HouseEnemy {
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
