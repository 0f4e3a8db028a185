// The opponent: its path grid on the authored fixture map, its plans in the build phase (a
// territory of discs stands in for the zones), its tower answer, its arena turn, and the faults
// its plans must survive.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <iterator>
#include <map>
#include <limits>
#include <cmath>
#include <stdexcept>
#include <tuple>

#include "battle/arena/HodSub_Hero_Idle.h"
#include "battle/board/House.h"
#include "battle/opponent/OpponentTuning.h"
#include "battle/opponent/OpponentWallet.h"
#include "battle/scene/BattleMap.h"
#include "engine/core/Log.h"
#include "support/LoggedErrors.h"
#include "tests/battle/ArenaFixture.h"
#include "tests/battle/OpponentFixture.h"

using namespace battle_test;
using namespace zonehold;

namespace {

// Node codes on the fixture map (corner (-20, -20), step 1): column i = x + 20, row j = y + 20.
constexpr int Code(int x, int y) { return (x + 20) * 1000 + (y + 20); }

// Reads the opponent's five counters by index, in the order wood, stone, food, silk, gold, so that
// a test can loop over them. The values are copied at each call, so a later call sees later
// spending. `k` must lie in 0 to 4; it is not checked.
float Counter(const Enemy2MM& e, int k) {
  const float c[] = {e.MAIN_countGame_Wood, e.MAIN_countGame_Stone, e.MAIN_countGame_Food, e.MAIN_countGame_Silk,
                     e.MAIN_countGame_Gold};
  return c[k];
}

}  // namespace

// Checks the grid the fixture's setup has already flooded, then drives its lookups and its
// relaxation step by hand. The hand-driven part overwrites entries of the flood's maps, so checks
// on the real flood belong before it.
TEST(PathEnemy, TheFixtureMapsGridFloodAndLookups) {
  OpponentBoard o;
  PathEnemy& g = *o.grid;
  EXPECT_EQ(g.Columns(), 40);
  EXPECT_EQ(g.Rows(), 40);
  // By the formula this is 20 * 1000 + 34 = 20034. The thousands hold the column and the three
  // digits below them the row.
  int start = Code(0, 14);
  ASSERT_EQ(g.StartCode(), start) << "the base stands on a free node";
  // The start is the root of the flood: its predecessor is 0, standing for none, and its length is
  // 0. Other flooded nodes lead back to it through dict_toCode.
  EXPECT_EQ(g.dict_toCode.at(start), 0);
  EXPECT_EQ(g.dict_disPL.at(start), 0);
  // A diagonal costs 1.414 steps, less than the two straight steps that also reach it.
  EXPECT_EQ(g.dict_toCode.at(Code(1, 15)), start);
  // Going by (1, 14) and then up would cost 2, so the diagonal from the start must win and be the
  // recorded predecessor.
  EXPECT_FLOAT_EQ(g.dict_disPL.at(Code(1, 15)), 1.414f);
  EXPECT_EQ(g.dict_toCode.at(Code(2, 14)), Code(1, 14));
  EXPECT_EQ(g.dict_disPL.at(Code(2, 14)), 2);
  // Forest, the arena area and the spots block their nodes; the walled pocket is free but never
  // reached.
  EXPECT_FALSE(g.IsFree(Code(-3, 9)));
  EXPECT_FALSE(g.IsFree(Code(15, -16)));
  EXPECT_FALSE(g.IsFree(Code(-8, 7)));
  // Free and flooded are separate questions: this node has no obstacle on it, yet no route leads
  // in, so it has neither a flood mark nor a length.
  EXPECT_TRUE(g.IsFree(Code(16, 16)));
  EXPECT_FALSE(g.IsFlooded(Code(16, 16)));
  EXPECT_EQ(g.dict_disPL.count(Code(16, 16)), 0u);

  struct Lookup {
    engine::Vec2 at;
    int code;
    const char* why;
  } lookups[] = {
      {{5, -3}, Code(5, -3), "a free node"},
      {{-17.5f, -12}, Code(-18, -12), "2.5 rounds to the even 2"},
      {{-16.5f, -12}, Code(-16, -12), "3.5 rounds to the even 4"},
      {{-17.5f, -12.5f}, Code(-18, -12), "7.5 rounds to 8"},
      {{5.4f, -2.6f}, Code(5, -3), "the nearest integers"},
      // The wall at x 12.5 covers columns 12 and 13: the first free node of the square of
      // half-size 1 around (12, 16) is the lowest row of its first column.
      {{12.5f, 16}, Code(11, 15), "a blocked node: the smallest square, columns then rows"},
      {{100, 100}, 0, "nothing within 9"},
      {{1e30f, 0}, 0, "far past any int of a code"},
      {{-5e9f, 0}, 0, "far past any int of a code, below"},
      {{0, std::numeric_limits<float>::infinity()}, 0, "no finite row"},
      {{std::nanf(""), 0}, 0, "no number"},
  };
  // A lookup takes a world position and answers a node code, or 0 when it finds none. The huge and
  // non-finite rows must end in 0 as well, without a conversion to int that would be undefined in
  // C++.
  for (const Lookup& l : lookups) EXPECT_EQ(g.GetCode_fromPos({l.at.x, l.at.y, 0}), l.code) << l.why;
  EXPECT_EQ(g.GetPos_fromCode(Code(5, -3)), (engine::Vec2{5, -3}));
  // A blocked node has no position to give: the call throws instead of returning a point that a
  // caller might build on.
  EXPECT_THROW(g.GetPos_fromCode(Code(-3, 9)), std::out_of_range);

  // A shorter route replaces a length only when it is shorter by more than 0.1.
  struct Relax {
    float newDis;
    bool taken;
  } relax[] = {{2.1f, false}, {1.9f, false}, {1.89f, true}};
  // The known length is 2 in each round, so 1.9 is a gain of just 0.1 and is refused, while 1.89
  // is taken. Length, predecessor and queue are put back first, as a taken route changes them and
  // would spoil the next round.
  for (const Relax& r : relax) {
    g.dict_disPL[Code(2, 14)] = 2;
    g.dict_toCode[Code(2, 14)] = Code(1, 14);
    g.list_codeNEXT.clear();
    g.FROM_TO(Code(1, 15), Code(2, 14), r.newDis);
    EXPECT_EQ(g.dict_toCode.at(Code(2, 14)), r.taken ? Code(1, 15) : Code(1, 14)) << r.newDis;
    // A node whose route improved is queued once, so that its neighbours are tried again from the
    // shorter length; a refused route queues nothing.
    EXPECT_EQ(g.list_codeNEXT.size(), r.taken ? 1u : 0u) << r.newDis;
  }
  // The node has no length yet and 0.5 would be a short one, so only its being blocked can refuse
  // it.
  g.FROM_TO(start, Code(-3, 9), 0.5f);
  EXPECT_EQ(g.dict_disPL.count(Code(-3, 9)), 0u) << "a blocked node takes nothing";
}

