#pragma once
// A hero in the fight: it runs to the nearest opposing hero in play and attacks it, a swordsman in
// contact, an archer from up to 2 units (standing heavy, so runners cannot push it away). The
// loop runs once a frame until the sub-phase is left; an archer's loop also ends once no opposing
// hero is left, while a swordsman idles and keeps searching.
#include "battle/rules/StatsTable.h"
#include "engine/core/Handle.h"
#include "engine/core/StateHash.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "framework/flow/HodSub.h"

namespace engine {
class TaskManager;
}

namespace zonehold {

class AttackMM;
class Hero;
class IPoolManager;
class ISubjectManager;

class HodSub_Hero_Fight : public HodSub, public engine::IStateHashed {
 public:
  /// The archer's squared shooting range.
  static constexpr float maxDisToOpponent_SQR = 4;
  static constexpr float kStandingMass = 100, kRunningMass = 1;

  bool first = false;
  bool isFirst() const override { return first; }
  bool IsGame() const override { return true; }
  void Inject(engine::Container& container) override;
  void Enter() override;
  void Exit() override;
  void Dispose() override {}
  void Process_Pause() override {}
  void Process_Play() override {}

  /// Whether a target at squared distance `d2` can be shot.
  static bool InRange(float d2) { return d2 <= maxDisToOpponent_SQR; }
  void HashState(engine::StateHasher& h) const override {
    h.Add(timeCorrectMove);
    h.Add(timeCorrectMove2);
    h.Add(timeAttack);
    h.Add(isFind_SubjectFIND);
    h.Add(isIdel_Move);
  }

  Hero* hero = nullptr;
  GameSubject* gameSubjectFIND = nullptr;
  bool isFind_SubjectFIND = false;
  bool isIdel_Move = true;
  float timeCorrectMove = 0, timeCorrectMove2 = 0, timeAttack = 0;
  /// Whether the archer's loop has ended for lack of targets.
  bool archerDone = false;

 protected:
  void OnDestroy() override;

 private:
  engine::Task<> SwordLoop(engine::CancellationToken ct);
  engine::Task<> ArcherLoop(engine::CancellationToken ct);
  void BeginLoop();
  /// The nearest opposing hero in play; null when none.
  GameSubject* Find();
  bool TargetLive() const;
  /// No opposing hero: idle, stop, forget the target.
  void NoTarget();
  /// After a blow or a shot: the next pause from the record, the hit effect and the attack clip,
  /// which ends in the run clip (swordsman) or the idle one (archer).
  void Struck(const StatsTable::StatsAttack& rec, bool thenIdle);

  ISubjectManager* subjectManager = nullptr;
  IPoolManager* poolManager = nullptr;
  AttackMM* attackMM = nullptr;
  engine::TaskManager* tasks = nullptr;
  engine::CancellationSource ctsMain;
  engine::Handle<GameSubject> target_;
};

}  // namespace zonehold
