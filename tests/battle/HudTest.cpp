// The battle's screen: hearts, counters and avatars bound to the main data store, the arena battle
// window, the two result windows, the hint overlays, the world health bars and the key queries.
#include <gtest/gtest.h>

#include "battle/hud/ChoiceUIManager.h"
#include "battle/hud/IAgentHealth.h"
#include "battle/hud/InfoHealthPL.h"
#include "battle/hud/InputHelper.h"
#include "battle/hud/Move8UIManager.h"
#include "battle/hud/OneTapUIManager.h"
#include "battle/hud/TapTargetUIManager.h"
#include "battle/hud/UI_Heart.h"
#include "battle/hud/UI_ShowAvatar.h"
#include "battle/hud/UI_WindLoss2.h"
#include "battle/hud/UI_WindProcessBattle.h"
#include "battle/hud/UI_WindWin2.h"
#include "battle/hud/UI_res.h"
#include "battle/hud/UI_tmp.h"
#include "battle/hud/UI_winRewardOne.h"
#include "battle/records/DataChestMM.h"
#include "engine/ui/Controls.h"
#include "tests/battle/PhaseFixture.h"

using namespace battle_test;
using K = DataMainPeremen;

namespace {

// A battle scene (see PhaseFixture) in which the phases have loaded; `extra` adds the views.
struct Hud {
  // Declared before the constructor body runs, so the views added by `extra` are already in the
  // scene when ToBuild takes the match to its build phase.
  PhaseScene m;
  explicit Hud(std::function<void(engine::Scene&)> extra) : m(PhaseScene::Options{true, false, std::move(extra)}) {
    m.ToBuild();
  }
  /// Pushes the scene state of the object `owner` (made by StateObject) on top of the stack, so
  /// whatever takes it at injection gets every update.
  void Push(const std::string& owner) {
    engine::Scene& s = *m.t.runtime.ActiveScene();
    // Looks the state up by the path owner/State, so the owner must have been made with a child of
    // that name, as StateObject does.
    s.Find("States")->GetComponent<SceneStateManager>()->Push(*s.Find(owner + "/State")->GetComponent<SceneState>());
  }
};

engine::Object& Child(engine::Scene& s, engine::Object& parent, const char* name) { return s.CreateObject(name, &parent); }

// A window's object: its own container and scene state.
engine::Object& StateObject(engine::Scene& s, const char* name) {
  // The object gets its own container before the State child is added, so what is created under it
  // belongs to the window and not to the scene at large.
  engine::Object& w = s.CreateObject(name);
  w.CreateContainer(name);
  Child(s, w, "State").AddComponent<SceneState>();
  return w;
}

// Builds one reward line with its text, note and image all under Cont, so showing or hiding that
// one object reveals or hides the whole line.
UI_winRewardOne* Line(engine::Scene& s, engine::Object& window, const char* name) {
  engine::Object& l = Child(s, window, name);
  auto& line = l.AddComponent<UI_winRewardOne>();
  engine::Object& cont = Child(s, l, "Cont");
  line.myCont = &cont;
  line.myText = &Child(s, cont, "Text").AddComponent<engine::Label>();
  line.myContText = &Child(s, cont, "Note");
  line.myImage = &Child(s, cont, "Image").AddComponent<engine::Image>();
  return &line;
}

}  // namespace

