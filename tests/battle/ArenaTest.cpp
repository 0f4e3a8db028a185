// The merge arena on the authored board: neighbours, prices, openings, purchases, merges, levels,
// and fights with real physics.
#include <gtest/gtest.h>

#include <set>

#include "battle/arena/ArenaTemplates.h"
#include "battle/arena/CellOne.h"
#include "battle/arena/HodSub_Hero_Fight.h"
#include "battle/arena/MaterialTable.h"
#include "battle/arena/UIArena_butAddCell.h"
#include "battle/arena/UIArena_butEpick.h"
#include "battle/arena/UIArena_butMergeE.h"
#include "battle/arena/UIArena_butMergeS.h"
#include "battle/arena/UIArena_butSimple.h"
#include "battle/rules/ConfigMM.h"
#include "engine/render/MeshRenderer.h"
#include "framework/flow/HodSub_Controller.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "framework/subjects/GameSubject.h"
#include "support/LoggedErrors.h"
#include "support/TestRuntime.h"
#include "tests/battle/ArenaFixture.h"

using namespace zonehold;
using battle_test::ArenaFixture;
using K = DataMainPeremen;

// A whole number the board's data gives is taken only when it is one, within the order's range;
// otherwise the default (warned).
TEST(ArenaBoard, ACellsOrderNumberPastAnyIntReadsAsTheDefault) {
  // Each rejected value breaks one condition: 3.5 is not whole, -1e300 and 1e39 are far outside
  // int, 2147483648 is one past the largest 32-bit int, 4294967296 is whole but too wide, and "5"
  // is text. Only 7 passes; the others read as 0.
  struct Case {
    nlohmann::json value;
    int read;
  } cases[] = {{7, 7}, {3.5, 0}, {-1e300, 0}, {1e39, 0}, {2147483648.0, 0}, {int64_t{4294967296}, 0}, {"5", 0}};
  nlohmann::json data = {{"cells", nlohmann::json::array()}};
  for (const Case& c : cases) data["cells"].push_back({{"indexForPrice", c.value}});
  // A second board beside the arena's own, with the arena's services around it.
  engine::Object* root = nullptr;
  // The callback runs while the fixture's constructor loads the scene, so capturing root and data
  // by reference is enough. The assignment inside the argument hands the new object to BuildBoard
  // and keeps its address for the checks below.
  ArenaFixture a(10, 1, [&](engine::Scene& s) { ArenaTemplates::BuildBoard(*(root = &s.CreateObject("Damaged")), data); });
  ASSERT_TRUE(root);
  std::vector<CellOne*> cells = root->FindAllInChildren<CellOne>();
  // The counts must agree before the loop, which pairs cell i with cases[i] and so also relies on
  // the cells coming back in the order of the data.
  ASSERT_EQ(cells.size(), std::size(cases));
  for (size_t i = 0; i < cells.size(); ++i) EXPECT_EQ(cells[i]->indexForPrice, cases[i].read) << cases[i].value;
}

TEST(ArenaBoard, NeighboursAreTheGridsAndTheLooksFollowThePlayersCells) {
  ArenaFixture a;
  ASSERT_EQ(a.cells->cellOneS.size(), 20u);
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 4; ++c) {
      CellOne& cell = a.Cell(r, c);
      // The expected neighbours share a side, diagonals excluded, and the bounds drop those off
      // the board: a corner cell gets 2, another edge cell 3 and an inner cell 4.
      std::set<CellOne*> want;
      if (r > 0) want.insert(&a.Cell(r - 1, c));
      if (r < 4) want.insert(&a.Cell(r + 1, c));
      if (c > 0) want.insert(&a.Cell(r, c - 1));
      if (c < 3) want.insert(&a.Cell(r, c + 1));
      // Comparing as sets ignores the order in which a cell found its neighbours; a repeated entry
      // would go unnoticed too.
      std::set<CellOne*> got(cell.friendCellOneS.begin(), cell.friendCellOneS.end());
      EXPECT_EQ(got, want) << cell.object().Name();
      // A cell's mesh must reduce to one outline of four corners. This one is an ASSERT because
      // the next line indexes the first outline.
      ASSERT_EQ(cell.FiguraS.size(), 1u);
      EXPECT_EQ(cell.FiguraS[0].listVector2s.size(), 4u);
    }
  // Next to the player's home: purchasable; next to the opponent's only: locked.
  EXPECT_TRUE(a.Cell(1, 1).cellLand_Price->ActiveSelf());
  EXPECT_FALSE(a.Cell(1, 1).cellLand_Lock->ActiveSelf());
  EXPECT_TRUE(a.Cell(3, 1).cellLand_Lock->ActiveSelf());
  EXPECT_FALSE(a.Cell(3, 1).cellLand_Price->ActiveSelf());
  EXPECT_TRUE(a.Cell(0, 1).cellLand_Open->ActiveSelf());
  // Each side starts with two open cells, the middle two of its home row: (0,1) and (0,2) for the
  // player, (4,1) and (4,2) for the opponent. Later tests place heroes there without opening
  // anything.
  EXPECT_EQ(a.cells->GET_CountHeveCell(true), 2);
  EXPECT_EQ(a.cells->GET_CountHeveCell(false), 2);
  EXPECT_EQ(ArenaTemplates::EffectNames(a.t.runtime).size(), 3u);
}

