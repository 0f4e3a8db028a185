/*
 * Finds the shot's mesh renderers at creation and hands them to the base to record their first
 * materials.
 */
#include "kits/pooled/Bullet_moreMat.h"

#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"

namespace zonehold {

void Bullet_moreMat::OnCreate() {
  SteeredBullet::OnCreate();
  _rendererS = object().FindAllInChildren<engine::MeshRenderer>(true);
  RecordFirstMaterials(_rendererS);
}

}  // namespace zonehold
