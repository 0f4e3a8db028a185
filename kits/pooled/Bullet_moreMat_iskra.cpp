/*
 * Adds spin and sparks to a steered shot. The end of whitening clears the sparks, and the return
 * plays them again for the next flight.
 */
#include "kits/pooled/Bullet_moreMat_iskra.h"

#include "engine/core/Object.h"
#include "engine/physics3d/Body3D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"

namespace zonehold {

void Bullet_moreMat_iskra::OnCreate() {
  SteeredBullet::OnCreate();
  _particleSystem = object().FindAllInChildren<engine::ParticleBurst>(true);
  // Unlike the particle bursts, the renderers are not searched for here, so their list must be
  // filled before this runs.
  RecordFirstMaterials(_rendererS);
}

void Bullet_moreMat_iskra::Launched() {
  if (!_rigidbody) return;
  // Each axis is drawn separately between -20 and 20, so both the direction and the rate of the
  // spin vary.
  float x = rand().Float(-kSpin, kSpin);
  float y = rand().Float(-kSpin, kSpin);
  float z = rand().Float(-kSpin, kSpin);
  _rigidbody->SetAngularVelocity({x, y, z});
}

void Bullet_moreMat_iskra::OnWhiteningEnd() {
  for (engine::ParticleBurst* p : _particleSystem) p->Clear();
}

void Bullet_moreMat_iskra::OnReturn() {
  for (engine::ParticleBurst* p : _particleSystem) p->Play();
}

}  // namespace zonehold
