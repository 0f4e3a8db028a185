#pragma once
// A base at work: claims its zone, and while the build phase is current pays its side one random
// resource per second of build time (the remainder carried to the next build phase). The income
// runs in the component's own frame callback, whichever sub-phase is current.
#include "battle/board/HodSub_House_Beacon.h"
#include "battle/rules/ResIncome.h"
#include "engine/core/Optional.h"
#include "engine/core/StateHash.h"

namespace zonehold {

class IMatchPhases;

class HodSub_House_Base : public HodSub_House_Beacon, public engine::IStateHashed {
 public:
  /// Seconds until the next income.
  float time = 1;

  void Inject(engine::Container& container) override;
  void Update() override;
  int Paid() const { return paid; }
  void HashState(engine::StateHasher& h) const override {
    h.Add(time);
    h.Add(paid);
  }

 protected:
  explicit HodSub_House_Base(bool isMy1) : HodSub_House_Beacon(isMy1) { WantCallbacks(kUpdate); }

 private:
  // The territory demo places bases on a map with no match: no build phase, no income.
  engine::Optional<IMatchPhases> phases;
  ResIncome income;
  int paid = 0;
};

}  // namespace zonehold
