// The ranks windows, the league badge and the experience bar: where the player stands among the
// bots, what the mini window shows and when it closes, and the badge's and bar's animations.
#include <gtest/gtest.h>

#include "MenuWorld.h"
#include "engine/ui/Canvas.h"
#include "battle/rules/ConfigMM.h"
#include "framework/windows/WindManager.h"
#include "meta/ladder/DataLigaMM.h"
#include "meta/ladder/M_Experience.h"
#include "meta/ladder/M_WindRanks.h"
#include "meta/ladder/M_liga.h"
#include "meta/profile/M_AvatarOne.h"
#include "meta/profile/M_SetAvatar.h"
#include "meta/profile/M_WindProfile.h"
#include "meta/profile/SetUserName.h"

using namespace zonehold;
using K = DataMainPeremen;
using meta_test::MenuWorld;

namespace {

void RunFor(MenuWorld& w, double seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) w.Frame();
}

// A board of `n` bots with cups n-1, n-2, ... 0 (bot i has n-1-i cups).
void Board(DataLigaMM& store, int n) {
  store.list_LiderSave.clear();
  for (int i = 0; i < n; ++i) store.list_LiderSave.push_back({false, 0, "bot" + std::to_string(i), n - 1 - i});
}

int RankOf(const std::vector<M_RankOne*>& rows, const std::string& name) {
  for (M_RankOne* r : rows)
    if (r->text_name.Get()->Text() == name) return std::stoi(r->text_Lvl.Get()->Text());
  return -1;
}

}  // namespace

TEST(Ranks, ThePlayerStandsBeforeTheFirstBotWithNoMoreCups) {
  MenuWorld w;
  w.BootToMenu();
  RunFor(w, 0.2);  // the window's first build
  auto& store = w.Find<DataLigaMM>();
  auto& ranks = w.Find<M_WindRanks>();
  std::string me = w.store().Get<std::string>(K::Meta_namePL);
  const std::pair<int, int> cases[] = {{1000, 1}, {50, 50}, {49, 51}, {0, 100}, {-1, 101}};
  for (auto [cups, rank] : cases) {
    Board(store, 100);
    w.store().SetDataMain(K::Meta_CupCurent, int32_t{std::max(cups, 0)}, false);
    if (cups < 0) store.list_LiderSave.back().countCup = 1;  // every bot richer than 0 cups
    ranks.currentThisCup = -100;
    ranks.TryUpdateAll();
    auto rows = ranks.Rows();
    EXPECT_EQ(rows.size(), 101u);
    EXPECT_EQ(RankOf(rows, me), rank) << cups << " cups";
  }
  int builds = ranks.builds;
  w.Find<WindManager>().OpenWind(TypeWind::Meta_Ranks);
  w.Find<WindManager>().CloseWind(TypeWind::Meta_Ranks, 0);
  w.Find<WindManager>().OpenWind(TypeWind::Meta_Ranks);
  EXPECT_EQ(ranks.builds, builds) << "no rebuild while the cups stand";
}

TEST(Ranks, ARenameShowsInThePlayersRowAtOnceAndAfterReopening) {
  MenuWorld w;
  w.BootToMenu();
  RunFor(w, 0.2);  // the window's first build
  auto& ranks = w.Find<M_WindRanks>();
  auto tab = [&](const char* name) {
    w.Path(std::string("Main/Canvas/M_Bottom/") + name).GetComponent<engine::Button>()->Click();
    w.Frame();
  };
  tab("TabRanks");
  const std::string before = w.store().Get<std::string>(K::Meta_namePL);
  const int rank = RankOf(ranks.Rows(), before);
  ASSERT_GT(rank, 0);
  const int builds = ranks.builds;
  // Renamed in the name window while the ranks window stays open beneath it.
  w.Find<WindManager>().OpenWind(TypeWind::Meta_Battle_SetName);
  w.Frame();
  SetUserName& entry = w.Find<SetUserName>();
  entry.myInputField.Get()->SetText("Ann");
  entry.myButton.Get()->Click();
  w.Frame();
  EXPECT_EQ(RankOf(ranks.Rows(), "Ann"), rank);
  EXPECT_EQ(RankOf(ranks.Rows(), before), -1);
  // Another tab and back, within the same visit: the new name, in the same rows.
  tab("TabBattle");
  tab("TabRanks");
  EXPECT_EQ(RankOf(ranks.Rows(), "Ann"), rank);
  EXPECT_EQ(ranks.builds, builds) << "the cups stand: no rebuild";
}

