#pragma once
// What every follower adds to the base: its current value, its target, the owner's callback and a
// speed, with the target and stop operations they share.
#include <cmath>
#include <functional>

#include "engine/core/Log.h"
#include "engine/core/Math.h"

#include "kits/followers/DoMatt_tween.h"

namespace zonehold {

template <class T>
class DoMattValue : public DoMatt_tween {
 public:
  const T& posNow() const { return posNow_; }
  const T& posNeed() const { return posNeed_; }

  /// The new target; starts moving (the delay and fade-in restart only for a start from rest).
  void Set_need(T newNeed) {
    if (!FiniteValue(newNeed)) {
      engine::Log::Warning("follower: a target that is not finite; refused");
      return;
    }
    posNeed_ = newNeed;
    Move_Start();
  }
  /// Ends a movement where it is, without a callback.
  void Set_stop() {
    isNeedMove = false;
    posNeed_ = posNow_;
    Fade_Stop();
  }

 protected:
  static bool FiniteValue(float v) { return std::isfinite(v); }
  static bool FiniteValue(engine::Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
  void Start(T posStart, std::function<void(T)> callback1) {
    posNow_ = posStart;
    posNeed_ = posStart;
    callback_ = std::move(callback1);
  }
  void CallBack() {
    if (callback_) callback_(posNow_);
  }

  T posNow_{};
  T posNeed_{};
  std::function<void(T)> callback_;
};

}  // namespace zonehold
