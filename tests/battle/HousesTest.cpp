// Houses: hit points and death, the house service, placement, the bases' fall and income, towers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "battle/board/HodSub_HouseEnemy_Base.h"
#include "battle/board/HodSub_HouseMy_Base.h"
#include "battle/board/HodSub_HouseMy_Tower.h"
#include "battle/board/HodSub_House_FindBuild.h"
#include "battle/board/UI_HP.h"
#include "battle/rules/ISideWallet.h"
#include "battle/units/HodSub_Unit_Worker_Enemy.h"
#include "battle/units/Unit.h"
#include "engine/core/Log.h"
#include "engine/ui/Controls.h"
#include "framework/pools/OnePoolElem.h"
#include "support/LoggedErrors.h"
#include "tests/battle/BoardFixture.h"

using namespace battle_test;

TEST(Houses, HitPointsComeFromTheStatRowAndTheBarShowsFromTheFirstHit) {
  Board b;
  House& sklad = b.Place("HouseMy_Sklad", {5, 0}, true);
  EXPECT_EQ(sklad.healthMax, 150);
  ASSERT_NE(sklad.ui_HP, nullptr);
  EXPECT_FALSE(sklad.ui_HP->IsShown()) << "no bar until the house is hit";

  struct Case {
    float health, damage;
    bool dies;
  };
  // Left at exactly 0.01 dies; just above lives.
  for (Case c : {Case{0.01f, 0, true}, Case{0.0101f, 0, false}, Case{100, 60, false}, Case{100, 100, true},
                 Case{10, 50, true}}) {
    // Each case needs a new tower, because a house that died stays dead.
    House& h = b.Place("HouseMy_Tower", {-5, 0}, true);
    // Health and maximum are set alike, so the bar starts from a full share whatever the stat row
    // says.
    h.health = h.healthMax = c.health;
    h.MinusHealth(c.damage);
    EXPECT_EQ(!h.isAlive, c.dies) << c.health << " - " << c.damage;
    // 60 off 100 leaves 0.4, and 50 off 10 is held at 0 instead of going negative. At 0.01 with no
    // damage the share is still 1 although the house dies.
    EXPECT_FLOAT_EQ(h.ui_HP->mySlider->Value(), std::clamp((c.health - c.damage) / c.health, 0.0f, 1.0f))
        << "the bar shows the ratio before the death test";
    EXPECT_EQ(h.ui_HP->IsShown(), !c.dies) << "hidden again at death";
    h.MinusHealth(1);  // ignored when dead
  }
}

TEST(Houses, ADeadHouseLeavesTheListsAndIsDeactivatedInGameOrRealTime) {
  // At scale 0 game time stands still, so the dead house can only be taken away by real time.
  for (float scale : {1.0f, 0.0f}) {
    Board b;
    House& h = b.Place("HouseEnemy_Beacon", {3, 3}, false);
    EXPECT_EQ(b.houses->GetListHouse_enemy().size(), 1u);
    b.t.runtime.SetTimeScale(scale);
    h.MinusHealth(1e6f);
    // The list loses the house in the same call that kills it, while the object stays active for a
    // while, so code that walks the lists never waits for the object to go.
    EXPECT_TRUE(b.houses->GetListHouse_enemy().empty()) << "taken out at death";
    EXPECT_TRUE(h.Subject()->hodSub_Controller->IsCurrentHod<HodSub_empty>());
    b.Run(0.85);
    EXPECT_TRUE(h.object().ActiveSelf());
    // The object has to be gone by 0.95 s of running time, or by 1.05 s when the clock is stopped.
    b.Run(scale == 1 ? 0.1 : 0.2);
    EXPECT_FALSE(h.object().ActiveSelf()) << "time scale " << scale;
  }
}

// A house's blast is only looks: a scene whose pool lacks it is named as it is built, and a house
// that dies there still goes.
TEST(Houses, AHouseWhoseBlastThePoolLacksIsNamedAtTheBuildAndStillGoesWhenItDies) {
  // Both expectations exist before the board does, because the first message is logged while the
  // scene is being built.
  testing_support::ExpectLoggedError named("object \"Houses\" key \"house death\" names pool kind \"25\"");
  testing_support::ExpectLoggedError without("dies without its effect: PoolManager: no prototype of kind 25");
  Board b({}, [](engine::Scene& s) {
    std::vector<engine::Object*> blasts;
    // The matches are gathered first and moved after the loop, so the pool's children are not
    // changed while they are being walked.
    for (engine::Transform* child : s.Find("Pool")->transform().Children())
      if (auto* e = child->object().GetComponent<OnePoolElem>(); e && e->typePool() == TypePool::PX_BigBoom)
        blasts.push_back(&child->object());
    // A failed ASSERT returns from this lambda only; the rest of the test would still run.
    ASSERT_EQ(blasts.size(), 1u);
    blasts[0]->transform().SetParent(nullptr);  // out of the pool before it is made
  });
  EXPECT_EQ(b.t.runtime.SceneFaults().size(), 1u) << "the blast alone is missing";
  std::vector<House*> dying;
  // All six are placed, 2 units apart from x = -5 to 5, before the first one dies.
  for (int i = 0; i < 6; ++i) dying.push_back(&b.Place("HouseEnemy_Beacon", {-5.0f + 2 * i, 3}, false));
  for (House* h : dying) h->MinusHealth(1e6f);
  b.Run(1.1);
  for (House* h : dying) EXPECT_FALSE(h->object().ActiveSelf());
  // Only a lower bound, since not every death has to ask the pool for a blast.
  EXPECT_GE(without.Count(), 1u) << "some of the six drew a blast";
}

