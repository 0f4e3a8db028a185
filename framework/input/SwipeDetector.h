#pragma once
// What both swipe detectors share: the OnSwipe list, the touch manager they listen to and the input
// whose screen height sizes their thresholds. Each subscribes to the touch lists it needs when
// enabled (and is unsubscribed when disabled).
#include <vector>

#include "engine/core/Container.h"
#include "engine/input/Input.h"
#include "framework/core/AbstractService.h"
#include "framework/input/ISwipeManager.h"
#include "framework/input/ITouchManager.h"

namespace zonehold {

class SwipeDetector : public AbstractService<ISwipeManager>, public ISwipeManager {
 public:
  void Inject(engine::Container& c) override {
    touchManager = &c.Resolve<ITouchManager>();
    input = &c.Resolve<engine::Input>();
  }
  ObserverList<IOnSwipe>& OnSwipe() override { return onSwipe; }

 protected:
  float ScreenHeight() const { return input->ScreenSize().y; }
  void Notify(engine::Vec2 v) {
    for (IOnSwipe& o : onSwipe.Enumerate()) o.Do(v);
  }

  ITouchManager* touchManager = nullptr;
  std::vector<engine::Vec2> listVector2;
  std::vector<float> listTime;

 private:
  ObserverList<IOnSwipe> onSwipe;
  engine::Input* input = nullptr;
};

}  // namespace zonehold
