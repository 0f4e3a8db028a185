#pragma once
// The sea: a square of 1000 with a 10-wide patch of unit cells whose vertices bob on long shakes;
// the mesh is uploaded every frame while its scene state runs. A shake that runs its course starts
// again with the same settings, so the sea never goes still.
#include <vector>

#include "engine/tasks/Tween.h"
#include "framework/core/AbstractService.h"
#include "framework/flow/ISceneState.h"
#include "kits/surfaces/ISeaManager.h"
#include "kits/surfaces/SurfaceGrid.h"

namespace engine {
class MeshRenderer;
class Object;
}  // namespace engine

namespace zonehold {

class SeaManager : public AbstractService<ISeaManager>, public ISeaManager, public IOnUpdate {
 public:
  static constexpr float kShakeSeconds = 1000;
  engine::Object* GOB_seaBG = nullptr;
  engine::Object* GOB_seaMain = nullptr;
  int CenterWAVE_X = 0;
  int CenterWAVE_Z = 0;
  SurfaceGrid grid{500, 1, 10, true};
  engine::MeshRenderer* _meshRenderer = nullptr;
  ISceneState* sceneState = nullptr;
  /// One shake per vertex slot.
  std::vector<engine::Tween> shakes;

  void NewCenter(float x, float z) override;
  engine::Vec3 Get_PosWave(engine::Vec3 pos) override { return grid.PosWave(pos); }
  engine::Vec3 Get_Normal(engine::Vec3 pos) override { return grid.Normal(pos); }
  /// The frame's upload.
  void Do(float timeDelta) override;
  void Upload();

  void Inject(engine::Container& c) override;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;

 private:
  void Shake(int slot, float strength, float randomness);
  /// Lays the patch out around the current centre, reusing the slots.
  void Recentre();
  engine::TweenManager* tweens_ = nullptr;
  bool built_ = false;
};

}  // namespace zonehold
