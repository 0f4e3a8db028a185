#include "battle/scene/BattleUi.h"

#include <algorithm>
#include <string>

#include "battle/scene/TutorialBuildLink.h"
#include "battle/arena/ArenaTemplates.h"
#include "battle/board/UI_Card.h"
#include "battle/board/UserAction_Build.h"
#include "battle/hud/UI_Heart.h"
#include "battle/hud/UI_ShowAvatarEnemy.h"
#include "battle/hud/UI_WindLoss2.h"
#include "battle/hud/UI_WindProcessBattle.h"
#include "battle/hud/UI_WindWin2.h"
#include "battle/hud/UI_res.h"
#include "battle/hud/UI_tmp.h"
#include "battle/hud/UI_winRewardOne.h"
#include "battle/map/MapTemplates.h"
#include "battle/match/StoreMM.h"
#include "battle/match/TimeMM.h"
#include "battle/match/TutorialLand.h"
#include "battle/match/TutorialMM.h"
#include "battle/match/UI_Fight.h"
#include "battle/records/CardSaver.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderApi.h"
#include "engine/ui/Graphic.h"
#include "framework/flow/HodManager.h"
#include "framework/flow/SceneLoadButton.h"
#include "framework/flow/SceneState.h"
#include "framework/flow/SceneStateManager.h"
#include "framework/input/UserActionManager.h"
#include "framework/overlays/HandCanvas.h"
#include "framework/overlays/HandManager.h"
#include "framework/overlays/HandWidgets.h"
#include "framework/overlays/OneFollowerElem.h"
#include "framework/overlays/OneJustElem.h"
#include "framework/overlays/UIFollowerManager.h"
#include "framework/overlays/UIJustManager.h"
#include "framework/windows/CanvasController.h"
#include "framework/windows/WindManager.h"
#include "framework/windows/WindStd.h"
#include "framework/ui/UiBuild.h"

