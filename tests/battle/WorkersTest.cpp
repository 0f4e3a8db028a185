// Resource spots, warehouses and their workers; barracks and their soldiers.
#include <gtest/gtest.h>

#include "battle/board/HodSub_HouseMy_Barrack.h"
#include "battle/board/HodSub_HouseMy_Sklad.h"
#include "battle/units/HodSub_Unit_Soldat_My.h"
#include "battle/units/HodSub_Unit_Worker_My.h"
#include "battle/units/Unit.h"
#include "battle/units/Unit_Worker.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "framework/pools/OnePoolElem.h"
#include "support/LoggedErrors.h"
#include "tests/battle/BoardFixture.h"

using namespace battle_test;
using K = DataMainPeremen;

// Both distance bounds are pinned here. From (2, 0) each spot is 2 away and the later one wins the
// tie; from (-4, 0) the squared distance to the first spot is exactly 16, which still counts as
// within reach. At -4.01 it is about 16.08, so the call returns false, yet the out parameter is
// set to the nearest spot all the same, so callers must test the result and not the pointer.
TEST(Spots, TheNearestSpotWithRoomWithinReach) {
  Board b;
  ResMir& a = b.Spot("Res_Wood", {0, 0});
  ResMir& c = b.Spot("Res_Stone", {4, 0});
  struct Case {
    engine::Vec2 from;
    bool ok;
    ResMir* found;
  };
  for (Case k : {Case{{2, 0}, true, &c} /* a tie: the later spot */, Case{{-4, 0}, true, &a} /* d² = 16 */,
                 Case{{-4.01f, 0}, false, &a} /* too far, still named */}) {
    ResMir* found = nullptr;
    EXPECT_EQ(b.spots->Get_ResMir_fromPoint(k.from, found), k.ok) << k.from.x;
    EXPECT_EQ(found, k.found) << k.from.x;
  }
  // Two is the limit that the text "0/2" prints further down, so writing it by hand makes the spot
  // full. From (1, 0) this spot is 1 away and the other 3, so only its being full can send the
  // search to the farther one.
  a.countSborSklad = 2;
  ResMir* found = nullptr;
  EXPECT_TRUE(b.spots->Get_ResMir_fromPoint({1, 0}, found));
  EXPECT_EQ(found, &c) << "a full spot is never offered";

  a.countSborSklad = 0;
  b.spots->ShowInfo(true);
  EXPECT_EQ(a.txt_info->Text(), "0/2");
  // The warehouses stand 2 and about 2.83 from the spot and belong to opposite sides, yet both
  // count toward its one limit of two. That is why the text turns to "max".
  b.Place("HouseMy_Sklad", {-2, 0}, true);
  b.Place("HouseEnemy_Sklad", {-2, 2}, false);
  b.spots->ShowInfo(true);
  EXPECT_EQ(a.txt_info->Text(), "max");
  b.spots->ShowInfo(false);
  EXPECT_FALSE(a.txt_info->object().ActiveSelf());
}

TEST(Spots, ASpotDestroyedBySomeoneElseIsLeftOutUntouched) {
  Board b;
  ResMir& near = b.Spot("Res_Wood", {0, 0});
  ResMir& far = b.Spot("Res_Stone", {3, 0});
  // Once the step below has run, `near` refers to a freed object and must not be read again. The
  // calls after it have to leave the spot out without touching it, and the other spot, 3 away, is
  // the only one left to find.
  near.object().Destroy();
  b.t.Step();  // freed
  ResMir* found = nullptr;
  EXPECT_TRUE(b.spots->Get_ResMir_fromPoint({0, 0}, found));
  EXPECT_EQ(found, &far);
  b.spots->ShowInfo(true);
  b.spots->Set_countSborSklad();
  EXPECT_EQ(b.spots->Spots(), (std::vector<ResMir*>{&far}));
}

TEST(Spots, ADyingWarehouseFreesItsSpotAtOnce) {
  Board b;
  ResMir& wood = b.Spot("Res_Wood", {0, 0});
  House& mine = b.Place("HouseMy_Sklad", {-2, 0}, true);
  b.Place("HouseEnemy_Sklad", {2, 0}, false);
  ASSERT_EQ(wood.countSborSklad, 2);
  // No step runs between this blow and the checks, so the recount has to happen inside the call
  // itself. Of the two counted warehouses only the opponent's remains, which gives 1 and opens the
  // spot to a new one.
  mine.MinusHealth(1e6f);
  EXPECT_EQ(wood.countSborSklad, 1) << "the recount at the warehouse's exit leaves it out";
  ResMir* found = nullptr;
  EXPECT_TRUE(b.spots->Get_ResMir_fromPoint({-2, 0}, found));
}

