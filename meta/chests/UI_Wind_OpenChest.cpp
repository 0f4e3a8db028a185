/*
 * Turns a chest level into rewards, grants them at once and then plays them back tap by tap.
 * UpdateParam makes the draw, or reads back the one kept for a settling, joins it with the keys
 * and place parked in M_ChestMM, and commits everything before the first reward is shown. Closing
 * the window early therefore loses nothing. ClickbutonMain then walks nEtap from 0 to 6: five
 * rewards, the summary and the closing tap. It relies on the card counts left by UpdateParam and
 * on the rest positions measured in OnStart.
 */
#include "meta/chests/UI_Wind_OpenChest.h"

#include <algorithm>

#include "battle/records/CardSaver.h"
#include "battle/records/ChestOpening.h"
#include "battle/records/DataChestMM.h"
#include "engine/core/Container.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/io/SettingsStore.h"
#include "engine/tasks/Tween.h"
#include "engine/ui/UiRect.h"
#include "framework/feedback/VibroManager.h"
#include "framework/saves/IDataMainManager.h"
#include "framework/util/ListExtensions.h"
#include "framework/util/NumberFormat.h"
#include "framework/util/Rand.h"
#include "meta/chests/M_ChestMM.h"
#include "meta/hub/IMatchResult.h"
#include "meta/hub/MetaUi.h"
#include "meta/hub/SettlingDraws.h"

