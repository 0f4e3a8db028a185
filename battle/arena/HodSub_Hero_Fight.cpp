/*
 * Runs a hero's fight as a coroutine that resumes frame by frame, finds an enemy, moves to it and
 * strikes. Enter picks the sword or the archer loop and hands it a cancellation token; Exit and
 * OnDestroy cancel it. Inside the loops, separate timers count down by the frame time, so
 * searching, moving and striking keep their own pace. The target is held in a handle and checked
 * through TargetLive before it is used.
 */
#include "battle/arena/HodSub_Hero_Fight.h"

#include <limits>

#include "battle/arena/ArenaFx.h"
#include "battle/arena/Hero.h"
#include "battle/arena/Hero_animUnit.h"
#include "battle/rules/AttackMM.h"
#include "engine/tasks/TaskManager.h"
#include "framework/subjects/GameSubject.h"
#include "framework/subjects/ISubjectManager.h"

namespace zonehold {

namespace {

// A simulated body's position is preferred; without one, the transform's position serves.
engine::Vec2 BodyPos(GameSubject& s) {
  if (s.cs_Rigidbody2D && s.cs_Rigidbody2D->myRigidbody2D && s.cs_Rigidbody2D->myRigidbody2D->IsSimulated())
    return s.cs_Rigidbody2D->myRigidbody2D->Position();
  return s.transform().Position().xy();
}

}  // namespace

void HodSub_Hero_Fight::Inject(engine::Container& c) {
  subjectManager = &c.Resolve<ISubjectManager>();
  poolManager = &c.Resolve<IPoolManager>();
  attackMM = &c.Resolve<AttackMM>();
  tasks = &c.Resolve<engine::TaskManager>();
}

void HodSub_Hero_Fight::Enter() {
  if (!gameSubject) return;
  if (gameSubject->cs_Rigidbody2D) gameSubject->cs_Rigidbody2D->Set_Rigidbody2D_Dynamic();
  if (gameSubject->cs_Collider2D) gameSubject->cs_Collider2D->Set_BodyPhysical_YES();
  // The loops use hero without a check, so none is started when the subject's logic is not a Hero.
  hero = dynamic_cast<Hero*>(gameSubject->logicSubject);
  if (!hero) return;
  // Exit leaves the source cancelled, so it is renewed first and the loop takes its token
  // afterwards.
  ctsMain.Renew();
  if (hero->isArcher) tasks->Forget(*this, ArcherLoop(ctsMain.Token()));
  else tasks->Forget(*this, SwordLoop(ctsMain.Token()));
}

void HodSub_Hero_Fight::Exit() {
  if (!ctsMain.IsCancellationRequested()) ctsMain.Cancel();
}

void HodSub_Hero_Fight::OnDestroy() {
  ctsMain.Cancel();
  HodSub::OnDestroy();
}

// Clears what an earlier fight left behind: the target and the archer's finished flag. The timers
// are not reset here.
void HodSub_Hero_Fight::BeginLoop() {
  if (hero->hero_animUnit) hero->hero_animUnit->Set_Run(0.3f);
  if (gameSubject->cs_Rigidbody2D) gameSubject->cs_Rigidbody2D->Set_Rigidbody2D_Dynamic();
  if (gameSubject->cs_Collider2D) gameSubject->cs_Collider2D->Set_BodyPhysical_YES();
  isFind_SubjectFIND = false;
  gameSubjectFIND = nullptr;
  target_ = {};
  archerDone = false;
}

GameSubject* HodSub_Hero_Fight::Find() {
  GameSubject* found = nullptr;
  // Searches the side opposite to the hero's with no distance limit, so an enemy anywhere on the
  // board can be chosen.
  if (!subjectManager->FindCloseUnit_Battle(found, BodyPos(*gameSubject), !hero->isMy, TypeSubject::Hero,
                                            std::numeric_limits<float>::max()))
    return nullptr;
  return found;
}

void HodSub_Hero_Fight::NoTarget() {
  if (hero->hero_animUnit) hero->hero_animUnit->Set_Idle(0.4f);
  if (gameSubject->cs_Move) gameSubject->cs_Move->StopMove();
  isFind_SubjectFIND = false;
  target_ = {};
}

// The caller's attack has already been carried out while the arguments were evaluated. This sets
// the wait before the next strike, from the record's range, and shows the effect at the attacker's
// own position.
void HodSub_Hero_Fight::Struck(const StatsTable::StatsAttack& rec, bool thenIdle) {
  timeAttack = rand().Float(rec.SpeedAttack.x, rec.SpeedAttack.y);
  ArenaFx(*poolManager, TypePool::PX_attak, transform().Position());
  if (Hero_animUnit* anim = hero->hero_animUnit)
    anim->Set_Attack(0.1f, [h = engine::Handle<Hero_animUnit>(anim), thenIdle] {
      if (Hero_animUnit* a = h.Get()) thenIdle ? a->Set_Idle(0.1f) : a->Set_Run(0.1f);
    });
}

bool HodSub_Hero_Fight::TargetLive() const {
  GameSubject* t = target_.Get();
  // The flag alone is not enough: the target may have been destroyed or left the game since the
  // last search.
  return isFind_SubjectFIND && t && t->IsGame();
}

engine::Task<> HodSub_Hero_Fight::SwordLoop(engine::CancellationToken ct) {
  BeginLoop();
  co_await engine::NextFrame(ct);
  for (;;) {
    const float dt = time().deltaTime;
    timeCorrectMove2 -= dt;
    if (timeCorrectMove2 <= 0) {
      // A random wait keeps heroes from all searching in the same frame. At 0.02 s a frame, a draw
      // of 0.3 means about 15 frames between searches.
      timeCorrectMove2 = rand().Float(0.2f, 0.4f);
      if (GameSubject* f = Find()) {
        // The target is chosen anew at each search, so the hero can turn to a closer enemy during
        // the fight.
        target_ = f;
        gameSubjectFIND = f;
        engine::Vec2 at = BodyPos(*f);
        if (gameSubject->cs_Rot) gameSubject->cs_Rot->LookToTarget(at, 0.3f);
        if (gameSubject->cs_Move) gameSubject->cs_Move->MoveToTarget(at);
        // The run clip is set just when a target is newly gained; doing it at each search would
        // cut off an attack clip still playing.
        if (!isFind_SubjectFIND && hero->hero_animUnit) hero->hero_animUnit->Set_Run(0.3f);
        isFind_SubjectFIND = true;
      } else {
        NoTarget();
      }
    }
    timeAttack -= dt;
    if (timeAttack <= 0) {
      GameSubject* t = target_.Get();
      // TargetLive has to come first, as it proves t is not null. Without contact, a short wait is
      // drawn before the next try.
      if (TargetLive() && gameSubject->cs_Touch && gameSubject->cs_Touch->IS_touch(t->object())) {
        Struck(attackMM->HeroAttackSubject(*gameSubject, *t), false);
      } else {
        timeAttack = rand().Float(0.2f, 0.4f);
      }
    }
    // The loop has no return of its own and relies on ct to end it.
    co_await engine::NextFrame(ct);
  }
}

engine::Task<> HodSub_Hero_Fight::ArcherLoop(engine::CancellationToken ct) {
  BeginLoop();
  // The archer counts as standing at first, so a target out of range triggers the switch to
  // running below.
  isIdel_Move = true;
  co_await engine::NextFrame(ct);
  for (;;) {
    const float dt = time().deltaTime;
    // Read again each frame instead of being kept across the wait, during which the body could
    // change.
    engine::Body2D* body = gameSubject->cs_Rigidbody2D ? gameSubject->cs_Rigidbody2D->myRigidbody2D : nullptr;
    timeCorrectMove2 -= dt;
    if (timeCorrectMove2 <= 0) {
      timeCorrectMove2 = rand().Float(0.2f, 0.4f);
      if (GameSubject* f = Find()) {
        target_ = f;
        gameSubjectFIND = f;
        isFind_SubjectFIND = true;
      } else {
        NoTarget();
        // Unlike the swordsman, who keeps searching, the archer ends its loop when no enemy is
        // found. Another Enter is needed to start it again.
        archerDone = true;
        co_return;
      }
    }
    GameSubject* t = target_.Get();
    bool inRange = false;
    if (TargetLive()) {
      inRange = InRange((BodyPos(*t) - BodyPos(*gameSubject)).SqrLength());
      // The two branches act on a change of range, so stopping, the clip and the mass are set once
      // per crossing and not each frame.
      if (inRange && !isIdel_Move) {
        if (gameSubject->cs_Move) gameSubject->cs_Move->StopMove();
        if (hero->hero_animUnit) hero->hero_animUnit->Set_Idle(0.2f);
        isIdel_Move = true;
        if (body) body->SetMass(kStandingMass);
      } else if (!inRange && isIdel_Move) {
        if (hero->hero_animUnit) hero->hero_animUnit->Set_Run(0.2f);
        isIdel_Move = false;
        if (body) body->SetMass(kRunningMass);
      }
    }
    timeCorrectMove -= dt;
    if (timeCorrectMove <= 0) {
      timeCorrectMove = rand().Float(0.2f, 0.4f);
      // Move orders are given just while the target is out of range; otherwise they would undo the
      // StopMove above.
      if (t && TargetLive() && !inRange) {
        engine::Vec2 at = BodyPos(*t);
        if (gameSubject->cs_Rot) gameSubject->cs_Rot->LookToTarget(at, 0.3f);
        if (gameSubject->cs_Move) gameSubject->cs_Move->MoveToTarget(at);
      }
    }
    timeAttack -= dt;
    if (timeAttack <= 0) {
      // inRange was measured in this same frame, so an archer does not shoot on an outdated
      // distance.
      if (TargetLive() && inRange) {
        Struck(attackMM->HeroArcherAttackSubject(*gameSubject, *t), true);
      } else {
        timeAttack = rand().Float(0.2f, 0.4f);
      }
    }
    co_await engine::NextFrame(ct);
  }
}

}  // namespace zonehold
