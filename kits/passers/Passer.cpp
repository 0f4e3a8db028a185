/*
 * Carries a pooled passer from creation to its return: OnCreate rolls its look, Run or Walk places
 * it and sets a goal, and Do moves it until Dispose. The shared goal is pointFinish: Step moves
 * toward it, LookAtFinish turns to it, and Do replaces it on arrival. A runner disposes of itself
 * when its chain of zones ends, while a walker keeps drawing new points until it is disposed of
 * from outside.
 */
#include "kits/passers/Passer.h"

#include "engine/core/Container.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tasks/Animator.h"
#include "kits/passers/ZonaPasser.h"
#include "kits/passers/ZonaPasserWalk.h"

namespace zonehold {

using engine::Vec3;

namespace {
struct AnimIds {
  int stand = engine::Animator::StringToHash("Stand");
  int walk = engine::Animator::StringToHash("Walk");
  int walkShit = engine::Animator::StringToHash("WalkShit");
  int run = engine::Animator::StringToHash("Run");
  int toBegin = engine::Animator::StringToHash("toBegin");
};
// The static is built on the first call, so the names are hashed once and shared by all passers.
const AnimIds& Ids() {
  static const AnimIds ids;
  return ids;
}
}  // namespace

void Passer::Inject(engine::Container& c) {
  sceneState = &c.Resolve<ISceneState>();
}

void Passer::OnCreate() {
  Rand r = rand();
  if (ModelS.empty()) {
    engine::Log::Error("{}: no model templates; the passer has no model", Path());
  } else {
    const std::string& name = ModelS[size_t(r.Int(static_cast<int>(ModelS.size())))];
    if (runtime().HasTemplate(name)) {
      model = &runtime().Instantiate(name, &object());
      model->transform().SetLocalPosition({});
      passer_animator = model->FindInChildren<engine::Animator>(true);
    } else {
      engine::Log::Error("{}: no model template \"{}\"", Path(), name);
    }
  }
  SPEED_RUN = r.Float(SPEED_RUN_MIN, SPEED_RUN_MAX);
  SPEED_WALK = r.Float(SPEED_WALK_MIN, SPEED_WALK_MAX);
  // Both prop rolls must precede Bonus_Init, which reads them to decide what to attach; a weapon
  // roll of 2, for instance, gives a spear.
  bonus = static_cast<Bonus>(r.Int(4));
  isBonusShit = r.Bool(50);
  if (model) Bonus_Init(*model);
  Bonus_Hide();
}

void Passer::Bonus_Init(engine::Object& model1) {
  auto attach = [&](const std::string& prefab, const char* bone) -> engine::Object* {
    // A prop without a template stays null, and Bonus_Set skips null props.
    if (prefab.empty() || !runtime().HasTemplate(prefab)) {
      engine::Log::Warning("{}: no prop template \"{}\"; the prop is left out", Path(), prefab);
      return nullptr;
    }
    engine::Transform* at = model1.transform().Find(bone);
    if (!at) {
      engine::Log::Warning("{}: the model has no bone {}; the prop sits at the model's root", Path(), bone);
      at = &model1.transform();
    }
    engine::Object& prop = runtime().Instantiate(prefab, &at->object());
    prop.transform().SetLocalPosition({});
    return &prop;
  };
  if (isBonusShit) {
    BonusShit = attach(PrefabBonusShit, kShieldBone);
    auto* shield = BonusShit ? BonusShit->FindInChildren<engine::MeshRenderer>(true) : nullptr;
    auto* body = model1.FindInChildren<engine::MeshRenderer>(true);
    // The shield already hangs under the model, so the search for the body's renderer may find the
    // shield's own; the comparison keeps it from being given its own materials.
    if (shield && body && body != shield) shield->SetSharedMaterials(std::make_shared<const std::vector<engine::Material>>(body->SharedMaterials()));
  }
  switch (bonus) {
    case Bonus::sword: Bonus1 = attach(PrefabBonusSword, kWeaponBone); break;
    case Bonus::spear: Bonus1 = attach(PrefabBonusSpear, kWeaponBone); break;
    case Bonus::axe: Bonus1 = attach(PrefabBonusAxe, kWeaponBone); break;
    case Bonus::not_: break;
  }
}

void Passer::Bonus_Set(bool shown) {
  if (bonus != Bonus::not_ && Bonus1) Bonus1->SetActive(shown);
  if (isBonusShit && BonusShit) BonusShit->SetActive(shown);
}

void Passer::OnEnable() {
  AbstractPasser::OnEnable();
  Observe(sceneState->OnUpdate());
}

void Passer::LookAtFinish() {
  Vec3 d = pointFinish - transform().Position();
  // A goal closer than about 1e-6 units gives no usable direction, so the old rotation stays.
  if (d.SqrLength() > 1e-12f) transform().SetRotation(engine::Quat::LookRotation(d));
}

void Passer::Run(ZonaPasser* fromZP, ZonaPasser* toZP) {
  if (!fromZP || !toZP) {
    engine::Log::Warning("{}: a run needs both zones; refused", Path());
    return;
  }
  I_TO_ZonaPasser = toZP;
  transform().SetPosition(fromZP->RandomPoint());
  pointFinish = toZP->RandomPoint();
  // The facing is the goal minus the position, so both must be set before this call.
  LookAtFinish();
  doing = Doing::run;
  isDoingRun = true;
  Anim();
}

void Passer::Walk(ZonaPasserWalk* ZPW) {
  if (!ZPW) {
    engine::Log::Warning("{}: a walk needs its zone; refused", Path());
    return;
  }
  I_ZonaPasserWalk = ZPW;
  transform().SetPosition(ZPW->Get_RanPosMir());
  pointFinish = ZPW->Get_RanPosMir();
  LookAtFinish();
  doing = Doing::walk;
  isDoingWalk = true;
  Anim();
  Bonus_Show();
}

void Passer::Anim() {
  if (!passer_animator) return;
  // Variants start at 1, which keeps them apart from the 0 that Dispose writes to run and walk.
  Rand r = rand();
  if (doing == Doing::run)
    passer_animator->SetInteger(Ids().run, r.Int(1, COUNT_ANIM_RUN + 1));
  else if (doing == Doing::walk && isBonusShit)
    passer_animator->SetInteger(Ids().walkShit, r.Int(1, COUNT_ANIM_WALKSHIT + 1));
  else if (doing == Doing::walk)
    passer_animator->SetInteger(Ids().walk, r.Int(1, COUNT_ANIM_WALK + 1));
}

void Passer::Step(float speed, float timeDelta) {
  Vec3 pos = transform().Position();
  Vec3 d = pointFinish - pos;
  float step = speed * timeDelta;
  float len = d.Length();
  // The last step is cut short so that the goal is never overshot: at speed 6 over 0.5 s the step
  // is 3, so a goal 2 away is reached exactly and one 10 away becomes 7 away.
  transform().SetPosition(len <= step || len == 0 ? pointFinish : pos + d / len * step);
}

void Passer::Do(float timeDelta) {
  if (isDoingRun) {
    Step(SPEED_RUN, timeDelta);
    // The limit is a squared distance, so arrival means being within about 0.45 units.
    if ((pointFinish - transform().Position()).SqrLength() >= 0.2f) return;
    ZonaPasser* to = I_TO_ZonaPasser.Get();
    // The next leg uses the choice stored in the reached zone; it is not measured again for this
    // runner.
    ZonaPasser* next = to ? to->Best_ZonaPasser.Get() : nullptr;
    if (!to || to->isZonaEnd || !next) {
      Dispose();
      return;
    }
    pointFinish = next->RandomPoint();
    LookAtFinish();
    I_TO_ZonaPasser = next;
  } else if (isDoingWalk) {
    Step(SPEED_WALK, timeDelta);
    ZonaPasserWalk* zone = I_ZonaPasserWalk.Get();
    // A walker whose zone is gone still finishes its current leg, then stays at that point.
    if ((pointFinish - transform().Position()).SqrLength() >= 0.1f || !zone) return;
    pointFinish = zone->Get_RanPosMir();
    LookAtFinish();
  }
}

void Passer::Dispose() {
  if (!IsOut()) {
    AbstractPasser::Dispose();  // back already: logged, nothing else changes
    return;
  }
  // The run state is cleared before the base call hands the instance back, so its next use does
  // not start with an old goal or zone.
  isDoingRun = false;
  isDoingWalk = false;
  doing = Doing::stand;
  pointFinish = {};
  I_TO_ZonaPasser.Reset();
  I_ZonaPasserWalk.Reset();
  Bonus_Hide();
  if (passer_animator) {
    passer_animator->SetInteger(Ids().stand, 0);
    passer_animator->SetInteger(Ids().walk, 0);
    passer_animator->SetInteger(Ids().run, 0);
    passer_animator->SetTrigger(Ids().toBegin);
  }
  AbstractPasser::Dispose();
}

}  // namespace zonehold
