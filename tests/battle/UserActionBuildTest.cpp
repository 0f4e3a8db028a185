// Dragging cards onto the board: placing and paying, the snap, the tray band, the fly-back, the
// warehouse preview, the tutorial's target, and a drag cut off when building ends.
#include <gtest/gtest.h>

#include <map>

#include "BoardFixture.h"
#include "battle/board/ITutorialBuild.h"
#include "battle/board/UI_Card.h"
#include "battle/board/UserAction_Build.h"
#include "battle/map/CameraMM.h"
#include "battle/rules/GameSettingMM.h"
#include "engine/render/Camera.h"
#include "engine/render/PathRenderer.h"
#include "framework/input/UserActionManager.h"
#include "framework/overlays/IUIFollowerManager.h"

namespace battle_test {
namespace {

using engine::Vec2;
using engine::Vec3;
using Marker = UserAction_Build::MyEnumBuildFollower;
using K = DataMainPeremen;

// The markers shown, by the transform they follow.
struct Followers : IUIFollowerManager {
  std::map<engine::Transform*, TypeUIFollower> shown;
  int created = 0;
  void SetUpdatePosAlways(bool) override {}
  engine::Transform& CreateUIFollower(Vec3, TypeUIFollower) override { throw std::logic_error("unused"); }
  void CreateUIFollower(engine::Transform& t, TypeUIFollower k) override {
    if (shown.count(&t)) throw std::invalid_argument("followed twice");
    shown[&t] = k;
    ++created;
  }
  void DeleteUIFollower(engine::Transform& t) override { shown.erase(&t); }
  void UpdatePos(engine::Transform&) override {}
  void UpdateParam(engine::Transform&, float, int) override {}
  void UpdateParam(engine::Transform&, int32_t, int) override {}
  void UpdateParam(engine::Transform&, const std::string&, int) override {}
  void UpdateParam(engine::Transform&, engine::Color, int) override {}
  void UpdateParam(engine::Transform&, const engine::Sprite&, int) override {}
  Vec2 GetPosPixel(engine::Transform&) override { return {}; }
  bool IsExists(engine::Transform& t) override { return shown.count(&t) > 0; }
};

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

// The board with the player's base at (0, -8) (its zone: radius 6), a camera looking down at the
// ground (1000 × 2000 pixels over 10 × 20 units, (0, -6) at the screen's centre), the build
// mode with its preview path, and a tray card per kind at the bottom of the screen.
struct Drag : ::testing::Test {
  Board b;
  CardSaver cards;
  Followers followers;
  engine::Camera* camera = nullptr;
  UserAction_Build* build = nullptr;
  GameSettingMM* settings = nullptr;
  std::map<TypeCard, UI_Card*> tray;

  void SetUp() override {
    engine::Scene& s = *b.t.runtime.ActiveScene();
    engine::EditorData game(std::string(ZH_SOURCE_DIR) + "/data");
    cards.xxxTableS = CardSaver::LoadTables(game);
    cards.Init(b.folder.settings);
    b.zona->Init();
    b.Place("HouseMy_Base", {0, -8}, true);

    engine::Object& cam = s.CreateObject("Camera");
    cam.transform().SetPosition({0, -6, -10});
    camera = &cam.AddComponent<engine::Camera>();
    camera->orthographicSize = 10;
    camera->SetScreenSize({1000, 2000});
    auto& cameraMM = s.CreateObject("CameraMM").AddComponent<CameraMM>();
    cameraMM.myCamera = camera;
    settings = &s.CreateObject("Settings").AddComponent<GameSettingMM>();

    engine::Object& actions = s.CreateObject("Actions");
    actions.AddComponent<UserActionManager>();
    engine::Object& mode = s.CreateObject("Build", &actions);
    mode.SetActive(false);
    build = &mode.AddComponent<UserAction_Build>();
    build->houseSaver = &b.houseSaver;
    build->uiFollowerManager = &followers;
    build->gameSettingMM = settings;
    s.CreateObject("Preview", &mode).AddComponent<engine::PathRenderer>();
    mode.SetActive(true);
    actions.GetComponent<UserActionManager>()->Init();

    b.data->SetDataMain(K::countGameRes_Wood_float, 100.0f, false);
    b.data->SetDataMain(K::countGameRes_Stone_float, 100.0f, false);
    for (TypeCard kind : {TypeCard::Sklad, TypeCard::Tower, TypeCard::Beacon}) {
      engine::Object& o = s.CreateObject("Card");
      o.transform().SetPosition({500, 100, 0});  // a screen point, in the tray band
      UI_Card& card = o.AddComponent<UI_Card>();
      card.typeCard = kind;
      card.cardSaver = &cards;
      card.Init();
      tray[kind] = &card;
    }
  }

