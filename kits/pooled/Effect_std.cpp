// Every timer and tween of a showing is owned by or aimed at the effect, so its return drops
// them all and none can touch a later showing.
#include "kits/pooled/Effect_std.h"

#include "engine/core/Transform.h"
#include "engine/tasks/Tween.h"

namespace zonehold {

void Effect_std::Show(engine::Vec3 pos) {
  Place(pos);
  tweens().Sequence(*this).AppendInterval(kSecondsShown).AppendCallback([this] { Hide(); });
}

}  // namespace zonehold
