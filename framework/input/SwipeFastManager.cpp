/*
 * Records each held position with the age of the touch and searches those samples backwards for a
 * long enough move. Press empties the samples, Held adds to them and tests them, and Release tests
 * the whole touch; all three run from the touch manager's lists.
 */
#include "framework/input/SwipeFastManager.h"

#include "engine/core/Runtime.h"

namespace zonehold {

void SwipeFastManager::OnStart() {
  const float h = ScreenHeight();
  Swipe_pixel = SwipeHeight_coefficient * h;
  // Squared once here so that the checks can use SqrLength; a height of 1000 gives 40 pixels,
  // squared 1600.
  Swipe_pixel_pixel = Swipe_pixel * Swipe_pixel;
  TouchEnd_Swipe_pixel = TouchEnd_SwipeHeight_coefficient * h;
  TouchEnd_Swipe_pixel_pixel = TouchEnd_Swipe_pixel * TouchEnd_Swipe_pixel;
}

void SwipeFastManager::OnEnable() {
  SwipeDetector::OnEnable();
  Observers().Observe(touchManager->OnTouchCurrent(), current);
  Observers().Observe(touchManager->OnTouchEnd(), end);
  Observers().Observe(touchManager->OnTouchBegin(), begin);
}

void SwipeFastManager::Press() {
  listVector2.clear();
  listTime.clear();
  timeTouch = 0;
}

void SwipeFastManager::Held(engine::Vec2 p) {
  timeTouch += time().deltaTime;
  listVector2.push_back(p);
  listTime.push_back(timeTouch);
  if (timeTouch < KOF_time) return;
  // Starts at the sample before the newest, which is p itself.
  for (size_t i = listVector2.size() - 1; i-- > 0;) {
    if (listTime[i] > timeTouch - KOF_time) continue;  // not old enough yet
    engine::Vec2 v = p - listVector2[i];
    if (v.SqrLength() < Swipe_pixel_pixel) break;
    Notify(v);
  }
}

void SwipeFastManager::Release(engine::Vec2 p) {
  if (timeTouch >= 1 || listTime.size() < 2) return;
  engine::Vec2 v = p - listVector2.front();
  if (v.SqrLength() >= TouchEnd_Swipe_pixel_pixel) Notify(v);
}

}  // namespace zonehold
