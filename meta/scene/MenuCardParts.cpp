/*
 * Builds the menu's card, collection, base, profile, avatar, name and settings windows and the
 * tutorial canvas, and registers the templates for card tiles and avatar cells. BuildMenuCardParts
 * drives it: it registers the templates, requires the windows, bars and services objects to be in
 * the scene, then runs the window builders. A builder lays out objects and hands pointers to them
 * to the component that works with them later. The tutorial components are created before the
 * tabs, because the Base and Collect builders store buttons in them, and get their remaining
 * targets at the end by path lookup.
 */
#include "meta/scene/MenuCardParts.h"

#include <string>
#include <type_traits>
#include <vector>

#include "battle/records/CardSaver.h"
#include "battle/rules/ConfigMM.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "framework/flow/SceneState.h"
#include "framework/windows/ButtonWindClose.h"
#include "framework/windows/ButtonWindOpen.h"
#include "framework/windows/CanvasController.h"
#include "framework/windows/WindStd.h"
#include "meta/cards/GlyphPicture.h"
#include "meta/cards/M_ButSet.h"
#include "meta/cards/M_Card.h"
#include "meta/cards/M_CardMM.h"
#include "meta/cards/M_Plus1.h"
#include "meta/cards/M_WindCardKinds.h"
#include "meta/cards/M_WindChooseSlot.h"
#include "meta/cards/M_WindNewCard.h"
#include "meta/cards/M_Wind_dop.h"
#include "meta/cards/M_base_ButUp.h"
#include "meta/cards/M_base_cardOne.h"
#include "meta/cards/OpenCardMM.h"
#include "meta/hub/MetaUi.h"
#include "meta/profile/M_AvatarOne.h"
#include "meta/profile/M_SetAvatar.h"
#include "meta/profile/M_ShowAvatar.h"
#include "meta/profile/M_WindProfile.h"
#include "meta/profile/M_WindSetting.h"
#include "meta/profile/M_tmp.h"
#include "meta/profile/SetUserName.h"
#include "meta/scene/MenuWindows.h"
#include "meta/tutorials/M_TutorialMM.h"
#include "meta/tutorials/M_Tutorials.h"