// Floods one grid again and again from different starts. Besides the start node, this shows that a
// new flood forgets the old one: the third case expects an empty dict_toCode after two floods that
// filled it.
TEST(PathEnemy, TheStartFloodsFromItsNearestFreeNodeOrNotAtAll) {
  OpponentBoard o;
  PathEnemy& g = *o.grid;
  struct Case {
    engine::Vec2 start;
    int startCode;
    bool baseReached, pocketReached;
  } cases[] = {
      {{12.5f, 16}, Code(11, 15), true, false},  // on the wall: the nearest free node outside
      {{16, 16}, Code(16, 16), false, true},     // inside the pocket: only the pocket
      {{100, 100}, 0, false, false},             // nothing within 9: nothing is flooded
      {{1e30f, 14}, 0, false, false},            // a base far past any int of a code
  };
  // Both expectations stand before the loop, because the error is logged inside Init_main. The
  // text carries the start's coordinates, so each one matches its own case.
  testing_support::ExpectLoggedError noNode("PathEnemy: no free node within 9 steps of the start (100, 100)");
  testing_support::ExpectLoggedError far("PathEnemy: no free node within 9 steps of the start (1e+30, 14)");
  for (const Case& c : cases) {
    g.Init_main({c.start.x, c.start.y, 0});
    EXPECT_EQ(g.StartCode(), c.startCode);
    // Two probes tell which side of the wall was flooded: (0, 14) is the base in the open, and
    // (17, 17) lies in the walled pocket.
    EXPECT_EQ(g.IsFlooded(Code(0, 14)), c.baseReached);
    EXPECT_EQ(g.IsFlooded(Code(17, 17)), c.pocketReached);
    if (c.startCode) EXPECT_EQ(g.dict_toCode.at(c.startCode), 0);
    else EXPECT_TRUE(g.dict_toCode.empty());
  }
}

// The data check lays a map's grid from its file, and a match from the colliders the scene builds:
// at every step and start, the check finds a free node near a base exactly when the match floods.
TEST(PathEnemy, TheDataCheckFindsAStartNodeExactlyWhenTheMatchDoes) {
  // Runs two separate ways of laying the same grid side by side: PathEnemy from the scene's
  // colliders, and CheckBattleMap from plain map data. Both must be given the same step, start and
  // obstacles, or a difference would say nothing about their rules.
  OpponentBoard o;
  PathEnemy& g = *o.grid;
  BattleMap m = o.map.Battle();
  // Only the opponent's start is compared here, so the player's base is left unset.
  m.baseMy.reset();
  // Battle() hands over just the corners, the bases and the step, so the obstacles have to be
  // added to the check's map by hand: the spots here, the boxes below.
  for (const OpponentMap::Spot& s : o.map.spots) m.spots.push_back({s.name, s.pos});
  // The fixture's arena area stands in the map's own: to the check it covers as a forest does.
  for (const auto& boxes : {o.map.forest, o.map.arena})
    for (const OpponentMap::Box& b : boxes) m.forests.push_back({b.pos, b.size});
  engine::EditorData data(std::string(ZH_SOURCE_DIR) + "/data");
  // Collider size by template name, from the game's own tables. The lambda below holds this map by
  // reference, so it must outlive `around`; a spot whose template has no row makes at() throw.
  std::map<std::string, float> colliders;
  for (const BoardTemplate& row : BoardTemplates::LoadTables(data)) colliders[row.name] = row.collider;
  BattleMapSurroundings around;
  // Accepting any template name keeps complaints about names out of the result.
  around.templateKnown = [](const std::string&) { return true; };
  around.spotCollider = [&](const std::string& kind) { return colliders.at(kind); };

  // Allowed, not expected: whether a start is stuck depends on the step, and the log line comes
  // only for the stuck ones.
  testing_support::AllowLoggedError none("PathEnemy: no free node within 9 steps");
  int flooded = 0, stuck = 0;
  // Fourteen steps by six starts give 84 pairs. The starts include the base, the inside of the
  // pocket, a point in the arena area and the wood spot, so open and covered ground are both tried
  // as the nodes grow sparser.
  for (float step : {1.0f, 1.5f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 7.5f, 8.0f, 9.0f, 10.0f, 11.0f, 12.0f})
    for (engine::Vec2 start : {engine::Vec2{0, 14}, engine::Vec2{16, 16}, engine::Vec2{-16, 2}, engine::Vec2{15, -16},
                               engine::Vec2{-8, 7}, engine::Vec2{19, -19}}) {
      g.step = step;
      // Init_main reads the step that was just set, so the two lines must keep this order.
      g.Init_main({start.x, start.y, 0});
      m.gridStep = step;
      m.baseEnemy = start;
      std::vector<std::string> problems = CheckBattleMap(m, around);
      // The check answers with a list of texts. It has found a start node when none of them says
      // that the step leaves the opponent's base without one; other problems are ignored.
      const bool checkFinds = std::none_of(problems.begin(), problems.end(), [](const std::string& p) {
        return p.find("leaves bases.enemy") != std::string::npos;
      });
      EXPECT_EQ(checkFinds, g.StartCode() != 0) << "step " << step << " start (" << start.x << ", " << start.y << ")";
      (g.StartCode() != 0 ? flooded : stuck) += 1;
    }
  // Agreement alone would also hold if each pair came out the same way. These floors make sure
  // that both outcomes really occur.
  EXPECT_GT(flooded, 10);
  EXPECT_GT(stuck, 3);
}

