/*
 * Resolves one attack at a time: the target's kind is checked, both fighter sides are fetched and
 * must be alive, the attack record is looked up and a damage value is drawn from it. Melee blows
 * take the health at once, while shots hand the drawn damage to an arrow's tween, which applies it
 * on arrival. Each attack returns the record it used, or the fallback record when nothing was
 * dealt. Inject has to run first, since the injected pointers are used unchecked.
 */
#include "battle/rules/AttackMM.h"

#include <cmath>

#include "battle/rules/ConfigMM.h"
#include "battle/rules/IFighter.h"
#include "engine/core/Container.h"
#include "engine/core/Object.h"
#include "engine/tasks/Tween.h"
#include "framework/pools/IPoolManager.h"
#include "framework/pools/TimedPoolHandBack.h"
#include "framework/subjects/GameSubject.h"
#include "framework/subjects/LogicSubject.h"
#include "framework/util/Rand.h"

namespace zonehold {

using Attack = StatsTable::StatsAttack;

namespace {

bool Has(const GameSubject& s, TypeSubject kind) { return MaskHolds(s.typeSubject, kind); }

}  // namespace

void AttackMM::Inject(engine::Container& container) {
  poolManager = &container.Resolve<IPoolManager>();
  configMM = &container.Resolve<ConfigMM>();
  tweens = &container.Resolve<engine::TweenManager>();
}

IFighter* AttackMM::Fighter(GameSubject& subject) {
  LogicSubject* logic = subject.logicSubject;
  if (!logic) return subject.object().GetComponent<IFighter>();
  // Within one complete object the fighter side sits at a fixed distance from the logic part, so
  // one dynamic cast per class gives it for every object of that class.
  const std::type_info& type = typeid(*logic);
  // Offsets are counted in bytes, hence the char pointer. A remembered offset is only valid for
  // objects whose complete class is the same, which is why the cache is keyed by the dynamic type.
  auto* base = reinterpret_cast<char*>(logic);
  auto found = [&](const Cast& c) {
    return c.offset == kNotAFighter ? subject.object().GetComponent<IFighter>()
                                    : reinterpret_cast<IFighter*>(base + c.offset);
  };
  // Comparing type_info addresses is the cheap test and normally settles it. The second pass
  // compares by value, because one class can have several type_info objects when shared libraries
  // are involved.
  for (const Cast& c : casts_)
    if (c.type == &type) return found(c);
  for (const Cast& c : casts_)
    if (*c.type == type) return found(c);
  auto* f = dynamic_cast<IFighter*>(logic);
  // A failed cast is remembered too, so the dynamic cast is not repeated for that class. Its
  // marker cannot be 0, which is a valid offset; such subjects are looked up by component instead.
  casts_.push_back({&type, f ? reinterpret_cast<char*>(f) - base : kNotAFighter});
  return f ? f : subject.object().GetComponent<IFighter>();
}

// The two results are null together or set together, so callers test only the first.
std::pair<IFighter*, IFighter*> AttackMM::Alive(GameSubject& from, GameSubject& to) {
  IFighter* f = Fighter(from);
  IFighter* t = Fighter(to);
  if (!f || !t || f->IsDie() || t->IsDie()) return {nullptr, nullptr};
  return {f, t};
}

float AttackMM::DrawDamage(const Attack& a) const { return rand().Float(a.Damage.x, a.Damage.y); }

Attack AttackMM::GetStatsAttack(TypeStats typeStatsFrom, TypeStats typeStatsTo) const {
  const StatsTable& from = configMM->GetStatsTable(typeStatsFrom);
  const StatsTable& to = configMM->GetStatsTable(typeStatsTo);
  Attack a = to.isUnit ? from.statsAttack_Unit : from.statsAttack_Build;
  // An exception for the exact target kind overrides the unit or building record; the first
  // matching entry wins.
  for (const auto& e : from.ListExceptionStatsAttack)
    if (e.typeStatsException == typeStatsTo) return e.statsAttack;
  return a;
}

Attack AttackMM::Fallback() const { return configMM->GetStatsTable(TypeStats::not_).statsAttack_Unit; }

Attack AttackMM::PehotaUnitAttackSubject(GameSubject& unit2From, GameSubject& gameSubjectTo) {
  if (!Has(gameSubjectTo, TypeSubject::Unit) && !Has(gameSubjectTo, TypeSubject::House)) return Fallback();
  auto [from, to] = Alive(unit2From, gameSubjectTo);
  if (!from) return Fallback();
  Attack a = GetStatsAttack(from->Get_typeStats(), to->Get_typeStats());
  to->MinusHealth(DrawDamage(a));
  return a;
}

Attack AttackMM::TowerAttackSubject(GameSubject& houseThis, GameSubject& gameSubjectTo) {
  const bool unit = Has(gameSubjectTo, TypeSubject::Unit);
  if (!unit && !Has(gameSubjectTo, TypeSubject::House)) return Fallback();
  auto [from, to] = Alive(houseThis, gameSubjectTo);
  if (!from) return Fallback();
  Attack a = GetStatsAttack(from->Get_typeStats(), to->Get_typeStats());
  // Drawn at launch, so the value no longer depends on what happens to the tower while the arrow
  // flies.
  float damage = DrawDamage(a);
  engine::Vec3 pos = houseThis.transform().Position();
  if (unit)
    FlyArrow(TypePool::arrow1, pos, gameSubjectTo, true, kTowerArrowSpeedUnit, kTowerArrowBackUnit, damage, false);
  else
    FlyArrow(TypePool::arrow2, pos, gameSubjectTo, false, kTowerArrowSpeedHouse, kTowerArrowBackHouse, damage, false);
  return a;
}

Attack AttackMM::HeroAttackSubject(GameSubject& heroFrom, GameSubject& gameSubjectTo) {
  if (!Has(gameSubjectTo, TypeSubject::Hero)) return Fallback();
  auto [from, to] = Alive(heroFrom, gameSubjectTo);
  if (!from) return Fallback();
  Attack a = GetStatsAttack(from->Get_typeStats(), to->Get_typeStats());
  to->MinusHealth(HeroDamage(DrawDamage(a), from->Get_lvlHero()));
  return a;
}

Attack AttackMM::HeroArcherAttackSubject(GameSubject& heroFrom, GameSubject& gameSubjectTo) {
  if (!Has(gameSubjectTo, TypeSubject::Hero)) return Fallback();
  auto [from, to] = Alive(heroFrom, gameSubjectTo);
  if (!from) return Fallback();
  Attack a = GetStatsAttack(from->Get_typeStats(), to->Get_typeStats());
  float damage = HeroDamage(DrawDamage(a), from->Get_lvlHero());
  // The shot leaves a moment later from where the archer then stands; the call belongs to the
  // archer, so it ends with it, and a target freed meanwhile is not shot at.
  engine::Handle<GameSubject> archer(heroFrom), target(gameSubjectTo);
  engine::Handle<AttackMM> service(this);
  tweens->DelayedCall(heroFrom, kArcherDelay, [service, archer, target, damage] {
    AttackMM* s = service.Get();
    GameSubject* h = archer.Get();
    GameSubject* t = target.Get();
    if (!s || !h || !t) return;
    s->FlyArrow(TypePool::arrow1_1, h->transform().Position(), *t, true, kArcherArrowSpeed, kArcherArrowBack, damage, true);
  });
  return a;
}

// The destination is the target's position at launch and is not updated. A target that walks away
// still takes the damage when the arrow arrives, as no distance is checked then.
void AttackMM::FlyArrow(TypePool typePool, engine::Vec3 from, GameSubject& target, bool turn, float speed,
                        float back, float damage, bool backBeforeHit) {
  engine::Vec3 to = target.transform().Position();
  engine::Object& arrow = poolManager->Get_element(typePool, from);
  engine::Transform& tr = arrow.transform();
  tr.SetLocalScale({1, 1, 1});
  if (turn) tr.SetLocalEulerAngles({0, 0, ArrowAngle(from, to)});
  engine::Handle<GameSubject> aim(target);
  engine::Handle<engine::Object> self(arrow);
  IPoolManager* pool = poolManager;
  engine::TweenManager* tw = tweens;
  // Speed-based, so the number is units per second and not a duration: 3.5 units at speed 7 take
  // 0.5 s.
  tweens->Move(tr, {to.x, to.y, 0}, speed)
      .SetSpeedBased()
      .SetEase(engine::Ease::Linear)
      .OnComplete([aim, self, pool, tw, back, damage, backBeforeHit, service = engine::Handle<AttackMM>(this)] {
        // Arrow, service and target are checked separately, so an arrow still returns to its pool
        // when its target is gone. The flag only decides whether that return is scheduled before
        // or after the hit.
        engine::Object* a = self.Get();
        if (a && backBeforeHit) ScheduleTimedHandBack(*tw, *pool, *a, back);
        AttackMM* s = service.Get();
        if (GameSubject* t = aim.Get(); t && s)
          if (IFighter* f = s->Fighter(*t)) f->MinusHealth(damage);
        if (a && !backBeforeHit) ScheduleTimedHandBack(*tw, *pool, *a, back);
      });
}

// The arctangent covers only -90 to 90 degrees, so the signs choose the quadrant: (-1, 1) gives
// -45 + 180 = 135 and (1, -1) gives -45 + 360 = 315. A zero dx is handled apart to avoid dividing
// by it; (0, 0) yields 270.
float AttackMM::GetAngle(float dx, float dy, bool upIsZero) {
  float a;
  if (dx == 0) {
    a = dy > 0 ? 90.0f : 270.0f;
  } else {
    a = std::atan(dy / dx) * 57.29578f;
    if (dx < 0) a += 180;
    else if (dy < 0) a += 360;
  }
  return upIsZero ? 90 - a : a;
}

// The upper bound is included and the lower is not: 270 becomes -90, and -180 becomes 180.
float AttackMM::FixAngle(float angle) {
  // Far out a turn of 360 no longer changes the float: take the remainder first.
  if (std::fabs(angle) > 3600) angle = std::fmod(angle, 360.0f);
  while (angle > 180) angle -= 360;
  while (angle <= -180) angle += 360;
  return angle;
}

// The difference runs from target to shooter, so a target straight below gives 90 - 90 = 0, one to
// the right 180 - 90 = 90 and one straight above 270 - 90 = 180.
float AttackMM::ArrowAngle(engine::Vec3 from, engine::Vec3 to) {
  return FixAngle(GetAngle(from.x - to.x, from.y - to.y, false) - 90);
}

// Level 1 or lower leaves the damage unchanged. From 10, level 3 gives 22.5, and level 5 gives
// 50.625 doubled to 101.25.
float AttackMM::HeroDamage(float damage, int lvlHero) {
  for (int i = 1; i < lvlHero; ++i) damage *= 1.5f;
  if (lvlHero == 5) damage *= 2;
  return damage;
}

}  // namespace zonehold