TEST(Ranks, TheRanksTabShowsTheAvatarJustChosen) {
  meta_test::NamedSprites sprites;  // outlives the world that uses it
  MenuWorld w;
  w.t.runtime.projectContainer().Bind<engine::ISpriteService>(sprites);
  w.BootToMenu();
  RunFor(w, 0.2);  // the window's first build
  auto& ranks = w.Find<M_WindRanks>();
  const auto& faces = w.Find<ConfigMM>().spriteAvatarS;
  auto shown = [&] { return ranks.GOB_PL.Get()->GetComponent<M_RankOne>()->imageIcon.Get()->GetSprite().name; };
  ASSERT_EQ(shown(), faces[2]) << "the avatar a new player starts with";
  const int builds = ranks.builds;
  // Chosen in the avatar window, opened from the profile's picture; then the Ranks tab.
  w.Find<WindManager>().OpenWind(TypeWind::Meta_Profile);
  w.Frame();
  w.Find<M_WindProfile>().object().transform().Find("Panel/Body/Avatar")->object().GetComponent<engine::Button>()->Click();
  w.Frame();
  ASSERT_TRUE(w.Find<WindManager>().IsOpenWind(TypeWind::Meta_Battle_SetAvatar));
  w.Find<M_SetAvatar>().Cells()[5].Get()->object().GetComponent<engine::Button>()->Click();
  w.Frame();
  ASSERT_EQ(w.store().Get<int32_t>(K::Meta_AvataindexActiv), 5);
  w.Path("Main/Canvas/M_Bottom/TabRanks").GetComponent<engine::Button>()->Click();
  w.Frame();
  ASSERT_TRUE(w.Find<WindManager>().IsOpenWind(TypeWind::Meta_Ranks));
  EXPECT_EQ(shown(), faces[5]);
  EXPECT_EQ(ranks.builds, builds) << "the cups stand: no rebuild";
}

TEST(Ranks, TheMiniWindowShowsAboutAHundredRowsAroundTheNewPlaceAndClosesItself) {
  struct Case {
    int board, cupsFrom, cupsTo;
    int firstRank, rows, myRank;
    double closesAfter;
  };
  const Case cases[] = {
      // Bot i holds board - 1 - i cups.
      {80, 68, 69, 1, 61, 11, 4},     // bot 10 is the first not richer: bots 0 to 59 and the player
      {250, 128, 129, 70, 102, 121, 4},  // bot 120: bots 69 to 169, ranks 70 to 171
      {0, 0, 5, 1, 1, 1, 3},          // an empty board: the player alone, no travel
      {80, 75, 75, 1, 55, 5, 3},      // the place does not change: no travel
  };
  for (const Case& c : cases) {
    MenuWorld w;
    w.BootToMenu();
    auto& store = w.Find<DataLigaMM>();
    Board(store, c.board);
    w.store().SetDataMain(K::Meta_CupCurent, int32_t{c.cupsTo}, false);
    auto& winds = w.Find<WindManager>();
    winds.OpenWind(TypeWind::Meta_RanksMini);
    winds.UpdateParam(TypeWind::Meta_RanksMini, int32_t{c.cupsFrom}, 0);
    auto& mini = w.Find<M_WindRanksMini>();
    auto rows = mini.Rows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(std::stoi(rows.front()->text_Lvl.Get()->Text()), c.firstRank) << c.board;
    EXPECT_EQ(static_cast<int>(rows.size()), c.rows) << c.board;
    EXPECT_EQ(std::stoi(mini.mir_RankOneMy.Get()->text_Lvl.Get()->Text()), c.myRank) << c.board;
    RunFor(w, c.closesAfter - 0.1);
    EXPECT_TRUE(winds.IsOpenWind(TypeWind::Meta_RanksMini)) << c.board;
    RunFor(w, 0.2);
    EXPECT_FALSE(winds.IsOpenWind(TypeWind::Meta_RanksMini)) << c.board;
  }
}