// The fixture is 40 wide, so a step that falls back to 1 gives 40 columns and a step of 2 gives 40
// / 2 = 20. A step of 0.04 gives 40 / 0.04 = 1000 rows, too many for a code that leaves the row
// three digits.
TEST(PathEnemy, ABadStepFallsBackToOneAndAGridOfRepeatingCodesIsNotLaid) {
  OpponentBoard o;
  PathEnemy& g = *o.grid;
  struct Case {
    float step;
    int columns;
    bool flooded;
  } cases[] = {{0, 40, true}, {-1, 40, true}, {std::nanf(""), 40, true}, {0.04f, 0, false}, {2, 20, true}};
  testing_support::ExpectLoggedError badStep("is not a positive length; 1 is used");
  testing_support::ExpectLoggedError tooMany("a grid of 1000 columns and 1000 rows");
  for (const Case& c : cases) {
    g.step = c.step;
    g.Init_main(o.map.baseEnemy);
    EXPECT_EQ(g.Columns(), c.columns) << c.step;
    EXPECT_EQ(g.StartCode() != 0, c.flooded) << c.step;
    // The refused grid comes right after one that was laid, so an empty node set here also shows
    // that the old nodes were dropped. The step of 2 then shows that the grid can be laid again.
    EXPECT_EQ(g.hashSet_code.empty(), !c.flooded) << c.step;
  }
}

// Uses three boards: the authored map, which must give no problem, a map broken in several ways at
// once, and one too fine to lay. CheckMap returns its findings as texts, so the broken maps are
// searched for the words that name each fault.
TEST(Enemy2MM, TheFixtureMapMeetsTheMapRulesAndBrokenMapsAreNamed) {
  OpponentBoard good;
  EXPECT_EQ(&good.b.t.runtime.ActiveScene()->container().Resolve<IMatchOpponent>(),
            static_cast<IMatchOpponent*>(&good.Enemy()))
      << "the phases reach the opponent by their interface";
  EXPECT_TRUE(good.Enemy().CheckMap().empty());
  ASSERT_EQ(good.Enemy().list_ResMir.size(), 6u);
  EXPECT_EQ(good.Nearest(TypeRes::Wood)->posMir2, (engine::Vec2{-8, 7}));
  EXPECT_EQ(good.Nearest(TypeRes::Stone)->posMir2, (engine::Vec2{8, 8}));

  OpponentMap bad = OpponentMap::Load();
  // From the base at (-19, -19) to the food at (10, 10) is 29 units on each axis, and 29 / 0.5 =
  // 58 nodes, over the limit of 50.
  bad.step = 0.5f;  // 80 rows: the far spot lies 58 nodes away
  // The wood stands inside the walled pocket, so no path reaches it, and stone is left out
  // altogether.
  bad.spots = {{"Res_Wood", {16, 16}}, {"Res_Food", {10, 10}}};
  bad.baseMy = {0, 19, 0};
  bad.baseEnemy = {-19, -19, 0};
  OpponentBoard b(1, bad);
  std::vector<std::string> problems = b.Enemy().CheckMap();
  // Holds `problems` by reference, so the same search also serves the third board once the list
  // has been assigned anew.
  auto has = [&](const std::string& text) {
    return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p.find(text) != std::string::npos; });
  };
  EXPECT_TRUE(has("no Stone spot"));
  EXPECT_TRUE(has("(16.000000, 16.000000) has no grid path"));
  EXPECT_TRUE(has("(10.000000, 10.000000) lies more than 50 grid nodes"));

  // Must stand before the board is made: the constructor sets up the opponent and floods its grid,
  // and that is when the error is logged.
  testing_support::ExpectLoggedError tooMany("PathEnemy: a grid of 1000 columns and 1000 rows");
  OpponentMap tooFine = OpponentMap::Load();
  tooFine.step = 0.04f;  // 1000 rows
  OpponentBoard fine(1, tooFine);
  problems = fine.Enemy().CheckMap();
  EXPECT_TRUE(has("1000 grid rows")) << problems.size();
}

TEST(Enemy2MM, IncomeIsScaledAndAKindOutsideTheFiveIsRejected) {
  Board b;
  float factor = b.data->Get<float>(DataMainPeremen::Difficult_kofIncomeGold_enemy);
  for (TypeRes k : {TypeRes::Wood, TypeRes::Stone, TypeRes::Food, TypeRes::Gold, TypeRes::Silk}) {
    // The gain is measured as a difference because the counters may start above zero. With a
    // factor of 0.5, for example, adding 2 must raise the counter by 1.
    float before = b.enemy->GameRes(k);
    b.enemy->PLUS_GameRes(k, 2);
    EXPECT_NEAR(b.enemy->GameRes(k) - before, 2 * factor, 1e-4);
  }
  for (TypeRes k : {TypeRes::not_, static_cast<TypeRes>(15)}) {
    // Caught by hand instead of with EXPECT_THROW, because the message must also name the
    // offending argument.
    try {
      b.enemy->PLUS_GameRes(k, 1);
      ADD_FAILURE() << "accepted kind " << static_cast<int>(k);
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find("typeRes"), std::string::npos);
    }
    // Reading is milder than adding: for a kind outside the five GameRes answers 0 and does not
    // throw.
    EXPECT_EQ(b.enemy->GameRes(k), 0);
  }
}