TEST(ArenaCells, PricesUseTheFactorBelowTwoAndAHalf) {
  // The prices fit 3 plus slightly less than 2.5 per open cell, rounded to the nearest whole
  // number. One cell gives just under 5.5, so 5; two give just under 8, so 8. With exactly 2.5,
  // odd counts would land on a half and depend on the rounding mode.
  const std::pair<int, float> table[] = {{0, 3}, {1, 5}, {2, 8}, {3, 10}, {4, 13}, {5, 15}, {6, 18}, {10, 28}};
  for (auto [n, price] : table) EXPECT_EQ(ArenaCellMM::PriceForOpenCells(n), price) << n;
}

TEST(ArenaCells, OpeningTakesTheLowestOrOneOfTheFourLowest) {
  ArenaFixture a;
  // Four candidates of index 1: the first collected opens.
  a.cells->OpenRandCell(true);
  // The home cells (0,1) and (0,2) border (0,0), (0,3), (1,1) and (1,2). All four tie on index, so
  // collection order decides and no draw is involved.
  EXPECT_TRUE(a.Cell(0, 0).isOpen);
  EXPECT_TRUE(a.Cell(0, 0).isMy);
  EXPECT_EQ(a.cells->GET_CountHeveCell(true), 3);
  // An opponent opening next to its own cells: the cell next to only opponent cells stays locked.
  a.cells->OpenRandCell(false);
  EXPECT_EQ(a.cells->GET_CountHeveCell(false), 3);
  // The price look belongs to cells the player could buy. Row 3 borders no cell of the player
  // here, so the opponent's growth must not reveal a price in it.
  for (int c = 0; c < 4; ++c) EXPECT_FALSE(a.Cell(3, c).cellLand_Price->ActiveSelf()) << c;

  // Five or more candidates: one of the four lowest, drawn from the game stream (a seed repeats).
  auto drawWith = [](uint64_t seed) {
    ArenaFixture b(10, seed);
    // With the two home cells this makes seven owned cells and exactly five candidates, one more
    // than the draw considers. Own only sets the cell's flags, so the opening has to read
    // ownership from the cells themselves.
    for (auto [r, c] : {std::pair{0, 0}, {0, 3}, {1, 0}, {1, 3}, {2, 0}}) b.Own(r, c, true);
    // Candidates by index: (1,1) 1, (1,2) 1, (2,1) 2, (3,0) 2, then (2,3) 3.
    std::vector<CellOne*> before;
    // The closed cells are noted before the opening, so the one found open afterwards is the one
    // drawn.
    for (CellOne* c : b.cells->cellOneS)
      if (!c->isOpen) before.push_back(c);
    b.cells->OpenRandCell(true);
    for (CellOne* c : before)
      if (c->isOpen) return c->object().Name();
    // An empty name means nothing opened; it matches none of the four accepted names, so the check
    // on the seen set fails.
    return std::string();
  };
  std::set<std::string> seen;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    std::string name = drawWith(seed);
    // The second call builds a new fixture with the same seed, so the draw may depend on nothing
    // but the seed and the board.
    EXPECT_EQ(name, drawWith(seed));
    seen.insert(name);
  }
  // Cell_23 has the highest index of the five candidates and must be left out of the draw.
  for (const std::string& n : seen) EXPECT_TRUE(n == "Cell_11" || n == "Cell_12" || n == "Cell_21" || n == "Cell_30") << n;
  // More than one name over twelve seeds shows that the seed matters and that the choice is not
  // fixed to the lowest cell.
  EXPECT_GT(seen.size(), 1u);
}