TEST(Progress, ExperienceLevelsMarksAndResults) {
  EXPECT_EQ(M_Experience::Get_lvl_procent(0), (std::pair{0, 0}));
  EXPECT_EQ(M_Experience::Get_lvl_procent(250), (std::pair{2, 50}));
  EXPECT_EQ(M_Experience::Get_lvl_procent(199), (std::pair{1, 99}));
  MenuWorld w;
  w.BootToMenu();
  auto& exp = w.Find<M_Experience>();
  exp.dopCard = {25, 60};
  exp.dopCard_lvl = {1, 1};
  struct Case {
    int from, to;
    bool result;
    bool marker;
    float markAt;
  };
  const Case cases[] = {{180, 200, true, false, 0}, {110, 130, true, true, 0.6f}, {110, 120, false, true, 0.25f}, {150, 150, false, true, 0.6f}};
  for (const Case& c : cases) {
    w.store().SetDataMain(K::Meta_Experience, int32_t{c.to}, false);
    EXPECT_EQ(exp.UpdateExperience(1, c.from), c.result) << c.from << " to " << c.to;
    RunFor(w, 1.1);
    if (c.from == c.to) continue;
    EXPECT_EQ(exp.gob_newCardSlider.Get()->ActiveSelf(), c.marker) << c.from;
    if (c.marker) {
      EXPECT_FLOAT_EQ(exp.newCardSlider.Get()->Value(), c.markAt) << c.from;
    }
  }
  EXPECT_EQ(exp.text_lvlExperience.Get()->Text(), "1");
  w.store().SetDataMain(K::Meta_Experience, int32_t{200}, false);
  exp.UpdateExperience(1, 180);
  RunFor(w, 1.1);
  EXPECT_EQ(exp.text_lvlExperience.Get()->Text(), "2");
  EXPECT_FALSE(exp.gob_begunok.Get()->ActiveSelf()) << "0 % hides the percentage";
}

TEST(Progress, TheBadgeRisesWithTheBannerAndFallsWithout) {
  MenuWorld w;
  w.BootToMenu();
  auto& badge = w.Find<M_liga>();
  w.store().SetDataMain(K::Meta_CupCurent, int32_t{105}, false);
  EXPECT_TRUE(badge.UpdateLiga(1, 95));
  RunFor(w, 0.5);
  EXPECT_EQ(badge.countCup.Get()->Text().substr(badge.countCup.Get()->Text().find('/')), "/100") << "counts toward league 1's end";
  RunFor(w, 0.6);
  EXPECT_EQ(badge.countCup.Get()->Text(), "105/250");
  EXPECT_EQ(badge.nameLiga.Get()->Text(), "Stone League");
  engine::Object* banner = w.t.runtime.ActiveScene()->Find("Banners/Canvas/newTier");
  ASSERT_NE(banner, nullptr);
  EXPECT_TRUE(banner->ActiveSelf());
  RunFor(w, 2.5);
  w.store().SetDataMain(K::Meta_CupCurent, int32_t{90}, false);
  EXPECT_FALSE(badge.UpdateLiga(1, 105)) << "a fall shows no banner";
  EXPECT_FALSE(badge.UpdateLiga(1, 90)) << "no change";
  RunFor(w, 1.1);
  EXPECT_EQ(badge.countCup.Get()->Text(), "90/100");
}

