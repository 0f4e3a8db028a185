/*
 * Finds the shot's single mesh renderer at creation and has the base record its first material.
 */
#include "kits/pooled/Bullet_oneMat.h"

#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"

namespace zonehold {

void Bullet_oneMat::OnCreate() {
  SteeredBullet::OnCreate();
  _renderer = object().GetComponent<engine::MeshRenderer>();
  RecordFirstMaterials({_renderer});
}

}  // namespace zonehold