TEST(UI_Heart, OneHeartPerHeartLeftTheLostOneShrinksAndEveryShownHeartIsWhole) {
  UI_Heart* row = nullptr;
  std::vector<engine::Object*> hearts;
  Hud h([&](engine::Scene& s) {
    engine::Object& r = s.CreateObject("Hearts");
    row = &r.AddComponent<UI_Heart>();
    for (int i = 0; i < 5; ++i) {
      hearts.push_back(&Child(s, r, "Heart"));
      row->GOB_HeartS.emplace_back(hearts.back());
    }
  });
  // Draws the row as text, one character a heart: O is active at full size, o is active but
  // shrunk, and a dot is inactive. One comparison then checks both visibility and scale.
  auto shown = [&] {
    std::string s;
    for (auto* o : hearts) s += o->ActiveSelf() ? (o->transform().LocalScale().x > 0.99f ? 'O' : 'o') : '.';
    return s;
  };
  EXPECT_EQ(shown(), "OOOOO") << "the first draw";
  // Each step starts from what the one before left. Going from 5 to 0 hides four hearts at once
  // and lets only the first shrink, and -3 counts as 0, so the already shrunk heart does not start
  // again.
  struct Step {
    int hearts;
    std::string now, after;  // at once, and once the shrink is over (o: shown but not whole)
  } steps[] = {
      {4, "OOOOO", "OOOOo"},  // the lost heart starts whole and shrinks away
      {5, "OOOOO", "OOOOO"},  // a heart shown again is whole
      {7, "OOOOO", "OOOOO"},  // more than the row: every heart, no fault
      {0, "O....", "o...."},
      {-3, "o....", "o...."},  // taken as 0: nothing to redraw
  };
  for (const Step& st : steps) {
    SCOPED_TRACE(st.hearts);
    h.m.data->SetDataMain(K::GameHeart_my, int32_t{st.hearts}, false);
    EXPECT_EQ(shown(), st.now);
    // Long enough for the shrink to finish, so the second look sees the resting state.
    h.m.Run(1.6);
    EXPECT_EQ(shown(), st.after);
  }
}

TEST(UI_Counters, ResourcesWithoutDecimalsAnyValueAsItsPlainText) {
  UI_res* wood = nullptr;
  Hud h([&](engine::Scene& s) {
    engine::Object& o = s.CreateObject("Wood");
    wood = &o.AddComponent<UI_res>();
    Child(s, o, "Text").AddComponent<engine::Label>();
  });
  // Decimals are rounded, not cut: 999.5 becomes 1000 while 12.4 becomes 12.
  struct { float v; const char* text; } res[] = {{12.4f, "12"}, {999.5f, "1000"}, {0, "0"}};
  for (auto& r : res) {
    h.m.data->SetDataMain(K::countGameRes_Wood_float, r.v, false);
    EXPECT_EQ(wood->textCoin->Text(), r.text);
  }
  h.m.data->SetDataMain(K::countGameRes_Stone_float, 7.0f, false);
  // The loop left wood at 0, so a view that listened to the wrong key would now read 7.
  EXPECT_EQ(wood->textCoin->Text(), "0") << "another key leaves it";
  // Whole floats lose their decimals, 1e7 switches to an exponent, and a 64-bit integer keeps all
  // its digits.
  struct { BoxedValue v; const char* text; } plain[] = {
      {int32_t{-12}, "-12"}, {true, "True"}, {std::string("Ann"), "Ann"}, {1.5f, "1.5"}, {100.0f, "100"},
      {0.1f, "0.1"},         {1e7f, "1E+07"}, {int64_t{1} << 40, "1099511627776"}};
  for (auto& p : plain) EXPECT_EQ(UI_tmp::PlainText(p.v), p.text);
}

TEST(UI_ShowAvatar, AnIndexOutsideThePicturesReadsAsTheKeysDefault) {
  // The default for this key is 2, which 9 and -1 fall back to. With only two pictures that
  // default is itself out of range, so the index ends as 0.
  struct { int index, count, shown; } cases[] = {{1, 4, 1}, {9, 4, 2}, {-1, 4, 2}, {9, 2, 0}};
  for (auto& c : cases) EXPECT_EQ(UI_ShowAvatar::AvatarIndex(K::Meta_AvataindexActiv, c.index, c.count), c.shown);
}

