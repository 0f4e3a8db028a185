#include "kits/pooled/Bullet_oneMat.h"

#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"
#include "kits/pooled/IBulletManager.h"

namespace zonehold {

void Bullet_oneMat::OnCreate() {
  SteeredBullet::OnCreate();
  _renderer = object().GetComponent<engine::MeshRenderer>();
  if (_renderer && !_renderer->Materials().empty()) RecordMaterials({&_renderer->Materials().front()});
}

void Bullet_oneMat::OnCollisionEnter(const engine::Contact3D& contact) {
  if (bulletManager) bulletManager->BulletHitTarget(*this, contact.otherObject);
}

}  // namespace zonehold
