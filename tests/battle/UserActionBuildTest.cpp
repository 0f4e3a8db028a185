// Dragging cards onto the board: placing and paying, the snap, the tray band, the fly-back, the
// warehouse preview, the tutorial's target, and a drag cut off when building ends.
#include <gtest/gtest.h>

#include "DragFixture.h"
#include "battle/board/HouseMy_ZonaKrug.h"
#include "battle/board/ITutorialBuild.h"
#include "support/LoggedErrors.h"

namespace battle_test {
namespace {

using engine::Vec2;
using engine::Vec3;
using K = DataMainPeremen;

// Answers the drag from plain fields, so a test can change the step between two starts, and counts
// the finish reports. Its target (3, -8) is a spot where a tower is valid.
struct TutorialStandIn : engine::Component, ITutorialBuild {
  bool buying = true;
  TypeCard card = TypeCard::Tower;
  Vec2 target{3, -8};
  int finished = 0;
  bool TUTORIAL_isProcessBuyStore() const override { return buying; }
  TypeCard TUTORIAL_canBuyTypeCard() const override { return card; }
  Vec2 TUTORIAL_Vector2_target() const override { return target; }
  void SET_TUTORIAL_isProcessBuyStore__FINISH() override { ++finished; }
};

struct Drag : ::testing::Test, DragBoard {};

TEST_F(Drag, ATowerIsPlacedWorkingAndPaidOnce) {
  // Both results fit a screen 2000 pixels high: 7 % is 140 and 10 % is 200. Touches below y 200
  // fall in the tray band.
  EXPECT_FLOAT_EQ(build->Pixel7Procent(), 140);
  EXPECT_FLOAT_EQ(build->PixelZonaTouchHmin(), 200);
  Start(TypeCard::Tower);
  ASSERT_TRUE(build->IS_Action());
  House* h = build->Dragged();
  ASSERT_TRUE(h);
  EXPECT_EQ(h->transform().Position(), UserAction_Build::kHidden);
  EXPECT_FALSE(h->Subject()->IsGame());
  Start(TypeCard::Beacon);  // a second finger on another card
  EXPECT_EQ(build->Dragged(), h) << "one drag at a time: the first house is not lost";
  EXPECT_EQ(Houses(), 2u);
  Move({3, -8});
  EXPECT_NEAR(h->Pos2().x, 3, 1e-3);
  EXPECT_NEAR(h->Pos2().y, -8, 1e-3);
  EXPECT_EQ(Shown(), Marker::not_);
  Release({3, -8});
  EXPECT_FALSE(build->IS_Action());
  EXPECT_TRUE(h->Subject()->IsGame()) << "at work";
  // Both stocks start at 100, so the tower costs 20 wood and 30 stone; the same prices stand
  // behind the totals in the tests below.
  EXPECT_EQ(Wood(), 80);
  EXPECT_EQ(Stone(), 70);
  Release({3, -8});  // a late release of nothing
  b.Step();
  EXPECT_EQ(Wood(), 80);
  EXPECT_EQ(Houses(), 2u);
  EXPECT_TRUE(b.zona->IS_pointInZona_my({5.5f, -8})) << "the tower claims its zone";
}

TEST_F(Drag, TheFingerDrivesTheDragThroughTheTouchReading) {
  Start(TypeCard::Tower);
  House* h = build->Dragged();
  using P = engine::TouchPhase;
  // The drag is already on, begun by the card, so this touch only steers it. Each fed phase gets
  // its own Step, to be read before the next one is fed.
  input.FeedTouch(1, P::Began, Finger({0, 0}));
  b.Step();
  input.FeedTouch(1, P::Moved, Finger({3.2f, -8}));
  b.Step();
  EXPECT_NEAR(h->Pos2().x, 3.2f, 1e-3) << "held frames move the house";
  input.FeedTouch(1, P::Ended, Finger({3.2f, -8}));
  b.Step();
  EXPECT_FALSE(build->IS_Action());
  EXPECT_TRUE(h->Subject()->IsGame());
  EXPECT_EQ(Stone(), 70);
}

TEST_F(Drag, TheHouseSnapsToTheLastValidSpotWithinOneUnit) {
  Start(TypeCard::Tower);
  House* h = build->Dragged();
  // The cast is to a reference, so a house of another type throws std::bad_cast here instead of
  // leaving a null to dereference.
  engine::Object* circle = dynamic_cast<HouseMy_ZonaKrug&>(*h).GOB_vizualZonaKrug;
  ASSERT_TRUE(circle);
  Move({3, -8});
  EXPECT_TRUE(circle->ActiveSelf()) << "the tower's zone circle while the spot is valid";
  Move({2.2f, -8});  // too near the base, 0.8 from the valid spot
  EXPECT_NEAR(h->Pos2().x, 3, 1e-3);
  EXPECT_EQ(Shown(), Marker::not_);
  Move({1.5f, -8});  // 1.5 away: it follows the finger, marked
  EXPECT_NEAR(h->Pos2().x, 1.5f, 1e-3);
  EXPECT_EQ(Shown(), Marker::stop);
  EXPECT_FALSE(circle->ActiveSelf()) << "hidden under the stop marker";
  // Leaving the snap range forgets the old spot, with (0, 0) standing for none. The release at 2.4
  // further down snaps only because the move back to 3 sets the spot again: 3 - 2.4 = 0.6, within
  // the unit.
  EXPECT_EQ(build->LastCorrectPos(), (Vec2{0, 0}));
  Move({3, -8});
  EXPECT_EQ(Shown(), Marker::not_);
  EXPECT_TRUE(circle->ActiveSelf());
  Release({2.4f, -8});  // within a unit of the valid spot: placed there
  EXPECT_NEAR(h->Pos2().x, 3, 1e-3);
  EXPECT_TRUE(h->Subject()->IsGame());
  EXPECT_TRUE(followers.shown.empty());
}

TEST_F(Drag, OutsideTheTerritoryIsNotAllowed) {
  Start(TypeCard::Tower);
  Move({0, 0});  // 8 from the base, past its zone
  EXPECT_EQ(Shown(), Marker::stop);
  Release({0, 0});
  EXPECT_FALSE(build->IS_Action());
  EXPECT_EQ(Wood(), 100);
  b.Run(0.6);
  EXPECT_EQ(Houses(), 1u) << "flown back and removed";
}

TEST_F(Drag, OverTheTrayBandTheHouseHidesAndGoesWithoutAFlyBack) {
  Start(TypeCard::Tower);
  House* h = build->Dragged();
  // A handle, because the house is destroyed below: it can still be asked whether the object
  // lives, where h would dangle.
  engine::Handle<engine::Object> o = &h->object();
  Move({3, -8});
  // y 150 lies under the 200-pixel edge. The valid spot from the move before must be dropped here,
  // or the release in the band could still place the house there.
  build->TouchCurrent({500, 150});  // in the bottom 10 %
  EXPECT_EQ(h->transform().Position(), UserAction_Build::kHidden);
  EXPECT_EQ(build->LastCorrectPos(), (Vec2{0, 0}));
  EXPECT_EQ(Shown(), Marker::not_);
  build->MoveEnd({500, 150});
  EXPECT_FALSE(build->IS_Action());
  EXPECT_EQ(Houses(), 1u) << "out of the lists at once";
  b.Step();
  EXPECT_FALSE(o.IsValid()) << "gone at the end of the frame, no fly-back";
  EXPECT_EQ(Wood(), 100);
  EXPECT_EQ(Stone(), 100);
}

TEST_F(Drag, AWarehouseWithoutASpotInReachFliesBackAndANewDragMeetsNothing) {
  // 27 units from the house at (3, -8). The ground itself is valid there, so the marker is noWay
  // and not stop.
  b.Spot("Res_Wood", {30, -8});  // far out of reach
  Start(TypeCard::Sklad);
  House* first = build->Dragged();
  engine::Handle<engine::Object> firstObject = &first->object();
  Move({3, -8});
  EXPECT_EQ(Shown(), Marker::noWay);
  EXPECT_FALSE(build->Preview()->ActiveSelf());
  Release({3, -8});
  EXPECT_FALSE(build->IS_Action()) << "idle at once, while the house flies";
  EXPECT_TRUE(followers.shown.empty());

  // A new drag during the fly-back is a drag of its own.
  Start(TypeCard::Tower);
  House* second = build->Dragged();
  ASSERT_NE(second, first);
  b.Run(0.55);
  EXPECT_FALSE(firstObject.IsValid()) << "the warehouse is gone after its half second";
  // The first house's removal must leave the running drag alone; clearing the dragged house
  // without looking which one it is would fail here.
  ASSERT_EQ(build->Dragged(), second);
  Move({3, -8});
  Release({3, -8});
  EXPECT_TRUE(second->Subject()->IsGame());
  EXPECT_EQ(Wood(), 80) << "only the tower is paid";
  EXPECT_EQ(Stone(), 70);
}

TEST_F(Drag, AWarehousePreviewsItsPathAndCountsItsSpotAtOnce) {
  ResMir& spot = b.Spot("Res_Wood", {4, -10});
  Start(TypeCard::Sklad);
  House* h = build->Dragged();
  Move({3, -8});
  EXPECT_EQ(Shown(), Marker::not_);
  engine::Object* preview = build->Preview();
  ASSERT_TRUE(preview->ActiveSelf());
  auto* path = preview->GetComponent<engine::PathRenderer>();
  ASSERT_EQ(path->Points().size(), 2u);
  EXPECT_EQ(path->Points()[0], (Vec3{4, -10, 0}));
  EXPECT_NEAR(path->Points()[1].x, 3, 1e-3);
  // Two calls of 0.25 s at 2 a second add up to 1.0, so the offset has to accumulate over calls.
  build->Do(0.25f);
  build->Do(0.25f);
  EXPECT_FLOAT_EQ(path->shape.textureOffset.x, 1.0f) << "2 a second, along the path";
  Release({3, -8});
  EXPECT_EQ(h->sborResMir, &spot);
  EXPECT_EQ(spot.countSborSklad, 1) << "recounted as soon as the spot is set";
  EXPECT_FALSE(preview->ActiveSelf());
  EXPECT_EQ(Wood(), 80);
}

TEST_F(Drag, TheTutorialLetsOnlyItsCardAndPlacesOnItsTarget) {
  auto& tutorial = b.t.runtime.ActiveScene()->CreateObject("TutorialMM").AddComponent<TutorialStandIn>();
  settings->isTutorial = true;
  settings->tutorialMM = &tutorial.object();
  Start(TypeCard::Beacon);
  EXPECT_FALSE(build->IS_Action()) << "not the step's card";
  tutorial.buying = false;
  Start(TypeCard::Tower);
  EXPECT_FALSE(build->IS_Action()) << "no purchase step on";
  tutorial.buying = true;
  Start(TypeCard::Tower);
  ASSERT_TRUE(build->IS_Action());
  House* h = build->Dragged();
  // Nearly 8 units from the target, far beyond the one-unit snap, so the landing at (3, -8) can
  // only come from the tutorial.
  Release({-3, -3});  // anywhere above the tray
  EXPECT_NEAR(h->Pos2().x, 3, 1e-3);
  EXPECT_NEAR(h->Pos2().y, -8, 1e-3);
  EXPECT_TRUE(h->Subject()->IsGame());
  EXPECT_EQ(tutorial.finished, 1);
}

TEST_F(Drag, ADragCutOffByTheEndOfBuildingPlacesAndPaysNothing) {
  // The build phase's exit, as the match phases do it.
  struct BuildPhaseStandIn {
    UserAction_Build& mode;
    void Exit() { mode.CancelDrag(); }
  } phase{*build};
  Start(TypeCard::Tower);
  engine::Handle<engine::Object> o = &build->Dragged()->object();
  Move({3, -8});
  // The house stands on a valid spot at this moment, so the release below would place and pay for
  // it if the drag were still on.
  phase.Exit();
  EXPECT_FALSE(build->IS_Action());
  Release({3, -8});  // the finger is lifted in the arena
  b.Step();
  EXPECT_FALSE(o.IsValid());
  EXPECT_EQ(Houses(), 1u);
  EXPECT_EQ(Wood(), 100);
  phase.Exit();  // idle: nothing
}

TEST_F(Drag, BrokenCardsAndRaysStartOrHitNothing) {
  // A card whose house kind has no row.
  b.houseSaver->xxxTableS.erase(std::remove_if(b.houseSaver->xxxTableS.begin(), b.houseSaver->xxxTableS.end(),
                                              [](const HouseTable& t) { return t.typeHouse == TypeHouse::Beacon; }),
                               b.houseSaver->xxxTableS.end());
  b.houseSaver->Init(b.folder.settings);
  {
    testing_support::ExpectLoggedError noRow("no house row for the card (HouseSaver.Get_Table: no table for kind 13); no drag starts");
    Start(TypeCard::Beacon);
  }
  EXPECT_FALSE(build->IS_Action());
  EXPECT_EQ(b.registry->GET_dictionary_TypeSubject_listGameSubject_all().at(TypeSubject::House).ToVector().size(), 1u);

  // 10 stone is under the tower's 30 while wood still suffices, so one short resource is enough to
  // refuse the drag.
  b.data->SetDataMain(K::countGameRes_Stone_float, 10.0f, false);
  Start(TypeCard::Tower);
  EXPECT_FALSE(build->IS_Action()) << "cannot be paid";

  EXPECT_THROW(build->Set_BuildFollower(static_cast<Marker>(3)), std::invalid_argument);

  // The ground is the plane z = 0, and the distance along the ray must be above zero. The first
  // ray needs 10; the last needs 10 / 0.8 = 12.5 and lands at x = 8.5. The one from z 10 would
  // need -10, and a start on the plane gives 0, which counts as a miss.
  struct Case {
    engine::Ray ray;
    bool hit;
  } rays[] = {{{{1, 2, -10}, {0, 0, 1}}, true},   {{{1, 2, -10}, {1, 0, 0}}, false},  // parallel
              {{{1, 2, 10}, {0, 0, 1}}, false},   {{{1, 2, 0}, {0, 0, 1}}, false},    // behind, at 0
              {{{1, 2, -10}, {0.6f, 0, 0.8f}}, true}};
  for (const Case& c : rays) {
    Vec3 hit;
    EXPECT_EQ(UserAction_Build::GroundPoint(c.ray, hit), c.hit) << c.ray.origin.z << " " << c.ray.direction.x;
    if (c.hit) {
      EXPECT_NEAR(hit.z, 0, 1e-6);
    }
  }
}

}  // namespace
}  // namespace battle_test