TEST(UI_WindProcessBattle, TotalsAsTextSlidersAsSharesAndItRefreshesAtAPausedClock) {
  // Below a thousand the decimals go, and from there on the value is given in thousands with at
  // most one decimal, so 12345 reads 12.3 K.
  struct { float v; const char* text; } texts[] = {{999.4f, "999"}, {1500, "1.5 K"}, {0, "0"}, {12345, "12.3 K"}};
  for (auto& t : texts) EXPECT_EQ(UI_WindProcessBattle::HealthText(t.v), t.text);

  UI_WindProcessBattle* w = nullptr;
  Hud h([&](engine::Scene& s) {
    engine::Object& o = StateObject(s, "Battle");
    w = &o.AddComponent<UI_WindProcessBattle>();
    w->typeWind = TypeWind::Battle_ProcessBattle;
    w->sliderMy = &Child(s, o, "My").AddComponent<engine::Slider>();
    w->sliderEnemy = &Child(s, o, "Enemy").AddComponent<engine::Slider>();
    w->textMy = &Child(s, o, "TextMy").AddComponent<engine::Label>();
    w->textEnemy = &Child(s, o, "TextEnemy").AddComponent<engine::Label>();
  });
  w->DoOpenWind();
  // Opening alone starts no stage: the index stays at -1 and the texts stay empty until
  // UpdateParam names one.
  EXPECT_EQ(w->indexEtap, -1);
  EXPECT_EQ(w->textMy->Text(), "");
  w->UpdateParam(int32_t{1}, 0);
  // The clock stands still for the rest of the test, so each refresh seen below runs without game
  // time.
  h.m.t.runtime.SetTimeScale(0);
  h.m.Step();
  EXPECT_EQ(w->textMy->Text(), "0");
  // The first stage shows a full bar even though the total is 0.
  EXPECT_EQ(w->sliderMy->Value(), 1);
  w->UpdateParam(int32_t{2}, 0);
  h.m.Run(0.25);
  // The starting total is 0 here, so the share has nothing to divide by.
  EXPECT_EQ(w->sliderMy->Value(), 0) << "a side with nothing when the fight began stays at 0";
  w->UpdateParam(int32_t{3}, 0);
  h.m.Run(0.25);
  // A marker text: a refresh still running would overwrite it within the next quarter second.
  w->textMy->SetText("after");
  h.m.Run(0.25);
  EXPECT_EQ(w->textMy->Text(), "after") << "the refresh ends with the stage";
}

