#include "meta/scene/MetaScene.h"

#include <string>
#include <vector>

#include "battle/records/CardSaver.h"
#include "battle/records/DataArenaMM.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderApi.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "framework/feedback/VibroManager.h"
#include "framework/flow/KeptRoot.h"
#include "framework/flow/SceneState.h"
#include "framework/flow/SceneStateManager.h"
#include "framework/saves/SaverManager.h"
#include "framework/windows/ButtonWindOpen.h"
#include "framework/windows/CanvasController.h"
#include "framework/windows/WindManager.h"
#include "framework/windows/WindStd.h"
#include "meta/hub/MetaUi.h"
#include "meta/ladder/M_ArenaMM.h"
#include "meta/ladder/M_WindInfoArena.h"
#include "meta/ladder/M_but_PVP.h"
#include "meta/menu/M_Bottom.h"
#include "meta/menu/M_FindOpp.h"
#include "meta/menu/M_Wind_CheckBeforBattle.h"
#include "meta/menu/M_Wind_FindOpponent.h"
#include "meta/menu/MetaMM.h"
#include "meta/menu/UI_nLevel.h"
#include "meta/profile/M_tmp.h"
#include "meta/scene/MenuCardParts.h"
#include "meta/scene/MenuWindows.h"
#include "meta/scene/MetaSceneResults.h"
#include "meta/scrollview/PageDotManager.h"