// Follows a whole build phase from the first two plans to standing warehouses, once on the discs
// and once on the real zones, as the plans must work the same on either territory.
TEST(Enemy2MM, ABuildPhaseExpandsTowardTheNearestWoodAndStoneAndBuildsWarehousesThere) {
  for (bool realZones : {false, true}) {
    OpponentBoard o(7, OpponentMap::Load(), realZones);
    Enemy2MM& e = o.Enemy();
    EXPECT_EQ(e.MAIN_countGame_Wood, GameSettingMM::kStartRes_Wood);
    EXPECT_EQ(e.MAIN_countGame_Food, GameSettingMM::kStartRes_Food);
    e.GoToBuild();
    // The order counts: the plan for wood is listed first and the one for stone second, and other
    // tests rely on entry 0 being the wood plan.
    ASSERT_EQ(e.list_EnemyDo.size(), 2u);
    EXPECT_EQ(e.list_EnemyDo[0]->resMirTARGET, o.Nearest(TypeRes::Wood));
    EXPECT_EQ(e.list_EnemyDo[1]->resMirTARGET, o.Nearest(TypeRes::Stone));
    o.b.Run(60);
    int beacons = 0;
    // Far enough in the past that the first paced build passes the 2 s check.
    float lastPaced = -100;
    for (const Enemy2MM::Placement& p : e.placements) {
      beacons += p.typeHouse == TypeHouse::Beacon;
      // Builds outside the pace, such as the tower answer, may come at any moment. They neither
      // have to keep the gap nor start a new one.
      if (!p.paced) continue;
      EXPECT_GE(p.realTime - lastPaced, 2.0f) << "paced builds are 2 s of real time apart";
      lastPaced = p.realTime;
    }
    EXPECT_GE(beacons, 2) << realZones;
    int woodSklad = 0, stoneSklad = 0;
    for (const House* h : o.b.houses->GetListHouse_enemy()) {
      if (h->typeHouse != TypeHouse::Sklad || !h->isAlive) continue;
      // A warehouse counts for the spot it gathers from, not for the place where it stands.
      woodSklad += h->sborResMir == o.Nearest(TypeRes::Wood);
      stoneSklad += h->sborResMir == o.Nearest(TypeRes::Stone);
    }
    EXPECT_GE(woodSklad, 1) << realZones;
    EXPECT_GE(stoneSklad, 1) << realZones;
    e.StopBuild();
  }
}

// Steps many seeded matches frame by frame and tests the rules at each step, since a counter that
// dips below zero and recovers would not show at the end.
TEST(Enemy2MM, OverManySeedsEveryPlacementIsInsideItsTerritoryAndNoCounterGoesNegative) {
  struct Run {
    bool realZones;
    uint64_t seeds;
  } runs[] = {{false, 12}, {true, 4}};
  for (const Run& run : runs)
    for (uint64_t seed = 1; seed <= run.seeds; ++seed) {
      OpponentBoard o(seed, OpponentMap::Load(), run.realZones);
      Enemy2MM& e = o.Enemy();
      e.GoToBuild();
      size_t seen = 0;
      for (int f = 0; f < 60 * 60; ++f) {
        o.b.Step();
        // `seen` goes on from the last frame, so each placement is checked once, in the step it
        // appears. Later the territory may have changed, and the answer would no longer be about
        // the moment of building.
        for (; seen < e.placements.size(); ++seen) {
          const Enemy2MM::Placement& p = e.placements[seen];
          // On the real zones a claiming house already holds its own zone: only the kinds that
          // claim nothing are asked there.
          bool claims = p.typeHouse == TypeHouse::Beacon || p.typeHouse == TypeHouse::Tower;
          // A claiming house sits at the centre of its own disc and would always pass, so that
          // disc is left out: the land must have been there before the house.
          bool inside = o.zona ? o.zona->In(p.pos, false, p.house) : claims || o.zones->IS_pointInZona_enemy(p.pos);
          EXPECT_TRUE(inside) << "seed " << seed << " at (" << p.pos.x << ", " << p.pos.y << ")";
        }
        for (int k = 0; k < 5; ++k) ASSERT_GE(Counter(e, k), 0) << "seed " << seed << " counter " << k;
      }
      // With no placements the checks above would pass without testing anything.
      EXPECT_GT(seen, 3u) << seed;
    }
}

TEST(Enemy2MM, ASeedRepeatsTheOpponentsBuilds) {
  // Each call makes a fresh board, so nothing but the seed is shared between runs. Kind, place and
  // time are compared exactly, floats included, because a repeated run has to make the same draws
  // in the same order.
  auto builds = [](uint64_t seed) {
    OpponentBoard o(seed, OpponentMap::Load(), true);
    o.Enemy().GoToBuild();
    o.b.Run(40);
    std::vector<std::tuple<int, float, float, float>> out;
    for (const Enemy2MM::Placement& p : o.Enemy().placements)
      out.emplace_back(static_cast<int>(p.typeHouse), p.pos.x, p.pos.y, p.realTime);
    return out;
  };
  auto first = builds(11);
  EXPECT_GT(first.size(), 3u);
  EXPECT_EQ(first, builds(11));
  EXPECT_NE(first, builds(12));
}

TEST(Enemy2MM, WithoutTheBuildPhaseTheOpponentDoesNothing) {
  OpponentBoard o(3);  // the tutorial's build phase never starts the opponent
  o.b.Run(20);
  EXPECT_TRUE(o.Enemy().placements.empty());
  EXPECT_EQ(o.Enemy().PlanCount(), 0u);
}

