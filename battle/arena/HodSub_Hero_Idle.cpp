/*
 * Puts a hero at rest on entry: the physics first, then the idle clip and the start angle.
 */
#include "battle/arena/HodSub_Hero_Idle.h"

#include "battle/arena/Hero.h"
#include "battle/arena/Hero_animUnit.h"
#include "framework/subjects/GameSubject.h"

namespace zonehold {

void HodSub_Hero_Idle::Enter() {
  if (!gameSubject) return;
  if (gameSubject->cs_Rigidbody2D) gameSubject->cs_Rigidbody2D->Set_Rigidbody2D_Kinematic();
  if (gameSubject->cs_Collider2D) gameSubject->cs_Collider2D->Set_BodyPhysical_NO();
  auto* hero = dynamic_cast<Hero*>(gameSubject->logicSubject);
  // A subject whose logic is not a Hero keeps the physics change but gets no clip or turn.
  if (!hero) return;
  if (hero->hero_animUnit) hero->hero_animUnit->Set_Idle(0.3f);
  gameSubject->transform().SetLocalEulerAngles({0, 0, hero->startRot});
}

}  // namespace zonehold
