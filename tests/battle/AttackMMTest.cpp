// The combat service: which record a hit uses, hero multipliers, and the arrows' flights.
#include "battle/rules/AttackMM.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

#include "battle/rules/ArrowTable.h"
#include "battle/rules/ConfigMM.h"
#include "engine/core/Object.h"
#include "engine/tasks/TaskServices.h"
#include "framework/pools/OnePoolElem.h"
#include "framework/pools/PoolManager.h"
#include "framework/subjects/GameSubject.h"
#include "framework/subjects/SubjectManager.h"
#include "support/LoggedErrors.h"
#include "support/TestRuntime.h"
#include "tests/battle/BattleFixtures.h"

using namespace zonehold;
using namespace battle_test;

namespace {

// Each test calls Build first: it loads the one scene and fills `pool` and `attack`, which are
// null until then. Fighter then adds parties to that scene, and a test calls the service on them
// and reads the outcome from `hits` and from the pool's free counts.
struct Combat : ::testing::Test {
  testing_support::TestRuntime t;
  engine::TaskServices services{t.runtime};
  PoolManager* pool = nullptr;
  AttackMM* attack = nullptr;
  // Keyed by fighter name and owned by the fixture, so a count can still be read after its fighter
  // is destroyed. Fighters keep the address of their entry; a std::map leaves entries in place
  // when others are added.
  std::map<std::string, Hits> hits;

  // The templates are registered before LoadScene runs the recipe that adds the arrow prototypes
  // to the pool. The recipe is stored by the runtime, so it holds the rows and arrows by value.
  void Build(std::vector<StatsTable> rows) {
    // The arrows as the game's data makes them, one prepared copy each.
    std::vector<ArrowTable> arrows;
    for (TypePool kind : {TypePool::arrow1, TypePool::arrow2, TypePool::arrow1_1})
      arrows.push_back({kind, 1, "\xE2\x9E\xB6", 0.5f});
    ArrowTable::RegisterTemplates(t.runtime, arrows);
    t.runtime.RegisterScene(1, "Combat", [rows, arrows](engine::Scene& s) {
      s.CreateObject("Config").AddComponent<ConfigMM>().statsTableS = rows;
      engine::Object& p = s.CreateObject("Pool");
      p.AddComponent<PoolManager>();
      ArrowTable::AddPrototypes(p, arrows);
      s.CreateObject("Attack").AddComponent<AttackMM>();
      s.CreateObject("Subjects").AddComponent<SubjectManager>();  // where the fighters are filed
    });
    engine::Scene& s = t.runtime.LoadScene(1);
    pool = s.Find("Pool")->GetComponent<PoolManager>();
    attack = s.Find("Attack")->GetComponent<AttackMM>();
  }

  // Makes a fighter in the active scene, so Build must have run. Fighters given the same name
  // would share one hit counter. `F` selects the class: WideFighter puts the IFighter part at
  // another offset than TestFighter does.
  template <class F = TestFighter>
  GameSubject& Fighter(const std::string& name, TypeSubject subject, TypeStats kind, engine::Vec3 at = {},
                       int level = 1) {
    engine::Object& o = t.runtime.ActiveScene()->CreateObject(name);
    o.transform().SetPosition(at);
    auto& gs = o.AddComponent<GameSubject>();
    gs.typeSubject = subject;
    auto& f = o.AddComponent<F>();
    f.kind = kind;
    f.level = level;
    f.hits = &hits[name];
    gs.logicSubject = &static_cast<zonehold::LogicSubject&>(f);
    return gs;
  }
  // Looks the data up by its base class, so it works for TestFighter and WideFighter alike. The
  // result is dereferenced unchecked: pass only subjects made by Fighter.
  static FighterData& Of(GameSubject& gs) { return *gs.object().GetComponent<FighterData>(); }
  /// Runs frames until `done` holds (at most `limit` seconds); returns the seconds run.
  template <class F>
  double RunUntil(F done, double limit = 5) {
    // `done` is tested before each step, so the result is 0 if it already holds. On a timeout the
    // result is about `limit`, far from the times the tests expect, so their EXPECT_NEAR fails
    // too.
    double ran = 0;
    while (!done() && ran < limit) {
      t.Step();
      ran += 1.0 / 60;
    }
    return ran;
  }
};

}  // namespace

