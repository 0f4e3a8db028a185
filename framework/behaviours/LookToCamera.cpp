/*
 * Recomputes the world rotation from the two current positions, and leaves it unchanged without a
 * camera.
 */
#include "framework/behaviours/LookToCamera.h"

namespace zonehold {

void LookToCamera::Do(float) {
  engine::Object* cam = TRF_mainCamera.Get();
  if (!cam) return;
  engine::Vec3 me = transform().Position(), at = cam->transform().Position();
  // With me at 2 and at = 5, the mirrored target is -1.
  engine::Vec3 target = isInverst ? me + (me - at) : at;
  transform().SetRotation(engine::Quat::LookRotation(target - me));
}

}  // namespace zonehold