TEST(Warehouses, WorkersComeEveryFiveSecondsUpToFiveAndEachTripPaysOne) {
  Board b;
  b.Spot("Res_Wood", {0, 0});
  House& sklad = b.Place("HouseMy_Sklad", {-3, 0}, true);
  auto& work = Board::Current<HodSub_HouseMy_Sklad>(sklad);
  // RunUntil gives back the number of frames it ran, with the second argument as a limit in
  // seconds. At 60 frames a second the 5 s ring is 300 frames, so about 307 are expected in all.
  int frames = b.RunUntil([&] { return work.Spawned() > 0; }, 10);
  // 5 frames, 1 frame, then 5 s of ring counted from the next frame.
  EXPECT_NEAR(frames, 5 + 1 + 300 + 1, 2);
  ASSERT_NE(work.imgKrug, nullptr);

  // The counter is read before the long run because the test needs only what the workers bring in.
  // The difference taken afterwards does not depend on what the board starts with.
  float wood = b.Counter(K::countGameRes_Wood_float);
  Unit_Worker* first = dynamic_cast<Unit_Worker*>(work.Units()[0].Get());
  auto& firstWork = *dynamic_cast<HodSub_Unit_Worker*>(first->Subject()->hodSub_Controller->Get_current_HodSub());
  // Forty seconds leave room for the four remaining rings of 5 s each and for more rings after
  // them. A sixth worker would therefore have appeared if the limit of five did not hold.
  b.Run(40);
  EXPECT_EQ(work.Spawned(), 5) << "at most five live";
  EXPECT_EQ(b.Count(TypeSubject::Unit, true), 5);
  float paid = b.Counter(K::countGameRes_Wood_float) - wood;
  EXPECT_GE(paid, 5) << "workers have walked, worked and come home";
  EXPECT_FALSE(firstWork.IsStranded());

  // A loss is replaced within about a second and a ring.
  first->MinusHealth(1e6f);
  b.Run(1.2 + 5.2);
  // Spawned() counts the workers ever made, not those alive, so the replacement raises it from 5
  // to 6 although five live again.
  EXPECT_EQ(work.Spawned(), 6);
}

TEST(Warehouses, PauseFreezesWorkersWithTheirTimersAndCancelsTheRing) {
  Board b;
  b.Spot("Res_Wood", {0, 0});
  House& sklad = b.Place("HouseMy_Sklad", {-3, 0}, true);
  auto& work = Board::Current<HodSub_HouseMy_Sklad>(sklad);
  b.RunUntil([&] { return work.Spawned() > 0; }, 10);
  b.Run(2.5);  // the second ring is half full
  EXPECT_GT(work.imgKrug->FillAmount(), 0.3f);
  Unit* u = work.Units()[0].Get();
  engine::Vec3 at = u->transform().Position();
  b.phases.Pause();
  EXPECT_EQ(work.imgKrug->FillAmount(), 0) << "emptied at the pause";
  float wood = b.Counter(K::countGameRes_Wood_float);
  // Twenty seconds would fill the 5 s ring about four times, so a timer that went on running
  // during the pause would show up in the checks below.
  b.Run(20);
  EXPECT_EQ(b.Counter(K::countGameRes_Wood_float), wood) << "work and rest timers stand still";
  EXPECT_EQ(work.Spawned(), 1) << "no spawning while paused";
  EXPECT_EQ(work.imgKrug->FillAmount(), 0);
  EXPECT_NEAR((u->transform().Position() - at).Length(), 0, 0.3f) << "the worker stands (its body slows to a stop)";
  b.phases.Play();
  // The count is the same as for a fresh warehouse, about 307 frames. Had the ring kept the part
  // filled before the pause, the next worker would come well over a hundred frames earlier.
  int frames = b.RunUntil([&] { return work.Spawned() > 1; }, 10);
  EXPECT_NEAR(frames, 5 + 1 + 300 + 1, 2) << "a full ring from 0";
}

TEST(Warehouses, AWalkToTheMapsOriginIsResumedAfterAPause) {
  Board b;
  b.Spot("Res_Wood", {3, 0});
  House& sklad = b.Place("HouseMy_Sklad", {6, 0}, true);
  auto& work = Board::Current<HodSub_HouseMy_Sklad>(sklad);
  b.RunUntil([&] { return work.Spawned() > 0; }, 10);
  GameSubject& s = *work.Units()[0]->Subject();
  auto& worker = *dynamic_cast<HodSub_Unit_Worker*>(s.hodSub_Controller->Get_current_HodSub());
  // The walk is set by hand so that its target is the zero vector, which must be treated as a real
  // place and not as "no target". After the pause the worker has to move again, with exactly this
  // target.
  worker.posTarget = {0, 0};
  worker.isWalking = true;
  b.phases.Pause();
  EXPECT_FALSE(s.cs_Move->isMove);
  b.phases.Play();
  EXPECT_TRUE(s.cs_Move->isMove);
  EXPECT_EQ(s.cs_Move->targetPos2, (engine::Vec2{0, 0}));
}

