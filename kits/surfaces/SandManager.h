#pragma once
// The sand: a square of 2000 with a 200-wide patch of 20-unit cells whose inner points take random
// heights in [-3, 3]; the flat parts lie at -3 (the background object sits there). The mesh is
// rebuilt only when the patch moves.
#include "framework/core/AbstractService.h"
#include "kits/surfaces/ISandManager.h"
#include "kits/surfaces/SurfaceGrid.h"

namespace engine {
class MeshRenderer;
class Object;
}  // namespace engine

namespace zonehold {

class SandManager : public AbstractService<ISandManager>, public ISandManager {
 public:
  const float Kolebanie_Y = 3;
  engine::Object* GOB_sandBG = nullptr;
  engine::Object* GOB_sandMain = nullptr;
  int CenterWAVE_X = 0;
  int CenterWAVE_Z = 0;
  SurfaceGrid grid{1000, 20, 10, false};
  engine::MeshRenderer* _meshRenderer = nullptr;

  void NewCenter(float x, float z) override;
  engine::Vec3 Get_PosWave(engine::Vec3 pos) override { return grid.PosWave(pos); }
  engine::Vec3 Get_Normal(engine::Vec3 pos) override { return grid.Normal(pos); }
  bool IS_CenterSand(engine::Vec3 pos) override { return grid.IsCenter(pos); }
  /// Uploads the layout into the surface's mesh.
  void My_Update();

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  void Height(int slot, bool patch);
  bool built_ = false;
};

}  // namespace zonehold