TEST_F(Combat, TheRecordFollowsTheTargetsRowAndTheFirstMatchingException) {
  // Each record has its own number, so a wrong result shows which record was taken instead.
  StatsTable::StatsAttack vsUnit = Attack(1, 1, 1, 1), vsBuild = Attack(2, 2, 2, 2);
  StatsTable::StatsAttack first = Attack(3, 3, 3, 3), second = Attack(4, 4, 4, 4), other = Attack(5, 5, 5, 5);
  StatsTable soldier = Row(TypeStats::Unit_Sword, true, vsUnit, vsBuild);
  // Claimed before Build, because the error comes up while the scene is being loaded with the
  // incomplete rows.
  testing_support::ExpectLoggedError partial("stat rows: no row of kind");  // only the rows the cases need
  // An exception beats the target's row: the worker is a unit, yet gets `other` and not `vsUnit`.
  // Of the two tower entries the earlier one, `first`, must win.
  soldier.ListExceptionStatsAttack = {{TypeStats::Unit_Worker, other},
                                      {TypeStats::House_tower, first},
                                      {TypeStats::House_tower, second}};
  Build({Row(TypeStats::not_, true, Attack(0.3f, 0.3f, 0, 0)), soldier, Row(TypeStats::Unit_Worker, true),
         Row(TypeStats::House_tower, false), Row(TypeStats::House_base, false), Row(TypeStats::Hero_sword, true),
         // A unit kind authored as not a unit: the row's flag decides, not the kind's number.
         Row(TypeStats::Hero_archer, false)});
  struct Case {
    TypeStats to;
    StatsTable::StatsAttack expected;
  } cases[] = {
      {TypeStats::Hero_sword, vsUnit},   {TypeStats::House_base, vsBuild}, {TypeStats::Hero_archer, vsBuild},
      {TypeStats::House_tower, first},   {TypeStats::Unit_Worker, other},
  };
  for (const Case& c : cases)
    EXPECT_EQ(attack->GetStatsAttack(TypeStats::Unit_Sword, c.to), c.expected) << Describe(c.to);
  // The beacon has neither an exception nor a row to read the unit flag from, so the lookup
  // throws.
  EXPECT_THROW(attack->GetStatsAttack(TypeStats::Unit_Sword, TypeStats::House_beacon), std::out_of_range);
}

TEST_F(Combat, ADeadPartyOrAWrongKindOfTargetDealsNothingAndGetsTheRetryPause) {
  Build(FixedRows(10));
  // Equal to the `not` row of FixedRows: no damage, and a 0.3 s pause before the next try.
  const StatsTable::StatsAttack fallback = Attack(0.3f, 0.3f, 0, 0);
  GameSubject& soldier = Fighter("soldier", TypeSubject::Unit, TypeStats::Unit_Sword);
  GameSubject& worker = Fighter("worker", TypeSubject::Unit, TypeStats::Unit_Worker);
  GameSubject& base = Fighter<WideFighter>("base", TypeSubject::House, TypeStats::House_base);
  GameSubject& hero = Fighter("hero", TypeSubject::Hero, TypeStats::Hero_sword);
  GameSubject& deposit = Fighter("deposit", TypeSubject::Res, TypeStats::not_);

  // FixedRows(10) gives 10 damage and a pause of 1 against units, and half the damage, 5, with a
  // pause of 2 against buildings.
  EXPECT_EQ(attack->PehotaUnitAttackSubject(soldier, worker), Attack(1, 1, 10, 10));
  EXPECT_EQ(attack->PehotaUnitAttackSubject(soldier, base), Attack(2, 2, 5, 5));
  EXPECT_EQ(hits["worker"].taken, 10);
  EXPECT_EQ(hits["base"].taken, 5) << "a soldier's blow has no multiplier and lands at once";

  EXPECT_EQ(attack->PehotaUnitAttackSubject(soldier, deposit), fallback);
  // The worker is still alive here, so only its kind can cause the refusal.
  EXPECT_EQ(attack->HeroAttackSubject(hero, worker), fallback) << "heroes fight heroes only";
  Of(worker).dead = true;
  EXPECT_EQ(attack->PehotaUnitAttackSubject(soldier, worker), fallback);
  // The base is alive, so this refusal comes from the dead attacker. In the next call the base is
  // the living attacker and the worker the dead target.
  Of(soldier).dead = true;
  EXPECT_EQ(attack->PehotaUnitAttackSubject(soldier, base), fallback);
  EXPECT_EQ(attack->TowerAttackSubject(base, worker), fallback);
  // Calls are compared, not damage: a dead fighter counts a call but adds nothing to `taken`, so
  // only the count shows that no blow was delivered. The one call is the first, valid blow.
  EXPECT_EQ(hits["worker"].calls, 1);
  EXPECT_EQ(hits["base"].calls, 1);
  EXPECT_EQ(hits["deposit"].calls, 0);
}

