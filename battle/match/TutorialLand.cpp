#include "battle/match/TutorialLand.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace zonehold {

engine::Vec2 TutorialLand::Point(const engine::Handle<engine::Object>& tfm) const {
  if (engine::Object* o = tfm.Get()) return o->transform().Position().xy();
  engine::Log::Error("{}: a tutorial build point is missing; the map origin is used", Path());
  return {0, 0};
}

}  // namespace zonehold
