#include "battle/match/TutorialLand.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace zonehold {

engine::Vec2 TutorialLand::Point(const engine::Handle<engine::Object>& tfm) const {
  if (engine::Object* o = tfm.Get()) return o->transform().Position().xy();
  engine::Log::Error("{}: a tutorial build point is missing; the map origin is used", Path());
  return {0, 0};
}

void TutorialLand::References(engine::DataReferences& refs) const {
  refs.Field("TFM_sklad1", TFM_sklad1);
  refs.Field("TFM_beacon", TFM_beacon);
  refs.Field("TFM_sklad2", TFM_sklad2);
}

}  // namespace zonehold