  // The finger's pixel that puts the house on world point `w` (the house rides above the finger).
  Vec2 Finger(Vec2 w) const {
    Vec3 p = camera->WorldToScreenPoint({w.x, w.y, 0});
    return {p.x, p.y - build->Pixel7Procent()};
  }
  void Start(TypeCard kind) { build->StartProcessMover(*tray.at(kind)); }
  void Move(Vec2 w) { build->TouchCurrent(Finger(w)); }
  void Release(Vec2 w) { build->MoveEnd(Finger(w)); }
  float Wood() { return b.Counter(K::countGameRes_Wood_float); }
  float Stone() { return b.Counter(K::countGameRes_Stone_float); }
  Marker Shown() {
    House* h = build->Dragged();
    if (!h) return Marker::not_;
    auto it = followers.shown.find(&h->transform());
    if (it == followers.shown.end()) return Marker::not_;
    return it->second == TypeUIFollower::stop ? Marker::stop : Marker::noWay;
  }
  size_t Houses() { return b.houses->GetListHouse_my().size(); }
};

TEST_F(Drag, ATowerIsPlacedWorkingAndPaidOnce) {
  EXPECT_FLOAT_EQ(build->Pixel7Procent(), 140);
  EXPECT_FLOAT_EQ(build->PixelZonaTouchHmin(), 200);
  Start(TypeCard::Tower);
  ASSERT_TRUE(build->IS_Action());
  House* h = build->Dragged();
  ASSERT_TRUE(h);
  EXPECT_EQ(h->transform().Position(), UserAction_Build::kHidden);
  EXPECT_FALSE(h->Subject()->IsGame());
  Move({3, -8});
  EXPECT_NEAR(h->Pos2().x, 3, 1e-3);
  EXPECT_NEAR(h->Pos2().y, -8, 1e-3);
  EXPECT_EQ(Shown(), Marker::not_);
  Release({3, -8});
  EXPECT_FALSE(build->IS_Action());
  EXPECT_TRUE(h->Subject()->IsGame()) << "at work";
  EXPECT_EQ(Wood(), 80);
  EXPECT_EQ(Stone(), 70);
  Release({3, -8});  // a late release of nothing
  b.Step();
  EXPECT_EQ(Wood(), 80);
  EXPECT_EQ(Houses(), 2u);
  EXPECT_TRUE(b.zona->IS_pointInZona_my({5.5f, -8})) << "the tower claims its zone";
}

TEST_F(Drag, TheHouseSnapsToTheLastValidSpotWithinOneUnit) {
  Start(TypeCard::Tower);
  House* h = build->Dragged();
  Move({3, -8});
  Move({2.2f, -8});  // too near the base, 0.8 from the valid spot
  EXPECT_NEAR(h->Pos2().x, 3, 1e-3);
  EXPECT_EQ(Shown(), Marker::not_);
  Move({1.5f, -8});  // 1.5 away: it follows the finger, marked
  EXPECT_NEAR(h->Pos2().x, 1.5f, 1e-3);
  EXPECT_EQ(Shown(), Marker::stop);
  EXPECT_EQ(build->LastCorrectPos(), (Vec2{0, 0}));
  Move({3, -8});
  EXPECT_EQ(Shown(), Marker::not_);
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
  engine::Handle<engine::Object> o = &h->object();
  Move({3, -8});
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
  build->Do(0.25f);
  build->Do(0.25f);
  EXPECT_FLOAT_EQ(path->shape.textureOffset.y, 1.0f) << "2 a second";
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
  b.houseSaver.xxxTableS.erase(std::remove_if(b.houseSaver.xxxTableS.begin(), b.houseSaver.xxxTableS.end(),
                                              [](const HouseTable& t) { return t.typeHouse == TypeHouse::Beacon; }),
                               b.houseSaver.xxxTableS.end());
  b.houseSaver.Init(b.folder.settings);
  Start(TypeCard::Beacon);
  EXPECT_FALSE(build->IS_Action());
  EXPECT_EQ(b.registry->GET_dictionary_TypeSubject_listGameSubject_all().at(TypeSubject::House).ToVector().size(), 1u);

  b.data->SetDataMain(K::countGameRes_Stone_float, 10.0f, false);
  Start(TypeCard::Tower);
  EXPECT_FALSE(build->IS_Action()) << "cannot be paid";

  EXPECT_THROW(build->Set_BuildFollower(static_cast<Marker>(3)), std::invalid_argument);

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
