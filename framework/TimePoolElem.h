#pragma once
// A pool element that hands itself back `timeHide` seconds (real time) after it is shown.
#include "engine/tasks/Tween.h"
#include "framework/OnePoolElem.h"
#include "framework/TimedPoolHandBack.h"

namespace zonehold {

class TimePoolElem : public OnePoolElem {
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