TEST(ArenaShop, OnlyThePlayersSideChecksTheShopAndPays) {
  ArenaFixture a;
  // Wood and stone are only recorded, not set: buying heroes must leave both as they were, which
  // the end of the test compares.
  const float wood = a.Stock(K::countGameRes_Wood_float), stone = a.Stock(K::countGameRes_Stone_float);
  a.SetStock(K::countGameRes_Food_float, 25);
  a.SetStock(K::countGameRes_Silk_float, 15);
  a.SetStock(K::countGameRes_Gold_float, 30);

  a.heroes->TryBuy_Simple(true);  // shop closed
  EXPECT_EQ(a.cells->GET_CountHeveCell(true), 2);
  EXPECT_TRUE(a.cells->IS_HaveFreeCell(true));
  EXPECT_EQ(a.Stock(K::countGameRes_Food_float), 25);

  a.store->WORK_SERVICE_Start();
  a.heroes->TryBuy_Simple(true);
  // A simple hero costs 10 food: 25 - 10 = 15. It takes one of the player's two open cells.
  EXPECT_EQ(a.Stock(K::countGameRes_Food_float), 15);
  a.heroes->TryBuy_Epic(true);  // silk 15 < 20: nothing paid, nothing placed
  // The epic price is 10 food and 20 silk. Food alone would suffice here, so unchanged food shows
  // that both stocks are checked before either is charged.
  EXPECT_EQ(a.Stock(K::countGameRes_Food_float), 15);
  EXPECT_EQ(a.Stock(K::countGameRes_Silk_float), 15);
  a.SetStock(K::countGameRes_Silk_float, 20);
  a.heroes->TryBuy_Epic(true);
  EXPECT_EQ(a.Stock(K::countGameRes_Food_float), 5);
  EXPECT_EQ(a.Stock(K::countGameRes_Silk_float), 0);
  // The simple and the epic hero now fill both home cells. Food is then raised to 50 so that the
  // next refusal can only come from the lack of space.
  EXPECT_FALSE(a.cells->IS_HaveFreeCell(true));
  a.SetStock(K::countGameRes_Food_float, 50);
  a.heroes->TryBuy_Simple(true);  // no free cell
  EXPECT_EQ(a.Stock(K::countGameRes_Food_float), 50);

  // The opponent buys without paying, shop closed or not.
  a.store->WORK_SERVICE_Finish();
  a.heroes->TryBuy_Simple(false);
  a.heroes->TryBuy_Epic(false);
  // Two purchases fill the opponent's two home cells, which proves that both went through although
  // the shop is closed and the player's silk is 0.
  EXPECT_FALSE(a.cells->IS_HaveFreeCell(false));
  EXPECT_EQ(a.Stock(K::countGameRes_Food_float), 50);
  EXPECT_EQ(a.Stock(K::countGameRes_Silk_float), 0);
  EXPECT_EQ(a.Stock(K::countGameRes_Gold_float), 30);
  EXPECT_EQ(a.Stock(K::countGameRes_Wood_float), wood);
  EXPECT_EQ(a.Stock(K::countGameRes_Stone_float), stone);
}

TEST(ArenaShop, MergeTakesTheHighestSharedLevelAndArchersWinTies) {
  struct Case {
    const char* what;
    std::vector<std::pair<TypeHero, int>> army;
    TypeHero merged;  // not_: no merge
    int from;
  } cases[] = {
      {"archers higher", {{TypeHero::Simple_Sword, 2}, {TypeHero::Simple_Sword, 2}, {TypeHero::Simple_Archer, 3}, {TypeHero::Simple_Archer, 3}}, TypeHero::Simple_Archer, 3},
      {"a tie", {{TypeHero::Simple_Sword, 2}, {TypeHero::Simple_Sword, 2}, {TypeHero::Simple_Archer, 2}, {TypeHero::Simple_Archer, 2}}, TypeHero::Simple_Archer, 2},
      {"swords higher", {{TypeHero::Simple_Sword, 3}, {TypeHero::Simple_Sword, 3}, {TypeHero::Simple_Archer, 1}, {TypeHero::Simple_Archer, 1}}, TypeHero::Simple_Sword, 3},
      {"four to five", {{TypeHero::Simple_Sword, 4}, {TypeHero::Simple_Sword, 4}}, TypeHero::Simple_Sword, 4},
      {"fives never", {{TypeHero::Simple_Sword, 5}, {TypeHero::Simple_Sword, 5}}, TypeHero::not_, 0},
      {"no pair", {{TypeHero::Simple_Sword, 1}, {TypeHero::Simple_Sword, 2}, {TypeHero::Simple_Archer, 1}}, TypeHero::not_, 0},
      {"epics are not simple", {{TypeHero::Epic_Sword, 1}, {TypeHero::Epic_Sword, 1}}, TypeHero::not_, 0},
  };
  for (const Case& c : cases) {
    ArenaFixture a;
    a.store->WORK_SERVICE_Start();
    // A simple merge costs 10 gold, so 15 pays for one and leaves 5, while a refused merge leaves
    // 15.
    a.SetStock(K::countGameRes_Gold_float, 15);
    // Each hero gets its own cell in row 1, whose four columns are the limit for an army in this
    // table.
    for (size_t i = 0; i < c.army.size(); ++i) a.Place(c.army[i].first, true, c.army[i].second, a.Own(1, static_cast<int>(i), true));
    a.heroes->TryBuy_SimpleMerge(true);
    // The merge takes time, as one hero moves into the other; the raised level is read only after
    // 0.6 seconds, when the move is over.
    a.Run(0.6);
    int top = 0;
    TypeHero topKind = TypeHero::not_;
    for (CellOne* cell : a.cells->cellOneS)
      if (cell->isHero && cell->lvlHero == c.from + 1 && cell->typeHero == c.merged) {
        ++top;
        topKind = cell->typeHero;
      }
    if (c.merged == TypeHero::not_) {
      EXPECT_EQ(a.Stock(K::countGameRes_Gold_float), 15) << c.what;
    } else {
      EXPECT_EQ(a.Stock(K::countGameRes_Gold_float), 5) << c.what;
      EXPECT_EQ(top, 1) << c.what;
      EXPECT_EQ(topKind, c.merged) << c.what;
    }
  }
}