namespace zonehold {

using namespace engine;
using K = DataMainPeremen;

namespace {
Object* ObjectOf(const Handle<Image>& h) { return h.Get() ? &h.Get()->object() : nullptr; }
Object* ObjectOf(const Handle<UiGroup>& h) { return h.Get() ? &h.Get()->object() : nullptr; }
}  // namespace

void UI_Wind_OpenChest::Inject(Container& c) {
  AbstractWind::Inject(c);
  dataChestMM = &c.Resolve<DataChestMM>();
  dataMainManager = &c.Resolve<IDataMainManager>();
  vibroManager = &c.Resolve<IVibroManager>();
  cardSaver = &c.Resolve<CardSaver>();
  sprites.Resolve(c);
  tweens = &c.Resolve<TweenManager>();
  settings = &c.Resolve<SettingsStore>();
  m_ChestMM = &c.Resolve<M_ChestMM>();
}

void UI_Wind_OpenChest::OnStart() {
  // UpdateParam calls this as well, so the guard keeps the button from getting a second listener,
  // which would advance two steps per tap. It also keeps the rest positions from being measured
  // again after elements have moved.
  if (started_) return;
  started_ = true;
  if (Button* b = butonMain.Get()) b->onClick.AddListener([this] { ClickbutonMain(); });
  if (Image* i = imageMainChest.Get())
    if (auto* r = i->object().GetComponent<UiRect>()) restChest = r->AnchoredPosition();
  restPos.clear();
  // The order matches the steps of Elem, because the closing tap looks positions up by step. A
  // missing view still adds a zero entry so that later ones keep their index.
  for (Object* o : {ObjectOf(imageGem), ObjectOf(imageHamer), ObjectOf(Card1_CanvasGroup), ObjectOf(Card2_CanvasGroup),
                    ObjectOf(Card3_CanvasGroup)})
    restPos.push_back(o ? o->transform().Position() : Vec3{});
}

UI_Wind_OpenChest::CardCounts UI_Wind_OpenChest::DrawCards(const IntPair& countCard, int nLevel, const Rand& rand) {
  int c = rand.Int(countCard.x, countCard.y);
  // The first two shares lie between 20% and 40% of the total and the third takes the remainder.
  // For c = 17 the bounds are 3 and 6; shares of 3 and 5 leave 9.
  int lo = static_cast<int>(0.2f * static_cast<float>(c));
  int hi = static_cast<int>(0.4f * static_cast<float>(c));
  int c1 = rand.Int(lo, hi);
  int c2 = rand.Int(lo, hi);
  int c3 = c - c1 - c2;
  // Clamping works on each share alone, so the sum can exceed c. With c = 2 and shares of 0, 0 and
  // 2, the result is 1, 1 and 2.
  auto clamp = [&](int v) { return v < 1 ? 1 : (v > countCard.y ? countCard.y : v); };
  CardCounts out{clamp(c1), clamp(c2), clamp(c3)};
  // Replaces the result after the draws are made, so this level uses the random source just as the
  // others do.
  if (nLevel == 3) out = {15, 5, 3};
  return out;
}

namespace {

constexpr const char* kChestDraw = "chest";

// The four build cards, in the order the shuffle starts from.
std::vector<TypeCard> BuildCards() { return {TypeCard::Barrack, TypeCard::Beacon, TypeCard::Sklad, TypeCard::Tower}; }

}  // namespace

UI_Wind_OpenChest::ChestDraw UI_Wind_OpenChest::Draw(const ChestTable& row, int nLevel, const Rand& rand) {
  ChestDraw d;
  d.gems = rand.Int(row.countGem.x, row.countGem.y);
  // A separate draw from the gem range, not the gem count times four: gems may come out as 5 while
  // a second draw of 7 gives 28 hammers.
  d.hammers = 4 * rand.Int(row.countGem.x, row.countGem.y);
  d.cards = DrawCards(row.countCard, nLevel, rand);
  d.kinds = BuildCards();
  // The shuffle decides which cards are rewarded: the first three receive the counts and the
  // fourth gets nothing.
  ListExtensions::Randomizer(d.kinds, rand);
  return d;
}

nlohmann::json UI_Wind_OpenChest::DrawJson(const ChestDraw& d, int lvlChest) {
  nlohmann::json kinds = nlohmann::json::array();
  for (TypeCard k : d.kinds) kinds.push_back(static_cast<int32_t>(k));
  return {{"level", lvlChest}, {"gems", d.gems}, {"hammers", d.hammers},
          {"cards", {d.cards.c1, d.cards.c2, d.cards.c3}}, {"kinds", kinds}};
}

bool UI_Wind_OpenChest::ReadDraw(const nlohmann::json& j, int lvlChest, ChestDraw& out) {
  try {
    // A draw kept for another chest level is turned down without a warning, and the caller draws
    // anew.
    if (j.at("level").get<int>() != lvlChest) return false;
    ChestDraw d;
    d.gems = j.at("gems").get<int>();
    d.hammers = j.at("hammers").get<int>();
    const nlohmann::json& c = j.at("cards");
    d.cards = {c.at(0).get<int>(), c.at(1).get<int>(), c.at(2).get<int>()};
    for (const nlohmann::json& k : j.at("kinds")) d.kinds.push_back(static_cast<TypeCard>(k.get<int32_t>()));
    // The draw of a chest the game opens: its counts are not negative and its kinds are the
    // four build cards once each.
    std::vector<TypeCard> sorted = d.kinds, all = BuildCards();
    // Sorting copies of both lists accepts the four kinds in whatever order they were shuffled,
    // but refuses a missing, repeated or unknown one. The order in d stays as kept, since it
    // decides which card gets which count.
    std::sort(sorted.begin(), sorted.end());
    std::sort(all.begin(), all.end());
    if (sorted != all || d.gems < 0 || d.hammers < 0 || d.cards.c1 < 0 || d.cards.c2 < 0 || d.cards.c3 < 0) {
      engine::Log::Warning("The kept draw of the settling's chest is not one the game draws; a new one is drawn");
      return false;
    }
    // The result is written only after all checks have passed, so a refused draw leaves the
    // caller's object untouched.
    out = std::move(d);
    return true;
  } catch (const std::exception& e) {
    engine::Log::Warning("The kept draw of the settling's chest cannot be read ({}); a new one is drawn", e.what());
    return false;
  }
}

void UI_Wind_OpenChest::UpdateParam(int32_t have_lvlChest, int) {
  OnStart();  // the window may be fed before its first frame
  vibroManager->Vibro(HapticTypes::Success);
  const ChestTable& row = dataChestMM->Get_ChestTable(have_lvlChest);
  if (Image* chest = imageMainChest.Get()) {
    if (sprites) chest->SetSprite(sprites->Named(row.sprite));
    if (auto* r = chest->object().GetComponent<UiRect>()) {
      tweens->Kill(&chest->object().transform(), true);
      r->SetAnchoredPosition({0, 300});
      // The tween's callbacks hold a handle instead of the pointer, so if the chest picture is
      // destroyed during the animation they find null and do nothing.
      Handle<UiRect> hr = r;
      tweens->To(
                *this, [hr] { return hr.Get() ? hr.Get()->AnchoredPosition() : Vec2{}; },
                [hr](Vec2 v) { if (UiRect* x = hr.Get()) x->SetAnchoredPosition(v); }, restChest, 1.5f)
          .SetEase(Ease::OutBounce);
      chest->SetAlpha(0);
      Handle<Image> hi = chest;
      tweens->To(
          *this, [hi] { return hi.Get() ? hi.Get()->Alpha() : 1.0f; }, [hi](float a) { if (Image* x = hi.Get()) x->SetAlpha(a); },
          1.0f, 1.5f);
    }
  }
  nEtap = 0;
  int nLevel = dataMainManager->Get<int32_t>(K::nLevel);

  // The keys and place of the chest being opened, if a slot opens it; its rewards join them.
  ChestOpening opening;
  // Taking the opening makes this window responsible for the keys and the place. With none
  // pending, the default opening carries the rewards alone.
  if (std::optional<ChestOpening> pending = m_ChestMM->TakePendingOpening()) opening = *pending;
  // A chest a match's settling opens is part of it: the settling's note holds its stores whole,
  // and its draw, so that the settling done again after a stop gives this same chest.
  const bool settling = SettlingUnderWay(*settings);
  ChestDraw draw;
  std::optional<nlohmann::json> kept = settling ? KeptSettlingDraw(*settings, kChestDraw) : std::nullopt;
  if (!kept || !ReadDraw(*kept, have_lvlChest, draw)) {
    draw = Draw(row, nLevel, rand());
    // Kept before the commit below, so that a settling interrupted between the two finds this draw
    // again instead of rolling different rewards.
    if (settling) KeepSettlingDraw(*settings, kChestDraw, DrawJson(draw, have_lvlChest));
  }

  meta_ui::Show(Handle<Object>(ObjectOf(imageGem)), false);
  meta_ui::Write(textGem, std::to_string(draw.gems));
  opening.gems = draw.gems;

  meta_ui::Show(Handle<Object>(ObjectOf(imageHamer)), false);
  meta_ui::Write(textHamer, std::to_string(draw.hammers));
  opening.hammers = draw.hammers;

  countCard_1 = draw.cards.c1;
  countCard_2 = draw.cards.c2;
  countCard_3 = draw.cards.c3;
  for (auto* h : {&Card1_CanvasGroup, &Card2_CanvasGroup, &Card3_CanvasGroup}) meta_ui::Show(Handle<Object>(ObjectOf(*h)), false);
  meta_ui::Write(Card1_tmp, std::to_string(countCard_1));
  meta_ui::Write(Card2_tmp, std::to_string(countCard_2));
  meta_ui::Write(Card3_tmp, std::to_string(countCard_3));

  const int counts[3] = {countCard_1, countCard_2, countCard_3};
  Handle<Image>* images[3] = {&Card1_Image, &Card2_Image, &Card3_Image};
  // Pairs kinds and counts by position. Kinds of Tower, Barrack, Sklad, Beacon with counts 15, 5,
  // 3 give Tower 15, Barrack 5 and Sklad 3.
  for (int i = 0; i < 3; ++i) {
    opening.cardPoints.emplace_back(draw.kinds[static_cast<size_t>(i)], counts[i]);
    if (Image* img = images[i]->Get(); img && sprites)
      img->SetSprite(sprites->Named(cardSaver->Get_Table(draw.kinds[static_cast<size_t>(i)]).mySprite));
  }
  // Granted and saved at once, with the keys and the place, as one change.
  CommitChestOpening(opening, *settings, *dataMainManager, cardSaver, dataChestMM);
}

Object* UI_Wind_OpenChest::Elem(int step) const {
  switch (step) {
    case 0: return ObjectOf(imageGem);
    case 1: return ObjectOf(imageHamer);
    case 2: return ObjectOf(Card1_CanvasGroup);
    case 3: return ObjectOf(Card2_CanvasGroup);
    case 4: return ObjectOf(Card3_CanvasGroup);
    default: return nullptr;
  }
}

void UI_Wind_OpenChest::ShowElem(Object* o, bool fadeGroup) {
  if (!o) return;
  o->SetActive(true);
  if (auto* r = o->GetComponent<UiRect>()) {
    // The current position is taken as the target of the slide, so the element must be at rest
    // when this is called. That is why the closing tap moves the elements back from their summary
    // points.
    Vec2 rest = r->AnchoredPosition();
    r->SetAnchoredPosition({0, -200});
    // This slide is tied to the element's transform, which is what the Kill calls in
    // ClickbutonMain name when they end it.
    Handle<UiRect> hr = r;
    tweens->To(
              *this, [hr] { return hr.Get() ? hr.Get()->AnchoredPosition() : Vec2{}; },
              [hr](Vec2 v) { if (UiRect* x = hr.Get()) x->SetAnchoredPosition(v); }, rest, 0.5f)
        .SetTarget(&o->transform());
  }
  o->transform().SetLocalScale({0, 0, 0});
  tweens->Scale(o->transform(), 1.0f, 0.5f);
  // Cards fade as a whole through their group, while gems and hammers are single images.
  if (fadeGroup) {
    if (auto* g = o->GetComponent<UiGroup>()) {
      g->SetAlpha(0);
      Handle<UiGroup> hg = g;
      tweens->To(
          *this, [hg] { return hg.Get() ? hg.Get()->Alpha() : 1.0f; }, [hg](float a) { if (UiGroup* x = hg.Get()) x->SetAlpha(a); },
          1.0f, 0.5f);
    }
  } else if (auto* img = o->GetComponent<Image>()) {
    img->SetAlpha(0);
    Handle<Image> hi = img;
    tweens->To(
        *this, [hi] { return hi.Get() ? hi.Get()->Alpha() : 1.0f; }, [hi](float a) { if (Image* x = hi.Get()) x->SetAlpha(a); },
        1.0f, 0.5f);
  }
}

void UI_Wind_OpenChest::ShakeChest() {
  Image* chest = imageMainChest.Get();
  if (!chest) return;
  Transform& t = chest->object().transform();
  // Ends the shake of the previous tap first, so that quick taps do not stack several shakes on
  // one transform.
  tweens->Kill(&t, true);
  tweens->ShakeRotation(t, 0.5f, Vec3{0, 0, 10}, 10, 90, true);
  tweens->ShakeScale(t, 0.5f, Vec3{0.2f, 0.2f, 0.2f}, 10, 90, true);
}

void UI_Wind_OpenChest::ClickbutonMain() {
  if (nEtap < 0) return;
  // Gems and hammers count as 1 here, so their steps are shown even for an amount of 0. Fresh card
  // counts are at least 1, but a kept draw may hold 0.
  const int counts[5] = {1, 1, countCard_1, countCard_2, countCard_3};
  // Steps 0 to 4 each present one reward; a card of 0 points is passed over within the tap.
  while (nEtap >= 0 && nEtap <= 4) {
    // Hides the previous reward even when the current step is passed over. If the third card has 0
    // points, the loop leaves nEtap at 5 and the summary follows within the same tap.
    if (nEtap > 0) meta_ui::Show(Handle<Object>(Elem(nEtap - 1)), false);
    if (counts[nEtap] > 0) {
      ShowElem(Elem(nEtap), nEtap >= 2);
      ShakeChest();
      ++nEtap;
      return;
    }
    ++nEtap;
  }
  if (nEtap == 5) {
    meta_ui::Show(Handle<Object>(Elem(4)), false);
    for (auto* h : {&Card1_CanvasGroup, &Card2_CanvasGroup, &Card3_CanvasGroup})
      if (Object* o = ObjectOf(*h)) tweens->Kill(&o->transform(), true);
    // Cards fill the summary points from index 2 without gaps: if the first card has 0 points, the
    // second takes point 2 and the third point 3.
    int next = 2;
    for (int i = 0; i < 5; ++i) {
      Object* o = Elem(i);
      if (!o || counts[i] <= 0) continue;
      int point = i < 2 ? i : next++;
      if (point < static_cast<int>(endPos.size()))
        if (Object* p = endPos[static_cast<size_t>(point)].Get()) MoveWorld(*o, p->transform().Position());
      o->SetActive(true);
      if (auto* g = o->GetComponent<UiGroup>()) g->SetAlpha(1);
      if (auto* img = o->GetComponent<Image>()) img->SetAlpha(1);
      o->transform().SetLocalScale({0, 0, 0});
      tweens->Scale(o->transform(), 1.0f, 0.5f);
    }
    date_nEtap5 = runtime().utcClock().NowTicks();
    ++nEtap;
    return;
  }
  // Step 6: the closing tap counts only 2 s after the summary.
  auto passed = static_cast<float>(static_cast<double>(runtime().utcClock().NowTicks() - date_nEtap5) / 10'000'000.0);
  if (passed < 0) passed = 2;  // the clock was set back since the summary
  // Rounding puts the threshold at 1.5 s: 1.4 becomes 1 and the tap is ignored, 1.5 becomes 2 and
  // closes the window.
  if (NumberFormat::RoundHalfToEven(passed) < 2) return;
  for (int i = 0; i < 5; ++i) {
    Object* o = Elem(i);
    if (!o) continue;
    // Running tweens are ended before the position and scale are restored, as they would otherwise
    // overwrite them. The next opening needs both back at their rest values.
    tweens->Kill(&o->transform(), true);
    o->SetActive(false);
    if (static_cast<size_t>(i) < restPos.size()) MoveWorld(*o, restPos[static_cast<size_t>(i)]);
    o->transform().SetLocalScale({1, 1, 1});
  }
  DoCloseWind();
  nEtap = 0;
}

}  // namespace zonehold
