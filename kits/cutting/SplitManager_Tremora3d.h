#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "engine/tasks/Tween.h"
#include "framework/core/AbstractService.h"
#include "kits/cutting/ISplitManager_Tremora3d.h"

namespace engine {
class MeshCollider3D;
}

namespace zonehold {

/// The vertex-shake service: one shake at a time. The shake's sequence is owned by the shaken
/// object, so it ends with it.
class SplitManager_Tremora3d : public AbstractService<ISplitManager_Tremora3d>, public ISplitManager_Tremora3d {
 public:
  void NewMesh(engine::Object& GOB_oldMesh, engine::Object& GOB_newMesh, engine::Vec3 pointCentr,
               float width) override;
  void NewMesh_Anim(engine::Object& GOB_Mesh, engine::Vec3 pointCentr, float width, float height, float dur,
                    const engine::Curve& widthCurve) override;
  /// One step of the shake: every vertex lifted by `value` times its weight.
  void SetAnim(float value);

  void Inject(engine::Container& container) override;
  const std::vector<float>& Weights() const { return forceWhere; }
  bool Shaking() const { return mySequence.IsActive(); }

 private:
  engine::TweenManager* tweens_ = nullptr;
  std::vector<engine::Vec3> verticesBase;
  std::vector<engine::Vec3> verticesNow;
  std::vector<float> forceWhere;
  int countV = 0;
  engine::Handle<engine::Object> from_Mesh;
  engine::Tween mySequence;
  engine::Handle<engine::MeshCollider3D> meshCollider;
};

}  // namespace zonehold
