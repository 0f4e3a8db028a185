#pragma once
// Swipe detectors built on the touch manager's lists (no scene of the game uses one).
#include "engine/core/Math.h"
#include "framework/core/ObserverList.h"

namespace zonehold {

/// A swipe, as the vector in pixels that it covered.
class IOnSwipe {
 public:
  virtual ~IOnSwipe() = default;
  virtual void Do(engine::Vec2 vectorSwipe) = 0;
};

class ISwipeManager {
 public:
  virtual ~ISwipeManager() = default;
  virtual ObserverList<IOnSwipe>& OnSwipe() = 0;
};

}  // namespace zonehold
