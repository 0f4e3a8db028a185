// The match's phases on the manual clock: loading, the countdown, the accept table, the arena's
// checks, the wait, the arena battle's outcomes, the end phases' writes, and the routines and
// exits at a scene's end.
#include <gtest/gtest.h>

#include <filesystem>

#include "battle/arena/UIArena_butSimple.h"
#include "battle/match/UI_Fight.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "framework/saves/DataMainManager.h"
#include "support/LoggedErrors.h"
#include "tests/battle/PhaseFixture.h"

using namespace battle_test;
using K = DataMainPeremen;

namespace {

float Res(PhaseScene& m, K key) { return m.data->Get<float>(key); }

bool Shown(const engine::Handle<engine::Object>& frame) { return frame->ActiveSelf(); }

}  // namespace

TEST(MatchLoading, WithoutTheBootStepGoesToTheBootSceneAndStartsNothing) {
  PhaseScene m(PhaseScene::Options{false, false, {}});
  // One second is ten times the loading's 0.1 s delay, so a match that was going to start would
  // have reached the build phase by now.
  m.Run(1);
  EXPECT_TRUE(m.Is<Hod_Loading>());
  EXPECT_TRUE(m.Has("load scene 0"));
  EXPECT_FALSE(m.data->Get<bool>(K::GAME_isPlayStart));
  EXPECT_FALSE(m.Has("camera init")) << "no service is initialised";
  EXPECT_FALSE(m.runControl.Match().begun);
}

TEST(MatchLoading, StartsTheMatchAndTenthOfARealSecondLaterBuildsEvenAtTimeScaleZero) {
  PhaseScene m;
  // With the game clock stopped, only a delay counted in real time can still end the loading.
  m.t.runtime.SetTimeScale(0);
  m.Step();
  EXPECT_TRUE(m.data->Get<bool>(K::GAME_isPlayStart));
  EXPECT_TRUE(m.runControl.Match().begun);
  EXPECT_TRUE(m.Has("game started 3"));
  // The services in their order (those with stand-ins here show it).
  auto at = [&](const std::string& c) { return std::find(m.calls.begin(), m.calls.end(), c) - m.calls.begin(); };
  // A call that was not recorded gets the index calls.size(), so a missing "camera init" cannot
  // compare less and fails here.
  EXPECT_LT(at("camera init"), at("opponent init"));
  EXPECT_EQ(Res(m, K::countGameRes_Wood_float), 0) << "the start resources wait for the delay";
  m.Run(0.06);  // 0.083 s of real time with the first frame
  EXPECT_TRUE(m.Is<Hod_Loading>());
  // 0.083 s plus these 0.03 s passes the 0.1 s delay, so the two runs bracket the moment the build
  // starts.
  m.Run(0.03);
  EXPECT_TRUE(m.Is<Hod_Build>());
  EXPECT_EQ(m.runControl.Match().buildPhases, 1);
  struct { K key; float value; } start[] = {{K::countGameRes_Wood_float, GameSettingMM::kStartRes_Wood},
                                            {K::countGameRes_Stone_float, GameSettingMM::kStartRes_Stone},
                                            {K::countGameRes_Food_float, GameSettingMM::kStartRes_Food},
                                            {K::countGameRes_Silk_float, GameSettingMM::kStartRes_Silk},
                                            {K::countGameRes_Gold_float, GameSettingMM::kStartRes_Gold}};
  for (auto& s : start) EXPECT_EQ(Res(m, s.key), s.value) << int(s.key);
  // GAME_isPlayStart went to the file; the start resources did not.
  DataMainManager reloaded;
  // A second manager on the same save folder knows only what was written to disk, which separates
  // saved values from those that live in the scene's own store.
  reloaded.InstallBindings(m.folder.container);
  EXPECT_TRUE(reloaded.Get<bool>(K::GAME_isPlayStart));
  EXPECT_EQ(reloaded.Get<float>(K::countGameRes_Wood_float), 0);
}