namespace {

// How far a row's world rectangle lies outside the scroll view's viewport (0 when inside).
float OutsideBy(const engine::ScrollView& view, engine::Object& row) {
  engine::RectF v = view.Viewport()->WorldRect(), r = engine::UiRect::Of(row)->WorldRect();
  return std::max({0.0f, v.y - r.y, (r.y + r.h) - (v.y + v.h)});
}

}  // namespace

TEST(Ranks, TheListsScrollToThePlayerAndTheHighlightTravels) {
  MenuWorld w;
  w.BootToMenu();
  RunFor(w, 0.2);
  auto& store = w.Find<DataLigaMM>();
  auto& winds = w.Find<WindManager>();
  Board(store, 299);
  w.store().SetDataMain(K::Meta_CupCurent, int32_t{150}, false);  // rank 149 of 300
  winds.OpenWind(TypeWind::Meta_Ranks);
  auto& ranks = w.Find<M_WindRanks>();
  RunFor(w, 0.1);
  EXPECT_EQ(OutsideBy(*ranks.scrollRect.Get(), *ranks.GOB_PL.Get()), 0.0f) << "the player's row is in view";
  winds.CloseWind(TypeWind::Meta_Ranks, 0);

  w.store().SetDataMain(K::Meta_CupCurent, int32_t{160}, false);
  winds.OpenWind(TypeWind::Meta_RanksMini);
  winds.UpdateParam(TypeWind::Meta_RanksMini, int32_t{120}, 0);
  auto& mini = w.Find<M_WindRanksMini>();
  engine::Object& oldRow = *mini.oldPlace.Get();
  engine::Object& newRow = *mini.newPlace.Get();
  engine::Transform& mir = mini.mir_RankOneMy.Get()->object().transform();
  float rowsApart = oldRow.transform().LocalPosition().y - newRow.transform().LocalPosition().y;
  EXPECT_LT(rowsApart, -30 * 30.0f) << "the old place lies about 40 rows below the new one";
  EXPECT_NEAR(mir.Position().y, oldRow.transform().Position().y, 1.0f) << "the highlight starts on the old place";
  RunFor(w, 0.05);
  EXPECT_EQ(OutsideBy(*mini.scrollRect.Get(), oldRow), 0.0f) << "the list opens at the old place";
  // Half way the highlight is between the two rows as they stand now, on screen.
  RunFor(w, 0.45);
  float a = oldRow.transform().Position().y, b = newRow.transform().Position().y;
  EXPECT_GT(mir.Position().y, std::min(a, b));
  EXPECT_LT(mir.Position().y, std::max(a, b));
  RunFor(w, 0.6);
  EXPECT_NEAR(mir.Position().y, newRow.transform().Position().y, 1.0f)
      << "the highlight ends on the new place, wherever the scroll has put it";
  EXPECT_EQ(OutsideBy(*mini.scrollRect.Get(), newRow), 0.0f) << "the list scrolled along to the new place";
  EXPECT_EQ(OutsideBy(*mini.scrollRect.Get(), mini.mir_RankOneMy.Get()->object()), 0.0f)
      << "the highlight is on screen";
}

namespace {

// How far the list stands past one of its ends (0 when not): a gap above its first row, or, for a
// list taller than the viewport, one below its last row. The scroll view pulls such a list back.
float PastItsEnds(const engine::ScrollView& view) {
  engine::RectF v = view.Viewport()->WorldRect(), c = view.Content()->WorldRect();
  float top = c.y + c.h, bottom = std::min(c.y, top - v.h);
  return std::max({0.0f, (v.y + v.h) - top, bottom - v.y});
}

// How far a UI object reaches past the screen's left or right side, in pixels (0 when within).
float PastTheSides(engine::Object& o) {
  engine::Canvas* root = nullptr;
  for (engine::Object* p = &o; p; p = p->Parent())
    if (auto* c = p->GetComponent<engine::Canvas>()) root = c;
  auto corners = engine::UiRect::Of(o)->WorldCorners();
  float a = root->ToScreen(corners[0]).x, b = root->ToScreen(corners[2]).x;
  return std::max({0.0f, -std::min(a, b), std::max(a, b) - root->ScreenSize().x});
}

}  // namespace

