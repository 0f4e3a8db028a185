#pragma once
// The map points of the build tutorial's three guided builds: the first warehouse, the beacon and
// the second warehouse. Only x and y are used (the map lies in the plane z = 0).
#include "engine/core/DataReferences.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "framework/core/AbstractBehaviour.h"

namespace engine {
class Object;
}

namespace zonehold {

class TutorialLand : public AbstractBehaviour, public engine::IDataReferences {
 public:
  /// Editor data.
  engine::Handle<engine::Object> TFM_sklad1, TFM_beacon, TFM_sklad2;

  void References(engine::DataReferences& refs) const override;
  /// The point's x and y (the origin for a point the scene lacks, logged).
  engine::Vec2 Point(const engine::Handle<engine::Object>& tfm) const;
};

}  // namespace zonehold
