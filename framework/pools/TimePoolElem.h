#pragma once
// A pool element that hands itself back `timeHide` seconds (real time) after it is shown.
#include "engine/core/StateHash.h"
#include "engine/tasks/Tween.h"
#include "framework/pools/OnePoolElem.h"
#include "framework/pools/TimedPoolHandBack.h"

namespace zonehold {

// An effect: looks only, so its object stays out of the world's state hash.
class TimePoolElem : public OnePoolElem, public engine::ILooksOnly {
 public:
  float timeHide = 1;

  void Inject(engine::Container& c) override {
    poolManager = &c.Resolve<IPoolManager>();
    tweens = &c.Resolve<engine::TweenManager>();
  }
  void OnShow() override { ScheduleTimedHandBack(*tweens, *poolManager, object(), timeHide); }

 private:
  IPoolManager* poolManager = nullptr;
  engine::TweenManager* tweens = nullptr;
};

}  // namespace zonehold
