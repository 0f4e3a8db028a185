/*
 * Builds ranked rows of bots and the player from the league board and the player's cups. The big
 * window rebuilds its list only when cups, league or board differ from the last build, then
 * scrolls to the player's row. The mini window sorts the nearby bots twice, with the old and with
 * the new cups, to find the two rows between which the highlight travels. Both go through the base
 * class for clearing, making and filling rows. Layout has to be rebuilt before a row's position is
 * read, which SnapTo takes care of.
 */
#include "meta/ladder/M_WindRanks.h"

#include <algorithm>

#include "battle/rules/ConfigMM.h"
#include "engine/core/Container.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/tasks/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiRect.h"
#include "framework/saves/IDataMainManager.h"
#include "framework/saves/SaveOrWarn.h"
#include "meta/scrollview/ScrollViewExtensions.h"

namespace zonehold {

using namespace engine;
using K = DataMainPeremen;

namespace {

// Puts the list's content at `p`, held within the list's ends: no gap above the first row nor,
// when the rows fill more than the viewport, below the last one. The scroll view pulls a list that
// stands past an end back over the next frames, which would carry the rows away from the highlight
// placed over one of them.
void ScrollWithinEnds(ScrollView& view, Object& content, Vec2 p) {
  // The move comes first because the clamp below works on the normalized position that results
  // from it.
  MoveLocal(content, {p.x, p.y, 0});
  view.SetVerticalNormalizedPosition(std::clamp(view.VerticalNormalizedPosition(), 0.0f, 1.0f));
}

// The highlighted row grows to 1.2 times while it travels, less on a screen too narrow for that:
// it stays clear of the screen's sides by a small margin (the row stands in the screen's middle).
float TravelScale(Object& row) {
  constexpr float kGrown = 1.2f, kMargin = 6.0f;
  // The walk goes on past the first Canvas, so the topmost one above the row is taken as the
  // screen.
  Object* root = nullptr;
  for (Object* o = &row; o; o = o->Parent())
    if (o->GetComponent<Canvas>()) root = o;
  UiRect* screen = root ? UiRect::Of(*root) : nullptr;
  UiRect* rect = UiRect::Of(row);
  if (!screen || !rect) return kGrown;
  Vec3 scale = row.transform().LocalScale();
  // The world width includes the row's current scale; dividing it out keeps a row that is already
  // enlarged from being measured too wide.
  float width = rect->WorldRect().w / (scale.x > 0 ? scale.x : 1.0f);  // as at scale 1
  if (width <= 0) return kGrown;
  // A 720 wide screen and a 650 wide row give 708 / 650, about 1.09; a 500 wide row would give
  // 1.42 and is held at 1.2. A row wider than the screen stays at 1.
  return std::clamp((screen->WorldRect().w - 2 * kMargin) / width, 1.0f, kGrown);
}

}  // namespace

void RanksWindBase::Inject(Container& c) {
  AbstractWind::Inject(c);
  dataMainManager = &c.Resolve<IDataMainManager>();
  dataLigaMM = &c.Resolve<DataLigaMM>();
  configMM = &c.Resolve<ConfigMM>();
  sprites.Resolve(c);
  tweens = &c.Resolve<TweenManager>();
}

Sprite RanksWindBase::AvatarSprite(int index, bool isPL) const {
  if (!sprites) return {};
  const auto& faces = configMM->spriteAvatarS;
  int fallback = isPL ? 2 : 0;
  if (index < 0 || index >= static_cast<int>(faces.size())) index = fallback;
  // The fallback index is checked too, because the picture list may be shorter than it; the row
  // then gets an empty sprite.
  if (index < 0 || index >= static_cast<int>(faces.size())) return {};
  return sprites->Named(faces[static_cast<size_t>(index)]);
}

std::vector<M_RankOne*> RanksWindBase::Rows() const {
  std::vector<M_RankOne*> out;
  Object* content = gobContent.Get();
  if (!content) return out;
  for (Transform* ch : content->transform().Children()) {
    Object& o = ch->object();
    // A row that ClearRows has just given up can still hang under the content, so it is left out
    // here.
    if (o.IsDestroyRequested()) continue;
    if (auto* r = o.GetComponent<M_RankOne>()) out.push_back(r);
  }
  return out;
}

void RanksWindBase::ClearRows() {
  Object* content = gobContent.Get();
  if (!content) return;
  // The children are copied out first, so that destroying them can't disturb the list being
  // walked.
  std::vector<Object*> children;
  for (Transform* ch : content->transform().Children()) children.push_back(&ch->object());
  for (Object* o : children) {
    o->SetActive(false);
    o->Destroy();
  }
}

M_RankOne& RanksWindBase::MakeRow(const std::string& templateName) {
  Object& o = runtime().Instantiate(templateName, gobContent.Get());
  o.transform().SetLocalPosition({0, 0, 0});
  o.transform().SetLocalScale({1, 1, 1});
  auto* row = o.GetComponent<M_RankOne>();
  if (!row) row = &o.AddComponent<M_RankOne>();
  return *row;
}

void RanksWindBase::FillBot(M_RankOne& row, int rank, const LiderSave& bot) const {
  row.Fill(rank, AvatarSprite(dataLigaMM->AvatarOf(bot), false), bot.nameUser, bot.countCup);
}

void RanksWindBase::FillPlayer(M_RankOne& row, int rank, int cups) const {
  row.Fill(rank, AvatarSprite(dataMainManager->Get<int32_t>(K::Meta_AvataindexActiv), true),
           dataMainManager->Get<std::string>(K::Meta_namePL), cups);
}

void RanksWindBase::ShowLeague(const LigaTable& t, Image* second) {
  if (Label* l = textTitle.Get()) l->SetText(t.nameLiga);
  if (!sprites) return;
  Sprite s = sprites->Named(t.sprite);
  if (Image* i = imageIcon1.Get()) i->SetSprite(s);
  if (second) second->SetSprite(s);
}

// New rows get their place from the layout, so it is rebuilt from the row outwards before the
// position is asked for. Without a scroll view or a row rect the result is the zero vector.
Vec2 RanksWindBase::SnapTo(M_RankOne& row) {
  ScrollView* view = scrollRect.Get();
  if (!view) return {};
  auto rebuild = [](Object* o) {
    if (!o) return;
    if (auto* r = o->GetComponent<UiRect>()) RebuildLayoutNow(*r);
  };
  rebuild(&row.object());
  rebuild(gobContent.Get());
  if (UiRect* v = view->Viewport()) RebuildLayoutNow(*v);
  rebuild(&view->object());
  auto* rect = row.object().GetComponent<UiRect>();
  if (!rect) return {};
  return ScrollViewExtensions::GetSnapToPositionToBringChildIntoView(*view, *rect);
}

// ---- the big window ----

void M_WindRanks::OnStart() {
  tweens->DelayedCall(*this, 0.1f, [this] {
    ClearRows();
    TryUpdateAll();
  });
}

void M_WindRanks::OnEnable() {
  RanksWindBase::OnEnable();
  Observe<IOnChangeDataMain>(dataMainManager->OnChangeDataMain());
}

void M_WindRanks::Do(DataMainPeremen key, const BoxedValue&, const BoxedValue&) {
  if (key != K::Meta_namePL && key != K::Meta_AvataindexActiv) return;
  Object* me = GOB_PL.Get();
  if (M_RankOne* row = me ? me->GetComponent<M_RankOne>() : nullptr) FillPlayer(*row, rankPL_, currentThisCup);
}

// The build comes before the scroll, which needs the player's row. When nothing changed, GOB_PL
// still refers to the row of the last build.
void M_WindRanks::OnOpenWind() {
  TryUpdateAll();
  SetPosVisual();
}

void M_WindRanks::TryUpdateAll() {
  int c = dataMainManager->Get<int32_t>(K::Meta_CupCurent);
  int lvlLiga = dataMainManager->Get<int32_t>(K::Meta_lvlLiga);
  if (c == currentThisCup && lvlLiga == builtLiga_ && dataLigaMM->list_LiderSave == builtBoard_) return;
  currentThisCup = c;
  builtLiga_ = lvlLiga;
  ++builds;
  ClearRows();
  ShowLeague(dataLigaMM->Get_LigaTable(lvlLiga), imageIcon2.Get());
  if (dataLigaMM->list_LiderSave.empty()) SaveOrWarn([&] { dataLigaMM->Set_LiderBoard(lvlLiga); });
  // Copied after Set_LiderBoard may have filled an empty board, so the next comparison is made
  // against the board the rows really show.
  builtBoard_ = dataLigaMM->list_LiderSave;
  int rank = 1;
  bool placed = false;
  for (const LiderSave& bot : dataLigaMM->list_LiderSave) {
    // The player goes ahead of bots with equal cups. With bots at 90, 50 and 30 and the player at
    // 50, the player is rank 2 and the bots are 1, 3 and 4.
    if (!placed && bot.countCup <= c) {
      M_RankOne& me = MakeRow(prefab_RankOneMy);
      rankPL_ = rank++;
      FillPlayer(me, rankPL_, c);
      GOB_PL = &me.object();
      placed = true;
    }
    FillBot(MakeRow(prefab_RankOne), rank++, bot);
  }
  // The player has fewer cups than the whole board, or the board is empty: the row goes last, with
  // a rank one above the number of bots.
  if (!placed) {
    M_RankOne& me = MakeRow(prefab_RankOneMy);
    rankPL_ = rank;
    FillPlayer(me, rank, c);
    GOB_PL = &me.object();
  }
}

void M_WindRanks::SetPosVisual() {
  Object* me = GOB_PL.Get();
  Object* content = gobContent.Get();
  if (!me || !content) return;
  auto* row = me->GetComponent<M_RankOne>();
  if (!row) return;
  Vec2 p = SnapTo(*row);
  MoveLocal(*content, {p.x, p.y, 0});
}

// ---- the mini window ----

int M_WindRanksMini::Get_indexPL(int countCup) const {
  const auto& board = dataLigaMM->list_LiderSave;
  for (size_t i = 0; i < board.size(); ++i)
    if (board[i].countCup <= countCup) return static_cast<int>(i);
  return static_cast<int>(board.size()) - 1;
}

void M_WindRanksMini::CloseLater() {
  tweens->DelayedCall(*this, 3, [this] { DoCloseWind(); });
}

void M_WindRanksMini::TryUpdateAll(int countCup_From) {
  int c = dataMainManager->Get<int32_t>(K::Meta_CupCurent);
  ClearRows();
  oldPlace = {};
  newPlace = {};
  if (const LigaTable* t = dataLigaMM->Get_LigaTable_fromCup(countCup_From)) ShowLeague(*t, nullptr);
  int k = Get_indexPL(c);
  const auto& board = dataLigaMM->list_LiderSave;
  struct Entry {
    // Points into the league's board, which must not change while the entries are in use.
    const LiderSave* bot;  // null: the player
    int cups;
  };
  std::vector<Entry> before, after;
  // With k = 60 on a board of 200 this takes indices 9 to 109: 101 bots, 102 rows with the player.
  // An empty board gives k = -1 and a last index of -1, so the loop is skipped and only the
  // player's row is made.
  int first = std::max(0, k - 51);
  int last = std::min(static_cast<int>(board.size()) - 1, k + 49);
  for (int i = first; i <= last; ++i) {
    before.push_back({&board[static_cast<size_t>(i)], board[static_cast<size_t>(i)].countCup});
    after.push_back(before.back());
  }
  // Both lists hold the same bots and differ only in the player's cups. An old place outside the
  // chosen range therefore lands at the edge of the shown rows.
  before.push_back({nullptr, countCup_From});
  after.push_back({nullptr, c});
  auto order = [](const Entry& a, const Entry& b) {
    if (a.cups != b.cups) return a.cups > b.cups;
    // On equal cups the player precedes the bots, as in the big window; the stable sort keeps
    // equal bots in board order.
    return a.bot == nullptr && b.bot != nullptr;
  };
  std::stable_sort(before.begin(), before.end(), order);
  std::stable_sort(after.begin(), after.end(), order);
  // The bots skipped ahead of the range still count for the ranks: with 9 skipped, the first row
  // shows rank 10.
  int off = std::max(0, k - 51);
  M_RankOne* mir = mir_RankOneMy.Get();
  // The two lists are equally long, so one index serves both. The rows show the new order, and the
  // old place is just the row at the player's former index. With bots at 90, 50 and 30, going from
  // 40 to 60 cups moves the highlight from the third row to the second.
  for (size_t i = 0; i < after.size(); ++i) {
    M_RankOne& row = MakeRow(prefab_RankOne);
    int rank = static_cast<int>(i) + off + 1;
    if (!after[i].bot) {
      FillPlayer(row, rank, c);
      newPlace = &row.object();
      if (mir) FillPlayer(*mir, rank, c);
    } else {
      FillBot(row, rank, *after[i].bot);
    }
    if (!before[i].bot) oldPlace = &row.object();
  }
  Object* oldRow = oldPlace.Get();
  Object* newRow = newPlace.Get();
  Object* content = gobContent.Get();
  if (!oldRow || !newRow || !content) {
    CloseLater();
    return;
  }
  // Scrolling to the old place also lays out the new rows, so it must precede reading the world
  // position for the highlight.
  if (ScrollView* v = scrollRect.Get()) ScrollWithinEnds(*v, *content, SnapTo(*oldRow->GetComponent<M_RankOne>()));
  if (mir) MoveWorld(mir->object(), oldRow->transform().Position());
  // With the place unchanged, or no highlight to move, there is nothing to animate and only the
  // closing is scheduled.
  if (oldRow == newRow || !mir) {
    CloseLater();
    return;
  }
  float grown = TravelScale(mir->object());
  mir->object().transform().SetLocalScale({grown, grown, grown});
  Vec3 fromLocal = oldRow->transform().LocalPosition(), toLocal = newRow->transform().LocalPosition();
  Vec2 travel{fromLocal.x, fromLocal.y};
  // The tween callbacks run after this method has returned, so they share the point through a
  // pointer and look the views up again through handles at each step.
  auto point = std::make_shared<Vec2>(travel);
  Handle<ScrollView> view = scrollRect;
  Handle<Object> hc = gobContent;
  Handle<M_RankOne> hm = mir_RankOneMy;
  tweens->To(
            *this, [point] { return *point; }, [point](Vec2 v) { *point = v; }, Vec2{toLocal.x, toLocal.y}, 1.0f)
      .OnUpdate([point, view, hc] {
        ScrollView* v = view.Get();
        Object* o = hc.Get();
        if (!v || !o) return;
        // The list follows a point gliding between the two rows' local positions, over the same
        // one second as the highlight's travel.
        ScrollWithinEnds(*v, *o, ScrollViewExtensions::GetSnapToPositionToBringChildIntoView(*v, *point));
      })
      .OnComplete([this, hm] {
        // After the travel the highlight shrinks back to normal size within the three seconds
        // before the window closes.
        if (M_RankOne* m = hm.Get()) tweens->Scale(m->object().transform(), 1.0f, 1.0f);
        CloseLater();
      });
  // The rows move on screen while the list scrolls along, so the highlight reads where the two
  // places stand at each step, not where they stood when the travel began.
  auto fraction = std::make_shared<float>(0.0f);
  Handle<Object> from = oldPlace, to = newPlace;
  tweens->To(
      *this, [fraction] { return *fraction; },
      [fraction, hm, from, to](float f) {
        *fraction = f;
        // Clamping keeps the highlight between the two rows; at 0.5 it stands halfway between
        // their current positions.
        float t = std::clamp(f, 0.0f, 1.0f);
        M_RankOne* m = hm.Get();
        Object* a = from.Get();
        Object* b = to.Get();
        if (!m || !a || !b) return;
        Vec3 fromWorld = a->transform().Position(), toWorld = b->transform().Position();
        MoveWorld(m->object(), fromWorld + (toWorld - fromWorld) * t);
      },
      1.0f, 1.0f);
}

}  // namespace zonehold