TEST(ArenaShop, AThirdHeroWaitsWhileTwoMerge) {
  ArenaFixture a;
  for (int i = 0; i < 3; ++i) a.Place(TypeHero::Simple_Sword, true, 1, a.Own(1, i, true));
  // Do_Merge is called directly, so neither the shop nor the price plays a part in this test.
  a.heroes->Do_Merge(TypeHero::Simple_Sword, 1, true);
  // The two merging heroes no longer count as available, which leaves one of level 1. The result 0
  // means that no level has a pair.
  EXPECT_EQ(a.heroes->CanMerge_getLVL(TypeHero::Simple_Sword, true), 0);
  a.heroes->Do_Merge(TypeHero::Simple_Sword, 1, true);  // nothing: one free hero of level 1
  a.Run(0.6);
  EXPECT_EQ(a.Cell(1, 0).lvlHero, 2);
  EXPECT_FALSE(a.Cell(1, 1).isHero);
  EXPECT_EQ(a.Cell(1, 2).lvlHero, 1);
  // Levels 2 and 1 remain, and a pair needs equal levels.
  EXPECT_EQ(a.heroes->CanMerge_getLVL(TypeHero::Simple_Sword, true), 0);
}

TEST(ArenaHeroes, LevelsKeepTheirHealthThroughReHero) {
  ArenaFixture a;
  Hero& three = a.Place(TypeHero::Simple_Sword, true, 3, a.Own(1, 0, true));
  Hero& five = a.Place(TypeHero::Simple_Archer, false, 5, a.Own(3, 0, false));
  // Health grows by half per level from the row's 100: level 3 has 100 * 1.5 * 1.5 = 225.
  // healthMax stays at the row's value, so health may exceed it.
  EXPECT_FLOAT_EQ(three.health, 225);
  EXPECT_FLOAT_EQ(three.healthMax, 100);
  // Four steps of 1.5 give 506.25, and level 5 doubles that to 1012.5. Its visual is doubled in
  // size as well.
  EXPECT_FLOAT_EQ(five.health, 1012.5f);
  EXPECT_EQ(five.gobVIZUAL->transform().LocalScale(), (engine::Vec3{2, 2, 2}));
  // Taken before ReHero, which puts new objects into the cells. After it the heroes must be
  // fetched through their cells, because three and five still refer to the old ones.
  const engine::HandleId before = three.object().Id();
  a.heroes->ReHero();
  a.Run(0.1);
  Hero* again3 = a.Cell(1, 0).hero.Get();
  Hero* again5 = a.Cell(3, 0).hero.Get();
  ASSERT_TRUE(again3 && again5);
  EXPECT_NE(again3->object().Id(), before);
  // The level bonus must be applied once to the new hero: 100 would mean it was lost, and 506.25
  // that it was applied to 225 again.
  EXPECT_FLOAT_EQ(again3->health, 225);
  EXPECT_EQ(again3->heroLVL, 3);
  EXPECT_FLOAT_EQ(again5->health, 1012.5f);
  EXPECT_EQ(again5->gobVIZUAL->transform().LocalScale(), (engine::Vec3{2, 2, 2}));
  EXPECT_FALSE(again5->isMy);
}