// A player unit at the edge of the land must draw a tower about 3 s into the phase, apart from the
// paced builds of the plans.
TEST(Enemy2MM, APlayerUnitNearItsTerritoryGetsATowerTowardTheBase) {
  OpponentBoard o(5);
  Enemy2MM& e = o.Enemy();
  // The base is at (0, 14), so the unit is 9 away from it, and a zone radius of 6 leaves the 3.
  GameSubject& unit = o.PlayerUnit({0, 5});  // 3 from the base's zone
  e.GoToBuild();
  o.b.Run(3.1);
  // Tower plans can build towers too; being unpaced is what marks this one as the answer to the
  // unit.
  auto tower = std::find_if(e.placements.begin(), e.placements.end(),
                            [](const Enemy2MM::Placement& p) { return p.typeHouse == TypeHouse::Tower && !p.paced; });
  ASSERT_NE(tower, e.placements.end());
  EXPECT_LT(std::abs(tower->realTime - 3), 0.1f);
  EXPECT_GT(tower->pos.y, 5.0f) << "toward the base";
  EXPECT_LT(std::hypot(tower->pos.x, tower->pos.y - 6.5f), 0.5f + 10.0f);
  // The answer is not held by the pace but still moves it, so the next paced build comes at least
  // 2 s after the tower.
  EXPECT_GE(e.dateTimeNextBuild, tower->realTime + 2) << "the answer pushes the pace back";
  (void)unit;
}

// Each case breaks one thing a plan needs and expects the same outcome: the plan stops by itself,
// gives a reason, and has neither built nor paid.
TEST(EnemyDo, APlanEndsOnceWhenItsPathCannotBeTracedOrItCannotBuild) {
  const std::vector<OpponentMap::Spot> nearest = {{"Res_Wood", {-8, 7}}, {"Res_Stone", {8, 8}}};
  struct Case {
    const char* name;
    std::vector<OpponentMap::Spot> spots;
    engine::Vec3 base;
    // Runs after the opponent is set up and before its build phase, so it can take away what the
    // setup made. An empty function means that the case needs only its map.
    std::function<void(OpponentBoard&)> tweak;
    const char* reason;
  } cases[] = {
      {"unflooded", {{"Res_Wood", {16, 16}}}, {0, 14, 0}, {}, "no traced grid path"},
      {"no free node", {{"Res_Stone", {70, 70}}}, {0, 14, 0}, {}, "no traced grid path"},
      {"no free node at the start", nearest, {100, 100, 0}, {}, "no traced grid path"},
      {"no territory on the path", nearest, {0, 14, 0}, [](OpponentBoard& o) { o.zona->discs.clear(); }, "territory"},
      {"no beacon card", nearest, {0, 14, 0},
       [](OpponentBoard& o) {
         // Init is called again on the shortened table so that the card service works from the
         // rows without the beacon.
         std::erase_if(o.cardSaver.xxxTableS, [](const CardTable& t) { return t.typeCard == TypeCard::Beacon; });
         o.cardSaver.Init(o.b.folder.settings);
       },
       "no row to build card 13"},
  };
  testing_support::ExpectLoggedError noNode("PathEnemy: no free node within 9 steps of the start (100, 100)");
  for (const Case& c : cases) {
    OpponentMap m = OpponentMap::Load();
    m.spots = c.spots;
    m.baseEnemy = c.base;
    OpponentBoard o(2, m);
    if (c.tweak) c.tweak(o);
    Enemy2MM& e = o.Enemy();
    float wood = e.MAIN_countGame_Wood, stone = e.MAIN_countGame_Stone;
    e.GoToBuild();
    ASSERT_FALSE(e.list_EnemyDo.empty()) << c.name;
    // The pointer is taken now, because the list may change while the match runs. Only this first
    // plan's end is checked.
    EnemyDo* first = e.list_EnemyDo[0];
    o.b.Run(8);
    EXPECT_FALSE(first->IS_doing()) << c.name;
    EXPECT_NE(first->EndReason().find(c.reason), std::string::npos) << c.name << ": " << first->EndReason();
    EXPECT_TRUE(e.placements.empty()) << c.name << ": nothing is built, at (0, 0) or anywhere";
    // At least, not equal: income may raise a counter during the run, but it must not fall.
    EXPECT_GE(e.MAIN_countGame_Wood, wood) << c.name << ": nothing is paid";
    EXPECT_GE(e.MAIN_countGame_Stone, stone) << c.name;
    e.StopBuild();
  }
}

TEST(EnemyDo, PlansOutliveTheirBuildPhaseAndTheNextPhaseOnlyForgetsThem) {
  OpponentBoard o(8);
  Enemy2MM& e = o.Enemy();
  e.GoToBuild();
  // A copy, because the next GoToBuild fills the list with new plans.
  std::vector<EnemyDo*> first = e.list_EnemyDo;
  o.b.Run(3);
  e.StopBuild();  // the arena: the plan manager and the tower answer stop, the plans go on
  size_t before = e.placements.size();
  o.b.Run(25);
  EXPECT_GT(e.placements.size(), before) << "the plans build through the arena";
  // The plans of the first phase that still run outlive the next one's start, so their addresses
  // stay theirs; those that ended are freed there, and a new plan may take one of their addresses.
  std::vector<EnemyDo*> running;
  // Has to be worked out before the next GoToBuild: IS_doing may only be asked of plans that still
  // exist, and the ended ones are freed there.
  std::copy_if(first.begin(), first.end(), std::back_inserter(running), [](EnemyDo* p) { return p->IS_doing(); });
  ASSERT_FALSE(running.empty()) << "a plan of the first phase runs on";
  e.GoToBuild();
  for (EnemyDo* p : running) {
    EXPECT_TRUE(p->IS_doing()) << "not stopped";
    EXPECT_EQ(std::count(e.list_EnemyDo.begin(), e.list_EnemyDo.end(), p), 0) << "forgotten, not listed";
  }
  // PlanCount covers the listed plans as well as the forgotten ones still running, so it is at
  // least their sum.
  EXPECT_GE(e.PlanCount(), e.list_EnemyDo.size() + running.size());
  e.StopBuild();
}

