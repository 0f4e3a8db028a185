#pragma once
// What the five steered shots share: launch, the steering step of each physics step, the end of
// steering, whitening and the return's resets. Each kind sets its policies (turning toward the aim,
// gravity kept off, how whitening ends) and adds its own reaction to hits.
#include <vector>

#include "engine/physics3d/Contact3D.h"
#include "engine/tasks/Tween.h"
#include "framework/flow/ISceneState.h"
#include "kits/pooled/AbstractBullet.h"

namespace engine {
class Body3D;
class MeshRenderer;
struct Material;
}  // namespace engine

namespace zonehold {

class IBulletManager;
class IFireBoomManager;

class SteeredBullet : public AbstractBullet, public IOnFixedUpdate, public engine::IContactListener3D {
 public:
  static constexpr float kAimReached = 0.5f;
  static constexpr float kWhiteningSeconds = 1.5f;

  IBulletManager* bulletManager = nullptr;
  ISceneState* state = nullptr;
  IFireBoomManager* fireBoomManager = nullptr;
  engine::Vec3 _posFinish;
  bool isNeedVelosity = false;
  bool isActiv = true;
  bool isProcesSetColor = false;
  engine::Body3D* _rigidbody = nullptr;
  /// The whitening's timer, for the kinds that end it by a sequence.
  engine::Tween mySequence;

  void Inject(engine::Container& c) override;
  void OnSpawned(ParamBulletFactory param, Pool& from) override;
  void Dispose() override;
  engine::Vec3 GetPos() const override;
  /// One steering step (also run once at launch).
  void Do() override;
  /// The plain shots' contact: every collision is a hit (the grenade and the arrow have their own).
  void OnCollisionEnter(const engine::Contact3D& contact) override;

 protected:
  enum class WhiteningEnd { BySequence, ByColourTween };
  void OnCreate() override;
  void OnEnable() override;

  /// Ends the steering (only while it is on): the shot leaves its parent and falls, or, for an
  /// arrow, stops (`kinematic`) or flies on, inactive.
  void EndSteering(bool kinematic = false);
  /// Explosion at GetPos(), then the return through the manager.
  void Explode(bool thenReturn = true);
  void ReturnThroughManager();
  /// Every recorded material turns opaque white over 1.5 s; then the shot goes inert.
  void StartWhitening();
  /// Records the materials whose colours whitening changes and the return restores.
  void RecordMaterials(std::vector<engine::Material*> materials);
  /// Records the first material of each renderer.
  void RecordFirstMaterials(const std::vector<engine::MeshRenderer*>& renderers);
  /// The shot's own step at launch, before the first steering step.
  virtual void Launched() {}
  /// An arrow's look when it stops.
  virtual void Stuck() {}
  /// The shot's own end of whitening (after the shared one).
  virtual void OnWhiteningEnd() {}
  /// The shot's own resets on return (before the shared ones).
  virtual void OnReturn() {}
  /// The reaction of the three plain shots: explode on enemies and objects, whiten on the rest.
  bool OrderPlain(WhereTargetBullet w);

  bool turnsToAim_ = false;
  bool arrow_ = false;
  WhiteningEnd whiteningEnd_ = WhiteningEnd::BySequence;
  engine::TweenManager* tweens_ = nullptr;

 private:
  void FinishWhitening();
  std::vector<engine::Material*> materials_;
  std::vector<engine::Color> colorDefaunt_;
  std::vector<engine::Tween> colourTweens_;
};

}  // namespace zonehold