TEST(Warehouses, AWorkerWhoseWarehouseDiesStandsIdleAliveAndTargetable) {
  // Killed while the worker walks to the spot, and while it carries the load home.
  for (double after : {0.3, 9.0}) {
    Board b;
    b.Spot("Res_Wood", {0, 0});
    House& sklad = b.Place("HouseMy_Sklad", {-3.5f, 0}, true);
    auto& work = Board::Current<HodSub_HouseMy_Sklad>(sklad);
    b.RunUntil([&] { return work.Spawned() > 0; }, 10);
    Unit* u = work.Units()[0].Get();
    auto& worker = *dynamic_cast<HodSub_Unit_Worker*>(u->Subject()->hodSub_Controller->Get_current_HodSub());
    b.Run(after);
    sklad.MinusHealth(1e6f);
    // A tenth of a second is about six frames, enough for the worker to notice the loss. It has to
    // stop and count as stranded while it stays alive and in the game, so that it can still be
    // targeted.
    b.Run(0.1);
    EXPECT_TRUE(worker.IsStranded()) << after;
    EXPECT_FALSE(u->Subject()->cs_Move->isMove);
    EXPECT_TRUE(u->isAlive);
    EXPECT_TRUE(u->Subject()->IsGame());
  }
}

TEST(Warehouses, BadTemplatesAreLoggedAndSpawnNothing) {
  // The two templates fail for different reasons: the first has a stats value that matches no
  // entry, while the second has valid stats but names a unit template that is not registered.
  Board b({{.name = "NoStats_Sklad", .kind = "HouseMy_Sklad", .typeStats = static_cast<TypeStats>(77), .unitTemplate = "Unit_Worker"},
           {.name = "NoWorker_Sklad", .kind = "HouseMy_Sklad", .typeStats = TypeStats::House_sklad, .unitTemplate = "Nobody"}});
  b.Spot("Res_Wood", {0, 0});
  testing_support::ExpectLoggedError noStats("NoStats_Sklad/");
  testing_support::ExpectLoggedError noWorker("NoWorker_Sklad/HodSub_HouseMy_Sklad: spawns nothing: its unit template is missing (\"Nobody\")");
  House& a = b.Place("NoStats_Sklad", {-2, 0}, true);
  House& c = b.Place("NoWorker_Sklad", {2, 0}, true);
  // Eight seconds is longer than the roughly 5.1 s a working warehouse needs for its first worker,
  // so a count of 0 means that spawning never started.
  b.Run(8);
  EXPECT_EQ(Board::Current<HodSub_HouseMy_Sklad>(a).Spawned(), 0);
  EXPECT_EQ(Board::Current<HodSub_HouseMy_Sklad>(c).Spawned(), 0);
}

TEST(Barracks, SoldiersComeEverySecondAndDestroyAnEnemyHouse) {
  Board b;
  House& barrack = b.Place("HouseMy_Barrack", {0, 0}, true);
  House& target = b.Place("HouseEnemy_Beacon", {0, 5}, false);
  auto& work = Board::Current<HodSub_HouseMy_Barrack>(barrack);
  int frames = b.RunUntil([&] { return work.Spawned() > 0; }, 5);
  // The sum is the warehouse's with a ring of one second in place of five: 60 frames plus 7 gives
  // 67.
  EXPECT_NEAR(frames, 5 + 1 + 60 + 1, 2);
  EXPECT_NEAR(work.Units()[0]->transform().Position().y, 1, 1e-3) << "one unit above the player's barracks";
  b.RunUntil([&] { return !target.isAlive; }, 60);
  EXPECT_FALSE(target.isAlive) << "the soldiers walked to it and struck it down";
  EXPECT_EQ(work.Spawned(), 5);
}