TEST(MatchLoading, ATutorialMatchWithoutItsTutorialPlaysTheTimedBuild) {
  testing_support::ExpectLoggedError noTutorial("the tutorial match has no TutorialMM; the timed build is played instead");
  PhaseScene m(PhaseScene::Options{true, true, {}});
  m.ToBuild();
  EXPECT_TRUE(m.Is<Hod_Build>()) << m.Current();
  bool logged = false;
  // The message is matched by a part of its text, so other errors logged on the way do not disturb
  // the check.
  for (auto& e : m.errors) logged |= e.text.find("no TutorialMM") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST(MatchBuild, TurnsTheBoardTrayCameraAndOpponentOnAndOffInOrder) {
  PhaseScene m;
  // The house is created first, yet the unit is expected to be played first: the order checked
  // below is not the order of creation.
  m.Subject("House1", TypeSubject::House, true);
  m.Subject("Unit1", TypeSubject::Unit, false);
  m.ToBuild();
  Calls expected = {"camera build", "opponent build", "play Unit1", "play House1"};
  // The loading has already recorded calls of its own, so only the last four, those of entering
  // the build, are compared.
  Calls got(m.calls.end() - 4, m.calls.end());
  EXPECT_EQ(got, expected);
  EXPECT_TRUE(m.store->IS_WORK_SERVICE);
  // Emptying the record makes the build's exit calls the first four. What entering the arena
  // records comes after them and is left out of the comparison.
  m.calls.clear();
  m.hods->TrySwichHod<Hod_Arena>();
  Calls exit = {"camera build off", "opponent build off", "pause Unit1", "pause House1"};
  EXPECT_EQ(Calls(m.calls.begin(), m.calls.begin() + 4), exit);
  EXPECT_FALSE(m.store->IS_WORK_SERVICE);
}

TEST(MatchCountdown, TopFrameFromOneMinuteMiddleFrameLastTenThenZeroForARealSecond) {
  PhaseScene m;
  m.ToBuild();
  m.Step();  // the countdown's first frame
  // The marks lie in the middle of a second, so a frame more or less cannot change the text. Each
  // whole number stays for one second: at 49.5 s the count is 60 - 49 = 11 and still in the top
  // frame, at 50.5 s it is 60 - 50 = 10 and in the middle one.
  struct Mark {
    double at;  // seconds since the countdown showed
    bool top;
    std::string text;
  } marks[] = {{0.5, true, "01:00"},   {1.5, true, "00:59"},   {49.5, true, "00:11"},
               {50.5, false, "00:10"}, {59.5, false, "00:01"}, {60.5, false, "00:00"}};
  double now = 0;
  for (const Mark& k : marks) {
    // The marks count from the countdown's start, so each run covers only the distance from the
    // previous mark.
    m.Run(k.at - now);
    now = k.at;
    SCOPED_TRACE(k.at);
    EXPECT_EQ(Shown(m.timeMM->frame_top), k.top);
    EXPECT_EQ(Shown(m.timeMM->frame_middle), !k.top);
    EXPECT_EQ((k.top ? m.timeMM->txt_top : m.timeMM->txt_middle)->Text(), k.text);
    EXPECT_TRUE(m.Is<Hod_Build>());
  }
  // A paused game clock does not hold the last second.
  m.t.runtime.SetTimeScale(0);
  // The last mark was at 60.5 s, so 0.55 s more passes 61 s, the end of the second for which 00:00
  // is held. With the time scale at 0 that second must run on real time.
  m.Run(0.55);
  EXPECT_TRUE(m.Is<Hod_Arena>());
  EXPECT_FALSE(Shown(m.timeMM->frame_top) || Shown(m.timeMM->frame_middle));
}

TEST(MatchCountdown, WholeSecondsRoundHalfToEvenAndAShortCountUsesOnlyTheMiddleFrame) {
  // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The top frame needs a count
  // above durRed: 4 against 1 shows it, while 4 against 4 already belongs to the middle frame.
  struct Case {
    float dur, durRed;
    int seconds;
    bool top;
  } cases[] = {{2.5f, 10, 2, false}, {3.5f, 10, 4, false}, {3.5f, 1, 4, true}, {4, 4, 4, false}};
  for (const Case& c : cases) {
    PhaseScene m;
    m.Step();  // loading done with the services initialised (the frames hidden)
    m.timeMM->ProcessTime(c.dur, c.durRed);
    // Much less than a second passes, so the first number is still the one shown.
    m.Run(0.05);
    SCOPED_TRACE(c.dur);
    EXPECT_EQ(m.timeMM->curentTime, c.seconds);
    EXPECT_EQ(Shown(m.timeMM->frame_top), c.top);
  }
  // Minutes and seconds take two digits each: 61 is 1 * 60 + 1, and 600 is 10 * 60 with no seconds
  // left.
  EXPECT_EQ(TimeMM::TimeText(61), "01:01");
  EXPECT_EQ(TimeMM::TimeText(600), "10:00");
}

TEST(MatchPhases, EachPhaseAcceptsOnlyTheRequestsOfItsTable) {
  // SwitchHod puts the match into a phase without consulting the accept table, while TrySwichHod
  // is the request the table may refuse. The loading row enters nothing because a new scene is
  // already in that phase.
  struct Row {
    std::function<void(HodManager&)> enter;
    const char* name;
    std::vector<std::string> accepted;
  } rows[] = {
      {[](HodManager& h) { h.SwitchHod<Hod_Build>(); }, "Hod_Build", {"Hod_Arena", "Hod_Lost", "Hod_Win"}},
      {[](HodManager& h) { h.SwitchHod<Hod_BuildTutorial>(); }, "Hod_BuildTutorial", {"Hod_Arena"}},
      {[](HodManager& h) { h.SwitchHod<Hod_Arena>(); }, "Hod_Arena", {"Hod_WatingOpponent"}},
      {[](HodManager& h) { h.SwitchHod<Hod_WatingOpponent>(); }, "Hod_WatingOpponent", {}},
      {[](HodManager& h) { h.SwitchHod<Hod_ArenaBattle>(); }, "Hod_ArenaBattle", {}},
      {[](HodManager& h) { h.SwitchHod<Hod_Win>(); }, "Hod_Win", {}},
      {[](HodManager& h) { h.SwitchHod<Hod_Lost>(); }, "Hod_Lost", {}},
      {[](HodManager&) {}, "Hod_Loading", {}},
  };
  struct Ask {
    const char* name;
    std::function<void(IHodManager&)> ask;
  } asks[] = {{"Hod_Loading", [](IHodManager& h) { h.TrySwichHod<Hod_Loading>(); }},
              {"Hod_Build", [](IHodManager& h) { h.TrySwichHod<Hod_Build>(); }},
              {"Hod_BuildTutorial", [](IHodManager& h) { h.TrySwichHod<Hod_BuildTutorial>(); }},
              {"Hod_Arena", [](IHodManager& h) { h.TrySwichHod<Hod_Arena>(); }},
              {"Hod_WatingOpponent", [](IHodManager& h) { h.TrySwichHod<Hod_WatingOpponent>(); }},
              {"Hod_ArenaBattle", [](IHodManager& h) { h.TrySwichHod<Hod_ArenaBattle>(); }},
              {"Hod_Win", [](IHodManager& h) { h.TrySwichHod<Hod_Win>(); }},
              {"Hod_Lost", [](IHodManager& h) { h.TrySwichHod<Hod_Lost>(); }}};
  // The scene has no build tutorial: entering its phase says so.
  testing_support::ExpectLoggedError noTutorial("no build tutorial to start");
  for (const Row& r : rows)
    for (const Ask& a : asks) {
      // An accepted request changes the phase, so each pair of phase and request gets a scene of
      // its own.
      PhaseScene m;
      m.opponent->arenaProcess = true;  // the wait stays put
      m.Step();
      r.enter(*m.hods);
      // A phase that moved on by itself during entry would make the request meet the wrong table,
      // so the pair stops here in that case.
      ASSERT_EQ(m.Current(), r.name);
      a.ask(*m.hods);
      bool accepted = std::find(r.accepted.begin(), r.accepted.end(), a.name) != r.accepted.end();
      EXPECT_EQ(m.Current(), accepted ? a.name : r.name) << r.name << " asked for " << a.name;
    }
}

TEST(MatchPhases, TheBoardSeesTheBuildPhaseOnlyInTimedBuildingAndEndsTheMatchOnlyThere) {
  PhaseScene m;
  IMatchPhases& p = *m.phases;
  m.Step();
  EXPECT_FALSE(p.IsBuildPhase()) << "loading";
  testing_support::ExpectLoggedError noTutorial("no build tutorial to start");  // the scene has none: only the phase is entered
  m.hods->SwitchHod<Hod_BuildTutorial>();
  EXPECT_FALSE(p.IsBuildPhase());
  // The tutorial's table holds only Hod_Arena, so both requests are refused. The same AskLost
  // succeeds below, once the timed build is the current phase.
  p.AskWin();
  p.AskLost();
  EXPECT_TRUE(m.Is<Hod_BuildTutorial>()) << "no base's fall ends the tutorial's building";
  m.hods->SwitchHod<Hod_Build>();
  EXPECT_TRUE(p.IsBuildPhase());
  p.AskLost();
  EXPECT_TRUE(m.Is<Hod_Lost>());
  // The first result stands: Hod_Lost accepts no request, so a win asked for afterwards changes
  // nothing.
  p.AskWin();
  EXPECT_TRUE(m.Is<Hod_Lost>());
}

TEST(MatchPhases, ABaseFallenDuringBuildingEndsAtOnceAndTheCountdownsRequestIsRefused) {
  PhaseScene m;
  m.ToBuild();
  m.Run(5);
  m.phases->AskWin();
  EXPECT_TRUE(m.Is<Hod_Win>());
  // 5 s and 52 s make 57 s of the countdown. About 3 s are left, which is inside the last ten, so
  // the middle frame is the one showing.
  m.Run(52);
  EXPECT_TRUE(Shown(m.timeMM->frame_middle)) << "the countdown runs on to 00:00";
  // This reaches 62 s, past the 61 s at which the countdown asks for the arena. Hod_Win accepts
  // nothing, so the request has no effect.
  m.Run(5);
  EXPECT_TRUE(m.Is<Hod_Win>());
}

TEST(MatchArena, ChecksEveryTwoSecondsAndWaitsThreeMoreOnceNoButtonCanBeUsed) {
  // The lambda captures the pointer by reference and fills it while the scene is assembled.
  // Declared before the scene, the pointer also outlives it.
  UIArena_butSimple* button = nullptr;
  PhaseScene m(PhaseScene::Options{true, false, [&](engine::Scene& s) {
    engine::Object& o = s.CreateObject("Simple");
    button = &o.AddComponent<UIArena_butSimple>();
    button->canvasGroup = &o.AddComponent<engine::UiGroup>();
    button->txt_priceFood = &s.CreateObject("Food", &o).AddComponent<engine::Label>();
  }});
  m.ToBuild();
  m.hods->SwitchHod<Hod_Arena>();
  EXPECT_TRUE(m.Has("camera arena"));
  EXPECT_TRUE(m.Has("opponent arena"));
  button->isCanClick = true;
  m.Run(3);  // the check at 2 s finds the button usable
  button->isCanClick = false;
  // The deadline is 4 + 3 = 7 s after entry. This run ends at 6.9 s, still in the arena, and the
  // next 0.2 s reach 7.1 s, past the switch.
  m.Run(3.9);  // the check at 4 s finds none: 3 s more
  EXPECT_TRUE(m.Is<Hod_Arena>());
  m.Run(0.2);
  EXPECT_TRUE(m.Is<Hod_WatingOpponent>());
  EXPECT_TRUE(m.Has("camera fixed"));
}

TEST(MatchArena, AFightPressedInTheLastThreeSecondsSwitchesOnce) {
  UI_Fight* fight = nullptr;
  PhaseScene m(PhaseScene::Options{true, false, [&](engine::Scene& s) {
    engine::Object& b = s.CreateObject("Fight");
    b.AddComponent<engine::Button>();
    fight = &b.AddComponent<UI_Fight>();
  }});
  int waits = 0;
  // Counting the change events catches a second entry into the wait, which the current phase alone
  // would not show.
  ObserverRelay<IOnChangeHod, Hod&> count{[&](Hod& h) { waits += dynamic_cast<Hod_WatingOpponent*>(&h) != nullptr; }};
  ObserverHandleManager subs;
  subs.Observe(m.hods->OnChangeHod(), count);
  m.ToBuild();
  fight->Click1();
  EXPECT_TRUE(m.Is<Hod_Build>()) << "the fight button does nothing outside the arena";
  m.hods->SwitchHod<Hod_Arena>();
  // While the opponent is still busy the wait cannot go on to the battle, so the phase checked at
  // the end is still the one the click chose.
  m.opponent->arenaProcess = true;
  m.Run(3.5);  // no button at all: the check at 2 s started the last 3 s
  fight->Click1();
  EXPECT_TRUE(m.Is<Hod_WatingOpponent>());
  // The pending switch falls due at 2 + 3 = 5 s, and this run goes to 6.5 s. By then the click has
  // already entered the wait, whose table is empty, so the late request is refused and the count
  // stays at 1.
  m.Run(3);
  EXPECT_EQ(waits, 1);
  EXPECT_TRUE(m.Is<Hod_WatingOpponent>());
}

TEST(MatchWaiting, ShowsItsWindowHurriesTheOpponentAndFightsOnceItsTurnEnds) {
  PhaseScene m;
  m.ToBuild();
  // This must be set before the switch: an opponent that has already finished would let the wait
  // end at once.
  m.opponent->arenaProcess = true;
  m.hods->SwitchHod<Hod_WatingOpponent>();
  EXPECT_TRUE(m.Has("open 13"));
  EXPECT_TRUE(m.Has("opponent hurries"));
  m.Run(1);
  EXPECT_TRUE(m.Is<Hod_WatingOpponent>());
  m.opponent->arenaProcess = false;
  // One frame is enough, so the wait looks at the opponent's state frame by frame and not at
  // longer intervals.
  m.Step();
  EXPECT_TRUE(m.Is<Hod_ArenaBattle>());
  EXPECT_TRUE(m.Has("close 13 after 0"));
  EXPECT_TRUE(m.Has("opponent arena off"));
}

TEST(MatchArenaBattle, TheLoserLosesAHeartAndTheLastHeartEndsTheMatch) {
  // One heart goes from the losing side, and its new count picks the next phase: 2 - 1 = 1 leads
  // back to the build after a banner, 1 - 1 = 0 goes straight to Hod_Win or Hod_Lost. With no
  // heroes on either side the opponent is the loser.
  struct Case {
    const char* name;
    bool myHero, enemyHero;
    int heartsMy, heartsEnemy;
    std::string next;
    int afterMy, afterEnemy;
    std::string banner;  // shown between the battle and the next build ("" for none)
    double bannerFor;
  } cases[] = {
      {"both sides empty: the player wins", false, false, 5, 5, "Hod_Build", 5, 4, "11", 2},
      {"the player's heroes win", true, false, 3, 2, "Hod_Build", 3, 1, "11", 2},
      {"the opponent's heroes win", false, true, 5, 5, "Hod_Build", 4, 5, "14", 3},
      {"the opponent's last heart", true, false, 5, 1, "Hod_Win", 5, 0, "", 0},
      {"the player's last heart", false, true, 1, 5, "Hod_Lost", 0, 5, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhaseScene m;
    m.ToBuild();
    m.SetHearts(c.heartsMy, c.heartsEnemy);
    // The heroes and hearts are in place before the battle is entered, since its outcome is worked
    // out from them.
    if (c.myHero) m.Subject("HeroMy", TypeSubject::Hero, true);
    if (c.enemyHero) m.Subject("HeroEnemy", TypeSubject::Hero, false);
    m.hods->SwitchHod<Hod_ArenaBattle>();
    EXPECT_TRUE(m.Has("open 14"));
    EXPECT_TRUE(m.Has("param 14 1 at 0"));
    EXPECT_TRUE(m.Has("show 302"));
    m.Run(0.45);
    EXPECT_FALSE(m.Has("param 14 2 at 0")) << "the heroes fight after 0.5 s";
    // This reaches 0.65 s, past the fight's start at 0.5 s. With at least one side empty the
    // outcome is settled in the little time that remains.
    m.Run(0.2);
    EXPECT_TRUE(m.Has("param 14 4 at 0"));
    EXPECT_TRUE(m.Has("close 14 after 3"));
    EXPECT_EQ(m.Heart(true), c.afterMy);
    EXPECT_EQ(m.Heart(false), c.afterEnemy);
    if (c.banner.empty()) {
      EXPECT_EQ(m.Current(), c.next);
      EXPECT_FALSE(m.Has("show 11"));
      EXPECT_FALSE(m.Has("show 14"));
      continue;
    }
    EXPECT_TRUE(m.Has("show " + c.banner));
    // The two runs bracket the banner's end: with 2 s, the battle must still hold after 1.9 s and
    // the next build must have begun after 2.1 s.
    m.Run(c.bannerFor - 0.1);
    EXPECT_TRUE(m.Is<Hod_ArenaBattle>());
    m.Run(0.2);
    EXPECT_TRUE(m.Has("hide " + c.banner));
    EXPECT_EQ(m.Current(), c.next);
  }
}

TEST(MatchEndPhases, AWonAndALostMatchWriteTheirEndAndPlayTheirSequence) {
  struct Case {
    bool win;
    std::vector<std::pair<double, std::string>> sequence;  // seconds after entry, call
  } cases[] = {{true, {{2, "show 12"}, {4, "open 16"}, {8, "show 13"}}},
               {false, {{2, "show 14"}, {4, "open 17"}, {6, "show 15"}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.win ? "win" : "loss");
    PhaseScene m;
    m.ToBuild();
    m.data->SetDataMain(K::GAME_isPlayStart, true, false);
    if (c.win) m.hods->SwitchHod<Hod_Win>();
    else m.hods->SwitchHod<Hod_Lost>();
    // The last number is the level, reported as 3 in both cases, although a win then saves 4.
    EXPECT_TRUE(m.Has("game finished completed 10 3")) << "the level before the win raises it";
    EXPECT_EQ(m.runControl.Match().result, c.win ? engine::MatchResult::Win : engine::MatchResult::Loss);
    // Reading through a second manager proves that the results are on disk and not merely in the
    // running match's store.
    DataMainManager file;
    file.InstallBindings(m.folder.container);
    EXPECT_TRUE(file.Get<bool>(K::GAME_isPlayEnd));
    EXPECT_EQ(file.Get<bool>(K::GAME_isHaveReward_win), c.win);
    EXPECT_EQ(file.Get<bool>(K::GAME_isHaveReward_loss), !c.win);
    EXPECT_EQ(file.Get<int32_t>(K::nLevel), c.win ? 4 : 3);
    EXPECT_EQ(m.arenas->Get_ArenaSave(1)->countWin, c.win ? 1 : 0);
    EXPECT_EQ(m.Heart(true), 5) << "no phase resets the hearts";
    double now = 0;
    for (auto& [at, call] : c.sequence) {
      // Each call is bracketed by 0.05 s on both sides. For a mark at 2 s it must be absent at
      // 1.95 s and present at 2.05 s, and the next run starts from 2.05 s.
      m.Run(at - 0.05 - now);
      EXPECT_FALSE(m.Has(call)) << call;
      m.Run(0.1);
      EXPECT_TRUE(m.Has(call)) << call;
      now = at + 0.05;
    }
  }
}

TEST(MatchEndPhases, AFailedArenaSaveIsLoggedAndTheSequenceStillPlays) {
  PhaseScene m;
  m.ToBuild();
  m.data->SetDataMain(K::GAME_isPlayStart, true, false);
  // A directory under the save's file name cannot be opened as a file for writing. The entry
  // inside keeps it from being empty, so a plain remove cannot clear it away either.
  std::filesystem::create_directory(m.folder.File("ArenaSave_new.bin"));
  std::filesystem::create_directory(m.folder.File("ArenaSave_new.bin/keep"));
  m.hods->SwitchHod<Hod_Win>();
  m.Run(8.1);
  EXPECT_TRUE(m.Has("open 16"));
  EXPECT_TRUE(m.Has("show 13"));
  // This confirms that the arena save did fail. Without it the test would also pass if the
  // directory had not got in the way.
  EXPECT_FALSE(m.errors.empty());
  DataMainManager file;
  file.InstallBindings(m.folder.container);
  EXPECT_TRUE(file.Get<bool>(K::GAME_isHaveReward_win)) << "the main data keeps its own save";
}

TEST(MatchRoutines, EndWithTheSceneWhereverTheyWait) {
  // Each point leaves a routine waiting: the loading's delayed call, the countdown, the arena's
  // check, the arena battle and the end sequence. The scene goes; nothing resumes on it.
  std::function<void(PhaseScene&)> points[] = {
      [](PhaseScene&) {},
      [](PhaseScene& m) { m.ToBuild(); },
      [](PhaseScene& m) { m.ToBuild(), m.hods->SwitchHod<Hod_Arena>(); },
      [](PhaseScene& m) { m.ToBuild(), m.hods->SwitchHod<Hod_ArenaBattle>(); },
      [](PhaseScene& m) { m.ToBuild(), m.hods->SwitchHod<Hod_Win>(); },
  };
  for (auto& point : points) {
    PhaseScene m;
    m.Step();
    point(m);
    // One more frame lets the routines of the phase just entered start and reach their first wait.
    m.Step();
    m.t.runtime.LoadScene(0);
    // 10 s is beyond the loading's delay, the arena's 2 s check and the last mark of the end
    // sequence at 8 s, so a routine that survived the scene would have come due.
    m.Run(10);
    EXPECT_EQ(m.services.tasks().RunningCount(), 0u);
    EXPECT_EQ(m.services.tweens().ActiveCount(), 0u);
  }
}

TEST(MatchUnload, ThePhasesExitFirstWhileTheMatchServicesLive) {
  // The phases can leave in two ways: on the loader's announcement, while the scene still runs, or
  // within the load itself. Both must give the same single exit.
  for (bool announced : {true, false}) {
    SCOPED_TRACE(announced ? "the loader announces the unload" : "a direct unload");
    PhaseScene m;
    m.ToBuild();
    m.calls.clear();
    if (announced) {
      m.loader->AnnounceUnload();
      EXPECT_TRUE(m.Has("opponent build off"));
      // SwitchHod normally enters a phase unasked, so this shows that the announcement closes even
      // that way in.
      m.hods->SwitchHod<Hod_Build>();
      EXPECT_FALSE(m.Has("opponent build")) << "no phase starts again";
      m.Step();
    }
    m.t.runtime.LoadScene(0);
    // In the announced case the exit has already run, so a count of 1 also shows that the load
    // does not repeat it.
    EXPECT_EQ(m.Count("opponent build off"), 1);
    EXPECT_EQ(m.Count("camera build off"), 1);
  }
}

TEST(MatchStateHash, OneSeedGivesOneHashAndThePhaseAndHeartsCount) {
  // Both runs take the same steps for the same time, so a difference in the hash can come only
  // from the seed or the hearts passed in.
  auto run = [](uint64_t seed, int enemyHearts) {
    PhaseScene m;
    m.t.runtime.SetSeed(seed);
    m.Subject("House1", TypeSubject::House, true);
    m.ToBuild();
    m.Run(2);
    m.data->SetDataMain(K::GameHeart_enemy, int32_t{enemyHearts}, false);
    return m.t.runtime.StateHash();
  };
  uint64_t a = run(7, 5);
  EXPECT_EQ(a, run(7, 5));
  EXPECT_NE(a, run(7, 4)) << "the hearts are part of the match's state";
  PhaseScene m;
  m.ToBuild();
  uint64_t building = m.t.runtime.StateHash();
  // No frame passes between the two hashes, so the difference comes from the switch and what
  // entering the phase changes, not from the clock.
  m.hods->SwitchHod<Hod_Lost>();
  EXPECT_NE(m.t.runtime.StateHash(), building);
}
