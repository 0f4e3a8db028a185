#pragma once
#include "engine/physics3d/Collider3D.h"
#include "engine/physics3d/Contact3D.h"
#include "framework/flow/ISceneState.h"
#include "kits/cubes/AbstractCube.h"
#include "kits/cubes/ICubeManager.h"
#include "kits/cubes/IFigurManager.h"

namespace engine {
class Body3D;
class MeshRenderer;
class TrailRenderer;
class TweenManager;
}  // namespace engine

namespace zonehold {

/// The cube: launched over ice with a trail, reports its rest once per launch, and hands contacts
/// on the play layer to the cube service.
class Cube : public AbstractCube, public IOnUpdate, public engine::IContactListener3D {
 public:
  static constexpr int kPlayLayer = 6;
  const float SPEED_GoForward = 15;
  const float SPEED_GoJump = 7;
  ICubeManager* cubeManager = nullptr;
  IFigurManager* figurManager = nullptr;
  ISceneState* sceneState = nullptr;
  engine::Body3D* _rigidbody = nullptr;
  engine::Collider3D* _collider = nullptr;
  engine::MeshRenderer* _meshRenderer = nullptr;
  engine::TrailRenderer* _trailRenderer = nullptr;
  ObserverHandle handle;
  /// The collider's material while rolling, and otherwise.
  engine::ContactMaterial surfaceIce{0, 0, engine::CombineRule::Minimum, engine::CombineRule::Average};
  engine::ContactMaterial surfaceStd{};

  void ShowSize(float dur) override;
  void InHold(engine::Transform* parent) override;
  void GoForward() override;
  void Jump() override;
  void SetLevelCube(int newLevelCube) override;
  void Dispose() override;

  void Do(float) override;
  void OnCollisionEnter(const engine::Contact3D& c) override;
  void Inject(engine::Container& c) override;

 protected:
  void OnCreate() override;

 private:
  void ShowTrail(bool show);
  engine::TweenManager* tweens_ = nullptr;
};

}  // namespace zonehold