TEST(Enemy2MM, AHouseWithNoPlaceIsDisposedAndNotRefunded) {
  OpponentBoard o(9);
  Enemy2MM& e = o.Enemy();
  const HouseTable& beacon = o.b.houseSaver->Get_Table(TypeHouse::Beacon);
  struct Case {
    engine::Vec2 centre;
    bool placed;
  } cases[] = {{{0, 14}, true}, {{-19, -19}, false}};
  // The first centre is the opponent's base, on its own land; the second is a far corner with no
  // land in reach. PlaceHouse must report the failure and leave the house not alive, adding to
  // `disposed` and not to `placements`.
  for (const Case& c : cases) {
    House* h = e.MakeHouse(beacon);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(e.PlaceHouse(*h, c.centre, true), c.placed);
    EXPECT_EQ(h->isAlive, c.placed);
    if (c.placed) {
      // The house need not stand on the centre: the search walks outwards from it, and this bounds
      // how far it may go.
      EXPECT_LE(std::hypot(h->Pos2().x - c.centre.x, h->Pos2().y - c.centre.y), 9.9f);
    }
  }
  EXPECT_EQ(e.disposed, 1);
  EXPECT_EQ(e.placements.size(), 1u);
}

// Starts the wood spot with two warehouses, so the plan has none left to build there. What it does
// next depends on whether the player holds land nearby.
TEST(EnemyDo, ASpotIsFullAtTwoWarehousesCountedAfreshAndTheTowersComeOnlyWhenThePlayerIsNear) {
  for (bool playerNear : {false, true}) {
    OpponentBoard o(4);
    Enemy2MM& e = o.Enemy();
    ResMir& wood = *o.Nearest(TypeRes::Wood);
    // Land at the spot that belongs to no house, so the plan does not have to claim its way there
    // first.
    o.zona->discs.push_back({nullptr, false, wood.posMir2, 4});
    if (playerNear) o.zona->discs.push_back({nullptr, true, wood.posMir2 + engine::Vec2{-10, 0}, 1});
    o.b.Place("HouseEnemy_Sklad", wood.posMir2 + engine::Vec2{1.5f, 1.5f}, false);
    o.b.Place("HouseEnemy_Sklad", wood.posMir2 + engine::Vec2{-1.5f, 1.5f}, false);
    ASSERT_EQ(wood.countSborSklad, 2);
    wood.countSborSklad = 0;  // a stale count must not be read
    e.MAIN_countGame_Wood = e.MAIN_countGame_Stone = 1000;  // the towers wait for nothing but the pace
    e.GoToBuild();
    EnemyDo* plan = e.list_EnemyDo[0];
    ASSERT_EQ(plan->resMirTARGET, &wood);
    // Ends as soon as the plan does; the 40 is only a limit, and the next line tells the two
    // apart.
    o.b.RunUntil([&] { return !plan->IS_doing(); }, 40);
    EXPECT_FALSE(plan->IS_doing());
    // An empty reason means that the plan ran to its end; plans that break off leave a text.
    EXPECT_TRUE(plan->EndReason().empty()) << plan->EndReason();
    int skladsAtWood = 0, towersAtWood = 0;
    for (const Enemy2MM::Placement& p : e.placements) {
      engine::Vec2 d = p.pos - wood.posMir2;
      float dis = std::hypot(d.x, d.y);
      skladsAtWood += p.typeHouse == TypeHouse::Sklad && dis < 10;
      towersAtWood += p.typeHouse == TypeHouse::Tower && dis < 12;
    }
    // The two warehouses set by hand do not show up in `placements`, which records the opponent's
    // own builds, so the expected number is 0 and not 2.
    EXPECT_EQ(skladsAtWood, 0) << "the spot is full";
    EXPECT_EQ(towersAtWood, playerNear ? 2 : 0);
    e.StopBuild();
  }
}

TEST(Enemy2MM, ThePaceIsCheckedFirstThenEvery015s) {
  OpponentBoard o(6);
  Enemy2MM& e = o.Enemy();
  // Puts the next allowed build in the past, so that only player units can hold the wait.
  e.dateTimeNextBuild = 0;
  // A started task runs at once up to its first suspension. It is done here without a single step,
  // so the conditions are tested before any waiting.
  engine::Task<> free = e.tasks->Start(e, e.WaitPace({0, 0}, 3, {}));
  EXPECT_TRUE(free.IsDone()) << "nothing holds it: it goes on at once";
  GameSubject& unit = o.PlayerUnit({1, 0});
  engine::Task<> held = e.tasks->Start(e, e.WaitPace({0, 0}, 3, {}));
  o.b.Run(1);
  EXPECT_FALSE(held.IsDone()) << "a player unit within squared distance 3 holds it";
  // 1.8 squared is 3.24, just over the limit of 3, while the distance itself is under 3. The 0.2 s
  // after it leaves room for one check of the 0.15 s interval.
  unit.transform().SetPosition({1.8f, 0, 0});
  o.b.Run(0.2);
  EXPECT_TRUE(held.IsDone()) << "it goes on once the unit has left";

  GameSubject& dying = o.PlayerUnit({0, 1});
  engine::Task<> again = e.tasks->Start(e, e.WaitPace({0, 0}, 3, {}));
  o.b.Run(0.5);
  EXPECT_FALSE(again.IsDone());
  // Far more damage than a worker has health, so one blow kills it. The unit stays where it was,
  // so only its death can release the wait.
  dynamic_cast<IFighter*>(dying.logicSubject)->MinusHealth(1e6f);
  o.b.Run(0.2);
  EXPECT_TRUE(again.IsDone()) << "a unit that dies stops holding the build";
}