TEST(ArenaHeroes, AHeroWithoutLooksKeepsItsLook) {
  ArenaFixture a;
  Hero& h = a.Place(TypeHero::Simple_Sword, true, 1, a.Own(1, 0, true));
  // A copy, so the comparison below is with the colour from before SetLvL.
  engine::Material before = h.myRendererS[0]->material();
  // With no looks listed there is nothing to choose from, so raising the level must leave the
  // material alone.
  h.myMaterial_my.clear();
  h.SetLvL(2);
  EXPECT_EQ(h.myRendererS[0]->material().color, before.color);
  // Past the array's end: the last look.
  h.myMaterial_my = {"hero_my_1", "hero_my_2"};
  h.SetLvL(4);
  EXPECT_EQ(h.myRendererS[0]->material().color, a.t.runtime.ActiveScene()->Find("Looks")->GetComponent<MaterialTable>()->Get("hero_my_2").color);
}

TEST(ArenaHeroes, AKindWithoutARowPlacesNothing) {
  ArenaFixture a;
  testing_support::ExpectLoggedError noRow("HeroSaver.Get_Table: no table for kind 99");
  // CreateHero_onCell is called directly because the fixture's Place throws on null, and null is
  // the result wanted here. The cell must also stay free, or a failed placement would block it.
  EXPECT_EQ(a.heroes->CreateHero_onCell(static_cast<TypeHero>(99), true, 1, a.Cell(0, 1)), nullptr);
  EXPECT_FALSE(a.Cell(0, 1).isHero);
}

TEST(ArenaFight, AMergeStillMovingWhenTheFightStartsEndsFirstAndKeepsWhatItCost) {
  ArenaFixture a;
  a.store->WORK_SERVICE_Start();
  a.SetStock(K::countGameRes_Gold_float, 15);
  a.Place(TypeHero::Simple_Sword, true, 1, a.Own(1, 0, true));
  a.Place(TypeHero::Simple_Sword, true, 1, a.Own(1, 1, true));
  a.Place(TypeHero::Simple_Sword, false, 1, a.Cell(4, 1));  // someone to turn toward
  a.Run(1.1);                                                // grown in
  a.heroes->TryBuy_SimpleMerge(true);
  // Only half of the 0.6 seconds that other tests allow for a merge, so the second hero is still
  // on its way when the fight starts.
  a.Run(0.3);  // the move is under way
  a.heroes->GoFight();
  // Read with no step after GoFight, so the merge has to be completed inside that call. One level
  // 2 hero has 150, two of level 1 would have 200.
  EXPECT_FLOAT_EQ(a.heroes->GetHP_BattleMy(), 150) << "one hero of level 2, not two of level 1";
  a.Run(0.5);  // the heroes have turned, past where the move would have ended
  // 15 - 10 = 5: the cut-short merge is neither refunded nor charged a second time.
  EXPECT_EQ(a.Stock(K::countGameRes_Gold_float), 5);
  EXPECT_FALSE(a.Cell(1, 1).isHero) << "the second hero went into the first";
  EXPECT_EQ(a.Cell(1, 0).lvlHero, 2);
  Hero* merged = a.Cell(1, 0).hero.Get();
  ASSERT_NE(merged, nullptr);
  EXPECT_EQ(merged->heroLVL, 2);
  EXPECT_FALSE(merged->isProcessMerge);
  EXPECT_EQ(merged->transform().LocalScale(), (engine::Vec3{1, 1, 1})) << "at full size, not stopped mid-grow";
  EXPECT_TRUE(merged->Subject()->IsGame()) << "it fights";
}

TEST(ArenaFight, AnArcherExactlyTwoUnitsAwayShoots) {
  ArenaFixture a;
  CellOne& mine = a.Cell(0, 1);
  // This is one of the player's home cells, handed to the opponent so that the two heroes stand
  // side by side.
  CellOne& theirs = a.Own(0, 2, false);  // 2 units to the right
  Hero& archer = a.Place(TypeHero::Simple_Archer, true, 1, mine);
  Hero& target = a.Place(TypeHero::Simple_Sword, false, 1, theirs);
  // With no speed the target cannot close in, so the distance stays on the exact limit and the
  // archer's own range check decides.
  target.Subject()->speedMove = 0;  // stands where it is
  a.Run(1.1);  // grown in
  a.heroes->GoFight();
  a.Run(1.5);
  auto* fight = archer.object().GetComponent<HodSub_Hero_Fight>();
  // The archer must stand still to shoot; if 2 units counted as out of range it would be walking.
  EXPECT_TRUE(fight->isIdel_Move);
  EXPECT_LT(target.health, 100);
}

