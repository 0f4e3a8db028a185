#pragma once
// A board to drag cards onto: the player's base at (0, -8) (its zone: radius 6), a camera looking
// down at the ground, the battle's tray (a card per kind) and drag mode with its preview path, and
// a marker recorder. The drag tests and the drag benchmark share it.
#include <map>
#include <stdexcept>
#include <string>

#include "BoardFixture.h"
#include "battle/board/UI_Card.h"
#include "battle/board/UserAction_Build.h"
#include "battle/map/CameraMM.h"
#include "battle/match/StoreMM.h"
#include "battle/rules/GameSettingMM.h"
#include "battle/scene/BattleUi.h"
#include "engine/render/Camera.h"
#include "engine/render/PathRenderer.h"
#include "engine/input/Input.h"
#include "framework/input/TouchManager.h"
#include "framework/input/UserActionManager.h"
#include "framework/overlays/IUIFollowerManager.h"
#include "support/TouchServices.h"

namespace battle_test {

using Marker = UserAction_Build::MyEnumBuildFollower;
using engine::Vec2;
using engine::Vec3;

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

// The camera shows 10 × 20 units on 1000 × 2000 pixels, (0, -6) at the screen's centre. The tray
// and the drag mode are the battle's own (battle_ui::BuildTray), the markers go to the recorder.
struct DragBoard {
  engine::Input input;
  testing_support::TouchServices touch;
  Followers followers;
  engine::Camera* camera = nullptr;
  UserAction_Build* build = nullptr;
  GameSettingMM* settings = nullptr;
  std::map<TypeCard, UI_Card*> tray;
  Board b;  // last: its scene is built with the members above

  /// The board's map with a tray of a warehouse, a tower, a beacon and a barracks.
  static BattleMap Map() {
    BattleMap map = Board::DefaultMap();
    map.tray = {10, 11, 13, 12};
    return map;
  }

  DragBoard() : b({}, [this](engine::Scene& s) { Build(s); }, Map()) {
    engine::Scene& s = *b.t.runtime.ActiveScene();
    b.zona->Init();
    b.Place("HouseMy_Base", {0, -8}, true);
    settings = s.Find("GameSetting")->GetComponent<GameSettingMM>();
    s.Find("UserActions")->GetComponent<UserActionManager>()->Init();

    b.data->SetDataMain(DataMainPeremen::countGameRes_Wood_float, 100.0f, false);
    b.data->SetDataMain(DataMainPeremen::countGameRes_Stone_float, 100.0f, false);
    StoreMM& store = *s.Find("Tray")->GetComponent<StoreMM>();
    for (engine::Object* place : {store.TRM_place1.Get(), store.TRM_place2.Get(), store.TRM_place3.Get(),
                                  store.TRM_place4.Get()}) {
      UI_Card& card = *place->GetComponent<UI_Card>();
      card.Init();
      tray[card.typeCard] = &card;
    }
  }

  void Build(engine::Scene& s) {
    input.SetScreenSize({1000, 2000});
    input.Attach(s.runtime());
    touch.Attach(s.runtime());
    s.CreateObject("Touch").AddComponent<TouchManager>();
    s.container().Bind<IUIFollowerManager>(followers);  // the markers the build mode shows
    engine::Object& cam = s.CreateObject("Camera");
    cam.transform().SetPosition({0, -6, -10});
    camera = &cam.AddComponent<engine::Camera>();
    camera->orthographicSize = 10;
    camera->SetScreenSize({1000, 2000});
    s.CreateObject("CameraMM").AddComponent<CameraMM>().myCamera = camera;
    battle_ui::BuildTray(s, Map());
    build = s.Find("UserActions/Build")->GetComponent<UserAction_Build>();
  }

  ~DragBoard() {
    touch.events.Detach();
    input.Detach();
  }

  // The finger's pixel that puts the house on world point `w` (the house rides above the finger).
  Vec2 Finger(Vec2 w) const {
    Vec3 p = camera->WorldToScreenPoint({w.x, w.y, 0});
    return {p.x, p.y - build->Pixel7Procent()};
  }
  void Start(TypeCard kind) { build->StartProcessMover(*tray.at(kind)); }
  void Move(Vec2 w) { build->TouchCurrent(Finger(w)); }
  void Release(Vec2 w) { build->MoveEnd(Finger(w)); }
  float Wood() { return b.Counter(DataMainPeremen::countGameRes_Wood_float); }
  float Stone() { return b.Counter(DataMainPeremen::countGameRes_Stone_float); }
  Marker Shown() {
    House* h = build->Dragged();
    if (!h) return Marker::not_;
    auto it = followers.shown.find(&h->transform());
    if (it == followers.shown.end()) return Marker::not_;
    return it->second == TypeUIFollower::stop ? Marker::stop : Marker::noWay;
  }
  size_t Houses() { return b.houses->GetListHouse_my().size(); }
};

}  // namespace battle_test