TEST(UI_WindResult, TheMatchsArenaRewardsLineByLineAndANoteWhenNoChestPlaceIsFree) {
  UI_WindWin2* win = nullptr;
  UI_WindLoss2* loss = nullptr;
  DataChestMM* chests = nullptr;
  // The rows are replaced while the scene is being built, so the match loads with this arena and
  // chest.
  Hud h([&](engine::Scene& s) {
    ArenaTable row;
    row.numberArena = 1;
    // The starting record must carry the row's number, or the window would find no record for
    // arena 1.
    row.arenaSaveBegin.numberArena = 1;
    row.Win_Gem = 10;
    row.Win_Key = 5;
    row.countCup_win = 7;
    row.countCup_loss = 3;
    row.Win_lvlChest = 1;
    s.Find("DataArena")->GetComponent<DataArenaMM>()->arenaTableS = {row};
    ChestTable chest;
    chest.lvlChest = 1;
    chests = s.Find("DataChest")->GetComponent<DataChestMM>();
    chests->chestTableS = {chest};
    engine::Object& wo = StateObject(s, "Win");
    win = &wo.AddComponent<UI_WindWin2>();
    win->typeWind = TypeWind::WinArena2;
    win->winRewardOne_gem = Line(s, wo, "Gem");
    win->winRewardOne_hamer = Line(s, wo, "Hamer");
    win->winRewardOne_key = Line(s, wo, "Key");
    win->winRewardOne_exes = Line(s, wo, "Exes");
    win->winRewardOne_cup = Line(s, wo, "Cup");
    win->winRewardOne_chest = Line(s, wo, "Chest");
    engine::Object& lo = StateObject(s, "Loss");
    loss = &lo.AddComponent<UI_WindLoss2>();
    loss->typeWind = TypeWind::LossArena2;
    loss->winRewardOne_exes = Line(s, lo, "Exes");
    loss->winRewardOne_key = Line(s, lo, "Key");
    loss->winRewardOne_cup = Line(s, lo, "Cup");
  });
  // The end of the match reset the stored arena: the windows keep the one the match loaded with.
  h.m.data->SetDataMain(K::GAME_numberArena, int32_t{-1}, false);
  // Fills all four places, which is the condition for the chest line to show its note.
  for (int i = 0; i < 4; ++i) chests->Get_ChestPlaceSave(i)->AddChest(1);

  win->DoOpenWind();
  // Same order as the expected texts below; the count of shown lines uses the list too.
  std::vector<UI_winRewardOne*> lines = {win->winRewardOne_gem, win->winRewardOne_hamer, win->winRewardOne_key,
                                         win->winRewardOne_exes, win->winRewardOne_cup, win->winRewardOne_chest};
  std::vector<std::string> texts;
  for (auto* l : lines) texts.push_back(l->myText->Text());
  EXPECT_EQ(texts, (std::vector<std::string>{"10", "40", "5", "20", "7", ""}));
  EXPECT_TRUE(win->winRewardOne_chest->myContText->ActiveSelf()) << "every chest place is taken";
  // Counts the lines whose content is visible, whichever they are.
  auto count = [&] {
    int n = 0;
    for (auto* l : lines) n += l->IsContShown();
    return n;
  };
  // The texts are already filled in, but opening reveals no line yet.
  EXPECT_EQ(count(), 0);
  // Revealed at 0.3 s and every 0.3 s after.
  h.m.Run(0.05);
  // The 0.05 s run before keeps each look clear of the moment of a reveal: the first is at 0.35 s
  // and the last at 1.85 s, when all six are out.
  for (int shown = 1; shown <= 6; ++shown) {
    h.m.Run(0.3);
    EXPECT_EQ(count(), shown);
  }

  loss->DoOpenWind();
  // A lost match gives 2 of the row's 5 keys, and the row's 3 cups appear as a loss with a minus
  // sign.
  EXPECT_EQ(loss->winRewardOne_key->myText->Text(), "2");
  EXPECT_EQ(loss->winRewardOne_exes->myText->Text(), "10");
  EXPECT_EQ(loss->winRewardOne_cup->myText->Text(), "-3");
  // Past the first reveal and well before the second, so exactly one line may be out.
  h.m.Run(0.35);
  EXPECT_TRUE(loss->winRewardOne_exes->IsContShown());
  EXPECT_FALSE(loss->winRewardOne_key->IsContShown()) << "experience first";
  // The number of keys after a loss is whole: 6 still gives 2, and 7 gives 3.
  EXPECT_EQ(UI_WindLoss2::LossKeys(6), 2);
  EXPECT_EQ(UI_WindLoss2::LossKeys(7), 3);
}

TEST(UI_WindResult, AnArenaWithoutRowOrRecordIsLoggedAndItsLinesStayHidden) {
  UI_WindWin2* win = nullptr;
  PhaseScene m(PhaseScene::Options{true, false, [&](engine::Scene& s) {
    engine::Object& wo = StateObject(s, "Win");
    win = &wo.AddComponent<UI_WindWin2>();
    win->typeWind = TypeWind::WinArena2;
    win->winRewardOne_gem = Line(s, wo, "Gem");
    win->winRewardOne_hamer = Line(s, wo, "Hamer");
    win->winRewardOne_key = Line(s, wo, "Key");
    win->winRewardOne_exes = Line(s, wo, "Exes");
    win->winRewardOne_cup = Line(s, wo, "Cup");
    win->winRewardOne_chest = Line(s, wo, "Chest");
  }});
  m.Step();
  win->numberArena = 9;  // as if the match had loaded with arena 9, which has no row
  win->DoOpenWind();
  m.Run(2);
  EXPECT_FALSE(win->winRewardOne_gem->IsContShown());
  EXPECT_FALSE(win->winRewardOne_exes->IsContShown());
  int warnings = 0;
  // Adds 1 for each logged entry that mentions the arena by number; the comparison yields a bool.
  for (auto& e : m.errors) warnings += e.text.find("arena 9") != std::string::npos;
  EXPECT_EQ(warnings, 2);
}

