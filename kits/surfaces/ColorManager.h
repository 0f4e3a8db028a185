#pragma once
// Gives a set of renderers one random alternative material at start: one index is drawn from the
// first entry's alternatives and every entry takes its alternative of that index. An entry with too
// few alternatives, or whose slot its renderer lacks, is skipped with a log line.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/render/Mesh.h"
#include "framework/core/AbstractService.h"
#include "kits/surfaces/IColorManager.h"

namespace engine {
class MeshRenderer;
}

namespace zonehold {

class ColorManager : public AbstractService<IColorManager>, public IColorManager {
 public:
  struct ObjColor {
    /// Held by handle: a renderer destroyed before the draw is skipped.
    engine::Handle<engine::MeshRenderer> myRenderer;
    int nMaterial = 0;
    std::vector<engine::Material> otherMaterials;
  };
  /// Read by nothing: the draw at start happens whatever it holds.
  bool isRandomMaterial_on_start = true;
  std::vector<ObjColor> objColorS;

  void Reg_ObjColor(const std::any& objColor) override;
  void Set_RandomMaterial() override;

 protected:
  void OnStart() override { Set_RandomMaterial(); }
};

}  // namespace zonehold
