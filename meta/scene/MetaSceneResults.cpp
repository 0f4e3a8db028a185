/*
 * Builds the menu's league badge, experience bar, chest slots, ranks and chest windows, flying
 * icons and new-league banner, and adds the services that drive them. BuildMetaScene sets the
 * order: templates are registered first, because the small ranks window and the fly layer
 * instantiate them while they are being built. The battle window then passes a ResultViews along,
 * in which BuildChestSlots records the slots and the chest's flight start beside the fade groups
 * its caller stored. AddResultServices comes after that and hands those records to the chest and
 * result services, so an earlier call would give them empty handles.
 */
#include "meta/scene/MetaSceneResults.h"

#include <optional>
#include <string>

#include "battle/records/DataChestMM.h"
#include "battle/rules/ConfigManager.h"
#include "battle/rules/ConfigMM.h"
#include "engine/core/Scene.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "framework/overlays/OneFlyElem.h"
#include "framework/overlays/OneJustElem.h"
#include "framework/overlays/UIFlyManager.h"
#include "framework/overlays/UIJustManager.h"
#include "meta/chests/M_Chest.h"
#include "meta/chests/M_ChestMM.h"
#include "meta/chests/UI_Wind_Chest.h"
#include "meta/chests/UI_Wind_OpenChest.h"
#include "meta/ladder/DataLigaMM.h"
#include "meta/ladder/M_Experience.h"
#include "meta/ladder/M_RankOne.h"
#include "meta/ladder/M_WindRanks.h"
#include "meta/ladder/M_liga.h"
#include "meta/menu/M_ActMM.h"
#include "meta/scene/MenuWindows.h"