TEST(HintOverlays, ShowsPushOnceOrOnEveryCallAndAOneMoveHidesItself) {
  ChoiceUIManager* choice = nullptr;
  Move8UIManager* eight = nullptr;
  SceneStateManager* stack = nullptr;
  Hud h([&](engine::Scene& s) {
    stack = s.Find("States")->GetComponent<SceneStateManager>();
    // Gives each overlay its own object, container and scene state, so the two push and pop
    // separate states.
    for (auto add : std::vector<std::function<void(engine::Object&)>>{
             [&](engine::Object& o) { choice = &o.AddComponent<ChoiceUIManager>(); },
             [&](engine::Object& o) { eight = &o.AddComponent<Move8UIManager>(); }}) {
      engine::Object& o = s.CreateObject("Overlay");
      o.CreateContainer("Overlay");
      Child(s, o, "State").AddComponent<SceneState>();
      add(o);
    }
  });
  auto depth = [&] { return stack->States().size(); };
  // The battle has states of its own on the stack, so the checks count from this depth and not
  // from zero.
  size_t base = depth();
  eight->ShowMove();
  eight->ShowMove();
  // This overlay remembers that it is shown, so the second call pushes nothing.
  EXPECT_EQ(depth(), base + 1);
  eight->HideMove();
  eight->HideMove();
  // The second hide must not pop either, or it would take away a state that belongs to something
  // else.
  EXPECT_EQ(depth(), base);
  choice->HideMove();
  EXPECT_EQ(depth(), base) << "a hide without a show pops nothing";
  choice->ShowMove({0, 0, 0}, {1, 1, 0}, {}, {});
  choice->ShowMove({0, 0, 0}, {1, 1, 0}, {}, {});
  // Unlike the other overlay, this one pushes on each call, so two shows add two states.
  EXPECT_EQ(depth(), base + 2);
  choice->HideMove();
  EXPECT_EQ(depth(), base + 1);
  choice->HideMove();
  EXPECT_EQ(depth(), base + 1) << "the second push stays (as shown, a second hide does nothing)";
}

TEST(HintOverlays, AOneMovePopsWhatItPushedWhenItEnds) {
  ChoiceUIManager* choice = nullptr;
  SceneStateManager* stack = nullptr;
  Hud h([&](engine::Scene& s) {
    stack = s.Find("States")->GetComponent<SceneStateManager>();
    engine::Object& o = s.CreateObject("Choice");
    o.CreateContainer("Choice");
    Child(s, o, "State").AddComponent<SceneState>();
    choice = &o.AddComponent<ChoiceUIManager>();
  });
  size_t base = stack->States().size();
  choice->OneMove({0, 0, 0}, {1, 0, 0}, 0.5f);
  // The push happens within the call, before any update has run.
  EXPECT_EQ(stack->States().size(), base + 1);
  EXPECT_TRUE(choice->isShow);
  h.m.t.runtime.SetTimeScale(0);  // the hint runs on real time
  // 0.6 s is past the move's length of 0.5 s, and the one state it pushed is gone again.
  h.m.Run(0.6);
  EXPECT_EQ(stack->States().size(), base);
  EXPECT_FALSE(choice->isShow);
}

