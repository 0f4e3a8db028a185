#include "kits/pooled/Bullet_moreMat.h"

#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"
#include "kits/pooled/IBulletManager.h"

namespace zonehold {

void Bullet_moreMat::OnCreate() {
  SteeredBullet::OnCreate();
  _rendererS = object().FindAllInChildren<engine::MeshRenderer>(true);
  std::vector<engine::Material*> m;
  for (engine::MeshRenderer* r : _rendererS)
    if (!r->Materials().empty()) m.push_back(&r->Materials().front());
  RecordMaterials(std::move(m));
}

void Bullet_moreMat::OnCollisionEnter(const engine::Contact3D& contact) {
  if (bulletManager) bulletManager->BulletHitTarget(*this, contact.otherObject);
}

}  // namespace zonehold