TEST_F(Combat, HeroDamageGrowsByHalfALevelAndDoublesAtFive) {
  Build(FixedRows(8));
  // Each level multiplies by 1.5, and level 5 doubles the result: 3.375 × 1.5 × 2 = 10.125.
  const float expected[] = {1, 1.5f, 2.25f, 3.375f, 10.125f};
  GameSubject& target = Fighter("target", TypeSubject::Hero, TypeStats::HeroHorse_sword);
  for (int level = 1; level <= 5; ++level) {
    EXPECT_FLOAT_EQ(AttackMM::HeroDamage(1, level), expected[level - 1]) << "level " << level;
    GameSubject& hero = Fighter("hero" + std::to_string(level), TypeSubject::Hero, TypeStats::Hero_sword, {}, level);
    // All five heroes hit the same target, so each blow is measured as a difference. At level 5 it
    // is 8 × 10.125 = 81.
    float before = hits["target"].taken;
    attack->HeroAttackSubject(hero, target);
    EXPECT_FLOAT_EQ(hits["target"].taken - before, 8 * expected[level - 1]) << "level " << level;
  }
}

// Angles are measured from straight down, positive towards the right and negative towards the
// left: (1, -1) gives 45 and (1, 1) gives 135. Straight up is 180, and so is a target at the
// shooter's own position.
TEST(ArrowAngle, FourQuadrantsAndStraightUpOrDown) {
  struct Case {
    engine::Vec3 target;
    float angle;
  } cases[] = {
      {{1, 1, 0}, 135}, {{-1, 1, 0}, -135}, {{-1, -1, 0}, -45}, {{1, -1, 0}, 45},
      {{0, 2, 0}, 180}, {{0, -2, 0}, 0},    {{0, 0, 0}, 180},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(AttackMM::ArrowAngle({0, 0, 0}, c.target), c.angle, 1e-4) << c.target.x << ", " << c.target.y;
  EXPECT_NEAR(AttackMM::GetAngle(1, 1, true), 45, 1e-4);
  EXPECT_NEAR(AttackMM::GetAngle(0, 1, true), 0, 1e-4);
  EXPECT_EQ(AttackMM::FixAngle(180), 180);
  // The circle is open at -180 and closed at 180, so both ends become 180. One turn off 540.5
  // leaves 180.5, still outside, and a second gives -179.5.
  EXPECT_EQ(AttackMM::FixAngle(-180), 180);
  EXPECT_EQ(AttackMM::FixAngle(540.5f), 180.5f - 360);
  // Turns far past any a shot makes still come back at once, within the half-open circle.
  for (float far : {1e30f, -1e30f, 3.4e38f, 36000.5f}) {
    // At 1e30 a float is unchanged by subtracting 360, so a loop taking off one turn at a time
    // would never end.
    float a = AttackMM::FixAngle(far);
    EXPECT_TRUE(a > -180 && a <= 180) << far << " gave " << a;
  }
  // Infinity has no remainder by 360, so the result is NaN.
  EXPECT_TRUE(std::isnan(AttackMM::FixAngle(std::numeric_limits<float>::infinity())));
}

TEST_F(Combat, ATowersArrowsFlyInGameTimeAndGoBackInRealTime) {
  Build(FixedRows(10));
  GameSubject& tower = Fighter("tower", TypeSubject::House, TypeStats::House_tower);
  GameSubject& unit = Fighter("unit", TypeSubject::Unit, TypeStats::Unit_Sword, {3.5f, 0, 0});
  GameSubject& house = Fighter("house", TypeSubject::House, TypeStats::House_sklad, {0, -2, 0});

  attack->TowerAttackSubject(tower, unit);   // 3.5 units at 7 a second: 0.5 s
  attack->TowerAttackSubject(tower, house);  // 2 units at 4 a second: 0.5 s
  // The single prepared copy of each kind leaves the pool at the shot, so the count is 0
  // throughout the flight.
  EXPECT_EQ(pool->FreeCount(TypePool::arrow1), 0u);
  EXPECT_EQ(pool->FreeCount(TypePool::arrow2), 0u);
  t.Run(0.45);
  EXPECT_EQ(hits["unit"].calls + hits["house"].calls, 0);
  // Two real seconds with game time stopped would be ample for the missing 0.05 s if flights ran
  // in real time.
  t.runtime.SetTimeScale(0);
  t.Run(2);
  EXPECT_EQ(hits["unit"].calls + hits["house"].calls, 0) << "flights stop with game time";
  t.runtime.SetTimeScale(1);
  // The tolerance of 0.02 s is a little more than one frame of 1/60 s, as a landing is only
  // noticed at a frame's end.
  EXPECT_NEAR(RunUntil([&] { return hits["unit"].calls > 0; }), 0.05, 0.02);
  EXPECT_EQ(hits["unit"].taken, 10);
  EXPECT_EQ(hits["house"].taken, 5) << "both arrows land after 0.5 s of flight";
  // Game time is stopped again, so the arrows can come back only if that wait runs in real time.
  // The checks fall at about 0.075, 0.125 and 0.225 s after landing, on both sides of the 0.1 s
  // and 0.2 s waits.
  t.runtime.SetTimeScale(0);
  t.Run(0.075);
  EXPECT_EQ(pool->FreeCount(TypePool::arrow1), 0u);
  t.Run(0.05);
  EXPECT_EQ(pool->FreeCount(TypePool::arrow1), 1u) << "the unit's arrow is back 0.1 s after it lands";
  EXPECT_EQ(pool->FreeCount(TypePool::arrow2), 0u);
  t.Run(0.1);
  EXPECT_EQ(pool->FreeCount(TypePool::arrow2), 1u) << "the house's arrow after 0.2 s";
}

TEST_F(Combat, AnArchersArrowLeavesAMomentLaterFromWhereTheArcherThenStands) {
  Build(FixedRows(10));
  GameSubject& archer = Fighter("archer", TypeSubject::Hero, TypeStats::Hero_archer, {0, 0, 0}, 2);
  GameSubject& target = Fighter("target", TypeSubject::Hero, TypeStats::Hero_sword, {0, 3, 0});
  // With game time stopped, the wait before the shot can pass but the flight cannot advance, which
  // separates the two clocks.
  t.runtime.SetTimeScale(0);
  attack->HeroArcherAttackSubject(archer, target);
  archer.transform().SetPosition({3, 3, 0});
  // The checks at 0.05 s and 0.15 s lie on either side of the 0.1 s wait.
  t.Run(0.05);
  EXPECT_EQ(pool->FreeCount(TypePool::arrow1_1), 1u);
  t.Run(0.1);
  ASSERT_EQ(pool->FreeCount(TypePool::arrow1_1), 0u) << "the 0.1 s wait runs in real time";
  EXPECT_EQ(hits["target"].calls, 0);
  t.runtime.SetTimeScale(1);
  EXPECT_NEAR(RunUntil([&] { return hits["target"].calls > 0; }), 0.5, 0.02) << "3 units at 6 a second";
  EXPECT_FLOAT_EQ(hits["target"].taken, 15) << "the damage drawn at the call, × 1.5 at level 2";
  // 0.175 s after landing the arrow is still out; at 0.225 s it is back.
  t.Run(0.175);
  EXPECT_EQ(pool->FreeCount(TypePool::arrow1_1), 0u);
  t.Run(0.05);
  EXPECT_EQ(pool->FreeCount(TypePool::arrow1_1), 1u) << "back 0.2 s after it lands";
}

TEST_F(Combat, ATargetFreedInFlightTakesNothingAndTheArrowStillGoesBack) {
  Build(FixedRows(10));
  GameSubject& tower = Fighter("tower", TypeSubject::House, TypeStats::House_tower);
  GameSubject& freed = Fighter("freed", TypeSubject::Unit, TypeStats::Unit_Sword, {3.5f, 0, 0});
  GameSubject& dying = Fighter("dying", TypeSubject::Unit, TypeStats::Unit_Sword, {-3.5f, 0, 0});
  GameSubject& archer = Fighter("archer", TypeSubject::Hero, TypeStats::Hero_archer);
  GameSubject& hero = Fighter("hero", TypeSubject::Hero, TypeStats::Hero_sword, {0, 3, 0});
  attack->TowerAttackSubject(tower, freed);
  attack->HeroArcherAttackSubject(archer, hero);
  // By now the tower's first arrow is 0.2 s into its 0.5 s flight, and the archer's has left after
  // its 0.1 s wait, so both targets are destroyed in mid-flight.
  t.Run(0.2);
  // The one prepared arrow1 is still flying, so this shot needs a second copy; that is why two are
  // free at the end.
  attack->TowerAttackSubject(tower, dying);
  freed.object().Destroy();
  hero.object().Destroy();
  t.Run(0.2);
  // The arrow shot at 0.2 s lands at about 0.7 s, so at 0.4 s it is still on its way.
  Of(dying).dead = true;  // dies while its arrow flies
  t.Run(1);
  EXPECT_EQ(hits["freed"].calls, 0);
  EXPECT_EQ(hits["hero"].calls, 0);
  EXPECT_EQ(hits["dying"].calls, 1) << "a dead target still receives the hit";
  EXPECT_EQ(hits["dying"].taken, 0) << "and ignores it";
  EXPECT_EQ(pool->FreeCount(TypePool::arrow1), 2u) << "both tower arrows are back";
  EXPECT_EQ(pool->FreeCount(TypePool::arrow1_1), 1u);
}