TEST(ArenaFight, AFightEndsWithTheStrongerSideAndReHeroRestoresBoth) {
  ArenaFixture a;
  a.Place(TypeHero::Simple_Sword, true, 3, a.Cell(0, 1));
  a.Place(TypeHero::Simple_Archer, true, 2, a.Cell(0, 2));
  a.Place(TypeHero::Simple_Sword, false, 1, a.Cell(4, 1));
  a.Place(TypeHero::Simple_Archer, false, 1, a.Cell(4, 2));
  // Level 3 gives 225 and level 2 gives 150; the opponent's two level 1 heroes give 100 each. The
  // same totals must return after ReHero.
  EXPECT_FLOAT_EQ(a.heroes->GetHP_BattleMy(), 225 + 150);
  EXPECT_FLOAT_EQ(a.heroes->GetHP_BattleEnemy(), 200);
  a.Run(1.1);
  a.heroes->GoFight();
  double ran = 0;
  // Stepping one frame at a time stops at the first frame with a winner. The cap of 120 simulated
  // seconds turns a stalled fight into a failed check instead of an endless loop.
  while (!a.heroes->isWinMy() && !a.heroes->isWinEnemy() && ran < 120) {
    a.t.Step();
    ran += 1.0 / 60;
  }
  EXPECT_TRUE(a.heroes->isWinMy());
  EXPECT_FALSE(a.heroes->isWinEnemy());
  EXPECT_FLOAT_EQ(a.heroes->GetHP_BattleEnemy(), 0);
  a.Run(1.5);  // the dead sink and go
  // With no opponent left the archer's loop has ended; the swordsman idles and keeps searching.
  Hero* archer = a.Cell(0, 2).hero.Get();
  Hero* sword = a.Cell(0, 1).hero.Get();
  ASSERT_TRUE(archer && sword);
  EXPECT_TRUE(archer->object().GetComponent<HodSub_Hero_Fight>()->archerDone);
  auto* swordFight = sword->object().GetComponent<HodSub_Hero_Fight>();
  EXPECT_FALSE(swordFight->archerDone);
  EXPECT_FALSE(swordFight->isFind_SubjectFIND);
  EXPECT_TRUE(sword->Subject()->hodSub_Controller->IsCurrentHod<HodSub_Hero_Fight>());
  a.heroes->ReHero();
  // Read without running any time, so ReHero has to restore both sides within the call, the fallen
  // opponents included.
  EXPECT_FLOAT_EQ(a.heroes->GetHP_BattleMy(), 225 + 150);
  EXPECT_FLOAT_EQ(a.heroes->GetHP_BattleEnemy(), 200);
  EXPECT_FALSE(a.heroes->isWinMy());
}

// With nobody placed both checks are already true, so a loop that waits for a winner needs heroes
// on both sides first or it ends at once.
TEST(ArenaFight, NoHeroesMeansBothSidesWin) {
  ArenaFixture a;
  EXPECT_TRUE(a.heroes->isWinMy());
  EXPECT_TRUE(a.heroes->isWinEnemy());
}

namespace {

// A view of the instantiated shop. It owns nothing and is valid only while the fixture's scene
// lives.
struct Shop {
  engine::Object* root;
  // Looks the button up by its path in the scene, not below root, so it expects one ArenaShop per
  // scene. The name must exist there and carry a B, as the result is dereferenced directly.
  template <class B>
  B& Button(const char* name) {
    return *root->scene().Find(std::string("ArenaShop/") + name)->GetComponent<B>();
  }
  static float Alpha(UIArena_but& b) { return b.canvasGroup->Alpha(); }
};

Shop OpenShop(ArenaFixture& a, const std::function<void(engine::Object&)>& beforeStart = {}) {
  engine::Object& root = a.t.runtime.Instantiate(ArenaTemplates::kShop, nullptr, a.t.runtime.ActiveScene());
  // The hook runs after the shop is created but before the step that starts its components, so a
  // test can alter the authored state that the first refresh will meet.
  if (beforeStart) beforeStart(root);
  a.t.Step();
  return Shop{&root};
}

}  // namespace

