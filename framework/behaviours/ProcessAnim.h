#pragma once
// Two animation step functions; the caller keeps the state between frames.

namespace zonehold {

struct ProcessAnim {
  /// Ping-pong between min and max, taking `sec` seconds one way.
  static void ProcessAnimation(float min, float max, float sec, bool& goUp, float& now, float deltaTime) {
    float step = (max - min) / sec * deltaTime;
    now += goUp ? step : -step;
    if (now > max) {
      now = max;
      goUp = false;
    } else if (now < min) {
      now = min;
      goUp = true;
    }
  }
  /// Saw-tooth from start to finish in `sec` seconds, jumping back to start when it passes finish.
  static void ProcessAnimation2(float start, float finish, float sec, float& now, float deltaTime) {
    now += (finish - start) / sec * deltaTime;
    if ((start < finish && now > finish) || (start > finish && now < finish)) now = start;
  }
};

}  // namespace zonehold