namespace zonehold {

using namespace engine;
using namespace meta_ui;

namespace {

constexpr const char* kGem = kGemGlyph;
constexpr const char* kHammer = kHammerGlyph;
constexpr const char* kKey = kKeyGlyph;
constexpr const char* kNewCardGlyph = "\xF0\x9F\x8E\x81";  // a wrapped gift

// A bar of `size` with a coloured fill, as a non-interactive slider.
Slider& Bar(Object& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, Color fillColor,
            Color track = Color::Rgba8(12, 16, 28)) {
  // The track object itself carries the Slider, so callers can hang further children, such as a
  // figure, on the slider's object. No range or value is set here; that is left to whoever holds
  // the returned slider.
  UiRect& back = Element(parent, name, anchor, pos, size);
  Paint(back.object(), track, false);
  UiRect& fill = Element(back.object(), "Fill", {0, 0.5f}, {0, 0}, {0, 0});  // the slider sets its anchors
  Paint(fill.object(), fillColor, false);
  auto& slider = back.object().AddComponent<Slider>();
  slider.SetFillRect(&fill);
  slider.SetInteractable(false);
  return slider;
}

Image& Picture(Object& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
  // White is the neutral tint, so a sprite set later keeps its own colours.
  return Paint(Element(parent, name, anchor, pos, size).object(), Color::White(), false);
}

// A template entry that puts the sprite it is given into `image`.
UIElemExtension::Shablon SpriteInto(Image& image) {
  // The entry points at the image it fills, so both belong under the same root: the flying chest's
  // image sits on the element itself, the banner's two icons on its children.
  UIElemExtension::Shablon s;
  s.typeIn = UIElemExtension::TypeParamIn::Sprite_img;
  s.typeChangeObject = UIElemExtension::TypeChangeObject::Image;
  s.typeChangeImage = UIElemExtension::TypeChangeImage::sprite;
  s.myImage = &image;
  return s;
}

// One ranks row: rank, avatar, handle (shown as typed: no markup), cups with a trophy.
void BuildRankRow(Object& root, Color back) {
  // Both ranks templates share this recipe and differ in the back colour alone, so a change of
  // layout here moves the player's own row and the others together. The row is 480 wide, the same
  // as the content column RowList makes for it.
  auto& rect = root.AddComponent<UiRect>();
  rect.SetSizeDelta({480, 52});
  auto& element = root.AddComponent<LayoutElement>();
  element.preferredHeight = 52;
  element.preferredWidth = 480;
  Paint(root, back, false);
  auto& row = root.AddComponent<M_RankOne>();
  Label& rank = Text(Element(root, "Lvl", {0, 0.5f}, {6, 0}, {60, 44}).object(), "Text", "1", 22, kGold);
  row.text_Lvl = &rank;
  row.imageIcon = &Picture(root, "Icon", {0, 0.5f}, {72, 0}, {44, 44});
  Label& name = Text(Element(root, "Name", {0, 0.5f}, {126, 0}, {250, 44}).object(), "Text", "", 22);
  name.SetAlignment(TextAlign::Left);
  FitsItsBox(name);  // a name at the allowed length is drawn smaller, clear of the cups
  row.text_name = &name;
  Label& cups = Text(Element(root, "Cup", {1, 0.5f}, {-40, 0}, {80, 44}).object(), "Text", "0", 22);
  cups.SetAlignment(TextAlign::Right);
  row.text_cup = &cups;
  Glyph(root, "Trophy", {1, 0.5f}, {-6, 0}, {28, 28}, kCupGlyph);
}

// A flying icon: an emoji of the art font over a pooled element.
void BuildFlyIcon(Object& root, TypeUIFly kind, const char* glyph, int pool) {
  // The picture is fixed by the template, so this element gets no sprite entry, unlike the flying
  // chest. The pool count is 20 for gems, hammers and keys, which fly in numbers, and 1 for the
  // chest.
  root.AddComponent<UiRect>().SetSizeDelta({34, 34});
  Glyph(root, "Icon", {0.5f, 0.5f}, {0, 0}, {32, 32}, glyph);
  auto& e = root.AddComponent<OneFlyElem>();
  e._typeUIFly = kind;
  e._countPool = pool;
}

// A list of rows in a scroll view; returns the content the rows go under.
Object& RowList(Object& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, ScrollView*& view) {
  UiRect& viewport = Element(parent, name, anchor, pos, size);
  // This backing takes touches while the rows' own paint does not, so a drag begun on a row or in
  // the gap between two rows lands on the object that carries the ScrollView.
  Paint(viewport.object(), Color::Rgba8(20, 26, 44));
  viewport.object().AddComponent<RectMask>();
  // The caller's pointer is set here, before the return, so it may be read once the call is over;
  // both ranks windows store it as their scrollRect.
  view = &viewport.object().AddComponent<ScrollView>();
  view->horizontal = false;
  // The content hangs from the top centre with no height and grows downwards as rows come in,
  // through the fitter below. Ten rows of 52 with gaps of 4 need 10 * 52 + 9 * 4 = 556 units: they
  // fit the 650-high list of the large window but scroll in the 500-high list of the small one.
  UiRect& content = Element(viewport.object(), "Content", {0.5f, 1}, {0, 0}, {480, 0});
  auto& column = content.object().AddComponent<VerticalLayoutGroup>();
  column.spacing = 4;
  // The column places the rows but neither resizes nor stretches them, so they keep the 480 x 52
  // that BuildRankRow gave them.
  column.childControlWidth = column.childControlHeight = false;
  column.childForceExpandWidth = column.childForceExpandHeight = false;
  column.childAlignment = ChildAlignment::UpperCenter;
  content.object().AddComponent<FitToContent>().verticalFit = FitMode::PreferredSize;
  view->SetContent(&content);
  view->SetViewport(&viewport);
  return content.object();
}

}  // namespace

// A name that is already registered is left alone, so building the menu scene again in the same
// runtime does no harm. It has to run before BuildRanksWindows and BuildMenuOverlays, which
// instantiate some of these names directly.
void RegisterResultTemplates(Runtime& runtime) {
  auto reg = [&](const char* name, TemplateRecipe build) {
    if (!runtime.HasTemplate(name)) runtime.RegisterTemplate(name, std::move(build));
  };
  reg(kRankOneTemplate, [](Object& root, const nlohmann::json&) { BuildRankRow(root, kPanel); });
  reg(kRankOneMyTemplate, [](Object& root, const nlohmann::json&) { BuildRankRow(root, kTabActive); });
  reg("FlyGem", [](Object& root, const nlohmann::json&) { BuildFlyIcon(root, TypeUIFly::gem, kGem, 20); });
  reg("FlyHamer", [](Object& root, const nlohmann::json&) { BuildFlyIcon(root, TypeUIFly::hamer, kHammer, 20); });
  reg("FlyKey", [](Object& root, const nlohmann::json&) { BuildFlyIcon(root, TypeUIFly::key, kKey, 20); });
  // The chest's look depends on which chest was won, so the image starts blank and takes its
  // sprite through a template entry when the element is shown.
  reg("FlyChest", [](Object& root, const nlohmann::json&) {
    root.AddComponent<UiRect>().SetSizeDelta({80, 80});
    Image& image = Paint(root, Color::White(), false);
    auto& e = root.AddComponent<OneFlyElem>();
    e._typeUIFly = TypeUIFly::Chest;
    e._countPool = 1;
    e.shablonS.push_back(SpriteInto(image));
  });
}

// The picture covers 6 to 86 from the left edge, and the name and the cups bar both start at 92,
// clear of it.
void BuildLeagueBadge(Object& body) {
  UiRect& badge = InColumn(body, "LeagueBadge", {0, 1}, {12, -10}, {250, 100});
  Paint(badge.object(), Color::Rgba8(70, 56, 40));
  auto& liga = badge.object().AddComponent<M_liga>();
  liga.imgLiga = &Picture(badge.object(), "Picture", {0, 0.5f}, {6, 0}, {80, 80});
  Label& name = Text(Element(badge.object(), "Name", {0, 1}, {92, -6}, {152, 30}).object(), "Text", "", 20, kGold);
  name.SetAlignment(TextAlign::Left);
  liga.nameLiga = &FitsItsBox(name);
  // The lighter track is passed because the cups figure is written across the bar and one dark
  // text must read on both the track and the gold fill.
  liga.mySlider = &Bar(badge.object(), "Cups", {0, 0}, {92, 14}, {150, 26}, kGold, kTextTrack);
  // The figure goes on the slider's own object after the fill, so it is drawn over the fill and
  // stays put while the fill changes.
  Label& cups = Text(liga.mySlider.Get()->object(), "Text", "0/0", 18, kTrackText);
  liga.countCup = &cups;
}

void BuildExperienceBar(Object& group) {
  // In the 540-unit column the box runs from 540 - 12 - 262 = 266 to 528. The league badge ends at
  // 12 + 250 = 262, which leaves a gap of 4, so neither can grow wider without touching the other.
  UiRect& box = InColumn(group, "Experience", {1, 1}, {-12, -10}, {262, 100});
  Paint(box.object(), Color::Rgba8(36, 48, 80), false);
  auto& exp = box.object().AddComponent<M_Experience>();
  // The experience level on the experience symbol, so that it does not read as the player's level.
  UiRect& level = Element(box.object(), "Level", {0, 0.5f}, {4, 0}, {60, 60});
  Glyph(level.object(), "Star", {0.5f, 0.5f}, {0, 0}, {58, 58}, kExperienceGlyph);
  exp.text_lvlExperience = &Text(level.object(), "Text", "0", 24, Color::Rgba8(10, 20, 40));
  Text(Element(box.object(), "Caption", {0, 1}, {70, -6}, {186, 26}).object(), "Text", "Experience", 18, kDim);
  Slider& bar = Bar(box.object(), "Bar", {0, 0}, {70, 16}, {184, 30}, Color::Rgba8(120, 200, 255), kTextTrack);
  exp.mainSlider = &bar;
  // This label is handed over both as an object and as a text, so M_Experience can move it along
  // the bar as well as write the percentage.
  UiRect& begunok = Element(bar.object(), "Begunok", {0.5f, 0.5f}, {0, 0}, {90, 30});
  exp.gob_begunok = &begunok.object();
  exp.text_begunok = &Text(begunok.object(), "Text", "0%", 18, kTrackText);
  // The new-card marker: a slider whose handle is a gift on the bar.
  UiRect& marks = Element(bar.object(), "NewCard", {0.5f, 0.5f}, {0, 22}, {184, 20});
  // The marker slider is 184 wide and centred on the bar of the same width, so equal fractions
  // line up on both: a half falls 92 units from the left edge of either. Change the two widths
  // together.
  auto& markSlider = marks.object().AddComponent<Slider>();
  markSlider.SetInteractable(false);
  // The slider stretches the handle over its own height, so the 2 is added to the slider's 20 and
  // gives 22, the size of the icon.
  UiRect& handle = Element(marks.object(), "Handle", {0, 0.5f}, {0, 0}, {22, 2});  // anchored to the height
  // A picture of the art font: the text font has no such character.
  Glyph(handle.object(), "Icon", {0.5f, 0.5f}, {0, 0}, {22, 22}, kNewCardGlyph);
  markSlider.SetHandleRect(&handle);
  exp.newCardSlider = &markSlider;
  exp.gob_newCardSlider = &marks.object();
  // A new card at half of each of the levels 1 to 5.
  for (int lvl = 1; lvl <= 5; ++lvl) {
    // The two lists are parallel: entry i of dopCard belongs to the level at entry i of
    // dopCard_lvl. They must grow together; here they end as five times 50 beside 1, 2, 3, 4, 5.
    exp.dopCard.push_back(50);
    exp.dopCard_lvl.push_back(lvl);
  }
}

void BuildChestSlots(Object& group, ResultViews& views) {
  for (int i = 0; i < DataChestMM::kPlaces; ++i) {
    // The slots start at 18, 148, 278 and 408; the last ends at 408 + 114 = 522, which leaves the
    // same margin of 18 on the right of the 540-unit column. Names count from 1, while the place
    // index counts from 0.
    UiRect& slot = InColumn(group, "ChestSlot" + std::to_string(i + 1), {0, 0}, {18 + i * 130.0f, 12}, {114, 100});
    Image& hit = Paint(slot.object(), kPanel);
    auto& button = slot.object().AddComponent<Button>();
    button.SetTargetGraphic(&hit);
    auto& chest = slot.object().AddComponent<M_Chest>();
    chest.button = &button;
    // The four looks fill the same slot one over another, so they are meant to be shown one at a
    // time; M_Chest holds a handle to each for the switch.
    auto look = [&](const char* name) -> Object& { return Fill(slot.object(), name).object(); };
    Object& empty = look("Empty");
    Text(empty, "Text", "Empty\nslot", 20, kDim);
    chest.GOB_Empty = &empty;
    Object& closed = look("Closed");
    chest.GOB_Closed = &closed;
    Object& timed = look("Time");
    chest.GOB_Time = &timed;
    Object& ready = look("NeedOpen");
    chest.GOB_needOpen = &ready;
    // Three bands: the level on top, the chest in the middle, the time or the call at the bottom.
    // While it unlocks, the price in keys sits beside the chest with its icon.
    for (Object* l : {&closed, &timed, &ready}) {
      // Shifted by -26, the 46-wide chest spans -49 to -3 from the middle, and the key price spans
      // 0 to 52. Both stay inside the slot's half width of 57.
      float x = l == &timed ? -26.0f : 0.0f;
      // Pictures and level texts are added in the order closed, timed, ready, so the same index in
      // both lists means the same look.
      chest.imageChest.emplace_back(&Picture(*l, "Chest", {0.5f, 0.5f}, {x, 2}, {46, 46}));
      chest.textLVL.emplace_back(&Text(Element(*l, "Lvl", {0.5f, 1}, {0, -2}, {110, 20}).object(), "Text", "lvl 1", 16, kGold));
    }
    chest.Closed_time = &Text(Element(closed, "TimeText", {0.5f, 0}, {0, 2}, {110, 24}).object(), "Text", "", 18);
    chest.Time_time = &Text(Element(timed, "TimeText", {0.5f, 0}, {0, 2}, {110, 24}).object(), "Text", "", 16,
                            Color::Rgba8(140, 230, 140));
    UiRect& price = Element(timed, "Key", {0.5f, 0.5f}, {26, 2}, {52, 30});
    Glyph(price.object(), "Icon", {0, 0.5f}, {0, 0}, {24, 24}, kKey);
    chest.Time_key = &Text(Element(price.object(), "Value", {1, 0.5f}, {0, 0}, {26, 30}).object(), "Text", "0", 20);
    Text(Element(ready, "Open", {0.5f, 0}, {0, 2}, {110, 24}).object(), "Text", "OPEN", 20, Color::Rgba8(140, 230, 140));
    // The empty look stays active, so a slot reads as empty until M_Chest is told otherwise.
    for (Object* l : {&closed, &timed, &ready}) l->SetActive(false);
    // Slots are appended in place order, so the index in this list is the chest's place; M_ChestMM
    // receives the list in the same order.
    views.chests.emplace_back(&chest);
  }
  // An unpainted marker in the middle of the group: its position is what counts, as the point a
  // chest's flight is measured from.
  UiRect& start = Element(group, "startFlyChest", {0.5f, 0.5f}, {0, 0}, {10, 10});
  views.startFlyChest = &start.object();
}

void BuildRanksWindows(Object& winds) {
  {
    Object& body = MakeWindow<M_WindRanks>(winds, TypeWind::Meta_Ranks, "Wind1302", true);
    // The component sits on the window object, two levels above the body, which is why it is
    // fetched through WindowOf and not from the body.
    auto& w = WindowOf<M_WindRanks>(body);
    w.imageIcon1 = &Picture(body, "Icon1", {0, 1}, {20, -14}, {64, 64});
    w.imageIcon2 = &Picture(body, "Icon2", {1, 1}, {-20, -14}, {64, 64});
    w.textTitle = &FitsItsBox(Text(Element(body, "Title", {0.5f, 1}, {0, -24}, {340, 46}).object(), "Text", "", 32, kGold));
    ScrollView* view = nullptr;
    w.gobContent = &RowList(body, "List", {0.5f, 1}, {0, -92}, {500, 650}, view);
    w.scrollRect = view;
    w.prefab_RankOne = kRankOneTemplate;
    w.prefab_RankOneMy = kRankOneMyTemplate;
  }
  {
    // This window lies over everything, bars included, and its shade is 60% black, so the menu
    // stays visible around the panel.
    Object& body = MakeWindow<M_WindRanksMini>(winds, TypeWind::Meta_RanksMini, "Wind1303", false, Color{0, 0, 0, 0.6f});
    auto& w = WindowOf<M_WindRanksMini>(body);
    UiRect& panel = Element(body, "Panel", {0.5f, 0.5f}, {0, 0}, {520, 600});
    Paint(panel.object(), kBackdrop);
    w.imageIcon1 = &Picture(panel.object(), "Icon1", {0, 1}, {16, -10}, {60, 60});
    w.textTitle =
        &FitsItsBox(Text(Element(panel.object(), "Title", {0.5f, 1}, {20, -20}, {360, 44}).object(), "Text", "", 30, kGold));
    ScrollView* view = nullptr;
    w.gobContent = &RowList(panel.object(), "List", {0.5f, 0}, {0, 16}, {500, 500}, view);
    w.scrollRect = view;
    w.prefab_RankOne = kRankOneTemplate;
    // The player's own row goes straight under the panel and not into the list, so it does not
    // scroll away with the others. BuildRankRow puts M_RankOne on the root, which is where the
    // next line looks for it.
    Object& mir = panel.object().scene().runtime().Instantiate(kRankOneMyTemplate, &panel.object());
    w.mir_RankOneMy = mir.GetComponent<M_RankOne>();
  }
}

void BuildChestWindows(Object& winds) {
  {
    Object& body = MakeWindow<UI_Wind_Chest>(winds, TypeWind::Meta_Chest, "Wind1210", false, Color{0, 0, 0, 0.6f});
    auto& w = WindowOf<UI_Wind_Chest>(body);
    UiRect& panel = Element(body, "Panel", {0.5f, 0.5f}, {0, 0}, {460, 560});
    Object& p = panel.object();
    Paint(p, kBackdrop);
    w.textTitle = &Text(Element(p, "Title", {0.5f, 1}, {0, -24}, {380, 46}).object(), "Text", "Chest", 34, kGold);
    w.imageChest = &Picture(p, "Chest", {0.5f, 1}, {0, -80}, {150, 150});
    // A row with its icon: an emoji, or a text symbol in colour `c`.
    auto row = [&](const char* name, float y, const char* caption, const char* glyph, std::optional<Color> c) {
      UiRect& r = Element(p, name, {0.5f, 1}, {0, y}, {380, 40});
      Label& l = Text(Element(r.object(), "Caption", {0, 0.5f}, {0, 0}, {200, 40}).object(), "Text", caption, 24, kDim);
      l.SetAlignment(TextAlign::Left);
      // The colour picks the way the icon is drawn: with one, the glyph is a text symbol in that
      // colour; without one, it is a picture of the art font, which brings its own colours.
      if (c) Text(Element(r.object(), "Icon", {1, 0.5f}, {-130, 0}, {36, 36}).object(), "Text", glyph, 24, *c);
      else Glyph(r.object(), "Icon", {1, 0.5f}, {-130, 0}, {32, 32}, glyph);
      Label& v = Text(Element(r.object(), "Value", {1, 0.5f}, {0, 0}, {120, 40}).object(), "Text", "", 26);
      v.SetAlignment(TextAlign::Right);
      return &v;
    };
    w.textGem = row("Gem", -250, "Gems", kGem, std::nullopt);
    w.textCard = row("Card", -295, "Card points", "\xE2\x99\xA0", Color::White());
    Button& unlock = MakeButton(p, "ButtonUnlock", {0.5f, 0}, {0, 40}, {300, 90}, kGreen, "", 0);
    Text(Element(unlock.object(), "Caption", {0.5f, 1}, {0, -6}, {280, 40}).object(), "Text", "UNLOCK", 30);
    w.textTime = &Text(Element(unlock.object(), "Time", {0.5f, 0}, {0, 6}, {280, 34}).object(), "Text", "", 24);
    w.buttonUnlock = &unlock;
    // It has the same place and size as the unlock button and is created later, so it covers that
    // button whenever both are active. The window component holds handles to both.
    Button& key = MakeButton(p, "ButtonKey", {0.5f, 0}, {0, 40}, {300, 90}, Color::Rgba8(200, 150, 50), "", 0);
    Text(Element(key.object(), "Caption", {0.5f, 1}, {0, -6}, {280, 40}).object(), "Text", "OPEN NOW", 30);
    Glyph(key.object(), "Icon", {0.5f, 0}, {-24, 6}, {34, 34}, kKey);
    w.textKey = &Text(Element(key.object(), "Price", {0.5f, 0}, {20, 6}, {60, 34}).object(), "Text", "0", 26);
    w.buttonKey = &key;
    // Placed on the panel and not on the body, so that it sits in the panel's corner and not in
    // the screen's.
    CloseButton(p);
  }
  {
    Object& body =
        MakeWindow<UI_Wind_OpenChest>(winds, TypeWind::Meta_OpenChest, "Wind1211", false, Color::Rgba8(16, 20, 34));
    auto& w = WindowOf<UI_Wind_OpenChest>(body);
    Text(Element(body, "Title", {0.5f, 1}, {0, -60}, {480, 50}).object(), "Text", "Chest opened!", 38, kGold);
    w.imageMainChest = &Picture(body, "MainChest", {0.5f, 0.5f}, {0, 150}, {220, 220});
    // Hands back the panel behind the icon, not the icon, and stores the count label through the
    // reference. The gem, the hammer and the three cards are all built at the same point and start
    // hidden.
    auto reward = [&](const char* name, const char* glyph, Handle<Label>& text) -> Image& {
      UiRect& r = Element(body, name, {0.5f, 0.5f}, {0, -120}, {160, 160});
      Image& back = Paint(r.object(), kPanel, false);
      Glyph(r.object(), "Icon", {0.5f, 0.5f}, {0, 20}, {84, 84}, glyph);
      text = &Text(Element(r.object(), "Count", {0.5f, 0}, {0, 8}, {150, 40}).object(), "Text", "0", 32);
      r.object().SetActive(false);
      return back;
    };
    w.imageGem = &reward("Gem", kGem, w.textGem);
    w.imageHamer = &reward("Hamer", kHammer, w.textHamer);
    // Tables of pointers to the window's numbered fields, so that one loop can fill all three
    // cards; the three tables must keep the same card order.
    Handle<UiGroup>* groups[3] = {&w.Card1_CanvasGroup, &w.Card2_CanvasGroup, &w.Card3_CanvasGroup};
    Handle<Label>* texts[3] = {&w.Card1_tmp, &w.Card2_tmp, &w.Card3_tmp};
    Handle<Image>* images[3] = {&w.Card1_Image, &w.Card2_Image, &w.Card3_Image};
    for (int i = 0; i < 3; ++i) {
      UiRect& r = Element(body, "Card" + std::to_string(i + 1), {0.5f, 0.5f}, {0, -120}, {160, 160});
      Paint(r.object(), Color::Rgba8(60, 80, 130), false);
      *groups[i] = &r.object().AddComponent<UiGroup>();
      *images[i] = &Picture(r.object(), "Image", {0.5f, 0.5f}, {0, 20}, {96, 96});
      *texts[i] = &Text(Element(r.object(), "Count", {0.5f, 0}, {0, 8}, {150, 40}).object(), "Text", "0", 32);
      r.object().SetActive(false);
    }
    // The summary: gems and hammers on the upper row, the cards below.
    const Vec2 points[5] = {{-90, -60}, {90, -60}, {-170, -240}, {0, -240}, {170, -240}};
    // The order matters: points 0 and 1 are for gems and hammers, 2 to 4 for the cards. With boxes
    // of 160, the rows 180 apart leave 20 between them and the cards 170 apart leave 10, spanning
    // -250 to 250.
    for (int i = 0; i < 5; ++i)
      w.endPos.emplace_back(&Element(body, "endPos" + std::to_string(i), {0.5f, 0.5f}, points[i], {4, 4}).object());
    // A clear button over the whole body, added after the rewards so that it lies above them and a
    // tap anywhere counts. The window has no close control, so this is its way on.
    UiRect& tap = Fill(body, "butonMain");
    Image& hit = Paint(tap.object(), Color{0, 0, 0, 0});
    auto& button = tap.object().AddComponent<Button>();
    button.SetTargetGraphic(&hit);
    w.butonMain = &button;
    Text(Element(body, "Hint", {0.5f, 0}, {0, 40}, {480, 36}).object(), "Text", "Tap to continue", 24, kDim);
  }
}

void BuildMenuOverlays(Scene& scene, const std::vector<FlyTarget>& targets) {
  // Each overlay's service sits in the scene's container; its state and canvas in one of their own.
  auto layerOf = [&](Object& root, int sortingOrder) -> Object& {
    // The flying icons at 15000 pass over the banners at 14000. Both stay above the menu's main
    // canvas at 0 and below the tap blocker at 20000.
    Object& layer = MakeCanvas(root, "Canvas", sortingOrder);
    layer.CreateContainer();
    layer.AddComponent<SceneState>().updateParentState = true;  // the menu goes on beneath
    layer.AddComponent<UiGroup>();
    layer.AddComponent<CanvasController>();
    return layer;
  };
  Object& fly = scene.CreateObject("Fly");
  // The targets are objects of the top bar, so the bar has to be built before this call.
  fly.AddComponent<UIFlyManager>().listFlyTarget = targets;
  Object& flyLayer = layerOf(fly, 15000);
  // These names must match the ones RegisterResultTemplates uses. One element of each kind is
  // placed under the layer as the start of its pool.
  for (const char* t : {"FlyGem", "FlyHamer", "FlyKey", "FlyChest"}) scene.runtime().Instantiate(t, &flyLayer);

  Object& banners = scene.CreateObject("Banners");
  banners.AddComponent<UIJustManager>();
  Object& layer = layerOf(banners, 14000);
  UiRect& tier = Element(layer, "newTier", {0.5f, 0.5f}, {0, 120}, {440, 200});
  Paint(tier.object(), Color::Rgba8(40, 30, 70), false);
  auto& banner = tier.object().AddComponent<OneJustElem>();
  banner._typeUIJust = TypeUIJust::newTier;
  banner.typeOneJustElem_show = TypeOneJustElem_show::scale;
  banner.typeOneJustElem_hide = TypeOneJustElem_show::scale;
  banner.isAutoHide = true;
  banner.timeShow = 2;
  Text(Element(tier.object(), "Title", {0.5f, 1}, {0, -10}, {420, 44}).object(), "Text", "New league!", 34, kGold);
  // The old league goes in first, on the left, and the new one second, so sprites must be supplied
  // in that order. The icons span -140 to -40 and 40 to 140, which leaves room for the 60-wide
  // arrow between them.
  for (int i = 0; i < 2; ++i) {
    Image& icon = Picture(tier.object(), i == 0 ? "Old" : "New", {0.5f, 0.5f}, {i == 0 ? -90.0f : 90.0f, -20}, {100, 100});
    banner.shablonS.push_back(SpriteInto(icon));
  }
  Text(Element(tier.object(), "Arrow", {0.5f, 0.5f}, {0, -20}, {60, 60}).object(), "Text", "\xE2\x9E\x9C", 40);
  // Hidden last, once its children and entries are in place; the banner waits like this until it
  // is called for.
  tier.object().SetActive(false);
}

// Takes the views as they are at this moment, so the battle window must be finished first; slots
// or groups recorded later would not reach the services.
void AddResultServices(Object& services, const ResultViews& views) {
  EditorData& data = services.scene().runtime().editorData();
  services.AddComponent<ConfigMM>().LoadEditorData(data);
  services.AddComponent<ConfigManager>();
  services.AddComponent<DataChestMM>().chestTableS = DataChestMM::LoadTables(data);
  services.AddComponent<DataLigaMM>().ligaTableS = DataLigaMM::LoadTables(data);
  auto& chests = services.AddComponent<M_ChestMM>();
  chests.MChestS = views.chests;
  chests.startFlyChest = views.startFlyChest;
  // The result service carries the state it pushes while it settles a match.
  Object& act = services.scene().CreateObject("M_ActMM", &services);
  act.AddComponent<SceneState>();
  auto& m = act.AddComponent<M_ActMM>();
  // The battle window is split into these four groups so that the result service can fade them
  // separately.
  m.group_Experience = views.group_Experience;
  m.group_Arena = views.group_Arena;
  m.group_MainButton = views.group_MainButton;
  m.group_Chest = views.group_Chest;
}

}  // namespace zonehold