TEST(ArenaButtons, EveryButtonRefreshesAtStartBothMergeButtonsIncluded) {
  ArenaFixture a;
  // The stocks are set before the shop opens, so the flags below come from the refresh at start.
  // Food 10 and wood and stone 8 equal their prices exactly, which must count as affordable.
  a.SetStock(K::countGameRes_Gold_float, 0);
  a.SetStock(K::countGameRes_Food_float, 10);
  a.SetStock(K::countGameRes_Silk_float, 5);
  a.SetStock(K::countGameRes_Wood_float, 8);
  a.SetStock(K::countGameRes_Stone_float, 8);
  Shop shop = OpenShop(a);
  struct Case {
    UIArena_but* button;
    bool canClick;
  } cases[] = {
      {&shop.Button<UIArena_butAddCell>("AddCell"), true},  // 2 open cells: 8 each
      {&shop.Button<UIArena_butSimple>("Simple"), true},
      {&shop.Button<UIArena_butEpick>("Epic"), false},  // silk short
      {&shop.Button<UIArena_butMergeS>("MergeS"), false},
      {&shop.Button<UIArena_butMergeE>("MergeE"), false},
  };
  for (const Case& c : cases) {
    // The shop service has not been started yet, so these flags follow the stocks and the possible
    // merges, not whether the shop is open.
    EXPECT_EQ(c.button->isCanClick, c.canClick) << c.button->object().Name();
    EXPECT_FLOAT_EQ(Shop::Alpha(*c.button), c.canClick ? 1.0f : 0.5f) << c.button->object().Name();
  }
  auto& add = shop.Button<UIArena_butAddCell>("AddCell");
  EXPECT_EQ(add.txt_priceWood->Text(), "8");
  auto& epic = shop.Button<UIArena_butEpick>("Epic");
  EXPECT_EQ(epic.txt_priceFood->Text(), "10");
  EXPECT_EQ(epic.txt_priceSilk->Text(), "20");
  // Labels are coloured one by one: silk is short (5 of 20) and red, while food is covered and
  // stays white on the same greyed button.
  EXPECT_EQ(epic.txt_priceSilk->GetColor(), (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(epic.txt_priceFood->GetColor(), (engine::Color{1, 1, 1, 1}));

  // Wood below the price greys the add-cell button; its labels follow the price.
  a.SetStock(K::countGameRes_Wood_float, 7);
  // No step runs between the stock change and this check, so the button has to react to the change
  // itself.
  EXPECT_FALSE(add.isCanClick);
  EXPECT_FLOAT_EQ(Shop::Alpha(add), 0.5f);
  EXPECT_EQ(add.txt_priceWood->GetColor(), (engine::Color{1, 0, 0, 1}));
  a.SetStock(K::countGameRes_Wood_float, 30);
  a.SetStock(K::countGameRes_Stone_float, 30);
  // Pressing goes through the shop check, unlike the refresh, so the service must be started
  // first.
  a.store->WORK_SERVICE_Start();
  add.Press();
  add.Press();
  EXPECT_EQ(a.cells->GET_CountHeveCell(true), 4);
  // The price rises between the presses: 8 with two open cells, then 10 with three. That leaves
  // 12, and the fourth cell raises the price to 13.
  EXPECT_EQ(a.Stock(K::countGameRes_Wood_float), 30 - 8 - 10);
  EXPECT_EQ(add.txt_priceStone->Text(), "13");
  EXPECT_FALSE(add.isCanClick);  // 12 < 13
}

TEST(ArenaButtons, AMergeButtonHiddenFromTheStartKeepsItsFlag) {
  ArenaFixture a;
  a.SetStock(K::countGameRes_Gold_float, 0);
  Shop shop = OpenShop(a, [](engine::Object& root) { root.scene().Find("ArenaShop/MergeE")->SetActive(false); });
  // Hidden before its first step, the button gets no refresh at start, so its flag keeps the
  // initial true although there is no gold. MergeS stayed visible and was refreshed to false.
  EXPECT_TRUE(shop.Button<UIArena_butMergeE>("MergeE").isCanClick);
  EXPECT_FALSE(shop.Button<UIArena_butMergeS>("MergeS").isCanClick);
}

TEST(ArenaButtons, TheChooserShowsTheEpicMergeWhenItIsAffordableAndPossible) {
  ArenaFixture a;
  a.SetStock(K::countGameRes_Gold_float, 25);
  Shop shop = OpenShop(a);
  auto& s = shop.Button<UIArena_butMergeS>("MergeS");
  auto& e = shop.Button<UIArena_butMergeE>("MergeE");
  a.Place(TypeHero::Epic_Sword, true, 1, a.Cell(0, 1));
  // One epic hero is no pair, so the simple merge button stays although the gold would suffice.
  EXPECT_TRUE(s.object().ActiveSelf());
  EXPECT_FALSE(e.object().ActiveSelf());
  a.Place(TypeHero::Epic_Sword, true, 1, a.Cell(0, 2));
  // The second epic hero completes a pair, and the two buttons swap at once, with no step in
  // between. Exactly one of them is shown at each check.
  EXPECT_FALSE(s.object().ActiveSelf());
  EXPECT_TRUE(e.object().ActiveSelf());
  EXPECT_TRUE(e.isCanClick);
  a.SetStock(K::countGameRes_Gold_float, 19);
  EXPECT_TRUE(s.object().ActiveSelf());
  EXPECT_FALSE(e.object().ActiveSelf());
  EXPECT_FALSE(s.isCanClick);  // gold fine, but no simple pair
}

TEST(ArenaFight, ASeedRepeatsTheFight) {
  auto fight = [](uint64_t seed) {
    ArenaFixture a(10, seed);
    a.Place(TypeHero::Simple_Sword, true, 1, a.Cell(0, 1));
    a.Place(TypeHero::Simple_Archer, true, 1, a.Cell(0, 2));
    a.Place(TypeHero::Simple_Sword, false, 1, a.Cell(4, 1));
    a.Place(TypeHero::Simple_Archer, false, 1, a.Cell(4, 2));
    a.Run(1.1);
    a.heroes->GoFight();
    // A fixed time, not a wait for a winner, so both runs are hashed at the same moment. The hash
    // covers runtime state, which makes it stricter than comparing who won.
    a.Run(8);
    return a.t.runtime.StateHash();
  };
  EXPECT_EQ(fight(5), fight(5));
}

namespace {

// Counts the notifications of a hero change, so a test can tell a request that was dropped from
// one that was handled without effect.
struct ChangeCounter : AbstractBehaviour, IOnChangeHero {
  int told = 0;
  void Do() override { ++told; }
};

}  // namespace

TEST(ArenaShop, AnImpossibleMergeRequestStillNotifies) {
  ArenaFixture a;
  auto& counter = a.t.runtime.ActiveScene()->CreateObject("Counter").AddComponent<ChangeCounter>();
  counter.Observe<IOnChangeHero>(a.heroes->OnChangeHero());
  a.SetStock(K::countGameRes_Gold_float, 50);
  a.heroes->TryBuy_EpicMerge(true);  // the shop is closed: nothing at all
  EXPECT_EQ(counter.told, 0);
  a.store->WORK_SERVICE_Start();
  a.heroes->TryBuy_EpicMerge(true);
  // Once past the shop check the request notifies even though there is no epic pair, and the 50
  // gold stay untouched.
  EXPECT_EQ(counter.told, 1);
  EXPECT_EQ(a.Stock(K::countGameRes_Gold_float), 50);
  a.heroes->TryBuy_SimpleMerge(false);  // the opponent's side is not asked about the shop
  EXPECT_EQ(counter.told, 2);
}

TEST(ArenaCells, AMeshThatDoesNotMergeIsLoggedWithTheCellsName) {
  ArenaFixture a;
  // Two squares meeting at one corner, ordered so that the outline walk comes back to it.
  engine::Mesh mesh;
  mesh.vertices = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 2, 0}, {2, 2, 0}, {2, 1, 0}, {1, 0, 0}};
  // The squares share only vertex 2, at (1,1), where four outline edges meet instead of two. A
  // walk along the outline passes it twice, so the mesh gives no simple figure.
  mesh.triangles = {0, 1, 2, 2, 3, 4, 5, 2, 4, 6, 0, 2};
  engine::Object& o = a.t.runtime.ActiveScene()->CreateObject("Bowtie");
  o.transform().SetPosition({20, 0, 0});
  o.AddComponent<engine::MeshRenderer>().SetMesh(mesh);
  CellOne& cell = o.AddComponent<CellOne>();
  engine::LogCapture log;
  // The cell was added after the board's own Init, so it is initialised by hand, with the log
  // capture already in place.
  cell.Init();
  EXPECT_TRUE(log.Contains("CellOne Bowtie", engine::LogLevel::Warning));
  EXPECT_TRUE(cell.FiguraS.empty());
  // The failed outline must not stop the rest of Init: the cell still gets its looks and, with no
  // open neighbour, shows the locked one.
  EXPECT_TRUE(cell.cellLand_Lock->ActiveSelf());
}

TEST(ArenaFight, SwordsmenStrikeInContact) {
  ArenaFixture a;
  // Level 2 has 150 health against 100, so the player is expected to win while still taking blows.
  Hero& mine = a.Place(TypeHero::Simple_Sword, true, 2, a.Cell(0, 1));
  a.Place(TypeHero::Simple_Sword, false, 1, a.Cell(4, 1));
  a.Run(1.1);
  a.heroes->GoFight();
  double ran = 0;
  while (!a.heroes->isWinMy() && !a.heroes->isWinEnemy() && ran < 60) {
    a.t.Step();
    ran += 1.0 / 60;
  }
  EXPECT_TRUE(a.heroes->isWinMy());
  EXPECT_GT(ran, 2) << "they ran 8 units to meet";
  // Below the starting 150, so the opponent struck back before it fell.
  EXPECT_LT(mine.health, 150);
}