TEST(HintOverlays, ATapBlinksTwoUpdatesAfterTheLastTabAndTapTargetIgnoresCallsWhenOff) {
  OneTapUIManager* taps = nullptr;
  TapTargetUIManager* target = nullptr;
  Hud h([&](engine::Scene& s) {
    // The taps sit below Top, whose state is pushed before the first step, so the component gets
    // its updates.
    engine::Object& o = Child(s, StateObject(s, "Top"), "Taps");
    taps = &o.AddComponent<OneTapUIManager>();
    taps->GOB_tapL = &Child(s, o, "L");
    taps->GOB_tapR = &Child(s, o, "R");
    engine::Object& t = s.CreateObject("Target");
    target = &t.AddComponent<TapTargetUIManager>();
    target->target = &Child(s, t, "Mark");
  });
  h.Push("Top");
  h.m.Step();
  engine::Object* l = taps->GOB_tapL.Get();
  EXPECT_FALSE(l->ActiveSelf()) << "hidden at start";
  // The first call is followed by one update, then the second call starts the count anew. One
  // update later the mark is still hidden, and the next one shows it.
  taps->Tab_L();
  h.m.Step();
  taps->Tab_L();  // within two updates: the countdown starts again
  h.m.Step();
  EXPECT_FALSE(l->ActiveSelf());
  h.m.Step();
  EXPECT_TRUE(l->ActiveSelf());
  h.m.Run(0.45);
  EXPECT_FALSE(l->ActiveSelf()) << "hidden again after 0.4 s";
  // Only the left side was tapped, so the right mark must stay hidden throughout.
  EXPECT_FALSE(taps->GOB_tapR->ActiveSelf());

  // Switched off, the component drops both forms of the call, the world position and the screen
  // position.
  target->SET_isWork = false;
  target->Tab({0, 0, 0});
  target->TabOne(engine::Vec2{10, 10});
  h.m.Step();
  EXPECT_FALSE(target->target->ActiveSelf());
  target->SET_isWork = true;
  target->TabOne(engine::Vec2{10, 10});
  // The mark is out within 0.1 s of the call and hidden again by 0.5 s.
  h.m.Run(0.1);
  EXPECT_TRUE(target->target->ActiveSelf());
  h.m.Run(0.4);
  EXPECT_FALSE(target->target->ActiveSelf());
}

namespace {
// A stand-alone agent whose health and life the test changes directly; the bar reads them through
// the interface, so no further call is needed to pass on a change.
struct Agent : IAgentHealth {
  float now = 100, max = 100;
  bool alive = true;
  float agentHealth_healthNow() const override { return now; }
  float agentHealth_healthMax() const override { return max; }
  int agentHealth_nlevel() const override { return 3; }
  bool agentHealth_isAlive() const override { return alive; }
};
}  // namespace

TEST(InfoHealth, EasesToTheAgentsShareAndHidesWhenItDies) {
  InfoHealthPL* bar = nullptr;
  Hud h([&](engine::Scene& s) {
    engine::Object& o = Child(s, StateObject(s, "Top"), "Bar");
    bar = &o.AddComponent<InfoHealthPL>();
    bar->mySlider = &Child(s, o, "Slider").AddComponent<engine::Slider>();
    bar->textHealth = &Child(s, o, "Text").AddComponent<engine::Label>();
  });
  h.Push("Top");
  Agent agent;
  bar->Init(agent);
  // Init fills in the text but leaves the bar hidden until Show is called.
  EXPECT_FALSE(bar->object().ActiveSelf());
  EXPECT_EQ(bar->textHealth->Text(), "100");
  bar->Show();
  agent.now = 40;
  h.m.Run(0.4);
  // 40 of 100 is a share of 0.4, which the slider has reached after 0.4 s.
  EXPECT_NEAR(bar->mySlider->Value(), 0.4f, 1e-4);
  EXPECT_EQ(bar->textHealth->Text(), "40");
  agent.alive = false;
  // One update is enough for the bar to notice the death and hide itself.
  h.m.Step();
  EXPECT_FALSE(bar->object().ActiveSelf());
  EXPECT_FALSE(bar->isProccessShow);
}

TEST(InputHelper, HeldDownAndUpAsTheFrameSawThem) {
  engine::Input input;
  input.FeedKey(engine::Key::Return, true);
  // A fed key counts only from the next Advance, which is what starts a new frame for the queries.
  input.Advance();
  EXPECT_TRUE(InputHelper::GetKeyDown(input, engine::Key::Return));
  EXPECT_TRUE(InputHelper::GetKey(input, engine::Key::Return));
  input.FeedKey(engine::Key::Return, false);
  input.Advance();
  EXPECT_TRUE(InputHelper::GetKeyUp(input, engine::Key::Return));
  EXPECT_FALSE(InputHelper::GetKey(input, engine::Key::Return));
  // A release lasts one frame: with no new key fed, the next Advance ends it.
  input.Advance();
  EXPECT_FALSE(InputHelper::GetKeyUp(input, engine::Key::Return));
  EXPECT_TRUE(InputHelper::IsKeySupported(engine::Key::M));
}