TEST(Houses, BasesStandFromTheStartAndAHouseBeingPlacedIsListedButNotInPlay) {
  Board b;
  b.houses->Init();
  ASSERT_NE(b.houses->Base(true), nullptr);
  ASSERT_NE(b.houses->Base(false), nullptr);
  // The base's hit points are its stat row's (a tuned value of the game's data).
  House& base = *b.houses->Base(true);
  auto* config = b.t.runtime.ActiveScene()->Find("Config")->GetComponent<ConfigMM>();
  EXPECT_EQ(base.healthMax, config->GetStatsTable(base.typeStats).HP);
  EXPECT_GT(base.healthMax, 100);
  EXPECT_TRUE(b.houses->Base(true)->Subject()->IsGame());

  // Set up by hand because the house must stay in its placing state. It is initialised for the
  // player's side first, and then given the state that looks for a building spot.
  engine::Object& o = b.t.runtime.Instantiate("HouseMy_Tower", nullptr, b.t.runtime.ActiveScene());
  o.GetComponent<GameSubject>()->Init(true);
  House& placing = *o.GetComponent<House>();
  placing.SET_HodSub_House_FindBuild();
  EXPECT_EQ(b.houses->GetListHouse_my().size(), 2u);
  EXPECT_FALSE(placing.Subject()->IsGame());
  GameSubject* found = nullptr;
  // The reach of 1e9 leaves nothing out by distance, so the placed house can only be skipped
  // because it is not in play.
  EXPECT_TRUE(b.registry->FindCloseUnit_Battle(found, {0, 0}, true, TypeSubject::House, 1e9f));
  EXPECT_EQ(found, b.houses->Base(true)->Subject()) << "the house being placed is never a target";
}

TEST(Houses, PlacementKeepsClearOfWorkingHouses) {
  Board b;
  b.Place("HouseMy_Tower", {0, 0}, true);
  b.Step();
  engine::Object& o = b.t.runtime.Instantiate("HouseMy_Beacon", nullptr, b.t.runtime.ActiveScene());
  o.GetComponent<GameSubject>()->Init(true);
  House& h = *o.GetComponent<House>();
  h.SET_HodSub_House_FindBuild();
  EXPECT_FALSE(h.IS_canBuildHere({1.5f, 0})) << "within the tower's building collider and the radius";
  EXPECT_TRUE(h.IS_canBuildHere({2.5f, 0}));
}

// The side that falls decides the result: the player's base gives a loss, the opponent's a win.
// Outside the build phase nothing is recorded as ended, yet the base still dies.
TEST(Houses, AFallenBaseEndsTheBuildPhaseOnly) {
  struct Case {
    bool isMy, building;
    const char* ended;
  };
  for (Case c : {Case{true, true, "lost"}, Case{false, true, "win"}, Case{true, false, ""}}) {
    Board b;
    b.houses->Init();
    b.phases.build = c.building;
    b.houses->Base(c.isMy)->MinusHealth(1e6f);
    EXPECT_EQ(b.phases.ended, c.ended);
    EXPECT_EQ(b.phases.refused, c.building ? 0 : 1) << "outside the build phase the request is refused";
    EXPECT_FALSE(b.houses->Base(c.isMy)->isAlive);
  }
}

TEST(Houses, BaseIncomeIsOnePerSecondOfBuildTimeWithTheRemainderCarried) {
  Board b;
  b.houses->Init();
  auto& mine = Board::Current<HodSub_HouseMy_Base>(*b.houses->Base(true));
  auto& theirs = Board::Current<HodSub_HouseEnemy_Base>(*b.houses->Base(false));
  // Sums all five resources, so the test does not depend on which of them a payment goes to.
  auto total = [&] {
    float sum = 0;
    for (auto k : {DataMainPeremen::countGameRes_Wood_float, DataMainPeremen::countGameRes_Stone_float,
                   DataMainPeremen::countGameRes_Food_float, DataMainPeremen::countGameRes_Gold_float,
                   DataMainPeremen::countGameRes_Silk_float})
      sum += b.Counter(k);
    return sum;
  };
  float start = total();
  auto enemyTotal = [&] {
    float sum = 0;
    for (TypeRes k : {TypeRes::Wood, TypeRes::Stone, TypeRes::Food, TypeRes::Gold, TypeRes::Silk})
      sum += b.enemy->GameRes(k);
    return sum;
  };
  float enemyStart = enemyTotal();
  b.Run(2.5);
  // 2.5 s pay two whole seconds and leave half a second over.
  EXPECT_EQ(mine.Paid(), 2);
  EXPECT_FLOAT_EQ(total() - start, 2);
  b.phases.build = false;  // the arena, or the tutorial's build phase
  // Three seconds outside the build phase pay nothing and must not touch the half second kept from
  // before.
  b.Run(3);
  EXPECT_EQ(mine.Paid(), 2);
  b.phases.build = true;
  // 0.5 s kept and 0.55 s more make 1.05 s, just enough for the third payment.
  b.Run(0.55);
  EXPECT_EQ(mine.Paid(), 3) << "2.5 s then 0.55 s of build time: the half second was carried";
  EXPECT_EQ(theirs.Paid(), 3);
  // The opponent's income is scaled by its income factor.
  EXPECT_NEAR(enemyTotal() - enemyStart, 3 * b.data->Get<float>(DataMainPeremen::Difficult_kofIncomeGold_enemy), 1e-4);
}