TEST(Ranks, TheHighlightGoesFromTheOldToTheNewPlaceAtEitherEndOfTheBoard) {
  struct Case {
    int bots, fromRank, toRank;
  };
  const Case cases[] = {
      // Seven bots fit in the list without scrolling; 299 is the largest board.
      {7, 8, 1}, {7, 8, 2}, {7, 8, 3}, {7, 8, 5}, {7, 8, 8},
      {299, 40, 1}, {299, 40, 2}, {299, 40, 3}, {299, 150, 120}, {299, 300, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.bots) + " bots, rank " + std::to_string(c.fromRank) + " to " + std::to_string(c.toRank));
    MenuWorld w;
    w.BootToMenu();
    auto& store = w.Find<DataLigaMM>();
    // Bot i holds 10 + bots - 1 - i cups, so rank r (r - 1 bots richer) takes 10 + bots - r cups,
    // and a player below 10 cups comes last.
    Board(store, c.bots);
    for (LiderSave& bot : store.list_LiderSave) bot.countCup += 10;
    auto cupsAt = [&](int rank) { return rank > c.bots ? 9 : 10 + c.bots - rank; };
    int cupsFrom = c.fromRank == c.toRank ? 5 : cupsAt(c.fromRank);  // a win that keeps the last place
    w.store().SetDataMain(K::Meta_CupCurent, int32_t{cupsAt(c.toRank)}, false);
    auto& winds = w.Find<WindManager>();
    winds.OpenWind(TypeWind::Meta_RanksMini);
    winds.UpdateParam(TypeWind::Meta_RanksMini, int32_t{cupsFrom}, 0);
    auto& mini = w.Find<M_WindRanksMini>();
    engine::ScrollView& view = *mini.scrollRect.Get();
    engine::Object& oldRow = *mini.oldPlace.Get();
    engine::Object& newRow = *mini.newPlace.Get();
    engine::Transform& mir = mini.mir_RankOneMy.Get()->object().transform();
    ASSERT_EQ(std::stoi(newRow.GetComponent<M_RankOne>()->text_Lvl.Get()->Text()), c.toRank);
    EXPECT_EQ(&oldRow == &newRow, c.fromRank == c.toRank);
    EXPECT_NEAR(mir.Position().y, oldRow.transform().Position().y, 1.0f) << "the highlight starts on the old place";
    EXPECT_EQ(OutsideBy(view, oldRow), 0.0f) << "the list opens at the old place";
    // The list never stands past its ends, so the scroll view never moves it under the highlight.
    float worst = PastItsEnds(view), sides = PastTheSides(mir.object());
    bool grown = false;
    for (int frame = 0; frame < 120; ++frame) {
      w.Frame();
      worst = std::max(worst, PastItsEnds(view));
      // The highlight, grown while it travels, stays on the screen.
      sides = std::max(sides, PastTheSides(mir.object()));
      grown = grown || mir.LocalScale().x > 1.05f;
    }
    EXPECT_EQ(worst, 0.0f) << "the list stood past its ends";
    EXPECT_EQ(sides, 0.0f) << "the highlight ran off the screen's sides";
    EXPECT_EQ(grown, c.fromRank != c.toRank) << "the highlight grows while it travels";
    for (double wait : {0.0, 0.9}) {  // after the travel, and just before the window closes
      RunFor(w, wait);
      ASSERT_TRUE(winds.IsOpenWind(TypeWind::Meta_RanksMini));
      EXPECT_NEAR(mir.Position().y, newRow.transform().Position().y, 1.0f) << "the highlight rests on the new place";
      EXPECT_EQ(OutsideBy(view, newRow), 0.0f) << "the new place is in view";
    }
  }
}