namespace zonehold {

using namespace engine;
using namespace meta_ui;

namespace {

// A placeholder tab window: a title and a line under it.
void PlainTab(Object& winds, TypeWind kind, const std::string& title) {
  Object& body = MakeWindow(winds, kind, "Wind" + std::to_string(static_cast<int>(kind)), true);
  Text(Element(body, "Title", {0.5f, 1}, {0, -30}, {500, 50}).object(), "Text", title, 34, kGold);
  Text(Element(body, "Note", {0.5f, 0.5f}, {0, 0}, {460, 40}).object(), "Text", "Nothing here yet", 22, kDim);
}

// A counter of the top bar: an icon (an emoji of the art font) and the value of `key`; its icon is
// where rewards fly to.
FlyTarget Counter(Object& bar, const std::string& name, float x, const std::string& icon, DataMainPeremen key,
                  TypeUIFly_target kind) {
  UiRect& box = InColumn(bar, name, {0, 1}, {x, -(kTopBar - 44) / 2}, {110, 44});
  Paint(box.object(), Color::Rgba8(10, 14, 26), false);
  UiRect& target = Element(box.object(), "target_" + name, {0, 0.5f}, {4, 0}, {36, 36});
  Glyph(target.object(), "Icon", {0.5f, 0.5f}, {0, 0}, {30, 30}, icon);
  UiRect& value = Element(box.object(), "Value", {1, 0.5f}, {-6, 0}, {66, 36});
  Text(value.object(), "Text", "0", 22).SetAlignment(TextAlign::Right);
  value.object().AddComponent<M_tmp>().dataMainPeremen = key;
  return {kind, &target.object()};
}

// A bar at the screen's top or bottom edge: a panel clear of a tall screen's cut-outs whose items
// stand in a row of the reference width at its edge, on a band across the whole width that reaches
// the screen's edge.
UiRect& EdgeBar(Object& main, const std::string& name, bool top, float height) {
  UiRect& bar = SafePanel(main, name, top ? kCutoutTop : 0, top ? 0 : kCutoutBottom);
  Paint(Band(bar.object(), "Back", top, 0, height, top ? kCutoutTop : kCutoutBottom).object(), kBar);
  return bar;
}

std::vector<FlyTarget> BuildTopBar(Object& main) {
  UiRect& bar = EdgeBar(main, "TopBar", true, kTopBar);
  UiRect& avatar = InColumn(bar.object(), "Avatar", {0, 1}, {10, -(kTopBar - 64) / 2}, {64, 64});
  Paint(avatar.object(), Color::Rgba8(90, 120, 190));
  Text(avatar.object(), "Face", "\xE2\x98\xBA", 40);  // a smiling face
  UiRect& level = InColumn(bar.object(), "Level", {0, 1}, {80, -(kTopBar - 40) / 2}, {96, 40});
  Text(level.object(), "Text", "1 Level", 22, kGold).object().AddComponent<UI_nLevel>();
  using K = DataMainPeremen;
  using T = TypeUIFly_target;
  return {Counter(bar.object(), "gem", 180, kGemGlyph, K::Meta_Gem, T::target_gem),
          Counter(bar.object(), "hamer", 300, kHammerGlyph, K::Meta_hamer, T::target_hamer),
          Counter(bar.object(), "key", 420, kKeyGlyph, K::Meta_key, T::target_key)};
}

M_BottomOne& Tab(Object& bar, TypeMetaVkladka type, int slot, const std::string& caption, const std::string& glyph) {
  constexpr float w = 540.0f / 6;
  UiRect& r = InColumn(bar, "Tab" + caption, {0, 0}, {slot * w, 0}, {w, kTabBar});
  Image& hit = Paint(r.object(), Color{0, 0, 0, 0});
  auto& button = r.object().AddComponent<Button>();
  button.SetTargetGraphic(&hit);
  auto& one = r.object().AddComponent<M_BottomOne>();
  one.typeMetaVkladka = type;
  one.myButton = &button;

  UiRect& inactive = Fill(r.object(), "InActiv");
  Label& icon = Text(Element(inactive.object(), "Icon", {0.5f, 0.5f}, {0, 14}, {48, 48}).object(), "Text", glyph, 36);
  Label& text = Text(Element(inactive.object(), "Caption", {0.5f, 0}, {0, 10}, {w, 28}).object(), "Text", caption, 18);
  UiRect& active = Fill(r.object(), "Activ");
  Paint(active.object(), kTabActive, false);
  Text(Element(active.object(), "Icon", {0.5f, 0.5f}, {0, 18}, {56, 56}).object(), "Text", glyph, 44, kGold);
  Text(Element(active.object(), "Caption", {0.5f, 0}, {0, 8}, {w, 30}).object(), "Text", caption, 22, kGold);
  // In the corner, clear of the larger icon of the open tab.
  UiRect& dot = Element(r.object(), "Circl", {1, 1}, {-5, -5}, {16, 16});
  Paint(dot.object(), Color::Rgba8(230, 40, 40), false);

  one.gob_inActiv = &inactive.object();
  one.gob_Activ = &active.object();
  one.image_iconActiv = &icon;
  one.txt_textActiv = &text;
  one.gobCircl = &dot.object();
  return one;
}

void BuildTabBar(Object& main) {
  UiRect& bar = EdgeBar(main, "M_Bottom", false, kTabBar);
  auto& bottom = bar.object().AddComponent<M_Bottom>();
  struct T {
    TypeMetaVkladka type;
    const char* caption;
    const char* glyph;
  };
  const T tabs[] = {{TypeMetaVkladka::Cards, "Cards", "\xE2\x99\xA0"},     // spade
                    {TypeMetaVkladka::Collect, "Collect", "\xE2\x9D\x96"}, // four diamonds
                    {TypeMetaVkladka::Battle, "Battle", "\xE2\x9A\x94"},   // crossed swords
                    {TypeMetaVkladka::Base, "Base", "\xE2\x8C\x82"},       // house
                    {TypeMetaVkladka::Ranks, "Ranks", "\xE2\x99\x9B"},     // a crown
                    {TypeMetaVkladka::Events, "Events", "\xE2\x9C\xA6"}};  // four-pointed star
  int slot = 0;
  for (const T& t : tabs) bottom.M_BottomOneS.emplace_back(&Tab(bar.object(), t.type, slot++, t.caption, t.glyph));
}

// A battle button `y` above the bottom of `parent`: the fee look (caption and price) and the no-fee look.
M_but_PVP& BattleButton(Object& parent, float y) {
  UiRect& buttonRect = Element(parent, "but_PVP", {0.5f, 0}, {0, y}, {260, 88});
  Image& image = Paint(buttonRect.object(), kGreen);
  auto& button = buttonRect.object().AddComponent<Button>();
  button.SetTargetGraphic(&image);
  auto& pvp = buttonRect.object().AddComponent<M_but_PVP>();
  pvp.buttonThis = &button;
  UiRect& fee = Fill(buttonRect.object(), "group_fee");
  pvp.group_fee = &fee.object().AddComponent<UiGroup>();
  Text(Element(fee.object(), "Caption", {0.5f, 1}, {0, -4}, {240, 46}).object(), "Text", "BATTLE", 36);
  pvp.textPrice = &Text(Element(fee.object(), "Price", {0.5f, 0}, {10, 4}, {120, 32}).object(), "Text", "0", 24);
  Glyph(fee.object(), "Gem", {0.5f, 0}, {-40, 4}, {28, 28}, kGemGlyph);
  UiRect& notfee = Fill(buttonRect.object(), "group_notfee");
  pvp.group_notfee = &notfee.object().AddComponent<UiGroup>();
  Text(notfee.object(), "Caption", "BATTLE", 40);
  return pvp;
}

// The Battle window: league badge and experience bar, the carousel with its dots, the battle and
// info buttons and the chest slots, in the four groups the match result fades.
Object& BuildBattleWindow(Object& winds, ResultViews& views) {
  Object& body = MakeWindow(winds, TypeWind::Meta_Battle, "Wind1201", true);
  auto group = [&](const std::string& name, Handle<UiGroup>& out) -> Object& {
    UiRect& g = Fill(body, name);
    out = &g.object().AddComponent<UiGroup>();
    return g.object();
  };
  BuildLeagueBadge(body);
  BuildExperienceBar(group("group_Experience", views.group_Experience));

  Object& ladder = group("group_arena", views.group_Arena);
  UiRect& view = Element(ladder, "Carousel", {0.5f, 0.5f}, {0, 50}, {0, 360});
  view.SetAnchors({0, 0.5f}, {1, 0.5f});  // across the whole width: a wide screen shows more of the next cards
  Paint(view.object(), Color{0, 0, 0, 0});
  view.object().AddComponent<RectMask>();
  auto& paged = view.object().AddComponent<PagedScrollView>();
  paged.snapType = SnapType::ELASTIC;
  paged.snapTowards = SnapTowards::CLOSEST;
  paged.endOfScrollBehaviour = EndOfScrollBehaviour::STOP;
  paged.scrollAxis = ScrollAxis::HORIZONTAL;
  paged.SetSnapSpeed(10);
  paged.layoutElementSpacing = 40;
  UiRect& content = Element(view.object(), "container", {0.5f, 0.5f}, {0, 0}, {320, 340});
  auto& fit = content.object().AddComponent<FitToContent>();
  fit.horizontalFit = FitMode::PreferredSize;
  paged.SetContent(&content);
  paged.SetViewport(&view);

  UiRect& dots = Element(ladder, "Dots", {0.5f, 0}, {0, 226}, {400, 24});
  auto& row = dots.object().AddComponent<HorizontalLayoutGroup>();
  row.spacing = 10;
  row.childAlignment = ChildAlignment::MiddleCenter;
  row.childControlWidth = row.childControlHeight = false;
  row.childForceExpandWidth = row.childForceExpandHeight = false;
  auto& dotManager = dots.object().AddComponent<PageDotManager>();
  dotManager.pageDotPrefab = kPageDotTemplate;
  dotManager.SetPagedScrollView(&paged);

  Object& play = group("group_play", views.group_MainButton);
  BattleButton(play, 124);

  UiRect& info = Element(play, "but_Info", {0.5f, 0}, {185, 138}, {60, 60});
  Paint(info.object(), Color::Rgba8(80, 100, 150));
  info.object().AddComponent<Button>();
  Text(info.object(), "Text", "i", 34);
  info.object().AddComponent<ButtonWindOpen>().typeWind = TypeWind::Meta_InfoArena;

  BuildChestSlots(group("group_chests", views.group_Chest), views);
  return content.object();
}

void BuildFindOpponent(Object& winds) {
  Object& body = MakeWindow<M_Wind_FindOpponent>(winds, TypeWind::Meta_FindOpponent, "Wind1204", false,
                                                 Color::Rgba8(16, 20, 34));
  auto& find = body.AddComponent<M_FindOpp>();
  const Color backs[] = {Color::Rgba8(60, 90, 150), Color::Rgba8(120, 70, 140), Color::Rgba8(60, 130, 100),
                         Color::Rgba8(150, 100, 60)};
  for (int i = 0; i < 4; ++i) {
    UiRect& g = Element(body, "Grandient" + std::to_string(i), {0.5f, 0.5f}, {0, 80}, {380, 300});
    Paint(g.object(), backs[i], false);
    find.Grandient.emplace_back(&g.object());
  }
  find.textArena = &Text(Element(body, "Arena", {0.5f, 0.5f}, {0, 190}, {380, 60}).object(), "Text", "Arena 1", 44, kGold);
  find.imageMain = &Paint(Element(body, "Picture", {0.5f, 0.5f}, {0, 50}, {200, 200}).object(), Color::White(), false);
  Text(Element(body, "Searching", {0.5f, 0.5f}, {0, -130}, {480, 50}).object(), "Text", "Finding an opponent...", 30);
}

void BuildNoInternet(Object& winds) {
  Object& body = MakeWindow<M_Wind_NoInter>(winds, TypeWind::Meta_NoInter, "Wind1208", false, Color::Rgba8(16, 20, 34));
  Text(Element(body, "Title", {0.5f, 0.5f}, {0, 30}, {480, 60}).object(), "Text", "No internet", 40, kGold);
  Text(Element(body, "Note", {0.5f, 0.5f}, {0, -30}, {480, 40}).object(), "Text", "Waiting for the connection...", 24);
  // Closing it gives up waiting: back to the menu.
  CloseButton(body);
}

// Nothing opens it; its button goes on to the find-opponent window.
void BuildCheckBeforBattle(Object& winds) {
  Object& body = MakeWindow<M_Wind_CheckBeforBattle>(winds, TypeWind::Meta_CheckBeforBattle, "Wind1207", true);
  Text(Element(body, "Title", {0.5f, 1}, {0, -40}, {500, 50}).object(), "Text", "Ready?", 36, kGold);
  Button& go = MakeButton(body, "ButtonPVP", {0.5f, 0}, {0, 60}, {260, 88}, kGreen, "BATTLE", 36);
  // The window component sits two levels up, on the window object.
  if (auto* w = body.Parent()->Parent()->GetComponent<M_Wind_CheckBeforBattle>()) w->ButtonPVP = &go;
}

// A row of the info window with a caption on the left; what it shows goes on its right.
Object& CaptionRow(Object& parent, const std::string& name, float y, const std::string& caption) {
  UiRect& row = Element(parent, name, {0.5f, 1}, {0, y}, {440, 40});
  Label& c = Text(Element(row.object(), "Caption", {0, 0.5f}, {0, 0}, {260, 40}).object(), "Text", caption, 24, kDim);
  c.SetAlignment(TextAlign::Left);
  return row.object();
}

// A row of the info window: a value with its icon (an emoji) on the right.
Handle<Label> InfoRow(Object& parent, const std::string& name, float y, const std::string& caption,
                      const std::string& icon) {
  Object& row = CaptionRow(parent, name, y, caption);
  Glyph(row, "Icon", {1, 0.5f}, {-136, 0}, {30, 30}, icon);
  Label& v = Text(Element(row, "Value", {1, 0.5f}, {0, 0}, {120, 40}).object(), "Text", "0", 26);
  v.SetAlignment(TextAlign::Right);
  return &v;
}

// A row of the info window with a picture on the right (a chest).
Handle<Image> PictureRow(Object& parent, const std::string& name, float y, const std::string& caption) {
  Object& row = CaptionRow(parent, name, y, caption);
  return &Paint(Element(row, "Picture", {1, 0.5f}, {0, 0}, {44, 44}).object(), Color::White(), false);
}

void BuildInfoArena(Object& winds) {
  Object& body = MakeWindow<M_WindInfoArena>(winds, TypeWind::Meta_InfoArena, "Wind1205", true, Color::Rgba8(24, 30, 52));
  auto* info = body.Parent()->Parent()->GetComponent<M_WindInfoArena>();
  info->txt_title = &Text(Element(body, "Title", {0.5f, 1}, {0, -20}, {400, 50}).object(), "Text", "Arena", 38, kGold);
  info->imageMain = &Paint(Element(body, "Picture", {0.5f, 1}, {0, -72}, {96, 96}).object(), Color::White(), false);
  Text(Element(body, "WinHeader", {0.5f, 1}, {0, -172}, {440, 34}).object(), "Text", "One win", 28);
  info->txt_reward_Gem = InfoRow(body, "Gem", -208, "Gems", kGemGlyph);
  info->txt_reward_Hamer = InfoRow(body, "Hamer", -246, "Hammers", kHammerGlyph);
  info->txt_reward_Key = InfoRow(body, "Key", -284, "Keys", kKeyGlyph);
  info->txt_reward_Cup = InfoRow(body, "Cup", -322, "Cups", kCupGlyph);
  info->gob_reward_Cup = info->txt_reward_Cup.Get()->object().Parent()->Parent();  // the whole row
  info->txt_reward_Experience = InfoRow(body, "Experience", -360, "Experience", kExperienceGlyph);
  info->img_reward_chest = PictureRow(body, "Chest", -398, "Chest");
  UiRect& complete = Element(body, "rewardArena", {0.5f, 1}, {0, -446}, {460, 172});
  Paint(complete.object(), kPanel, false);
  info->gobrewardArena = &complete.object();
  Text(Element(complete.object(), "Header", {0.5f, 1}, {0, -6}, {440, 36}).object(), "Text", "Completing the arena", 26);
  info->txt_rewardArena_Gem = InfoRow(complete.object(), "Gem", -44, "Gems", kGemGlyph);
  info->txt_rewardArena_Hamer = InfoRow(complete.object(), "Hamer", -84, "Hammers", kHammerGlyph);
  info->img_rewardArena_chest = PictureRow(complete.object(), "Chest", -124, "Chest");

  BattleButton(body, 40);
  CloseButton(body);
}

// One arena card: a panel with the arena's title and picture, its cup progress, the cups of a win
// and a loss, the victory reward, and a lock overlay with the unlock need.
void BuildArenaCard(Object& root, const nlohmann::json&) {
  auto& rect = root.AddComponent<UiRect>();
  rect.SetSizeDelta({320, 340});
  Paint(root, kPanel);
  auto& card = root.AddComponent<M_Arena>();
  card.textArena = &Text(Element(root, "Title", {0.5f, 1}, {0, -10}, {300, 44}).object(), "Text", "Arena", 32, kGold);
  UiRect& picture = Element(root, "Picture", {0.5f, 0.5f}, {0, 30}, {260, 150});
  Paint(picture.object(), Color::Rgba8(70, 120, 80), false);
  UiRect& art = Element(picture.object(), "Art", {0.5f, 0.5f}, {0, 0}, {130, 130});
  card.imageMain = &Paint(art.object(), Color::White(), false);

  UiRect& cups = Element(root, "ViewCup", {0.5f, 0}, {0, 62}, {280, 28});
  card.gobViewCup = &cups.object();
  Paint(cups.object(), kTextTrack, false);
  Object& sliderObject = cups.object();
  UiRect& fill = Element(sliderObject, "Fill", {0, 0.5f}, {0, 0}, {0, 0});  // the slider sets its anchors
  Paint(fill.object(), kGold, false);
  auto& slider = sliderObject.AddComponent<Slider>();
  slider.SetFillRect(&fill);
  slider.SetInteractable(false);
  card.mySlider_cup = &slider;
  card.txt_Text_cup = &Text(cups.object(), "Text", "0 / 0", 20, kTrackText);
  UiRect& win = Element(root, "PlusWin", {0, 0}, {20, 26}, {80, 34});
  card.gobPlusWin = &win.object();
  card.textPlusWin = &Text(win.object(), "Text", "+0", 24, Color::Rgba8(120, 230, 120));
  Text(Element(win.object(), "Caption", {0.5f, 0}, {0, -18}, {80, 20}).object(), "Text", "a win", 16, kDim);
  UiRect& loss = Element(root, "PlusLoss", {1, 0}, {-20, 26}, {80, 34});
  card.gobPlusLoss = &loss.object();
  card.textPlusLoss = &Text(loss.object(), "Text", "-0", 24, Color::Rgba8(240, 110, 110));
  Text(Element(loss.object(), "Caption", {0.5f, 0}, {0, -18}, {80, 20}).object(), "Text", "a loss", 16, kDim);
  UiRect& rewards = Element(root, "VictoryRewards", {0.5f, 0}, {0, 26}, {120, 34});
  card.gob_VictoryRewards = &rewards.object();
  card.txt_VictoryRewards_gem = &Text(rewards.object(), "Text", "0", 24, Color::Rgba8(110, 220, 255));
  Glyph(rewards.object(), "Gem", {0, 0.5f}, {0, 0}, {28, 28}, kGemGlyph);
  card.txt_VictoryRewards_chest = &Paint(Element(rewards.object(), "Chest", {1, 0.5f}, {0, 0}, {34, 34}).object(),
                                         Color::White(), false);
  UiRect& done = Element(root, "Completed", {0.5f, 0}, {0, 52}, {280, 44});
  card.gobArenaCompleted = &done.object();
  Text(done.object(), "Text", "Completed!", 30, kGold);
  UiRect& infoIcon = Element(root, "IconInfo", {1, 1}, {-10, -10}, {30, 30});
  card.gobiconInfo = &infoIcon.object();
  Text(infoIcon.object(), "Text", "i", 22, kDim);

  UiRect& lock = Fill(root, "Lock");
  Paint(lock.object(), Color{0, 0, 0, 0.55f}, false);
  card.gobLock = &lock.object();
  // On the arena's picture, wholly (a wide screen shows the next, locked card beside the current one).
  Text(Element(lock.object(), "Icon", {0.5f, 0.5f}, {0, 30}, {124, 44}).object(), "Text", "LOCKED", 26, kDim);
  UiRect& need = Element(root, "NeedCup", {0.5f, 0}, {0, 40}, {300, 70});
  card.gobNeedCup = &need.object();
  card.textNeedCup = &Text(need.object(), "Text", "", 22);
}

void BuildPageDot(Object& root, const nlohmann::json&) {
  auto& rect = root.AddComponent<UiRect>();
  rect.SetSizeDelta({16, 16});
  Image& image = Paint(root, Color::White());
  auto& button = root.AddComponent<Button>();
  button.SetTargetGraphic(&image);
  auto& dot = root.AddComponent<PageDot>();
  dot.selectedColor = kGold;
  dot.defaultColor = Color::Rgba8(90, 100, 130);
  dot.SetButton(&button);
}

}  // namespace

void RegisterMetaTemplates(Runtime& runtime) {
  if (!runtime.HasTemplate(kArenaCardTemplate)) runtime.RegisterTemplate(kArenaCardTemplate, BuildArenaCard);
  if (!runtime.HasTemplate(kPageDotTemplate)) runtime.RegisterTemplate(kPageDotTemplate, BuildPageDot);
  RegisterResultTemplates(runtime);
}

void BuildMetaScene(Scene& scene) {
  RegisterMetaTemplates(scene.runtime());
  BuildKeptRoot(scene);

  // The menu's main state: its canvas holds the bars and lies above the open tab window.
  Object& main = MakeCanvas(scene.CreateObject("Main"), "Canvas", 0);
  main.CreateContainer();
  main.AddComponent<UiGroup>();
  auto& mainState = main.AddComponent<SceneState>();
  mainState.updateParentState = true;  // the bars lie over the open tab, which goes on updating
  main.AddComponent<CanvasController>();

  Object& backdrop = MakeCanvas(scene.CreateObject("Backdrop"), "Canvas", -100);
  Paint(Fill(backdrop, "Fill").object(), kBackdrop, false);

  Object& winds = scene.CreateObject("Winds");
  ResultViews views;
  Object& cards = BuildBattleWindow(winds, views);
  PlainTab(winds, TypeWind::Meta_Events, "Events");
  BuildInfoArena(winds);
  BuildFindOpponent(winds);
  BuildNoInternet(winds);
  BuildCheckBeforBattle(winds);
  BuildRanksWindows(winds);
  BuildChestWindows(winds);
  winds.AddComponent<WindManager>();

  std::vector<FlyTarget> flyTargets = BuildTopBar(main);
  BuildTabBar(main);
  BuildMenuOverlays(scene, flyTargets);

  // Over everything while the menu takes no taps (a load under way, a battle on its way).
  Object& block = MakeCanvas(scene.CreateObject("Blocker"), "Canvas", 20000);
  Paint(Fill(block, "Fill").object(), Color{0, 0, 0, 0});
  block.SetActive(false);

  // The services come last, so that the menu service, when it is created, finds the tab bar and the
  // windows live (every service is bound before anything is injected, wherever it sits).
  Object& services = scene.CreateObject("Services");
  auto& arenaStore = services.AddComponent<DataArenaMM>();
  arenaStore.arenaTableS = DataArenaMM::LoadTables(scene.runtime().editorData());
  services.AddComponent<CardSaver>().xxxTableS = CardSaver::LoadTables(scene.runtime().editorData());
  services.AddComponent<SaverManager>();
  services.AddComponent<VibroManager>();
  AddResultServices(services, views);
  services.AddComponent<SceneStateManager>().InitialStates.emplace_back(mainState);
  auto& arenas = services.AddComponent<M_ArenaMM>();
  arenas.template_M_Arena = kArenaCardTemplate;
  arenas.contentForArena = &cards;
  auto& meta = services.AddComponent<MetaMM>();
  meta.sceneStateMain = &mainState;
  meta.blocker = &block;

  BuildMenuCardParts(scene);
}

}  // namespace zonehold