namespace {

/// The arena with the opponent's service beside it.
struct ArenaTurn : ArenaFixture {
  Enemy2MM* enemy = nullptr;
  explicit ArenaTurn(uint64_t seed = 1) : ArenaFixture(10, seed) {
    enemy = t.runtime.ActiveScene()->Find("Enemy")->GetComponent<Enemy2MM>();
  }
  /// The opponent holds `cells` (row, column), with a simple swordsman on the first `heroes`.
  void Arrange(std::vector<std::pair<int, int>> cellsOwned, size_t heroes) {
    // Heroes fill the cells in list order, so the free cells are the last ones, and their number
    // is the size of the list minus `heroes`.
    for (size_t k = 0; k < cellsOwned.size(); ++k) {
      CellOne& c = Own(cellsOwned[k].first, cellsOwned[k].second, false);
      if (k < heroes) Place(TypeHero::Simple_Sword, false, 1, c);
    }
  }
  /// Calls the cell step `times` times, closing again every cell it opens; the openings made.
  int Openings(int times) {
    int opened = 0;
    for (int i = 0; i < times; ++i) {
      // The step tells only whether it opened a cell, not which one. The closed cells are noted
      // first, so that exactly those can be closed again and each try starts from the same board.
      std::vector<CellOne*> closed;
      for (CellOne* c : cells->cellOneS)
        if (!c->isOpen) closed.push_back(c);
      if (!enemy->GoToArena1_AddCell()) continue;
      ++opened;
      for (CellOne* c : closed) c->isOpen = false;
    }
    return opened;
  }
};

const std::vector<std::pair<int, int>> kRow4 = {{4, 0}, {4, 1}, {4, 2}, {4, 3}};

}  // namespace

// Measures chances by counting over 400 tries. With one free cell 160 to 240 openings allow 40 to
// 60 %, with two 70 to 130 allow 17.5 to 32.5 %, and none or three and more are certain either
// way. The seed is fixed, so the counts repeat.
TEST(Enemy2MM, TheArenaOpensACellByItsFreeCellsAndHardlyEverWhenAhead) {
  struct Case {
    size_t free;
    int lo, hi;
  } cases[] = {{0, 400, 400}, {1, 160, 240}, {2, 70, 130}, {3, 0, 0}, {4, 0, 0}};
  for (const Case& c : cases) {
    ArenaTurn a;
    a.Arrange(kRow4, 4 - c.free);
    int n = a.Openings(400);
    EXPECT_GE(n, c.lo) << c.free << " free";
    EXPECT_LE(n, c.hi) << c.free << " free";
  }
  // Seven cells, all taken, against the player's five: it opens only when the 95 % draw allows.
  ArenaTurn a;
  for (int c = 0; c < 4; ++c) a.Own(0, c, true);
  a.Own(1, 0, true);
  std::vector<std::pair<int, int>> seven = kRow4;
  for (int c = 0; c < 3; ++c) seven.push_back({3, c});
  a.Arrange(seven, 7);
  int n = a.Openings(400);
  EXPECT_GT(n, 0);
  // 5 % of 400 is 20; the limit of 40 leaves room for chance, and the check above rules out never.
  EXPECT_LE(n, 40) << "about 5 % of the tries";
}

// Reads the order of the purchases from the money alone: it records each new pair of gold and food
// and compares the whole sequence, for odd seeds at the fast pace and for even ones at the normal
// pace.
TEST(Enemy2MM, TheArenaTurnMergesEpicThenSimpleThenBuysAHeroAndThenEndsWithoutFurtherDraws) {
  for (uint64_t seed = 1; seed <= 5; ++seed) {
    ArenaTurn a(seed);
    Enemy2MM& e = *a.enemy;
    std::vector<std::pair<int, int>> seven = kRow4;
    for (int c = 0; c < 3; ++c) seven.push_back({3, c});
    a.Arrange(seven, 0);
    a.Place(TypeHero::Epic_Sword, false, 1, a.Cell(4, 0));
    a.Place(TypeHero::Epic_Sword, false, 1, a.Cell(4, 1));
    a.Place(TypeHero::Simple_Sword, false, 1, a.Cell(4, 2));
    a.Place(TypeHero::Simple_Sword, false, 1, a.Cell(4, 3));
    // Just enough for one of each: the epic merge takes 20 gold, the simple merge the last 10, and
    // the hero 10 food. After that nothing can be paid.
    e.MAIN_countGame_Gold = 30;
    e.MAIN_countGame_Food = 10;
    e.MAIN_countGame_Silk = 0;
    EXPECT_FALSE(e.IS_ArenaProcess());
    e.GoToArena();
    if (seed % 2) e.SetWaitNorm(false);  // the player waits: the fast pace
    EXPECT_TRUE(e.IS_ArenaProcess());
    std::vector<std::pair<float, float>> seen = {{30, 10}};
    int frames = 0;
    // The cap of 1800 frames keeps a turn that never ends from hanging the test; the check after
    // the loop then fails.
    for (; frames < 60 * 30 && e.IS_ArenaProcess(); ++frames) {
      a.t.Step(1.0 / 60);
      std::pair<float, float> now{e.MAIN_countGame_Gold, e.MAIN_countGame_Food};
      if (now != seen.back()) seen.push_back(now);
    }
    EXPECT_FALSE(e.IS_ArenaProcess()) << seed;
    // The first wait of 1 to 2 s and four steps of at most 1 s (fast) or 2.5 s (normal).
    EXPECT_LE(frames, 60 * (seed % 2 ? 6 : 12) + 2) << seed;
    std::vector<std::pair<float, float>> order = {{30, 10}, {10, 10}, {0, 10}, {0, 0}};
    EXPECT_EQ(seen, order) << "seed " << seed << ": the epic merge, the simple merge, then a simple hero (no silk)";
    Rand game(a.t.runtime);
    // Snapshots of both random streams. Had anything drawn during the next 5 s, they would differ,
    // and a finished turn must leave the draws of the rest of the match alone.
    auto ints = game.IntStream();
    auto floats = game.FloatStream();
    a.Run(5);
    EXPECT_TRUE(ints == game.IntStream() && floats == game.FloatStream()) << seed << ": no draws after the turn";
  }
  ArenaTurn a;
  a.enemy->GoToArena();
  a.enemy->StopArena();
  // StopArena is called while the turn is still in its first wait, so a short run is enough to see
  // it leave.
  a.Run(0.1);
  EXPECT_FALSE(a.enemy->IS_ArenaProcess()) << "leaving the wait ends the turn";
}

