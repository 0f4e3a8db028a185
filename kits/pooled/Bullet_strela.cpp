/*
 * Flies an arrow without gravity and settles what a hit does to it. A trigger contact goes to the
 * bullet manager, which calls back Order with the target's kind; Order then explodes, returns or
 * whitens the arrow. Sticking shifts the visible child forward, and the return puts it back.
 */
#include "kits/pooled/Bullet_strela.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics3d/Body3D.h"
#include "engine/render/MeshRenderer.h"
#include "kits/pooled/IBulletManager.h"

namespace zonehold {

void Bullet_strela::OnCreate() {
  SteeredBullet::OnCreate();
  if (_rigidbody) _rigidbody->SetUseGravity(false);
  if (!pointFire) engine::Log::Warning("{}: no pointFire; the arrow's own position stands for its tip", Path());
  if (_renderer) {
    // Takes every material of the renderer, not only the first, so an arrow with several is
    // recorded whole.
    std::vector<engine::Material*> m;
    for (engine::Material& mat : _renderer->Materials()) m.push_back(&mat);
    RecordMaterials(std::move(m));
  }
}

engine::Vec3 Bullet_strela::GetPos() const { return pointFire ? pointFire->Position() : transform().Position(); }

bool Bullet_strela::Order(WhereTargetBullet w) {
  // Tested before EndSteering, so an `ignor` target leaves the arrow flying with its steering
  // untouched, and the false answer keeps that target from being told.
  if (w == WhereTargetBullet::ignor || !isActiv) return false;
  EndSteering(true);
  if (IsEnemyOrObject(w) && w != WhereTargetBullet::objectStaticDie) {
    Explode(false);  // it stays where it stuck
  } else if (w == WhereTargetBullet::objectStaticDie) {
    Explode();
  } else if (w == WhereTargetBullet::needDel) {
    ReturnThroughManager();
  } else {
    StartWhitening();
  }
  return true;
}

void Bullet_strela::OnTriggerEnter(const engine::Contact3D& contact) {
  if (isActiv && bulletManager) bulletManager->BulletHitTarget(*this, contact.otherObject);
}

void Bullet_strela::Stuck() {
  if (visual) visual->SetLocalPosition(kStuckOffset);
}

void Bullet_strela::OnReturn() {
  if (visual) visual->SetLocalPosition({});
}

}  // namespace zonehold
