#pragma once
#include <string>
#include <vector>

#include "framework/core/AbstractService.h"
#include "kits/cutting/ISplitManager.h"
#include "kits/cutting/SplitMeshInfo.h"

namespace zonehold {

/// The split service. New pieces are made from the template `Prefab_PieceFood` (a mesh renderer and
/// a mesh collider) at the target's world pose and scale, with no parent. A cut face is drawn with
/// the target's cut material, appended to the renderer's materials.
class SplitManager : public AbstractService<ISplitManager>, public ISplitManager {
 public:
  std::string Prefab_PieceFood = "PieceFood";

  engine::Object* Cat_2part(ISplitTarget& splitTarget, KordinataSplit kordinataSplit, float valueSplit) override;
  engine::Object* Crush_1piece(ISplitTarget& splitTarget, KordinataSplit kordinataSplit, float valueSplit) override;
  engine::Object* Crush_2piece(ISplitTarget& splitTarget, KordinataSplit kordinataSplit, float valueSplit_min,
                               float valueSplit_max) override;
  bool Crush_3pieceMain(ISplitTarget& splitTarget, KordinataSplit kordinataSplit, float valueSplit) override;

 private:
  /// The target's mesh as a working copy, or nothing (logged) when it cannot be cut.
  std::optional<SplitMeshInfo> Read(ISplitTarget& target, std::initializer_list<float> planes);
  engine::Object* NewPiece(ISplitTarget& target);
  std::vector<engine::Material> CutMaterials(ISplitTarget& target, float valueSplit);
  static void Apply(engine::Object& o, const SplitMeshInfo& drawn, const SplitMeshInfo& collider,
                    const std::vector<engine::Material>& materials);
  static float MaxOnAxis(ISplitTarget& target, KordinataSplit axis);
};

}  // namespace zonehold
