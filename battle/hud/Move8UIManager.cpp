/*
 * Advances the phase only while shown, so the hand resumes the eight where it stopped.
 */
#include "battle/hud/Move8UIManager.h"

#include <cmath>

#include "battle/hud/UiMove.h"
#include "engine/core/Time.h"

namespace zonehold {

void Move8UIManager::Update() {
  if (!isShow) return;
  t += time().deltaTime * speed;
  UiMove::Place(RT_hand.Get(), {std::cos(t) * w, std::sin(2 * t) * 0.5f * h});
}

}  // namespace zonehold
