/*
 * Takes one cube through being held, launched, in contact and at rest. GoForward puts it in play
 * on the ice material and subscribes it to the scene's updates; Do then waits until it has almost
 * stopped, unsubscribes and reports to the cube manager. A contact on the play layer ends the ice
 * and the trail and goes to the same manager, which decides on a merge or a hit. Dispose clears
 * the motion and the pose, so a pooled cube starts its next use at rest.
 */
#include "kits/cubes/Cube.h"

#include "engine/core/Container.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics3d/Body3D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tasks/Tween.h"

namespace zonehold {

using engine::Vec3;

void Cube::Inject(engine::Container& c) {
  cubeManager = &c.Resolve<ICubeManager>();
  figurManager = &c.Resolve<IFigurManager>();
  sceneState = &c.Resolve<ISceneState>();
  tweens_ = &c.Resolve<engine::TweenManager>();
}

void Cube::OnCreate() {
  _rigidbody = object().GetComponent<engine::Body3D>();
  _collider = object().GetComponent<engine::Collider3D>();
  _meshRenderer = object().FindInChildren<engine::MeshRenderer>(true);
  _trailRenderer = object().FindInChildren<engine::TrailRenderer>(true);
  if (!_rigidbody || !_collider) engine::Log::Error("{}: a cube needs a Body3D and a collider", Path());
  ShowTrail(false);
}

void Cube::ShowTrail(bool show) {
  if (_trailRenderer) _trailRenderer->object().SetActive(show);
}

void Cube::ShowSize(float dur) {
  transform().SetLocalScale({0.5f, 0.5f, 0.5f});
  tweens_->Scale(transform(), 1.0f, dur);
}

void Cube::InHold(engine::Transform* parent) {
  if (_rigidbody) _rigidbody->SetKinematic(true);
  transform().SetParent(parent, false);
  transform().SetLocalPosition({});
  transform().SetLocalRotation({});
  // Keeps the held cube out of merges and out of the search for a partner in CubeManager.
  isCubePlay = false;
}

void Cube::GoForward() {
  transform().SetParent(nullptr, true);
  if (_collider) _collider->SetMaterial(surfaceIce);
  if (_rigidbody) {
    _rigidbody->SetKinematic(false);
    _rigidbody->SetVelocity(transform().Forward() * SPEED_GoForward);
  }
  ShowTrail(true);
  isCubePlay = true;
  Observe(handle, sceneState->OnUpdate());
}

void Cube::Jump() {
  Vec3 pos = transform().Position();
  Vec3 target = figurManager->FindByFigur(pos, levelCube);
  // A zero vector is the figure search's answer for nothing near, so cubes are searched only then.
  if (target.SqrLength() < 1e-10f) target = cubeManager->FindByFriendCube(this);
  // The target's height is replaced by the cube's own and the length brought to 1, so distance
  // doesn't change the push: from (1,2,3) to (4,9,7) gives (3,0,4), then (0.6,0,0.8).
  Vec3 aim = Vec3{target.x, pos.y, target.z} - pos;
  aim = aim.Length() > 1e-5f ? aim / aim.Length() : Vec3{};
  if (!_rigidbody) return;
  _rigidbody->AddVelocityChange(aim + Vec3{0, SPEED_GoJump, 0});
  Rand r = rand();
  float x = r.Float(-5, 5);
  float y = r.Float(-5, 5);
  float z = r.Float(-5, 5);
  _rigidbody->SetAngularVelocity({x, y, z});
}

void Cube::SetLevelCube(int newLevelCube) {
  if (newLevelCube == levelCube) return;
  int count = cubeManager->cubeConfig().LevelCount();
  // Guards the index into the materials below: with 5 levels, 0 to 4 pass.
  if (newLevelCube < 0 || newLevelCube >= count) {
    engine::Log::Warning("{}: level {} is outside the {} levels of the cube config; ignored", Path(), newLevelCube, count);
    return;
  }
  levelCube = newLevelCube;
  if (_meshRenderer) _meshRenderer->material() = cubeManager->cubeConfig().LevelMaterialS[size_t(newLevelCube)];
}

void Cube::Dispose() {
  if (_rigidbody) {
    _rigidbody->SetKinematic(false);
    _rigidbody->SetVelocity({});
    _rigidbody->SetAngularVelocity({});
  }
  transform().SetParent(nullptr, true);
  transform().SetPosition({});
  transform().SetRotation({});
  if (_collider) _collider->SetMaterial(surfaceStd);
  ShowTrail(false);
  isCubePlay = false;
  // A cube merged while still rolling is subscribed at this point and would otherwise report a
  // stop after its disposal.
  Unobserve(handle);
  // CubeManager::OnStart clears the flag for cubes placed in the scene.
  if (isCubeFromFabrika)
    AbstractCube::Dispose();  // a second return is logged and ignored
  else
    object().Destroy();
}

void Cube::Do(float) {
  // Squared lengths are compared, so the limit is a speed of 0.00001.
  if (!_rigidbody || _rigidbody->Velocity().SqrLength() >= 1e-10f) return;
  Unobserve(handle);
  cubeManager->CubeStop(this);
}

void Cube::OnCollisionEnter(const engine::Contact3D& c) {
  if (!c.otherObject || c.otherObject->Layer() != kPlayLayer) return;
  if (_collider) _collider->SetMaterial(surfaceStd);
  ShowTrail(false);
  // Comes last because the manager may dispose this cube during the call.
  cubeManager->CubeToGameElement(this, c.otherObject);
}

}  // namespace zonehold