namespace zonehold {

using namespace engine;
using namespace meta_ui;

namespace {

constexpr Color kDark = Color::Rgba8(16, 20, 34);
constexpr Color kPlus = Color::Rgba8(120, 230, 120);

// Signs that tell which currency a price is in: the gem stands on avatar prices, card upgrades and
// the attack unlock, the hammer on the other three base upgrades.
const char* const kGem = kGemGlyph;
const char* const kHammer = kHammerGlyph;

Object& Child(Object& parent, const std::string& name) { return parent.scene().CreateObject(name, &parent); }

Object* Find(Scene& scene, const std::string& path) { return scene.Find(path); }

// A window of `kind` under `winds` (MenuWindows.h) and its window component.
template <class W>
Object& Window(Object& winds, TypeWind kind, bool betweenBars, Color backdrop = kBackdrop, W** out = nullptr) {
  // The object is named after the number of its kind, so renumbering TypeWind renames it, and a
  // lookup by a path with the old number no longer finds it. Callers that must fill fields of the
  // window component pass out; for a plain WindStd it is left null.
  Object& body = MakeWindow<W>(winds, kind, "Wind" + std::to_string(static_cast<int>(kind)), betweenBars, backdrop);
  if (out) *out = &WindowOf<W>(body);
  return body;
}

Label& Title(Object& body, const std::string& text, float y = -30) {
  // The box hangs from the top middle of the body, so y is negative and a larger drop puts the
  // title lower.
  return Text(Element(body, "Title", {0.5f, 1}, {0, y}, {440, 50}).object(), "Text", text, 36, kGold);
}

Image& Picture(Object& parent, const std::string& name, Vec2 anchor, Vec2 pos, float size, const std::string& glyph) {
  return Glyph(parent, name, anchor, pos, {size, size}, glyph);
}

// A "+N" badge at `pos` from the right middle of `parent`, hidden until it has a gain to show.
M_Plus1& Badge(Object& parent, Vec2 pos) {
  UiRect& r = Element(parent, "Plus", {1, 0.5f}, pos, {90, 34});
  auto& plus = r.object().AddComponent<M_Plus1>();
  // The component names its own object as its content, so switching the content off also switches
  // off the object the component sits on. Callers keep the returned badge in a field of the
  // component that shows the gain.
  plus.content = &r.object();
  plus.text1 = &Text(r.object(), "Text", "+0", 24, kPlus);
  r.object().SetActive(false);
  return plus;
}

// `track`: the bar's colour where it is not filled (kTextTrack under a figure).
Slider& Bar(Object& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, Color fillColor, bool input,
            Color track = Color::Rgba8(12, 16, 28)) {
  // The same input flag goes to the track's Paint and to the slider's interactable state, so a bar
  // that only displays a figure is passive in both. Only the two volume sliders in the settings
  // pass true.
  UiRect& r = Element(parent, name, anchor, pos, size);
  Paint(r.object(), track, input);
  UiRect& fill = Element(r.object(), "Fill", {0, 0}, {0, 0}, {0, 0});  // the slider stretches it
  Paint(fill.object(), fillColor, false);
  auto& slider = r.object().AddComponent<Slider>();
  slider.SetFillRect(&fill);
  slider.SetInteractable(input);
  return slider;
}

// ---- the card tile ----

void BuildCardTile(Object& root, const nlohmann::json& data) {
  // Runs in two ways: as the registered template's builder, and directly from CardWindow for the
  // enlarged tile. It therefore sets up all it needs on a bare root object and takes what differs
  // between cards from data alone.
  auto& rect = root.AddComponent<UiRect>();
  rect.SetSizeDelta({124, 180});
  Image& bg = Paint(root, kPanel);
  auto& button = root.AddComponent<Button>();
  button.SetTargetGraphic(&bg);
  auto& card = root.AddComponent<M_Card>();
  // The keys read in this function are the ones TileData writes. A missing key gives type 0 or an
  // empty string instead of an error, so a key renamed on one side only shows up as a wrong or
  // blank tile.
  card.typeCard = static_cast<TypeCard>(data.value("typeCard", 0));
  Picture(root, "Picture", {0.5f, 1}, {0, -6}, 64, data.value("sprite", std::string()));
  // The box is only 120 wide inside a tile of 124, so a long card name is drawn smaller to stay in
  // it.
  FitsItsBox(Text(Element(root, "Name", {0.5f, 1}, {0, -78}, {120, 24}).object(), "Text", data.value("name", std::string()), 17));
  card.txtLevel = &Text(Element(root, "Level", {0.5f, 0}, {0, 38}, {120, 24}).object(), "Text", "Level 1", 18, kGold);
  Slider& bar = Bar(root, "Pump", {0.5f, 0}, {0, 10}, {108, 22}, Color::Rgba8(90, 170, 255), false, kTextTrack);
  card.sliderPump = &bar;
  card.txtPump = &Text(bar.object(), "Text", "0/10", 15, kTrackText);
  // A tag in the corner, clear of the picture.
  UiRect& up = Element(root, "UP", {1, 1}, {-2, -2}, {34, 24});
  Paint(up.object(), kGreen, false);
  Text(up.object(), "Text", "UP", 16);
  card.gobUP = &up.object();
  // Built last so that it lies over the picture, name and bar. Black at 0.6 alpha leaves the tile
  // visible at 40 percent of its brightness under the caption.
  UiRect& lock = Fill(root, "Lock");
  Paint(lock.object(), Color{0, 0, 0, 0.6f}, false);
  Text(lock.object(), "Text", "LOCKED", 18, kDim);
  card.gobLock = &lock.object();
}

nlohmann::json TileData(const CardTable& t) {
  // The type goes in as an int, the form in which BuildCardTile reads it before casting it back to
  // TypeCard.
  return {{"typeCard", static_cast<int>(t.typeCard)}, {"name", t.nameCard}, {"sprite", t.mySprite}};
}

// ---- the avatar cell ----

void BuildAvatarCell(Object& root, const nlohmann::json&) {
  // The data argument is unused: the cells start out alike, and the parts that differ (face, price
  // and the state objects) are handed to M_AvatarOne through its fields.
  auto& rect = root.AddComponent<UiRect>();
  rect.SetSizeDelta({92, 110});
  Image& bg = Paint(root, kPanel);
  auto& button = root.AddComponent<Button>();
  button.SetTargetGraphic(&bg);
  auto& cell = root.AddComponent<M_AvatarOne>();
  UiRect& face = Element(root, "Face", {0.5f, 1}, {0, -6}, {72, 72});
  cell.image_Avatar = &Paint(face.object(), Color::White(), false);
  UiRect& owned = Element(root, "Owned", {0.5f, 0}, {0, 4}, {88, 26});
  cell.gob_Avatar = &owned.object();
  Text(owned.object(), "Text", "owned", 16, kDim);
  // The chosen one: a gold frame and a check mark, the face left at full colour.
  UiRect& activ = Fill(root, "Activ");
  constexpr float edge = 4;
  const struct {
    const char* name;
    Vec2 anchorMin, anchorMax, size;
  } sides[] = {{"Top", {0, 1}, {1, 1}, {0, edge}},
               {"Bottom", {0, 0}, {1, 0}, {0, edge}},
               {"Left", {0, 0}, {0, 1}, {edge, 0}},
               {"Right", {1, 0}, {1, 1}, {edge, 0}}};
  // A side is stretched along its edge by its two anchors, where a size of 0 means the full
  // length, and is 4 thick across it. The pivot lies on the same edge, so the thickness grows
  // inwards: in a 92 by 110 cell Top is a 92 by 4 strip and Left a 4 by 110 one, both inside the
  // cell.
  for (const auto& side : sides) {
    UiRect& r = Element(activ.object(), side.name, side.anchorMin, {0, 0}, side.size);
    r.SetAnchors(side.anchorMin, side.anchorMax);
    r.SetPivot(side.anchorMin);
    Paint(r.object(), kGold, false);
  }
  // A check mark in the face's top right corner, wholly on the face.
  UiRect& mark = Element(activ.object(), "Mark", {1, 1}, {-10, -8}, {26, 26});
  // With the pivot in the top right corner the offset places that corner. The face is 72 wide in a
  // 92 wide cell, so its right edge lies (92 - 72) / 2 = 10 in, which is the mark's x; the face
  // starts 6 down and the mark 8 down.
  mark.SetPivot({1, 1});
  Paint(mark.object(), kGold, false);
  Text(mark.object(), "Text", "\xE2\x9C\x93", 18, kDark);
  cell.gob_Activ = &activ.object();
  // Takes the same strip at the bottom of the cell as Owned, so the two can be read only one at a
  // time; M_AvatarOne gets both objects to switch.
  UiRect& price = Element(root, "Price", {0.5f, 0}, {0, 4}, {88, 28});
  cell.gob_Price = &price.object();
  Picture(price.object(), "Gem", {0, 0.5f}, {8, 0}, 24, kGem);
  cell.txtPrice = &Text(Element(price.object(), "Value", {1, 0.5f}, {-8, 0}, {50, 28}).object(), "Text", "10", 20);
  UiRect& lock = Fill(root, "Lock");
  Paint(lock.object(), Color{0, 0, 0, 0.65f}, false);
  Text(lock.object(), "Text", "LOCKED", 15, kDim);
  cell.gob_Lock = &lock.object();
}

// ---- the card windows ----

// A stat line: a caption, the value and its badge.
Label& StatRow(Object& body, const std::string& name, float y, const std::string& caption, M_Plus1** badge) {
  UiRect& row = Element(body, name, {0.5f, 1}, {0, y}, {460, 40});
  Label& c = Text(Element(row.object(), "Caption", {0, 0.5f}, {0, 0}, {200, 40}).object(), "Text", caption, 24, kDim);
  c.SetAlignment(TextAlign::Left);
  // The value stops 96 short of the row's right end, which leaves room for the 90 wide badge and a
  // gap of 6.
  Label& v = Text(Element(row.object(), "Value", {1, 0.5f}, {-96, 0}, {170, 40}).object(), "Text", "0", 26);
  v.SetAlignment(TextAlign::Right);
  *badge = &Badge(row.object(), {0, 0});
  return v;
}

template <class W>
void CardWindow(Object& winds, const CardTable& t) {
  // W has to match the row's typeWind_info; BuildCardWindows makes that pairing. Window fills wind
  // with the component, and the rest of the function lays out the body and stores the parts in it.
  W* wind = nullptr;
  Object& body = Window<W>(winds, t.typeWind_info, false, kDark, &wind);
  wind->txt_title = &FitsItsBox(Title(body, t.nameCard, -40));
  UiRect& holder = Element(body, "Card", {0.5f, 1}, {0, -110}, {124, 180});
  // The scale sits on the holder, so the tile keeps its own layout of 124 by 180. Enlarged it is
  // 180 * 1.6 = 288 high and reaches from -110 to -398, just above the note at -410.
  holder.object().transform().SetLocalScale({1.6f, 1.6f, 1.6f});
  Object& tile = Child(holder.object(), "M_Card");
  BuildCardTile(tile, TileData(t));
  // The tile gives itself a fixed size for use in a row; here it is made to fill the holder
  // instead, which has to come after BuildCardTile has added the rect.
  tile.GetComponent<UiRect>()->Stretch();
  // The tile is only a picture of the card in this window, so its click handling is turned off.
  tile.GetComponent<M_Card>()->isCanClick = false;
  // A line that only this card's window shows: what the card costs to build in a match.
  UiRect& dop = Element(body, "Note", {0.5f, 1}, {0, -410}, {460, 30});
  dop.object().AddComponent<M_Wind_dop>().typeCard = t.typeCard;
  Text(dop.object(), "Text",
       "Builds for " + std::to_string(t.priceWood) + " wood and " + std::to_string(t.priceStone) + " stone", 20, kDim);
  M_Plus1* badge = nullptr;
  float y = -450;
  // A plain if, not if constexpr, so the body is compiled for each W. Every window class used here
  // must therefore have the damage and rank members, even where they are never filled.
  if (std::is_same_v<W, M_WindCard_tower>) {
    wind->txt_damage = &StatRow(body, "Damage", y, "Damage", &badge);
    // One variable serves all rows and the next StatRow call overwrites it, so the badge has to be
    // stored before another row is built.
    wind->PLUS_damage = badge;
    y -= 46;
  }
  // y is a running position: for a tower Damage takes -450, so hit points land at -496 and the
  // ranks at -542, -588 and -634. For the other kinds no damage row is built and hit points come
  // first, at -450.
  wind->txt_hp = &StatRow(body, "HP", y, "Hit points", &badge);
  wind->PLUS_hp = badge;
  y -= 46;
  if (std::is_same_v<W, M_WindCard_tower>) {
    const char* ranks[] = {"Rank I damage", "Rank II damage", "Rank III damage"};
    for (int i = 0; i < 3; ++i, y -= 46) {
      wind->arrTxt_countUnit.emplace_back(&StatRow(body, "Rank" + std::to_string(i + 1), y, ranks[i], &badge));
      wind->arrPlus_Rank.emplace_back(badge);
    }
  }
  // The caption passed is empty because the button carries two lines of its own: the word on top
  // and the price on a dark plate below.
  Button& up = MakeButton(body, "Upgrade", {0.5f, 0}, {-70, 60}, {280, 96}, kGreen, "", 0);
  Text(Element(up.object(), "Caption", {0.5f, 1}, {0, -6}, {260, 44}).object(), "Text", "UPGRADE", 34);
  Paint(Element(up.object(), "Plate", {0.5f, 0}, {4, 4}, {124, 40}).object(), kDark, false);  // as on the base's buttons
  Picture(up.object(), "Gem", {0.5f, 0}, {-34, 8}, 32, kGem);
  Label& price = Text(Element(up.object(), "Price", {0.5f, 0}, {16, 6}, {80, 34}).object(), "Text", "0", 26);
  wind->buttonUpgrade = &up;
  wind->textPriceUpgrade = &price;
  // Upgrade spans x -210 to 70 and this button 80 to 220, so a change to either width has only the
  // gap of 10 to use up.
  wind->buttonChoose = &MakeButton(body, "Choose", {0.5f, 0}, {150, 60}, {140, 96}, kPanel, "SET", 28);
  CloseButton(body);
}

void BuildCardWindows(Object& winds, const std::vector<CardTable>& rows) {
  for (const CardTable& t : rows) {
    // Turns the kind stored in the table into a window class fixed at compile time. A row of
    // another kind gets no window and no error, so a new kind of card window needs a case here.
    switch (t.typeWind_info) {
      case TypeWind::GameInfo_Barrack: CardWindow<M_WindCard_barrack>(winds, t); break;
      case TypeWind::GameInfo_Tower: CardWindow<M_WindCard_tower>(winds, t); break;
      case TypeWind::GameInfo_Sklad: CardWindow<M_WindCard_eco>(winds, t); break;
      case TypeWind::GameInfo_Beacon: CardWindow<M_WindCard_taran>(winds, t); break;
      default: break;
    }
  }
}

// The Cards tab: the count and the tiles in a row.
void BuildCardsTab(Object& winds, Object& services) {
  Object& body = Window<WindStd>(winds, TypeWind::Meta_Cards, true);
  Title(body, "Cards");
  Label& count = Text(Element(body, "Count", {0.5f, 1}, {0, -80}, {300, 36}).object(), "Text", "0/0", 26);
  UiRect& row = Element(body, "YourCards", {0.5f, 1}, {0, -130}, {520, 190});
  auto& h = row.object().AddComponent<HorizontalLayoutGroup>();
  h.spacing = 8;
  h.childAlignment = ChildAlignment::UpperCenter;
  // The groups place the tiles but leave their size alone, so a tile keeps its own 124 by 180.
  // Four of them just fill the row: 4 * 124 + 3 * 8 = 520.
  h.childControlWidth = h.childControlHeight = false;
  h.childForceExpandWidth = h.childForceExpandHeight = false;
  UiRect& without = Element(body, "CardsWithout", {0.5f, 1}, {0, -340}, {520, 190});
  auto& h2 = without.object().AddComponent<HorizontalLayoutGroup>();
  // Has to follow the settings above, since it copies what h holds at this moment.
  h2.CopySettings(h);
  Text(Element(body, "Hint", {0.5f, 1}, {0, -360}, {480, 60}).object(), "Text",
       "Chests give upgrade points.\nTap a card to upgrade it.", 22, kDim);

  // The component goes on the services object, not on the tab. BuildMenuCardParts fetches it from
  // there to fill in the list of cards.
  auto& cards = services.AddComponent<M_CardMM>();
  cards.cont_yourCards = &row.object();
  cards.cont_yourCardsWithout = &without.object();
  cards.rect_UpdateS = {&row, &without};
  cards.txtCountCard = &count;
}

// The Base tab: the base card and its four buttons.
Button& BaseButton(Object& card, const std::string& name, float y, const std::string& caption, const char* currency,
                   bool withValue, M_base_ButUp** out) {
  UiRect& r = Element(card, name, {0.5f, 1}, {0, y}, {460, 92});
  Image& bg = Paint(r.object(), Color::Rgba8(60, 78, 120));
  auto& but = r.object().AddComponent<M_base_ButUp>();
  but.myGroup = &r.object().AddComponent<UiGroup>();
  Label& c = Text(Element(r.object(), "Caption", {0, 1}, {14, -6}, {220, 34}).object(), "Text", caption, 24);
  c.SetAlignment(TextAlign::Left);
  // Without a value the value, badge and level fields stay unset. The attack button still needs a
  // level, which BuildBaseTab adds itself.
  if (withValue) {
    Label& v = Text(Element(r.object(), "Value", {0, 0}, {14, 8}, {120, 34}).object(), "Text", "0", 24, kGold);
    v.SetAlignment(TextAlign::Left);
    but.txt_value = &v;
    // Badge hangs on the right middle of its parent, so this box of the badge's own size, 90 by
    // 34, serves to put it beside the value instead of at the row's right end.
    UiRect& plus = Element(r.object(), "PlusAt", {0, 0}, {140, 8}, {90, 34});
    but.m_Plus1 = &Badge(plus.object(), {0, 0});
    but.txt_lvl = &Text(Element(r.object(), "Lvl", {0.5f, 0.5f}, {30, 0}, {90, 34}).object(), "Text", "lvl 1", 22, kDim);
  }
  UiRect& buy = Element(r.object(), "Buy", {1, 0.5f}, {-10, 0}, {130, 70});
  Image& buyBg = Paint(buy.object(), kGreen);
  auto& button = buy.object().AddComponent<Button>();
  button.SetTargetGraphic(&buyBg);
  (void)bg;
  // The price sits on a dark plate inside the green: a red price (one the player cannot pay) reads
  // on it, where it would not on the green.
  Paint(Element(buy.object(), "Plate", {0.5f, 0.5f}, {0, 0}, {118, 58}).object(), kDark, false);
  Picture(buy.object(), "Icon", {0, 0.5f}, {10, 0}, 32, currency);
  but.txt_price = &Text(Element(buy.object(), "Price", {1, 0.5f}, {-8, 0}, {80, 40}).object(), "Text", "0", 28);
  *out = &but;
  // Two results: the returned Button is only the green Buy part, which the tutorial points at,
  // while the component for the whole row goes out through the last parameter.
  return button;
}

void BuildBaseTab(Object& winds, M_Tutorial_4& tour) {
  Object& body = Window<WindStd>(winds, TypeWind::Meta_Base, true);
  Title(body, "Base");
  UiRect& cardRect = Fill(body, "BaseCard");
  auto& card = cardRect.object().AddComponent<M_base_cardOne>();
  // The base is handled as a card of type Sklad, so the tab works with that card's data.
  card.typeCard = TypeCard::Sklad;
  card.contGroup = &cardRect.object().AddComponent<UiGroup>();
  UiRect& pic = Element(cardRect.object(), "MainIMG", {0.5f, 1}, {0, -80}, {150, 150});
  Image& img = Paint(pic.object(), Color::White(), false);
  img.SetPreserveAspect(true);
  pic.object().AddComponent<GlyphPicture>().glyph = "\xF0\x9F\x8F\xB0";  // a castle
  // Moves the pivot to the middle without moving the picture: its top is at -80 and it is 150
  // high, so its centre is at -80 - 75 = -155. Scaling or turning it then happens about its
  // centre.
  pic.SetPivot({0.5f, 0.5f});
  pic.SetAnchoredPosition({0, -155});
  card.transform_mainIMG = &pic.object();
  card.txt_lvlCard = &Text(Element(cardRect.object(), "Lvl", {0.5f, 1}, {0, -235}, {200, 40}).object(), "Text", "lvl 1", 30, kGold);
  M_base_ButUp* b = nullptr;
  Button& gold = BaseButton(cardRect.object(), "ButGold", -290, "Gold a minute", kHammer, true, &b);
  // b is reused by the BaseButton calls, so it is stored in the card before the next one replaces
  // it.
  card.butUp_gold = b;
  Button& hp = BaseButton(cardRect.object(), "ButHP", -392, "Hit points", kHammer, true, &b);
  card.butUp_HP = b;
  BaseButton(cardRect.object(), "ButAttak", -494, "Attack", kHammer, false, &b);
  card.butUp_Attak = b;
  // Has to stay before the next BaseButton call: until then b is the attack row, afterwards it
  // would be the unlock row.
  b->txt_lvl = &Text(Element(b->object(), "Lvl", {0.5f, 0.5f}, {30, 0}, {90, 34}).object(), "Text", "lvl 0", 22, kDim);
  // Stands at the same -494 as the attack row and has the same size, so the two cover each other;
  // the card gets both in order to show the one that applies.
  BaseButton(cardRect.object(), "ButAttakLock", -494, "Unlock attack", kGem, false, &b);
  card.butUp_AttakLock = b;
  UiRect& lock = Fill(cardRect.object(), "Lock");
  Paint(lock.object(), Color{0, 0, 0, 0.6f}, false);
  card.gob_Lock = &lock.object();
  tour.Button_base_1 = &gold;
  tour.Button_base_2 = &hp;
}

// The Collect tab: three set buttons and the slots of a set.
void BuildCollectTab(Object& winds, M_Tutorial_3& tour) {
  Object& body = Window<WindStd>(winds, TypeWind::Meta_Collect, true);
  Title(body, "Collection");
  std::vector<Button*> sets;
  for (int i = 1; i <= 3; ++i) {
    // The factor i - 2 centres the three buttons: x is -160, 0 and 160, and with a width of 140
    // there is a gap of 20 between them.
    Button& b = MakeButton(body, "Set" + std::to_string(i), {0.5f, 1}, {(i - 2) * 160.0f, -100}, {140, 70}, Color::White(),
                           "", 0);
    Text(b.object(), "Caption", "Set " + std::to_string(i), 28, kDark);
    auto& set = b.object().AddComponent<M_ButSet>();
    set.nomerSet = i;
    // The component recolours the button's own image, so the white given above is only a starting
    // colour; the gold and grey set here mark the chosen set and the others.
    set.ImageBG = b.object().GetComponent<Image>();
    set.colorActiv = kGold;
    set.colorInActiv = Color::Rgba8(110, 120, 150);
    sets.push_back(&b);
  }
  UiRect& main = Element(body, "MainSet", {0.5f, 1}, {0, -200}, {500, 200});
  Paint(main.object(), kPanel, false);
  main.object().AddComponent<M_MainSet>().cont_allCard = &main.object();
  Text(main.object(), "Empty", "No cards in this set yet", 22, kDim);
  UiRect& slots = Element(body, "Slots", {0.5f, 1}, {0, -420}, {500, 130});
  auto& choose = slots.object().AddComponent<M_MainSetChoose>();
  for (int i = 0; i < 4; ++i) {
    // The slots start at 8, 132, 256 and 380 and are 112 wide, so the last one ends at 492 and the
    // row of 500 keeps a margin of 8 on both sides.
    UiRect& slot = Element(slots.object(), "Slot" + std::to_string(i + 1), {0, 0.5f}, {8 + i * 124.0f, 0}, {112, 120});
    Paint(slot.object(), Color::Rgba8(24, 30, 52));
    slot.object().AddComponent<Button>();
    Text(slot.object(), "Text", "Slot " + std::to_string(i + 1), 20, kDim);
    // Pushed in slot order, so index 0 belongs to Slot 1. The mark is an empty child of the slot,
    // not the slot itself.
    choose.allSlotS.emplace_back(&Child(slot.object(), "Mark"));
  }
  // The vector counts from 0 and the sets from 1, so Button_coll_1 is Set 2 and Button_coll_2 is
  // Set 1. The three buttons must exist before this point.
  tour.Button_coll_1 = sets[1];
  tour.Button_coll_2 = sets[0];
}

void BuildNewCardAndSlot(Object& winds) {
  M_WindNewCard* newCard = nullptr;
  Object& body = Window<M_WindNewCard>(winds, TypeWind::Meta_NewCard, false, kDark, &newCard);
  Title(body, "New card!", -60);
  UiRect& holder = Element(body, "Card", {0.5f, 0.5f}, {0, 40}, {124, 180});
  // The holder is left empty and has the size of a card tile, 124 by 180; the window component
  // gets it as the place for the card it shows.
  newCard->TFM_cont_CardMain = &holder.object();
  Button& go = MakeButton(body, "Continue", {0.5f, 0}, {0, 60}, {260, 80}, kGreen, "CONTINUE", 30);
  // This window gets no CloseButton, so Continue is the way to close it that is built here.
  go.object().AddComponent<ButtonWindClose>();
  newCard->gobContinue = &go.object();

  M_WindChooseSlot* slot = nullptr;
  Object& sbody = Window<M_WindChooseSlot>(winds, TypeWind::Meta_ChooseSlot, false, kDark, &slot);
  Title(sbody, "Choose a slot", -60);
  UiRect& sholder = Element(sbody, "Card", {0.5f, 0.5f}, {0, 80}, {124, 180});
  slot->TFM_cont_CardMain = &sholder.object();
  for (int i = 0; i < 4; ++i) {
    // Centred on the window: i - 1.5 gives x of -186, -62, 62 and 186, with the same width and
    // spacing as the slots of the Collect tab.
    UiRect& s = Element(sbody, "Slot" + std::to_string(i + 1), {0.5f, 0}, {(i - 1.5f) * 124, 150}, {112, 120});
    Paint(s.object(), Color::Rgba8(44, 58, 92));
    s.object().AddComponent<Button>();
    Text(s.object(), "Text", "Slot " + std::to_string(i + 1), 20, kDim);
  }
  CloseButton(sbody);
}

// ---- profile, avatars, name, settings ----

void BuildProfile(Object& winds) {
  M_WindProfile* profile = nullptr;
  Object& body = Window<M_WindProfile>(winds, TypeWind::Meta_Profile, false, kDark, &profile);
  Title(body, "Profile", -40);
  UiRect& face = Element(body, "Avatar", {0.5f, 1}, {-130, -110}, {150, 150});
  Image& faceBg = Paint(face.object(), Color::Rgba8(90, 120, 190));
  face.object().AddComponent<Button>().SetTargetGraphic(&faceBg);
  face.object().AddComponent<ButtonWindOpen>().typeWind = TypeWind::Meta_Battle_SetAvatar;
  UiRect& faceImg = Element(face.object(), "Face", {0.5f, 0.5f}, {0, 0}, {124, 124});
  faceImg.SetPivot({0.5f, 0.5f});
  face.object().AddComponent<M_ShowAvatar>().imageAvatar = &Paint(faceImg.object(), Color::White(), false);
  // From the avatar's right to the screen's edge; a long name is drawn smaller to fit there.
  UiRect& nameBox = Element(body, "Name", {0.5f, 1}, {117, -130}, {286, 50});
  // The box is 286 wide around x 117, so it runs from -26 to 260, clear of the avatar, whose right
  // edge is at -130 + 75 = -55.
  Label& name = Text(nameBox.object(), "Text", "", 28);
  name.SetAlignment(TextAlign::Left);
  FitsItsBox(name);
  // Bound to the key that SetUserName writes, so the Rename window and this label work on the same
  // stored value.
  nameBox.object().AddComponent<M_tmp>().dataMainPeremen = DataMainPeremen::Meta_namePL;
  MakeButton(body, "EditName", {0.5f, 1}, {80, -190}, {180, 50}, kPanel, "Rename", 24)
      .object()
      .AddComponent<ButtonWindOpen>()
      .typeWind = TypeWind::Meta_Battle_SetName;

  UiRect& league = Element(body, "League", {0.5f, 1}, {0, -300}, {480, 150});
  Paint(league.object(), kPanel, false);
  UiRect& ligaImg = Element(league.object(), "Img", {0, 0.5f}, {12, 0}, {110, 110});
  profile->imgLiga = &Paint(ligaImg.object(), Color::White(), false);
  Label& ln = Text(Element(league.object(), "NameLiga", {0, 1}, {140, -14}, {320, 40}).object(), "Text", "", 28, kGold);
  ln.SetAlignment(TextAlign::Left);
  profile->nameLiga = &FitsItsBox(ln);
  Slider& cups = Bar(league.object(), "Cups", {0, 0}, {140, 30}, {320, 34}, kGold, false, kTextTrack);
  profile->mySlider = &cups;
  profile->countCup = &Text(cups.object(), "Text", "0/0", 22, kTrackText);

  auto stat = [&](const std::string& n, float x, const std::string& caption) {
    UiRect& r = Element(body, n, {0.5f, 1}, {x, -480}, {200, 100});
    Paint(r.object(), kPanel, false);
    Text(Element(r.object(), "Caption", {0.5f, 1}, {0, -6}, {190, 30}).object(), "Text", caption, 22, kDim);
    return &Text(Element(r.object(), "Value", {0.5f, 0}, {0, 10}, {190, 50}).object(), "Text", "0", 40);
  };
  profile->textCountWin = stat("Wins", -110, "Wins");
  profile->textCountLoss = stat("Losses", 110, "Losses");
  // A light card under the lines whose figures are written in green.
  Paint(Element(body, "Rates", {0.5f, 1}, {0, -592}, {460, 96}).object(), Color::Rgba8(226, 231, 242), false);
  // The light card covers -592 to -688. Both lines lie on it, this one from -600 to -640 and the
  // next from -645 to -685, and the bar at -695 starts below it.
  profile->textPlayed = &Text(Element(body, "Played", {0.5f, 1}, {0, -600}, {440, 40}).object(), "Text", "", 26, kTrackText);
  profile->textWinRate = &Text(Element(body, "WinRate", {0.5f, 1}, {0, -645}, {440, 40}).object(), "Text", "", 26, kTrackText);
  profile->mySliderWinRate = &Bar(body, "WinRateBar", {0.5f, 1}, {0, -695}, {400, 26}, kGreen, false);
  CloseButton(body);
}

void BuildSetAvatar(Object& winds) {
  Object& body = Window<WindStd>(winds, TypeWind::Meta_Battle_SetAvatar, false, kDark);
  Title(body, "Choose an avatar", -40);
  UiRect& grid = Element(body, "Cells", {0.5f, 1}, {0, -110}, {500, 700});
  auto& placer = grid.object().AddComponent<GridPlacer>();
  // Five columns fill the grid's width exactly: 5 * 92 + 4 * 10 = 500. The cell size repeats the
  // one BuildAvatarCell sets, so the two have to change together.
  placer.columns = 5;
  placer.cell = {92, 110};
  placer.spacing = 10;
  // Only the template's name is given here; RegisterCardTemplates must have registered it before a
  // cell is created from it.
  grid.object().AddComponent<M_SetAvatar>().templateAvatarOne = kAvatarCellTemplate;
  CloseButton(body);
}

void BuildSetName(Object& winds) {
  Object& body = Window<WindStd>(winds, TypeWind::Meta_Battle_SetName, false, Color{0, 0, 0, 0.85f});
  Title(body, "Your name", -260);
  UiRect& field = Element(body, "Field", {0.5f, 0.5f}, {0, 80}, {420, 70});
  Image& fieldBg = Paint(field.object(), Color::Rgba8(230, 232, 240));
  (void)fieldBg;
  auto& input = field.object().AddComponent<InputField>();
  Label& typed = Text(Element(field.object(), "Text", {0.5f, 0.5f}, {0, 0}, {400, 60}).object(), "Text", "", 30, kDark);
  FitsItsBox(typed);  // a name at the allowed length stays inside the field
  input.SetTextComponent(&typed);
  // Placed on the window's body so that SetUserName can find the window among its parents. Both
  // fields must be set before its OnStart, which looks at them once: a button assigned later would
  // never get its click listener.
  auto& entry = body.AddComponent<SetUserName>();
  entry.myInputField = &input;
  entry.myButton = &MakeButton(body, "OK", {0.5f, 0.5f}, {0, -30}, {200, 70}, kGreen, "OK", 32);
  CloseButton(body);
}

void Toggle(Object& parent, const std::string& name, Vec2 pos, const std::string& on, const std::string& off,
            Handle<Object>& gobOn, Handle<Object>& gobOff) {
  // Both signs share one box and both are left active here. The owner gets the two objects through
  // the handles and has to switch one of them off.
  UiRect& r = Element(parent, name, {0, 0.5f}, pos, {60, 60});
  gobOn = &Text(r.object(), "On", on, 40, kGold).object();
  gobOff = &Text(r.object(), "Off", off, 40, kDim).object();
}

void BuildSettings(Object& winds) {
  M_WindSetting* w = nullptr;
  Object& body = Window<M_WindSetting>(winds, TypeWind::Meta_Setting, false, Color{0, 0, 0, 0.85f}, &w);
  UiRect& panel = Element(body, "Panel", {0.5f, 0.5f}, {0, 0}, {480, 460});
  panel.SetPivot({0.5f, 0.5f});
  Paint(panel.object(), kPanel);
  Title(panel.object(), "Settings", -24);
  // The return type is spelled out because plain deduction would drop the reference and try to
  // copy the Object.
  auto row = [&](const std::string& name, float y, const std::string& caption) -> Object& {
    UiRect& r = Element(panel.object(), name, {0.5f, 1}, {0, y}, {440, 80});
    Label& c = Text(Element(r.object(), "Caption", {0, 1}, {0, 0}, {300, 30}).object(), "Text", caption, 22, kDim);
    c.SetAlignment(TextAlign::Left);
    return r.object();
  };
  Object& fx = row("SoundFX", -100, "Sound effects");
  Toggle(fx, "Icon", {0, -12}, "\xE2\x99\xAA", "\xE2\x9C\x95", w->gob_soundFX_On, w->gob_soundFX_Off);  // note / cross
  w->Slider_soundFX = &Bar(fx, "Slider", {1, 0}, {0, 8}, {340, 32}, kGemBlue, true);
  Object& music = row("Music", -200, "Music");
  Toggle(music, "Icon", {0, -12}, "\xE2\x99\xAB", "\xE2\x9C\x95", w->gob_music_On, w->gob_music_Off);
  w->Slider_music = &Bar(music, "Slider", {1, 0}, {0, 8}, {340, 32}, kGemBlue, true);
  Object& vibro = row("Vibro", -300, "Vibration");
  Button& b = MakeButton(vibro, "Button", {1, 0}, {0, 4}, {160, 56}, Color::Rgba8(60, 78, 120), "", 0);
  // Toggle counts from the left middle of its parent, so (160 - 60) / 2 = 50 centres its 60 wide
  // box in the button.
  Toggle(b.object(), "Icon", {50, 0}, "ON", "OFF", w->gob_vibro_On, w->gob_vibro_Off);
  w->button_vibro = &b;
  CloseButton(panel.object());
}

// ---- the tutorial canvas ----

void BuildTutorialCanvas(Scene& scene, M_TutorialMM& mm) {
  Object& canvas = MakeCanvas(scene.CreateObject("Tutorial"), "Canvas", 16000);
  UiRect& screen = Fill(canvas, "Blocker");
  // Takes every tap the hand's button does not. Clear: a full-screen tint would cost the
  // software renderer several milliseconds a frame.
  Paint(screen.object(), Color{0, 0, 0, 0});
  // Anchored at the bottom left with its pivot in the middle, so its position is the screen point
  // the hand is centred on. Ring, pointers and button belong to this object and move with it.
  UiRect& all = Element(screen.object(), "Hand", {0, 0}, {270, 480}, {130, 130});
  all.SetPivot({0.5f, 0.5f});
  UiRect& krug = Element(all.object(), "Krug", {0.5f, 0.5f}, {0, 0}, {84, 84});
  krug.SetPivot({0.5f, 0.5f});
  // Faint, so that the caption and the labels of the target read through it while it swells.
  Paint(krug.object(), Color{1, 1, 1, 0.45f}, false);
  krug.object().AddComponent<GlyphPicture>().glyph = "\xE2\xAD\x95";  // a ring
  // Fully clear, but still the surface that takes the tap: the hand's button is this whole 130 by
  // 130 square. The ring and both pointers are painted with false so that they do not take the tap
  // themselves.
  Image& buttonImg = Paint(all.object(), Color{1, 1, 1, 0});
  auto& button = all.object().AddComponent<Button>();
  button.SetTargetGraphic(&buttonImg);
  UiRect& just = Element(all.object(), "Just", {0.5f, 0.5f}, {18, -34}, {90, 90});
  // The pivot is at the top middle, where the glyph's finger points, so a change of scale leaves
  // the fingertip in place.
  just.SetPivot({0.5f, 1});
  Paint(just.object(), Color::White(), false).SetPreserveAspect(true);
  just.object().AddComponent<GlyphPicture>().glyph = "\xF0\x9F\x91\x86";  // a pointing hand
  // The second pose of the same hand, smaller (80 against 90) and slightly grey, which makes it
  // look pressed. M_TutorialMM gets both poses as separate objects.
  UiRect& click = Element(all.object(), "Click", {0.5f, 0.5f}, {12, -6}, {80, 80});
  click.SetPivot({0.5f, 1});
  Paint(click.object(), Color{0.85f, 0.85f, 0.85f, 1}, false).SetPreserveAspect(true);
  click.object().AddComponent<GlyphPicture>().glyph = "\xF0\x9F\x91\x86";
  mm.canvasTutorial = &canvas;
  mm.hand_all = &all.object();
  mm.hand_krug = &krug.object();
  mm.hand_just = &just.object();
  mm.hand_click = &click.object();
  mm.hand_Button = &button;
}

}  // namespace

// The one place that forms the name, used both to register a tile and to list it in M_CardMM, so
// the two agree; type 3 gives M_Card_3.
std::string CardTileTemplate(int typeCard) { return "M_Card_" + std::to_string(typeCard); }

void RegisterCardTemplates(Runtime& runtime) {
  for (const CardTable& t : CardSaver::LoadTables(runtime.editorData())) {
    std::string name = CardTileTemplate(static_cast<int>(t.typeCard));
    // Templates belong to the runtime, not to a scene, so building the menu again finds them
    // already there and skips them. For the same reason the first row wins if two rows share a
    // type.
    if (!runtime.HasTemplate(name)) runtime.RegisterTemplate(name, BuildCardTile, TileData(t));
  }
  if (!runtime.HasTemplate(kAvatarCellTemplate)) runtime.RegisterTemplate(kAvatarCellTemplate, BuildAvatarCell);
}

void BuildMenuCardParts(Scene& scene) {
  RegisterCardTemplates(scene.runtime());
  Object* winds = Find(scene, "Winds");
  Object* main = Find(scene, "Main/Canvas");
  Object* services = Find(scene, "Services");
  // Without these three nothing below can be attached, so their absence is an error. The top bar's
  // avatar and the play group, in contrast, are optional and are skipped when not found.
  if (!winds || !main || !services) throw std::logic_error("BuildMenuCardParts: the menu's windows, bars or services are missing");
  std::vector<CardTable> rows = CardSaver::LoadTables(scene.runtime().editorData());

  Object& tours = scene.CreateObject("Tutorials");
  auto& t1 = tours.AddComponent<M_Tutorial_1>();
  auto& t2 = tours.AddComponent<M_Tutorial_2>();
  auto& t3 = tours.AddComponent<M_Tutorial_3>();
  auto& t4 = tours.AddComponent<M_Tutorial_4>();

  BuildCardsTab(*winds, *services);
  // Dereferenced without a check because BuildCardsTab has just added the component; the two steps
  // must keep this order.
  auto& cards = *services->GetComponent<M_CardMM>();
  for (const CardTable& t : rows) cards.AllMCard.push_back({t.typeCard, CardTileTemplate(static_cast<int>(t.typeCard))});
  BuildCardWindows(*winds, rows);
  BuildCollectTab(*winds, t3);
  BuildBaseTab(*winds, t4);
  BuildNewCardAndSlot(*winds);
  BuildProfile(*winds);
  BuildSetAvatar(*winds);
  BuildSetName(*winds);
  BuildSettings(*winds);
  services->AddComponent<OpenCardMM>();

  // The top bar's avatar shows the chosen picture and opens the profile.
  if (Object* avatar = Find(scene, "Main/Canvas/TopBar/Avatar")) {
    avatar->AddComponent<Button>().SetTargetGraphic(avatar->GetComponent<Image>());
    avatar->AddComponent<ButtonWindOpen>().typeWind = TypeWind::Meta_Profile;
    // Hides the first child the avatar came with, so that it does not show along with the chosen
    // picture. This has to precede adding Picture: on an avatar without children Picture would be
    // the first child and would be hidden.
    if (Object* face = avatar->transform().Children().empty() ? nullptr : &avatar->transform().Children()[0]->object())
      face->SetActive(false);
    UiRect& img = Element(*avatar, "Picture", {0.5f, 0.5f}, {0, 0}, {56, 56});
    img.SetPivot({0.5f, 0.5f});
    avatar->AddComponent<M_ShowAvatar>().imageAvatar = &Paint(img.object(), Color::White(), false);
  }
  // The gear, beside the battle button, opens the settings.
  if (Object* play = Find(scene, "Winds/Wind1201/Panel/Body/group_play")) {
    Button& gear = MakeButton(*play, "Settings", {0, 0}, {34, 140}, {60, 60}, kPanel, "\xE2\x9A\x99", 40);
    ToColumn(*gear.object().GetComponent<UiRect>());  // beside the battle button on a wide screen too
    gear.object().AddComponent<ButtonWindOpen>().typeWind = TypeWind::Meta_Setting;
  }

  auto& tutor = services->AddComponent<M_TutorialMM>();
  BuildTutorialCanvas(scene, tutor);
  // Find gives null for a path that matches nothing, and here that is stored without an error.
  // Renaming one of these objects where it is built therefore leaves the tutorial without its
  // target, with no sign of it at this point.
  tutor.CHEST_1 = Find(scene, "Winds/Wind1201/Panel/Body/group_chests/ChestSlot1");
  tutor.BUT_game = Find(scene, "Winds/Wind1201/Panel/Body/group_play/but_PVP");
  tutor.VKL_cards = Find(scene, "Main/Canvas/M_Bottom/TabCards");
  tutor.VKL_collect = Find(scene, "Main/Canvas/M_Bottom/TabCollect");
  tutor.VKL_base = Find(scene, "Main/Canvas/M_Bottom/TabBase");
  t1.GOB_ButtonStartOpenChest = Find(scene, "Winds/Wind1210/Panel/Body/Panel/ButtonUnlock");
  t2.GOB_chestJust = Find(scene, "Winds/Wind1211/Panel/Body/MainChest");
  // Needs the component and not the object, so the lookup is tested first; if it fails,
  // Button_chestJust keeps its initial value.
  if (Object* next = Find(scene, "Winds/Wind1211/Panel/Body/butonMain")) t2.Button_chestJust = next->GetComponent<Button>();
}

}  // namespace zonehold
