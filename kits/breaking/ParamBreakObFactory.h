#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "kits/breaking/ParamMeshBreakOb.h"

namespace zonehold {

/// What a fragment is spawned with: its piece, where the broken object stood, the scale to take and
/// the object's materials.
class ParamBreakObFactory {
 public:
  ParamBreakObFactory() = default;
  ParamBreakObFactory(ParamMeshBreakOb piece, engine::Vec3 pos, engine::Quat rot, engine::Vec3 scale,
                      std::vector<engine::Material> mats)
      : paramMeshBreakOb(std::make_shared<const ParamMeshBreakOb>(std::move(piece))),
        posOldOb(pos),
        rotOldOb(rot),
        scaleOldOb(scale),
        materials(std::move(mats)) {}

  /// Shared, not copied, by every copy of the arguments.
  std::shared_ptr<const ParamMeshBreakOb> paramMeshBreakOb;
  engine::Vec3 posOldOb{};
  engine::Quat rotOldOb{};
  engine::Vec3 scaleOldOb{1, 1, 1};
  std::vector<engine::Material> materials;
};

}  // namespace zonehold