// The opponent's numbers from editor data: a number out of its range is named by key and keeps
// its default (a step of 0 would stall a placement loop), and the tower answer's stone gate is
// checked against the tower's price.
TEST(OpponentTuning, BadNumbersAreNamedAndKeepTheirDefaultsAndTheTowerGateFollowsTheCard) {
  struct Case {
    const char* json;
    const char* problem;  // empty: none
    std::function<bool(const OpponentTuning&)> kept;
  };
  // The defaults to compare with. The lambdas below hold this by reference, so it must live as
  // long as the cases.
  const OpponentTuning d;
  const Case cases[] = {
      {R"({"placeStep": 0})", "key \"placeStep\" is 0, not in 0.1 to 100", [&](auto& t) { return t.placeStep == d.placeStep; }},
      {R"({"planStepMin": 4, "planStepMax": 2})", "key \"planStepMax\" is 2, below planStepMin 4",
       [&](auto& t) { return t.planStepMin == d.planStepMin && t.planStepMax == d.planStepMax; }},
      {R"({"towerChance": 120})", "key \"towerChance\" is 120, not in 0 to 100", [&](auto& t) { return t.towerChance == d.towerChance; }},
      // A walk out to a reach past any map, and one of a million tries a ring.
      {R"({"placeTo": 1e30})", "key \"placeTo\" is 1e+30, not in 0 to 100", [&](auto& t) { return t.placeTo == d.placeTo; }},
      {R"({"skladTries": 1000000})", "key \"skladTries\" is 1000000, not in 1 to 100",
       [&](auto& t) { return t.skladTries == d.skladTries; }},
      {R"({"pathLength": "long"})", "key \"pathLength\" has the wrong kind", [&](auto& t) { return t.pathLength == d.pathLength; }},
      {R"({"pathLength": 40, "frontierAlert": 4.5})", "",
       [](auto& t) { return t.pathLength == 40 && t.frontierAlert == 4.5f; }},
  };
  for (const Case& c : cases) {
    engine::DataReport report;
    nlohmann::json j = nlohmann::json::parse(c.json);
    OpponentTuning t;
    // Reads into a fresh tuning, so a rejected key shows its default afterwards. In the planStep
    // case each number is in range by itself, but the pair is out of order, so both go back.
    from_data(engine::DataReader(j, OpponentTuning::kFile, report), t);
    EXPECT_TRUE(c.kept(t)) << c.json;
    if (*c.problem) {
      // Exactly one problem: a bad number must not bring further complaints about keys that are
      // fine or absent.
      ASSERT_EQ(report.Problems().size(), 1u) << c.json;
      EXPECT_NE(report.Problems()[0].find(std::string("tables/opponent.json: ") + c.problem), std::string::npos)
          << report.Problems()[0];
    } else {
      EXPECT_TRUE(report.Ok()) << c.json;
    }
  }
  // The two sides of the limit: at 35 the gate just covers the price and nothing is reported, at
  // 36 the opponent would start a tower that it cannot pay for.
  for (int stone : {35, 36}) {
    CardTable tower;
    tower.typeCard = TypeCard::Tower;
    tower.priceStone = stone;
    engine::DataReport report;
    OpponentTuning::Check(d, {tower}, report);
    EXPECT_EQ(report.Problems().size(), stone > d.towerStone ? 1u : 0u) << stone;
    if (!report.Ok()) {
      EXPECT_NE(report.Problems()[0].find("the tower costs 36 stone; the opponent builds one at 35"), std::string::npos);
    }
  }
}

// The opponent's wiring: a service it needs missing from its scene fails the scene's build naming
// the component and the type; the grid's physics world is optional.
namespace {
// Leaves out the real injection, so the scene needs none of the services the full match settings
// ask for.
struct BareSettings : GameSettingMM {  // the map's corners only
  void Inject(engine::Container&) override {}
};
}  // namespace

// Builds a tiny scene for each case in a runtime of its own, so no service from another case can
// fill the gap. Loading the scene is what triggers the wiring.
TEST(OpponentWiring, ARequiredServiceMissingIsAFaultAndTheGridsPhysicsIsOptional) {
  struct Case {
    const char* name;
    std::function<void(engine::Scene&)> build;
    const char* fault;  // null: none
  };
  const Case cases[] = {
      {"the opponent alone", [](engine::Scene& s) { s.CreateObject("Enemy").AddComponent<Enemy2MM>(); },
       "object \"Enemy\" component Enemy2MM needs"},
      {"its wallet alone", [](engine::Scene& s) { s.CreateObject("Enemy").AddComponent<OpponentWallet>(); },
       "object \"Enemy\" component OpponentWallet needs Enemy2MM"},
      {"a grid without the match settings", [](engine::Scene& s) { s.CreateObject("Grid").AddComponent<PathEnemy>(); },
       "object \"Grid\" component PathEnemy needs GameSettingMM"},
      {"a grid without physics",
       [](engine::Scene& s) {
         s.CreateObject("Setting").AddComponent<BareSettings>();
         s.CreateObject("Grid").AddComponent<PathEnemy>();
       },
       nullptr},
  };
  for (const Case& c : cases) {
    testing_support::TestRuntime t;
    t.runtime.RegisterScene(7, "Wiring", c.build);
    // Held in an optional so that the expectation exists only for the faulty cases. It must be in
    // place before LoadScene, which logs the fault, and it lasts to the end of the round.
    std::optional<testing_support::ExpectLoggedError> claim;
    if (c.fault) claim.emplace(c.fault);
    t.runtime.LoadScene(7);
    if (!c.fault) {
      auto* grid = t.runtime.ActiveScene()->Find("Grid")->GetComponent<PathEnemy>();
      grid->Init_main({0, 0, 0});
      // With no physics world there is nothing to ask for obstacles, so the nodes are laid as free
      // and the set cannot be empty.
      EXPECT_GT(grid->hashSet_code.size(), 0u) << c.name << ": every node free";
    }
  }
}