TEST(Barracks, AStrikeThatEndsTheBuildPhasePausesTheStrikerInsideItsStep) {
  Board b;
  // Init sets up the two bases, so it has to come before Base(false) is asked for the opponent's.
  b.houses->Init();
  House& enemyBase = *b.houses->Base(false);
  House& barrack = b.Place("HouseMy_Barrack", {0, 5}, true);
  // With one point of health left, a single strike ends the phase. The pause then arrives from
  // within the striking soldier's own step, which is the case under test.
  enemyBase.health = 1;
  auto& work = Board::Current<HodSub_HouseMy_Barrack>(barrack);
  b.RunUntil([&] { return !enemyBase.isAlive; }, 30);
  ASSERT_FALSE(enemyBase.isAlive);
  EXPECT_EQ(b.phases.ended, "win");
  b.Run(3);
  for (const auto& h : work.Units()) {
    GameSubject& s = *h->Subject();
    auto& fight = *dynamic_cast<HodSub_Unit_Soldat*>(s.hodSub_Controller->Get_current_HodSub());
    // The strike count is read after the phase has ended and compared again a second later. If a
    // soldier's loop had survived the pause, the number would go on rising.
    int strikes = fight.Strikes();
    EXPECT_FALSE(s.cs_Move->isMove) << "paused, and the loop ended at its next wait";
    b.Run(1);
    EXPECT_EQ(fight.Strikes(), strikes);
  }
  EXPECT_EQ(work.Spawned(), static_cast<int>(work.Units().size()));
}

TEST(Units, ADeadUnitSinksShrinksAndIsDeactivatedInGameOrRealTime) {
  // At time scale 0 the game clock stands still, so the body can only be removed by real time. The
  // scale is set after the unit is made and before the blow.
  for (float scale : {1.0f, 0.0f}) {
    Board b;
    engine::Object& o = b.t.runtime.Instantiate("Unit_Soldat", nullptr, b.t.runtime.ActiveScene());
    GameSubject& s = *o.GetComponent<GameSubject>();
    s.Init(false);
    s.hodSub_Controller->SwitchHod<HodSub_Unit_Soldat_My>();
    Unit& u = *o.GetComponent<Unit>();
    EXPECT_EQ(u.healthMax, 60);
    EXPECT_EQ(b.Count(TypeSubject::Unit, false), 1);
    b.t.runtime.SetTimeScale(scale);
    // The blow leaves 60 - 59.99 = 0.01 health, and the unit must still count as dead. Death is
    // therefore not a plain test for zero or less.
    u.MinusHealth(59.99f);
    EXPECT_FALSE(u.isAlive) << "left at 0.01";
    EXPECT_EQ(b.Count(TypeSubject::Unit, false), 0);
    EXPECT_FALSE(s.IsGame());
    if (scale == 1) {
      b.Run(0.81);
      EXPECT_NEAR(o.transform().Position().z, -2, 1e-3);
    }
    b.Run(scale == 1 ? 0.1 : 1.05);
    EXPECT_FALSE(o.ActiveSelf()) << "time scale " << scale;
  }
}

TEST(Units, SevenDeathsInTenShowTheEffect) {
  Board b;
  constexpr int kDeaths = 200;
  for (int i = 0; i < kDeaths; ++i) {
    engine::Object& o = b.t.runtime.Instantiate("Unit_Worker", nullptr, b.t.runtime.ActiveScene());
    o.GetComponent<GameSubject>()->Init(true);
    o.GetComponent<Unit>()->MinusHealth(1e6f);
  }
  unsigned shown = 0;
  for (engine::Object* root : b.t.runtime.ActiveScene()->RootObjects())
    for (OnePoolElem* e : root->FindAllInChildren<OnePoolElem>(true))
      if (e->typePool() == TypePool::FX_StarBoom) shown += b.pool->UseCount(e->object());
  // The expected number is 200 * 0.7 = 140, and 120 to 160 is accepted. The standard deviation is
  // about 6.5, so the margin is roughly three of them and chance alone seldom breaks the test.
  EXPECT_NEAR(shown, kDeaths * 0.7, kDeaths * 0.1);
}

TEST(Barracks, ATargetFreedBetweenSearchesTakesNothingAndTheSoldierLooksAgain) {
  Board b;
  House& barrack = b.Place("HouseMy_Barrack", {0, 0}, true);
  // This house is 3 from the barracks and the other about 8.5, so the soldier picks this one first
  // and has a second target to turn to.
  House& near = b.Place("HouseEnemy_Beacon", {0, 3}, false);
  House& far = b.Place("HouseEnemy_Beacon", {6, 6}, false);
  auto& work = Board::Current<HodSub_HouseMy_Barrack>(barrack);
  b.RunUntil([&] { return work.Spawned() > 0; }, 5);
  auto& fight = *dynamic_cast<HodSub_Unit_Soldat*>(work.Units()[0]->Subject()->hodSub_Controller->Get_current_HodSub());
  b.RunUntil([&] { return fight.Target() == near.Subject(); }, 2);
  ASSERT_EQ(fight.Target(), near.Subject());
  // Destroy removes the house without a killing blow, so the soldier gets no death to react to and
  // is left holding a target that vanishes. `near` must not be used after this.
  near.object().Destroy();
  b.RunUntil([&] { return fight.Target() == far.Subject(); }, 2);
  EXPECT_EQ(fight.Target(), far.Subject());
}
