/*
 * Gathers positions and frame times while the finger is held, then judges the end of the stroke in
 * Release, which also empties both lists for the next touch.
 */
#include "framework/input/SwipeManager.h"

#include "engine/core/Runtime.h"
#include "framework/util/Matt.h"

namespace zonehold {

void SwipeManager::OnStart() {
  // With the defaults, 0.15 / 0.63 is about 0.24 seconds.
  TIME_EGO = SwipeHeight_coefficient / KOF_SWIPE;
  Swipe_pixel = SwipeHeight_coefficient * ScreenHeight();
}

void SwipeManager::OnEnable() {
  SwipeDetector::OnEnable();
  Observers().Observe(touchManager->OnTouchCurrent(), current);
  Observers().Observe(touchManager->OnTouchEnd(), end);
}

void SwipeManager::Held(engine::Vec2 p) {
  listVector2.push_back(p);
  listTime.push_back(time().deltaTime);
}

void SwipeManager::Release(engine::Vec2 p) {
  if (listVector2.size() < 2) return;
  // Held does not run in the release frame, so its delta is counted here.
  float acc = time().deltaTime;
  engine::Vec2 base = listVector2.front();
  for (size_t i = listVector2.size(); i-- > 0;) {
    acc += listTime[i];
    if (acc >= TIME_EGO) {
      base = listVector2[i];
      break;
    }
  }
  float f = Matt::Get_Y2(0.0f, acc, TIME_EGO, 0.0f, 1.0f);
  engine::Vec2 v = p - base;
  if (v.Length() >= f * Swipe_pixel) Notify(v);
  listVector2.clear();
  listTime.clear();
}

}  // namespace zonehold
