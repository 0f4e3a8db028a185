#pragma once
// A debugging switch: while enabled it holds a time-scale request of `scale`. It disables itself
// when created, so a designer turns it on by hand.
#include <memory>

#include "framework/flow/TimeScaleManager.h"

namespace zonehold {

class TimeScaleDebug : public engine::Component {
 public:
  float scale = 0.5f;

  void Inject(engine::Container& c) override { timeScaleManager = &c.Resolve<ITimeScaleManager>(); }
  void OnCreate() override { SetEnabled(false); }
  void OnEnable() override {
    if (!timeScaleHandle) timeScaleHandle = std::make_unique<TimeScaleHandle>();
    timeScaleManager->BeginTimeScale(timeScaleHandle.get(), scale);
  }
  void OnDisable() override { timeScaleManager->EndTimeScale(timeScaleHandle.get()); }

 private:
  ITimeScaleManager* timeScaleManager = nullptr;
  std::unique_ptr<TimeScaleHandle> timeScaleHandle;
};

}  // namespace zonehold