namespace zonehold::battle_ui {

using engine::Color;
using engine::Object;
using engine::UiRect;
using engine::Scene;
using engine::Vec2;
using namespace ui_build;

namespace {

constexpr Color kPanel = Color::Rgba8(30, 40, 66, 230);
constexpr Color kBar = Color::Rgba8(30, 40, 66);  // the HUD's bars hide the map under them
constexpr Color kWindow = Color::Rgba8(30, 40, 66);  // windows hide the board behind them
constexpr Color kGold = Color::Rgba8(255, 214, 102);
constexpr Color kCard = Color::Rgba8(60, 80, 120);

// The match resources' pictures, wherever a count or a price of one is shown.
constexpr const char* kWood = "🪵";
constexpr const char* kStone = "🪨";
constexpr const char* kFood = "🍞";
constexpr const char* kGoldCoin = "🪙";
constexpr const char* kSilk = "🧵";

Object& Under(Object& parent, const std::string& name) { return parent.scene().CreateObject(name, &parent); }

// A picture drawn from a glyph (the labels' font has no emoji): an image on `o`.
engine::Image& Glyph(Object& o, const std::string& glyph) {
  auto& image = o.AddComponent<engine::Image>();
  image.SetRaycastTarget(false);
  // A headless run has no sprite service: the image stays blank.
  if (auto* sprites = o.scene().container().TryResolve<engine::ISpriteService>()) image.SetSprite(sprites->Glyph(glyph, 64));
  return image;
}

// A bar that shows a share (0 to 1) of `color` on a dark ground; it takes no input.
engine::Slider& ShareBar(Object& parent, const std::string& name, Vec2 anchor, Vec2 pos, Color color) {
  Object& bar = Element(parent, name, anchor, pos, {200, 24}).object();
  Paint(bar, Color::Rgba8(12, 16, 28), false);
  engine::UiRect& fill = Element(bar, "Fill", {0, 0}, {0, 0}, {0, 0});  // the slider stretches it
  Paint(fill.object(), color, false);
  auto& slider = bar.AddComponent<engine::Slider>();
  slider.SetFillRect(&fill);
  slider.SetInteractable(false);
  slider.SetValue(1);
  return slider;
}

// A canvas of its own state: shown while the state is on the stack, and what is below it finds the
// state through the subtree's own container.
Object& StateCanvas(Object& parent, const std::string& name, int order, bool updateBelow) {
  Object& o = MakeCanvas(parent, name, order);
  o.CreateContainer(name);
  o.AddComponent<engine::UiGroup>();
  o.AddComponent<SceneState>().updateParentState = updateBelow;
  o.AddComponent<CanvasController>();
  return o;
}

}  // namespace

SceneState& BuildStates(Scene& s) {
  Object& states = s.CreateObject("States");
  auto& stack = states.AddComponent<SceneStateManager>();
  Object& play = Under(states, "Play");
  stack.InitialStates.emplace_back(play.AddComponent<SceneState>());
  Object& live = Under(states, "Live");
  live.CreateContainer("Live");
  auto& liveState = live.AddComponent<SceneState>();
  liveState.updateParentState = true;
  return liveState;
}

void BuildCountdown(Scene& s) {
  Object& canvas = MakeCanvas(s.CreateObject("Countdown"), "Canvas", 50);
  auto& time = canvas.AddComponent<TimeMM>();
  // Under the HUD's bars, which keep clear of a tall screen's cut-outs.
  Object& top = Element(SafePanel(canvas, "Safe", kCutoutTop, 0).object(), "Top", {0.5f, 1}, {0, -146}, {200, 56}).object();
  Paint(top, kBar, false);
  Text(top, "Text", "01:00", 36, Color::White());
  Object& middle = Element(canvas, "Middle", {0.5f, 0.5f}, {0, 120}, {340, 120}).object();
  Text(middle, "Text", "00:10", 96, Color::Rgba8(255, 90, 70));
  time.frame_top = top;
  time.frame_middle = middle;
}

void BuildTray(Scene& s, const BattleMap& map) {
  Object& tray = s.CreateObject("Tray");
  auto& store = tray.AddComponent<StoreMM>();
  Object& canvas = StateCanvas(tray, "TrayState", 60, true);
  auto* state = canvas.GetComponent<SceneState>();
  // Clear of a tall screen's home bar, on a band that reaches the screen's edge.
  Object& bottom = SafePanel(canvas, "Bottom", 0, kCutoutBottom).object();
  Paint(Band(bottom, "Band", false, 0, 120, kCutoutBottom).object(), kPanel, false);
  // The four places across the bottom band (the drag mode keeps the bottom tenth for the tray).
  engine::Handle<Object>* places[] = {&store.TRM_place1, &store.TRM_place2, &store.TRM_place3, &store.TRM_place4};
  std::vector<CardTable> cards = CardSaver::LoadTables(s.runtime().editorData());
  for (size_t i = 0; i < 4; ++i) {
    // Placed by its middle: the place's position is where the tutorial's drag hint starts, so the
    // hand starts on the card and not below the screen's edge.
    engine::UiRect& placeRect = InColumn(bottom, "Place" + std::to_string(i + 1), {0, 0}, {85 + 125 * float(i), 58}, {110, 100});
    placeRect.SetPivot({0.5f, 0.5f});
    Object& place = placeRect.object();
    *places[i] = place;
    Paint(place, kCard);
    place.AddComponent<engine::UiGroup>();  // the card fades through it when it cannot be paid
    auto& card = place.AddComponent<UI_Card>();
    card.sceneState = state;
    card.typeCard = i < map.tray.size() ? static_cast<TypeCard>(map.tray[i]) : TypeCard::not_;
    std::string glyph = "?";
    for (const CardTable& row : cards)
      if (row.typeCard == card.typeCard) glyph = row.mySprite;
    Object& icon = Element(place, "Icon", {0.5f, 1}, {0, -6}, {56, 56}).object();
    card.imgIconBuild = &Glyph(icon, glyph);
    // Each price beside its resource's picture: wood on the left, stone on the right.
    auto price = [&](const char* name, const char* glyph, Vec2 anchor, float x) -> engine::Label& {
      Object& p = Element(place, name, anchor, {x, 4}, {54, 30}).object();
      Glyph(Element(p, "Icon", {0, 0.5f}, {0, 0}, {22, 22}).object(), glyph);
      return Text(Element(p, "Value", {1, 0.5f}, {0, 0}, {32, 30}).object(), "Text", "0", 20);
    };
    card.txt_priceWood = &price("Wood", kWood, {0, 0}, 2);
    card.txt_priceStone = &price("Stone", kStone, {1, 0}, -2);
    Object& active = Element(place, "Activ", {0.5f, 0.5f}, {0, 0}, {110, 100}).object();
    Paint(active, Color{1, 1, 1, 0.15f}, false);
    active.SetActive(false);
    card.GOB_activ = &active;
  }
  // The drag-to-build mode, under the user-action registry.
  Object& actions = s.CreateObject("UserActions");
  actions.AddComponent<UserActionManager>();
  Object& build = Under(actions, "Build");
  build.AddComponent<UserAction_Build>();
  if (s.runtime().HasTemplate(MapTemplates::kPreviewPath)) s.runtime().Instantiate(MapTemplates::kPreviewPath, &build);
}

void BuildHud(Scene& s) {
  Object& hud = MakeCanvas(s.CreateObject("Hud"), "Canvas", 40);
  // The bars across the top, clear of a tall screen's cut-outs; the bar reaches the screen's edge.
  Object& canvas = SafePanel(hud, "Top", kCutoutTop, 0).object();
  Paint(Band(canvas, "Bar", true, 0, 96, kCutoutTop).object(), kBar, false);
  // Each side: its avatar, its name, its hearts.
  for (bool my : {true, false}) {
    float sx = my ? 1.0f : -1.0f;
    Vec2 anchor{my ? 0.0f : 1.0f, 1};
    Object& avatar = InColumn(canvas, my ? "AvatarMy" : "AvatarEnemy", anchor, {sx * 10, -8}, {64, 64}).object();
    Text(avatar, "Picture", "", 44);
    Paint(Element(avatar, "Image", {0.5f, 0.5f}, {0, 0}, {60, 60}).object(), Color::White(), false);
    if (my) avatar.AddComponent<UI_ShowAvatar>();
    else avatar.AddComponent<UI_ShowAvatarEnemy>();
    Object& name = InColumn(canvas, my ? "NameMy" : "NameEnemy", anchor, {sx * 82, -8}, {170, 30}).object();
    FitsItsBox(Text(name, "Text", my ? "You" : "Opponent", 20));  // the opponent's handle is drawn within its box
    if (!my) name.AddComponent<UI_tmp>().dataMainPeremen = DataMainPeremen::BUF_Enemy_name;
    Object& row = InColumn(canvas, my ? "HeartsMy" : "HeartsEnemy", anchor, {sx * 82, -44}, {170, 34}).object();
    auto& hearts = row.AddComponent<UI_Heart>();
    hearts.dataMainPeremen = my ? DataMainPeremen::GameHeart_my : DataMainPeremen::GameHeart_enemy;
    for (int i = 0; i < 5; ++i) {
      float x = my ? 16.0f + 32.0f * float(i) : 154.0f - 32.0f * float(i);
      Object& heart = Element(row, "Heart" + std::to_string(i + 1), {0, 0.5f}, {x - 14, 0}, {30, 30}).object();
      Text(heart, "Glyph", "❤", 26, my ? Color::Rgba8(90, 160, 255) : Color::Rgba8(255, 90, 80));
      hearts.GOB_HeartS.emplace_back(heart);
    }
  }
  // The five match resources under the bar, on a band of their own: the map does not show through
  // between them.
  Paint(Band(canvas, "ResBand", true, -96, 42).object(), Color::Rgba8(14, 18, 30), false);
  struct Res {
    DataMainPeremen key;
    const char* glyph;
  } res[] = {{DataMainPeremen::countGameRes_Wood_float, kWood}, {DataMainPeremen::countGameRes_Stone_float, kStone},
             {DataMainPeremen::countGameRes_Food_float, kFood}, {DataMainPeremen::countGameRes_Gold_float, kGoldCoin},
             {DataMainPeremen::countGameRes_Silk_float, kSilk}};
  for (int i = 0; i < 5; ++i) {
    Object& r = InColumn(canvas, "Res" + std::to_string(i + 1), {0, 1}, {10 + 106 * float(i), -100}, {100, 34}).object();
    Paint(r, kBar, false);
    // The counter writes the first text below it: the value comes before the icon.
    Text(Element(r, "Value", {1, 0.5f}, {-4, 0}, {62, 32}).object(), "Text", "0", 22);
    Glyph(Element(r, "Icon", {0, 0.5f}, {2, 0}, {30, 30}).object(), res[i].glyph);
    r.AddComponent<UI_res>().dataMainPeremen = res[i].key;
  }
}

void BuildArenaShop(Object& storeArena) {
  Object& canvas = StateCanvas(storeArena, "ShopState", 60, true);
  // Clear of a tall screen's home bar, on a band that reaches the screen's edge.
  Object& shop = SafePanel(canvas, "Shop", 0, kCutoutBottom).object();
  Paint(Band(shop, "Band", false, 0, 200, kCutoutBottom).object(), kPanel, false);
  storeArena.scene().runtime().Instantiate(ArenaTemplates::kShop, &shop);
  // The buttons in one row without gaps: cell, hero, epic hero, and the two merge buttons in one
  // place (the chooser shows one of them at a time). Each has its caption over its prices, and each
  // price stands beside its resource's picture (the price labels are named after the resource).
  const char* captions[] = {"Cell", "Hero", "Epic", "Merge", "Merge+"};
  constexpr float kWidth = 124, kGap = 8;
  auto glyphOf = [](const std::string& resource) {
    if (resource == "Wood") return kWood;
    if (resource == "Stone") return kStone;
    if (resource == "Food") return kFood;
    if (resource == "Gold") return kGoldCoin;
    return kSilk;
  };
  int n = 0;
  for (engine::Transform* t : shop.transform().Children()) {
    for (engine::Transform* b : t->object().transform().Children()) {
      Object& o = b->object();
      if (!o.GetComponent<engine::UiGroup>()) continue;
      auto& rect = o.AddComponent<engine::UiRect>();
      rect.SetAnchors({0.5f, 0}, {0.5f, 0});
      rect.SetPivot({0, 0});
      rect.SetAnchoredPosition({kGap + float(std::min(n, 3)) * (kWidth + kGap) - kScreen.x / 2, 110});
      rect.SetSizeDelta({kWidth, 80});
      Paint(o, kCard);
      Text(Element(o, "Caption", {0.5f, 1}, {0, -2}, {kWidth - 8, 28}).object(), "Text", n < 5 ? captions[n] : o.Name(), 20);
      // The first price on the upper row.
      int prices = 0;
      for (engine::Transform* l : o.transform().Children()) prices += l->object().GetComponent<engine::Label>() ? 1 : 0;
      float ly = 4 + 24 * float(std::max(prices - 1, 0));
      for (engine::Transform* l : o.transform().Children())
        if (auto* label = l->object().GetComponent<engine::Label>()) {
          // The price right of its picture, the pair centred in the button.
          auto& lr = l->object().AddComponent<engine::UiRect>();
          lr.SetAnchors({0.5f, 0}, {0.5f, 0});
          lr.SetPivot({0, 0});
          lr.SetAnchoredPosition({-10, ly});
          lr.SetSizeDelta({44, 24});
          label->SetFontSize(20);
          label->SetAlignment(engine::TextAlign::Left);
          Glyph(Element(l->object(), "Icon", {0, 0.5f}, {-26, 0}, {22, 22}).object(), glyphOf(l->object().Name()));
          ly -= 24;
        }
      ++n;
    }
  }
  engine::Button& fight = MakeButton(shop, "Fight", {0.5f, 0}, {0, 14}, {300, 80}, Color::Rgba8(200, 70, 60), "FIGHT", 36);
  fight.object().AddComponent<UI_Fight>();
}

namespace {

// Where a window's panel stands on the screen (from `anchor`, also its pivot: the centre) and how
// large it is.
struct WindowPlace {
  Vec2 at{0, -60};
  Vec2 size{460, 460};
  float titleTop = 40;  // from the panel's top to its title's
  Vec2 anchor{0.5f, 0.5f};
};

// The battle window stands in the band under the arena's board, where the shop was, 10 canvas units
// above the bottom: the board and the heroes' fight stay in sight above it (the board ends 203
// canvas units below the centre of the reference screen, and further down the taller canvas of a
// tall phone, which shows the same board).
constexpr WindowPlace kBelowTheBoard{{0, 10}, {520, 250}, 4, {0.5f, 0}};

// A window of `W` and `kind` under `winds`: its own state with a canvas that follows it, and a panel
// with a title; returns the panel.
template <class W>
Object& Window(Object& winds, TypeWind kind, const std::string& name, const std::string& title, float titleSize = 40,
               WindowPlace place = {}) {
  Object& w = Under(winds, name);
  w.AddComponent<W>().typeWind = kind;
  Object& canvas = StateCanvas(w, "Panel", 100 + static_cast<int>(kind), true);
  Object& safe = SafePanel(canvas, "Safe", kCutoutTop, kCutoutBottom).object();
  Object& body = Element(safe, "Body", place.anchor, place.at, place.size).object();
  Paint(body, kWindow);
  Text(Element(body, "Title", {0.5f, 1}, {0, -place.titleTop}, {440, 60}).object(), "Text", title, titleSize, kGold);
  return body;
}

// One reward line of a result window, `index` lines below the title; the chest line alone has
// the note that no chest place is free (shown by the window only when that is so).
UI_winRewardOne* RewardLine(Object& body, const std::string& name, const std::string& glyph, int index,
                            bool chestNote = false) {
  Object& cont = Element(body, name, {0.5f, 1}, {0, -96 - 42 * float(index)}, {400, 40}).object();
  auto& line = cont.AddComponent<UI_winRewardOne>();
  line.myCont = cont;
  line.myImage = &Glyph(Element(cont, "Image", {0, 0.5f}, {10, 0}, {40, 40}).object(), glyph);
  line.myText = &Text(Element(cont, "Value", {1, 0.5f}, {-10, 0}, {300, 40}).object(), "Text", "", 28);
  if (chestNote) {
    Object& note = Element(cont, "Note", {1, 0.5f}, {-10, -26}, {300, 20}).object();
    Text(note, "Text", "No free chest place", 16);
    note.SetActive(false);
    line.myContText = note;
  }
  return &line;
}

}  // namespace

void BuildWindows(Scene& s, const BattleMap& map) {
  Object& winds = s.CreateObject("Winds");
  Window<WindStd>(winds, TypeWind::Start_WaitingOpponent, "Wind13", "Waiting for the opponent", 32);
  Object& battle =
      Window<UI_WindProcessBattle>(winds, TypeWind::Battle_ProcessBattle, "Wind14", "Battle!", 40, kBelowTheBoard);
  auto* process = battle.GetComponentInParent<UI_WindProcessBattle>();
  // Under the title each side's total, and under it its share of the hero health it began the fight
  // with; the fight's call comes in the lowest row (BuildBanners).
  process->textMy = &Text(Element(battle, "My", {0, 0.5f}, {20, 37}, {200, 50}).object(), "Text", "0", 34,
                          Color::Rgba8(90, 160, 255));
  process->textEnemy = &Text(Element(battle, "Enemy", {1, 0.5f}, {-20, 37}, {200, 50}).object(), "Text", "0", 34,
                             Color::Rgba8(255, 90, 80));
  process->sliderMy = &ShareBar(battle, "SliderMy", {0, 0.5f}, {20, -5}, Color::Rgba8(90, 160, 255));
  process->sliderEnemy = &ShareBar(battle, "SliderEnemy", {1, 0.5f}, {-20, -5}, Color::Rgba8(255, 90, 80));
  Object& won = Window<UI_WindWin2>(winds, TypeWind::WinArena2, "Wind16", "Victory");
  auto* win = won.GetComponentInParent<UI_WindWin2>();
  win->winRewardOne_gem = RewardLine(won, "Gem", "💎", 0);
  win->winRewardOne_hamer = RewardLine(won, "Hammer", "🔨", 1);
  win->winRewardOne_key = RewardLine(won, "Key", "🔑", 2);
  win->winRewardOne_exes = RewardLine(won, "Experience", "⭐", 3);
  win->winRewardOne_cup = RewardLine(won, "Cup", "🏆", 4);
  win->winRewardOne_chest = RewardLine(won, "Chest", "🎁", 5, true);
  Object& lost = Window<UI_WindLoss2>(winds, TypeWind::LossArena2, "Wind17", "Defeat");
  auto* loss = lost.GetComponentInParent<UI_WindLoss2>();
  loss->winRewardOne_exes = RewardLine(lost, "Experience", "⭐", 0);
  loss->winRewardOne_key = RewardLine(lost, "Key", "🔑", 1);
  loss->winRewardOne_cup = RewardLine(lost, "Cup", "🏆", 2);
  // The way back: the result button loads the boot scene, which settles the match in the menu.
  for (Object* body : {&won, &lost}) {
    engine::Button& back =
        MakeButton(*body, "Continue", {0.5f, 0}, {0, 24}, {280, 70}, Color::Rgba8(70, 110, 200), "Continue", 30);
    back.object().AddComponent<SceneLoadButton_int>().n_SceneName = map.resultScene;
  }
  winds.AddComponent<WindManager>();
}

void BuildBanners(Scene& s) {
  Object& root = s.CreateObject("Banners");
  root.AddComponent<UIJustManager>();
  Object& safe = SafePanel(StateCanvas(root, "Canvas", 200, true), "Safe", kCutoutTop, kCutoutBottom).object();
  for (auto [kind, text] : {std::pair{TypeUIJust::Win_Battle, "Battle won"}, std::pair{TypeUIJust::Win_Arena, "You win!"},
                            std::pair{TypeUIJust::Win_Continue, "Tap Continue"},
                            std::pair{TypeUIJust::Lost_Battle, "Battle lost"},
                            std::pair{TypeUIJust::Lost_Continue, "Tap Continue"},
                            std::pair{TypeUIJust::Notion_Battle, "Fight!"}}) {
    // Three rows: the battle's and the match's outcome between the countdown and the windows (clear
    // of both), the fight's call in the battle window's lowest row (below its totals and share bars,
    // so it never meets an outcome while it fades), the hint to continue between the result windows
    // and the tray. The call keeps to the battle window, which stands on the bottom.
    bool low = kind == TypeUIJust::Win_Continue || kind == TypeUIJust::Lost_Continue;
    bool call = kind == TypeUIJust::Notion_Battle;
    float y = low ? -325.0f : call ? 65.0f : 240.0f;
    UiRect& r = Element(safe, "Banner" + std::to_string(int(kind)), {0.5f, call ? 0.0f : 0.5f}, {0, y},
                        {420, low ? 56.0f : 90.0f});
    r.SetPivot({0.5f, 0.5f});
    Object& o = r.object();
    Text(o, "Text", text, low ? 40.0f : 56.0f, kGold);
    auto& banner = o.AddComponent<OneJustElem>();
    banner._typeUIJust = kind;
    banner.typeOneJustElem_show = banner.typeOneJustElem_hide = TypeOneJustElem_show::scale;
    banner.duringShow = banner.duringHide = 0.4f;
    // The fight's call goes by itself; the others stay until the phases hide them.
    if (kind == TypeUIJust::Notion_Battle) {
      banner.isAutoHide = true;
      banner.timeShow = 1.5f;
    }
  }
}

void RegisterFollowerTemplates(engine::Runtime& runtime) {
  struct Marker {
    const char* name;
    TypeUIFollower kind;
    const char* glyph;
  };
  for (Marker m : {Marker{kFollowerStop, TypeUIFollower::stop, "⛔"}, Marker{kFollowerNoWay, TypeUIFollower::noWay, "🚫"}})
    runtime.RegisterTemplate(m.name, [m](Object& o, const nlohmann::json&) {
      // Placed from the canvas's lower-left corner, at the screen point the service gives it.
      auto& rect = o.AddComponent<engine::UiRect>();
      rect.SetAnchors({0, 0}, {0, 0});
      rect.SetSizeDelta({56, 56});
      Glyph(o, m.glyph);
      auto& marker = o.AddComponent<OneFollowerElem>();
      marker._typeUIFollower = m.kind;
      marker._countPool = 1;  // one house is dragged at a time
      marker._offsetMir = {0, 1.4f, 0};  // over the house's picture
    });
}

void BuildFollowers(Scene& s) {
  Object& root = s.CreateObject("Followers");
  auto& followers = root.AddComponent<UIFollowerManager>();
  // They are placed with the battle camera (a headless run has no render world to ask).
  for (Object* o : s.RootObjects())
    if (auto* camera = o->FindInChildren<engine::Camera>(true); camera && camera->object().Tag() == "MainCamera")
      followers.mainCamera = camera;
  Object& canvas = StateCanvas(root, "Canvas", 90, true);
  for (const char* name : {kFollowerStop, kFollowerNoWay})
    if (s.runtime().HasTemplate(name)) s.runtime().Instantiate(name, &canvas);
}

void BuildTutorial(Scene& s, const BattleTutorial& tutorial) {
  Object& guide = s.CreateObject("TutorialMM");
  auto& mm = guide.AddComponent<TutorialMM>();
  guide.AddComponent<TutorialBuildLink>();
  Object& canvas = StateCanvas(guide, "TutorialState", 70, true);
  engine::Handle<Object>* labels[] = {&mm.lable_buildSklad1, &mm.lable_buildBeacon, &mm.lable_buildSklad2};
  // Each label is as wide as its text and stands above its point (its pivot under it), so it names
  // the spot without covering it and the builds near the screen's sides keep it on screen.
  const char* texts[] = {"Build a warehouse", "Build a beacon", "Build another warehouse"};
  const float widths[] = {250, 210, 330};
  for (int i = 0; i < 3; ++i) {
    UiRect& rect = Element(canvas, "Label" + std::to_string(i + 1), {0.5f, 0.5f}, {0, 0}, {widths[i], 48});
    rect.SetPivot({0.5f, -0.9f});
    Object& label = rect.object();
    Paint(label, kPanel, false);
    Text(label, "Text", texts[i], 26, kGold);
    *labels[i] = label;
  }
  Object& land = s.CreateObject("TutorialLand");
  auto& points = land.AddComponent<TutorialLand>();
  for (auto [field, name, p] : {std::tuple{&points.TFM_sklad1, "Sklad1", tutorial.sklad1},
                                std::tuple{&points.TFM_beacon, "Beacon", tutorial.beacon},
                                std::tuple{&points.TFM_sklad2, "Sklad2", tutorial.sklad2}}) {
    Object& o = Under(land, name);
    o.transform().SetPosition({p.x, p.y, 0});
    *field = o;
  }
  // The hands that show the drags and the camera's figure of eight, over the game. The manager sits
  // on the root, in the scene's container, where the tutorial finds it; its layer (canvas, state,
  // widgets) has a container of its own, so the widgets run on the layer's state, and the layer is
  // drawn only while a hint has it on the stack.
  Object& root = s.CreateObject("Hands");
  auto& manager = root.AddComponent<HandManager>();
  manager.countHandAnim = 0;
  Object& hands = StateCanvas(root, "Canvas", 300, true);
  hands.AddComponent<HandCanvas>();
  // The drag hint's trail, one canvas unit long at x-scale 1 and turned about its start; the static
  // hand runs along it with its fingertip on the point (positions are canvas units from the bottom
  // left corner, as the hints give them).
  Object& slider = Fill(hands, "Slider").object();
  UiRect& line = Element(slider, "Line", {0, 0}, {0, 0}, {1, 14});
  line.SetPivot({0, 0.5f});
  Paint(line.object(), Color{1, 1, 1, 0.45f}, false);
  slider.AddComponent<HandSlider>().line = line.object();
  UiRect& still = Element(hands, "Static", {0, 0}, {0, 0}, {72, 72});
  still.SetPivot({0.45f, 0.92f});
  Glyph(still.object(), "👆");
  manager.handStatic = still.object();
  // The figure of eight round the screen's centre; the hand goes and comes with its widget.
  Object& eight = Fill(hands, "Eight").object();
  Object& figure = Element(eight, "Figure", {0.5f, 0.5f}, {0, 0}, {72, 72}).object();
  Glyph(figure, "👆");
  eight.AddComponent<HandInfinity>().RT_hand = figure;
}

}  // namespace zonehold::battle_ui
