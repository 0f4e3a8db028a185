/*
 * Holds a hero's side, level and health, and takes it through death to removal. SetMy and SetLvL
 * both end in SetVisual, which picks the mesh and material for the current side and level. Damage
 * goes from MinusHealth to Die, which starts the closing tweens, and these lead to Dispose;
 * isAlive and disposed_ let each of the last two do its work once.
 */
#include "battle/arena/Hero.h"

#include "battle/arena/HeroLevelMark.h"

#include <algorithm>

#include "battle/arena/ArenaFx.h"
#include "battle/arena/Hero_animUnit.h"
#include "battle/arena/MaterialTable.h"
#include "battle/rules/ConfigMM.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tasks/Tween.h"
#include "framework/flow/HodSub_Controller.h"
#include "framework/subjects/GameSubject.h"

namespace zonehold {

void Hero::Inject(engine::Container& c) {
  configMM = &c.Resolve<ConfigMM>();
  poolManager = &c.Resolve<IPoolManager>();
  materials = &c.Resolve<MaterialTable>();
  tweens = &c.Resolve<engine::TweenManager>();
}

void Hero::Init(GameSubject& gameSubject1) {
  LogicSubject::Init(gameSubject1);
  engine::Object& o = object();
  if (engine::Physics2D* physics = engine::Physics2D::Find(runtime())) {
    int layer = physics->Layers().NameToLayer("Hero");
    if (layer >= 0) o.SetLayer(layer);
  }
  o.SetTag("Hero");
  hero_animUnit = o.FindInChildren<Hero_animUnit>(true);
  if (hero_animUnit) hero_animUnit->Init();
  float hp = configMM->GetStatsTable(typeStats).HP;
  // This writes the plain row HP whatever heroLVL is, so SetLvL belongs after Init, or its scaled
  // health is overwritten.
  health = healthMax = hp;
  isAlive = true;
}

void Hero::SetMy(bool isMy1) {
  isMy = isMy1;
  SetVisual();
}

void Hero::SetVisual() {
  if (lookRadius > 0 && !myRendererS.empty() && myRendererS[0])
    myRendererS[0]->SetMesh(HeroLevelLook(lookRadius, lookSides, heroLVL));
  const std::vector<std::string>& looks = isMy ? myMaterial_my : myMaterial_enemy;
  if (looks.empty()) return;  // no look to give: keep what the renderers have
  // Level 5 with three looks gives index 2, the last one; level 0 gives -1, which is clamped to 0.
  int k = std::clamp(std::min(heroLVL, static_cast<int>(looks.size())) - 1, 0, static_cast<int>(looks.size()) - 1);
  engine::Material m = materials->Get(looks[static_cast<size_t>(k)]);
  for (engine::MeshRenderer* r : myRendererS)
    if (r) r->material() = m;
}

// With 100 HP, level 3 gives 100 × 1.5 × 1.5 = 225, and level 5 gives 506.25 × 2 = 1012.5. Levels
// of 1 or less return hp unchanged.
float Hero::HealthOfLevel(float hp, int lvl) {
  float h = hp;
  for (int i = 1; i < lvl; ++i) h *= 1.5f;
  if (lvl == 5) h *= 2;
  return h;
}

void Hero::SetLvL(int newLvl) {
  // A real level change refills health, so setting the same level again must leave a wounded hero
  // as it is.
  if (newLvl == heroLVL) return;
  heroLVL = newLvl;
  SetVisual();
  float hp = configMM->GetStatsTable(typeStats).HP;
  health = healthMax = hp;
  if (heroLVL >= 2) health = HealthOfLevel(hp, heroLVL);  // above healthMax on purpose
  if (heroLVL >= 5 && gobVIZUAL) gobVIZUAL->transform().SetLocalScale({2, 2, 2});
}

void Hero::MinusHealth(float minusHealth) {
  if (!isAlive) return;
  health -= minusHealth;
  // A remainder of up to 0.01 counts as dead, so float rounding cannot keep a hero alive on a
  // sliver of health.
  if (health <= 0.01f) Die();
}

void Hero::Die() {
  if (!isAlive) return;
  if (gameSubject && gameSubject->hodSub_Controller) gameSubject->hodSub_Controller->SwitchHod<HodSub_empty>();
  health = 0;
  isAlive = false;
  if (gameSubject) gameSubject->UnInit();
  if (looks().Bool(70)) ArenaFx(*poolManager, TypePool::FX_StarBoom, transform().Position());
  engine::Transform& t = transform();
  tweens->MoveAxis(t, 2, 2, 0.8f, true).SetRelative();
  tweens->Scale(t, 0, 0.9f).OnComplete([this] { Dispose(); });
  // A second way to Dispose, 0.1 s after the scale tween should have called it. Whichever comes
  // first does the work.
  tweens->DelayedCall(*this, 1.0f, [this] { Dispose(); });
}

void Hero::Dispose() {
  isAlive = false;
  if (disposed_) return;
  // Set before the calls below, so that a Dispose reached again through them returns at once.
  disposed_ = true;
  if (gameSubject) {
    gameSubject->UnInit();
    if (gameSubject->hodSub_Controller) gameSubject->hodSub_Controller->SwitchHod<HodSub_empty>();
  }
  // The tween callbacks capture this, so they are stopped before the object is destroyed.
  tweens->Kill(transform().object());
  object().SetActive(false);
  object().Destroy();
}

}  // namespace zonehold
