// A build tray card: affordability view, paying, and where a drag goes.
#include "battle/board/UI_Card.h"

#include <gtest/gtest.h>

#include <functional>

#include "battle/board/UserAction_Build.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "framework/flow/SceneState.h"
#include "framework/input/UserActionManager.h"
#include "support/LoggedErrors.h"
#include "tests/battle/MatchScene.h"

using namespace zonehold;
using namespace battle_test;
using K = DataMainPeremen;

namespace {

// Counts the drag starts the cards ask for; it drags nothing, so it takes none of the drag's
// services.
struct CountingBuild : UserAction_Build {
  int countStart = 0;
  void StartProcessMover(UI_Card&) override { ++countStart; }
  void Inject(engine::Container&) override {}
  void OnEnable() override { UserAction::OnEnable(); }
  void Init() override {}
};

struct Tray {
  MatchScene m{[](engine::Scene& s) {
    engine::Object& actions = s.CreateObject("Actions");
    actions.AddComponent<UserActionManager>();
    s.CreateObject("Build", &actions).AddComponent<CountingBuild>();
  }};
  CountingBuild& build = m.Get<CountingBuild>("Actions/Build");
  CardSaver& saver = m.Get<CardSaver>("Savers");  // the one the cards take at injection

  Tray() {
    CardTable sklad;
    sklad.typeCard = TypeCard::Sklad;
    sklad.priceWood = 20;
    sklad.priceStone = 10;
    saver.xxxTableS = {sklad};
    saver.Init(m.folder.settings);
    m.Get<UserActionManager>("Actions").Init();
  }

  /// A state of its own, as the tray's canvas has.
  SceneState& State() {
    engine::Object& own = m.t.runtime.ActiveScene()->CreateObject("TrayState");
    own.CreateContainer("TrayState");
    return own.AddComponent<SceneState>();
  }

  /// A card with every reference a tray card is given (on `state`, else a state of its own);
  /// `beforeInit` runs between the card's start and its Init, as a match's loading writes keys then.
  UI_Card& Card(TypeCard kind, ISceneState* state = nullptr, const std::function<void()>& beforeInit = {}) {
    engine::Scene& s = *m.t.runtime.ActiveScene();
    if (!state) state = &State();
    engine::Object& o = s.CreateObject("Card");
    o.SetActive(false);
    o.AddComponent<engine::UiGroup>();
    auto& card = o.AddComponent<UI_Card>();
    card.sceneState = state;
    card.GOB_activ = &s.CreateObject("activ", &o);
    card.imgIconBuild = &s.CreateObject("icon", &o).AddComponent<engine::Image>();
    o.SetActive(true);
    card.typeCard = kind;
    card.txt_priceWood = &s.CreateObject("wood", &o).AddComponent<engine::Label>();
    card.txt_priceStone = &s.CreateObject("stone", &o).AddComponent<engine::Label>();
    card.txt_priceWood->SetColor({0.2f, 0.3f, 0.4f, 1});
    if (beforeInit) beforeInit();
    card.Init();
    return card;
  }
  void Stock(float wood, float stone) {
    m.data->SetDataMain(K::countGameRes_Wood_float, wood, false);
    m.data->SetDataMain(K::countGameRes_Stone_float, stone, false);
  }
  static float Alpha(UI_Card& c) { return c.object().GetComponent<engine::UiGroup>()->Alpha(); }
};

}  // namespace

TEST(UI_Card, AffordabilityFollowsEveryChangeOfWoodAndStone) {
  Tray tray;
  const engine::Color normal{0.2f, 0.3f, 0.4f, 1}, red{1, 0, 0, 1};
  UI_Card& card = tray.Card(TypeCard::Sklad);
  EXPECT_EQ(card.txt_priceWood->Text(), "20");
  EXPECT_EQ(card.txt_priceStone->Text(), "10");
  struct Case {
    float wood, stone;
    bool woodOk, stoneOk;
  } cases[] = {{20, 10, true, true}, {19.5f, 50, false, true}, {100, 9, true, false}, {0, 0, false, false}};
  for (const Case& c : cases) {
    tray.Stock(c.wood, c.stone);  // each write refreshes the card
    SCOPED_TRACE(testing::Message() << c.wood << " wood, " << c.stone << " stone");
    EXPECT_EQ(card.txt_priceWood->GetColor(), c.woodOk ? normal : red);
    EXPECT_EQ(card.txt_priceStone->GetColor(), c.stoneOk ? normal : red);
    bool both = c.woodOk && c.stoneOk;
    EXPECT_EQ(card.isCanClick, both);
    EXPECT_EQ(card.IsCanBuyBuild(), both);
    EXPECT_EQ(Tray::Alpha(card), both ? 1.0f : 0.5f);
    engine::PointerEventData e;
    int before = tray.build.countStart;
    card.OnBeginDrag(e);
    EXPECT_EQ(tray.build.countStart, before + (both ? 1 : 0)) << "a drag starts only on an affordable card";
  }
}

TEST(UI_Card, AChangeBeforeInitLeavesTheLabelsTheirOwnColour) {
  // The loading phase writes keys (no resources yet) before the tray's Init: the card must not
  // take the red of that moment for its affordable colour.
  Tray tray;
  UI_Card& card = tray.Card(TypeCard::Sklad, nullptr, [&] { tray.Stock(0, 0); });
  EXPECT_EQ(card.txt_priceWood->GetColor(), (engine::Color{1, 0, 0, 1})) << "short at Init";
  tray.Stock(100, 100);
  EXPECT_EQ(card.txt_priceWood->GetColor(), (engine::Color{0.2f, 0.3f, 0.4f, 1}));
  EXPECT_EQ(card.txt_priceStone->GetColor(), card.colorTextPrice);
}

TEST(UI_Card, PayingTakesThePriceUnsavedAndGreysTheCardAtOnce) {
  Tray tray;
  UI_Card& card = tray.Card(TypeCard::Sklad);
  tray.Stock(30, 15);
  ASSERT_TRUE(card.isCanClick);
  card.BuyBuild();
  EXPECT_EQ(tray.m.data->Get<float>(K::countGameRes_Wood_float), 10);
  EXPECT_EQ(tray.m.data->Get<float>(K::countGameRes_Stone_float), 5);
  EXPECT_FALSE(card.isCanClick);
  EXPECT_FALSE(tray.m.folder.Exists("DataMain.bin"));
}

TEST(UI_Card, TheTraysActivationRefreshesTheView) {
  Tray tray;
  SceneState& state = tray.State();
  UI_Card& card = tray.Card(TypeCard::Sklad, &state);
  engine::Object& highlight = *card.GOB_activ;
  card.Set_Activ();
  ASSERT_TRUE(highlight.ActiveSelf());
  static_cast<ISceneStateInternal&>(state).InternalActivate();
  EXPECT_FALSE(highlight.ActiveSelf()) << "the refresh hides the drag highlight";
}

TEST(UI_Card, ACardWithoutAKindOrARowLogsAndStaysGreyed) {
  Tray tray;
  tray.Stock(1000, 1000);
  for (TypeCard kind : {TypeCard::not_, TypeCard::Tower}) {
    testing_support::ExpectLoggedError greyed("stays greyed");
    UI_Card& card = tray.Card(kind);
    tray.Stock(2000, 2000);
    EXPECT_FALSE(card.isCanClick);
    EXPECT_FALSE(card.IsCanBuyBuild());
    EXPECT_EQ(Tray::Alpha(card), 0.5f);
  }
}
