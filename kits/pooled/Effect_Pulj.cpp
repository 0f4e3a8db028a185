/*
 * Moves an effect 200 units against the z axis at constant speed and hides it on completion.
 */
#include "kits/pooled/Effect_Pulj.h"

#include "engine/core/Transform.h"
#include "engine/tasks/Tween.h"

namespace zonehold {

void Effect_Pulj::Show(engine::Vec3 pos) {
  if (!Place(pos)) return;
  tweens()
      .Move(transform(), pos - engine::Vec3{0, 0, 1} * kDistance, kSeconds)
      .SetEase(engine::Ease::Linear)
      .OnComplete([this] { Hide(); });
}

}  // namespace zonehold