TEST(Houses, ATowerShootsStrictlyWithinItsSquaredRangeAndThroughEveryPhase) {
  // The values are squared distances: 22.99 is in range and exactly 23 is already out.
  for (float d2 : {22.99f, 23.0f}) {
    Board b;
    House& tower = b.Place("HouseMy_Tower", {0, 0}, true);
    auto& shoot = Board::Current<HodSub_HouseMy_Tower>(tower);
    engine::Object& o = b.t.runtime.Instantiate("Unit_Worker", nullptr, b.t.runtime.ActiveScene());
    // The tower stands at the origin, so this position gives the squared distance d2.
    o.transform().SetPosition({std::sqrt(d2), 0, 0});
    GameSubject& target = *o.GetComponent<GameSubject>();
    // Makes the worker the opponent's, so the player's tower has something to shoot at.
    target.Init(false);
    target.hodSub_Controller->SwitchHod<HodSub_Unit_Worker_Enemy>();
    b.phases.Pause();  // towers shoot on through the arena phases
    b.Run(0.5);
    EXPECT_EQ(shoot.Shots() > 0, d2 < 23) << d2;
  }
}

TEST(Houses, ABoardRepeatsItselfFromTheSameSeed) {
  // Builds a whole board from nothing and returns the hash of its state after 20 s. Both runs have
  // gathering, a barracks and an enemy tower at work, so a difference in any part of the state the
  // hash covers shows up.
  auto run = [] {
    Board b;
    b.houses->Init();
    b.Spot("Res_Wood", {-3, -4});
    b.Place("HouseMy_Sklad", {-3, -6}, true);
    b.Place("HouseMy_Barrack", {2, -4}, true);
    b.Place("HouseEnemy_Tower", {2, 2}, false);
    b.Run(20);
    return b.t.runtime.StateHash();
  };
  EXPECT_EQ(run(), run());
}

// Each side's wallet: income raised by the difficulty's factor on the opponent's side only, and a
// price paid whole or not at all.
TEST(Wallets, IncomeTakesTheFactorOnTheOpponentsSideOnlyAndAPriceIsPaidWholeOrNotAtAll) {
  Board b;
  engine::Container& c = b.t.runtime.ActiveScene()->container();
  // With 0.6 the same 10 wood gives the opponent 6 and the player the full 10.
  b.data->SetDataMain(DataMainPeremen::Difficult_kofIncomeGold_enemy, 0.6f, false);
  for (bool isMy : {true, false}) {
    ISideWallet& w = ISideWallet::Of(c, isMy);
    const char* side = isMy ? "player" : "opponent";
    float wood = w.Count(TypeRes::Wood), stone = w.Count(TypeRes::Stone);
    w.Add(TypeRes::Wood, 10);
    EXPECT_FLOAT_EQ(w.Count(TypeRes::Wood) - wood, isMy ? 10 : 6) << side;
    // Read again after the income, so the check below compares with the balance just before the
    // refused price.
    wood = w.Count(TypeRes::Wood);
    // The wood alone could be paid. Taking it before finding that the stone is one short would
    // leave a half paid price, which the next check rules out.
    EXPECT_FALSE(w.Pay({{TypeRes::Wood, 1}, {TypeRes::Stone, stone + 1}})) << side << ": the stone is short";
    EXPECT_EQ(w.Count(TypeRes::Wood), wood) << side << ": nothing is taken";
    // A price equal to the whole balance is accepted and leaves exactly 0.
    EXPECT_TRUE(w.Pay({{TypeRes::Wood, wood}, {TypeRes::Stone, stone}})) << side << ": exactly what it holds";
    EXPECT_EQ(w.Count(TypeRes::Wood), 0) << side;
    EXPECT_EQ(w.Count(TypeRes::Stone), 0) << side;
  }
  // Read from the place where each side keeps its counters, and not through the wallet, which
  // shows that Pay changed the store itself.
  EXPECT_EQ(b.enemy->MAIN_countGame_Wood, 0) << "the opponent's wallet is its counters";
  EXPECT_EQ(b.Counter(DataMainPeremen::countGameRes_Wood_float), 0) << "the player's is the main data";
}
