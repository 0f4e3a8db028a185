// Every player action of the menu that writes two or more stores, cut at each of its file
// operations by a stop, a power loss, one failing call or a disk that fills from that call on:
// the next start shows the action wholly done or not at all. On a failing disk the action plays
// on with one warning that progress will not be kept and no error, and once the disk works again
// the next start loads every store without a warning of damage.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MenuWorld.h"
#include "battle/records/CardSaver.h"
#include "battle/records/DataChestMM.h"
#include "engine/core/Log.h"
#include "framework/windows/WindManager.h"
#include "meta/cards/M_Card.h"
#include "meta/cards/M_CardMM.h"
#include "meta/cards/M_WindCard.h"
#include "meta/cards/M_WindCardKinds.h"
#include "meta/cards/M_base_ButUp.h"
#include "meta/cards/M_base_cardOne.h"
#include "meta/chests/M_Chest.h"
#include "meta/chests/M_ChestMM.h"
#include "meta/chests/UI_Wind_Chest.h"
#include "meta/menu/M_ActMM.h"
#include "meta/menu/MetaMM.h"
#include "meta/tutorials/M_TutorialMM.h"
#include "support/LoggedErrors.h"
#include "support/MemoryFiles.h"

using namespace zonehold;
using K = DataMainPeremen;
using meta_test::MenuWorld;
using testing_support::MemoryFiles;

namespace {

constexpr const char* kTours[] = {"M_Tutorial_1", "M_Tutorial_2", "M_Tutorial_3", "M_Tutorial_4"};

int Points(CardSaver& cards) {
  int n = 0;
  for (const CardSave& c : cards.Get_list_Save()) n += c.upgradePoints;
  return n;
}

// The stores an action reads, as a start holds them.
struct Stores {
  MenuWorld& w;
  int Main(K key) { return w.store().Get<int32_t>(key); }
  CardSave& Card(TypeCard t) { return w.Find<CardSaver>().Get_Save(t); }
  ChestPlaceSave& Place(int i) { return *w.Find<DataChestMM>().Get_ChestPlaceSave(i); }
  int Points() { return ::Points(w.Find<CardSaver>()); }
  int Tour(const char* key) { return w.folder.settings.GetInt(key, 0); }
};

// A tap on the hand of the tour running now, when it shows.
bool TapHand(MenuWorld& w) {
  M_TutorialMM& mm = w.Find<M_TutorialMM>();
  if (!mm.isProcessHAND) return false;
  engine::Vec3 p = M_TutorialMM::TargetPoint(*mm.hand_all.Get());
  w.ui.Tap({p.x, p.y});
  return true;
}

// Taps a tour's hands until it points at the battle button (starting the battle is an action of
// its own), in frames of a tenth of a second; the chest window's closing tap comes 2 s after its
// summary.
void TourUpToTheBattle(MenuWorld& w) {
  for (int i = 0; i < 10 * 40; ++i) {
    M_TutorialMM& mm = w.Find<M_TutorialMM>();
    if (mm.isProcessHAND) {
      engine::Vec3 at = M_TutorialMM::TargetPoint(*mm.BUT_game.Get());
      engine::Vec3 hand = M_TutorialMM::TargetPoint(*mm.hand_all.Get());
      if (std::abs(at.x - hand.x) < 1 && std::abs(at.y - hand.y) < 1) return;
      TapHand(w);
    }
    w.t.Step(0.1);
  }
}

// A click as a player's tap makes it, through the menu's events.
void Click(MenuWorld& w, engine::Component* c) {
  ASSERT_NE(c, nullptr);
  std::string why;
  EXPECT_TRUE(w.ui.events.Click(c->object(), &why)) << why;
}

// The Base tab opened; its card.
M_base_cardOne& OnBaseTab(MenuWorld& w) {
  w.Find<MetaMM>().OpenVkladka(TypeMetaVkladka::Base);  // (the fourth tour's way in, which unlocks the tab)
  w.Frame();
  return w.Find<M_base_cardOne>();
}

// The world's scene goes while its task and tween services still live (chest views hold tweens);
// a program stopped already does nothing more.
void Leave(MenuWorld& w) {
  try {
    w.t.EmptyScene();
  } catch (const MemoryFiles::Stopped&) {
  }
}

struct Action {
  const char* name;
  int nLevel;
  const char* tour;  // the tour that runs at the menu's start, if any
  // On a started menu: the stores as the action finds them (saved by the caller).
  std::function<void(Stores)> prepare;
  // The player's action on a started menu (a tour's runs from the menu's start).
  std::function<void(MenuWorld&)> act;
  // "before", "after", or what is mixed.
  std::function<std::string(Stores)> state;
};

std::string Mixed(const std::string& what) { return "mixed: " + what; }

// One more level of a base add-on (gold, hit points, attack open already) for 1 of 10 hammers.
Action AddOn(const char* name, int32_t CardSave::*level, engine::Handle<M_base_ButUp> M_base_cardOne::*button) {
  return {name, 2, nullptr,
          [level](Stores s) {
            s.Card(TypeCard::Sklad).*level = 1;
            s.w.store().SetDataMain(K::Meta_hamer, int32_t{10}, false);
          },
          [button](MenuWorld& w) { Click(w, (OnBaseTab(w).*button).Get()->FindButton()); },
          [level](Stores s) {
            const int at = s.Card(TypeCard::Sklad).*level, hammers = s.Main(K::Meta_hamer);
            if (at == 1 && hammers == 10) return std::string("before");
            if (at == 2 && hammers == 9) return std::string("after");
            return Mixed(engine::Format("add-on level {} hammers {}", at, hammers));
          }};
}

const std::vector<Action>& Actions() {
  static const std::vector<Action> actions = {
      {"CardUpgrade", 2, nullptr,
       [](Stores s) {
         s.Card(TypeCard::Tower).upgradePoints = 10;
         s.w.store().SetDataMain(K::Meta_Gem, int32_t{12}, false);
       },
       [](MenuWorld& w) {
         M_Card* tile = nullptr;
         for (const auto& h : w.Find<M_CardMM>().ActivCards())
           if (h.Get() && h.Get()->typeCard == TypeCard::Tower) tile = h.Get();
         ASSERT_NE(tile, nullptr);
         w.Path("Main/Canvas/M_Bottom/TabCards").GetComponent<engine::Button>()->Click();
         w.Frame();
         Click(w, tile);
         w.Frame();
         Click(w, w.Find<M_WindCard_tower>().buttonUpgrade.Get());
       },
       [](Stores s) {
         const CardSave& c = s.Card(TypeCard::Tower);
         const int gems = s.Main(K::Meta_Gem);
         if (c.lvlCard == 1 && c.upgradePoints == 10 && gems == 12) return std::string("before");
         if (c.lvlCard == 2 && c.upgradePoints == 0 && gems == 7) return std::string("after");
         return Mixed(engine::Format("level {} points {} gems {}", c.lvlCard, c.upgradePoints, gems));
       }},
      AddOn("BaseGold", &CardSave::dop_lvl_Gold, &M_base_cardOne::butUp_gold),
      AddOn("BaseHp", &CardSave::dop_lvl_Hp, &M_base_cardOne::butUp_HP),
      AddOn("BaseAttack", &CardSave::dop_lvl_Attack, &M_base_cardOne::butUp_Attak),
      {"AttackUnlock", 2, nullptr, [](Stores s) { s.w.store().SetDataMain(K::Meta_Gem, int32_t{130}, false); },
       [](MenuWorld& w) { Click(w, OnBaseTab(w).butUp_AttakLock.Get()->FindButton()); },
       [](Stores s) {
         const int level = s.Card(TypeCard::Sklad).dop_lvl_Attack, gems = s.Main(K::Meta_Gem);
         if (level == 0 && gems == 130) return std::string("before");
         if (level == 1 && gems == 30) return std::string("after");
         return Mixed(engine::Format("attack level {} gems {}", level, gems));
       }},
      // An unlocking chest opened at once for its key, from the chest window.
      {"ChestWithKey", 2, nullptr,
       [](Stores s) {
         s.Place(1).AddChest(1);
         s.Place(1).StartProcessOpen(s.w.t.runtime.utcClock());
         s.w.store().SetDataMain(K::Meta_key, int32_t{3}, false);
       },
       [](MenuWorld& w) {
         Click(w, w.Find<M_ChestMM>().MChestS[1].Get());
         ASSERT_TRUE(w.Find<WindManager>().IsOpenWind(TypeWind::Meta_Chest));
         w.Frame();
         Click(w, w.Find<UI_Wind_Chest>().buttonKey.Get());
       },
       [](Stores s) {
         const bool chest = s.Place(1).isHaveChest;
         const int keys = s.Main(K::Meta_key), gems = s.Main(K::Meta_Gem), hammers = s.Main(K::Meta_hamer);
         const int points = s.Points();
         if (chest && keys == 3 && gems == 5 && hammers == 0 && points == 0) return std::string("before");
         // A level-1 chest: 1 or 2 gems, four times 1 or 2 in hammers, its three cards' points.
         if (!chest && keys == 2 && gems >= 6 && gems <= 7 && hammers >= 4 && hammers <= 8 && points >= 3)
           return std::string("after");
         return Mixed(engine::Format("chest {} keys {} gems {} hammers {} points {}", chest, keys, gems, hammers, points));
       }},
      // A ready chest's tap opens it free.
      {"ReadyChest", 2, nullptr,
       [](Stores s) {
         s.Place(2).AddChest(1);
         s.Place(2).StartProcessOpen(s.w.t.runtime.utcClock());
         s.Place(2).Set_needOpen();
       },
       [](MenuWorld& w) { Click(w, w.Find<M_ChestMM>().MChestS[2].Get()); },
       [](Stores s) {
         const bool chest = s.Place(2).isHaveChest;
         const int gems = s.Main(K::Meta_Gem), hammers = s.Main(K::Meta_hamer), points = s.Points();
         if (chest && gems == 5 && hammers == 0 && points == 0) return std::string("before");
         if (!chest && gems >= 6 && gems <= 7 && hammers >= 4 && hammers <= 8 && points >= 3) return std::string("after");
         return Mixed(engine::Format("chest {} gems {} hammers {} points {}", chest, gems, hammers, points));
       }},
      // The first tour: a closed chest in place 0, unlocked by the tour; its done flag.
      {"FirstTour", 2, "M_Tutorial_1", [](Stores) {}, TourUpToTheBattle,
       [](Stores s) {
         const ChestPlaceSave& p = s.Place(0);
         const bool unlocking = p.isHaveChest && p.have_statusChest == StatusChest::processOpen &&
                                p.have_lvlChest == DataChestMM::kTutorialChestLevel;
         if (s.Tour("M_Tutorial_1") == 0) return std::string("before");  // (the tour runs again)
         if (unlocking) return std::string("after");
         return Mixed(engine::Format("done, place 0 chest {} status {}", p.isHaveChest, static_cast<int>(p.have_statusChest)));
       }},
      // The second tour: a ready chest in place 0, opened free (15, 5 and 3 points at level 3).
      {"SecondTour", 3, "M_Tutorial_2", [](Stores) {}, TourUpToTheBattle,
       [](Stores s) {
         const ChestPlaceSave& p = s.Place(0);
         const bool ready = p.isHaveChest && p.have_statusChest == StatusChest::needOpen;
         const int points = s.Points(), done = s.Tour("M_Tutorial_2");
         if (done == 0 && points == 0) return std::string("before");  // (the tour runs again)
         // Done with its chest opened, or left ready in place 0 for the player's tap.
         if (done == 1 && ((points == 23 && !p.isHaveChest) || (points == 0 && ready))) return std::string("after");
         return Mixed(engine::Format("done {} points {} place 0 chest {} status {}", done, points, p.isHaveChest,
                                     static_cast<int>(p.have_statusChest)));
       }},
  };
  return actions;
}

const std::string kPlayed = "/memory/played";

// A played folder: the menu started once, the stores as the action finds them, all saved.
MemoryFiles PlayedFolder(const Action& a) {
  MemoryFiles fs;
  MenuWorld w(fs, kPlayed);
  for (const char* tour : kTours)
    if (!a.tour || std::string(tour) != a.tour) w.folder.settings.SetInt(tour, 1);
  w.BootToMenu();
  w.store().SetDataMain(K::nLevel, int32_t{a.nLevel}, false);
  a.prepare(Stores{w});
  w.store().Save();
  w.Find<CardSaver>().Save();
  w.Find<DataChestMM>().Save_ChestSave(false);
  Leave(w);
  return fs;
}

// The played folder copied to `folder` (each run keeps a folder of its own, so that the first
// failed save of each warns as a player's would).
MemoryFiles CopyTo(MemoryFiles& played, const std::string& folder) {
  MemoryFiles fs;
  for (const std::string& name : played.Names(kPlayed)) fs.Put(folder + "/" + name, *played.Bytes(kPlayed + "/" + name));
  return fs;
}

// A start of the game up to its menu, in frames of a tenth of a second; `booted` runs once the
// boot step is done (what follows is the menu's).
void StartMenu(MenuWorld& w, const std::function<void()>& booted = {}) {
  w.t.runtime.LoadScene(kBootScene);
  w.Frame();
  w.sdk.Fire();
  if (booted) booted();
  for (int i = 0; i < 100 && w.loader().IsLoading(); ++i) w.t.Step(0.1);
  w.Frame();
  w.Frame();  // the carousel's start step
}

// Starts the menu on `fs` and makes the action, the cut armed at operation `n` (from the menu's
// start for a tour, else from the action); the operations counted.
int64_t ActWithCut(const Action& a, MemoryFiles& fs, const std::string& folder, int64_t n, MemoryFiles::Cut cut) {
  MenuWorld w(fs, folder);
  try {
    StartMenu(w, [&] {
      if (a.tour) fs.Arm(n, cut);
    });
    for (int i = 0; i < 120 && !w.Find<M_ActMM>().IsActEnded(); ++i) w.Frame();
    if (!a.tour) fs.Arm(n, cut);
    a.act(w);
    for (int i = 0; i < 10; ++i) w.Frame();
  } catch (const MemoryFiles::Stopped&) {
  }
  const int64_t operations = fs.Operations();
  Leave(w);
  return operations;
}

// The next start comes two minutes of the clock later than the last.
constexpr int64_t kLater = 120 * engine::UtcClock::kTicksPerSecond;

std::string CutName(MemoryFiles::Cut cut) {
  switch (cut) {
    case MemoryFiles::Cut::Stop: return "Stop";
    case MemoryFiles::Cut::PowerLoss: return "PowerLoss";
    case MemoryFiles::Cut::Fail: return "Fail";
    case MemoryFiles::Cut::Full: return "Full";
    default: return "None";
  }
}

// The warnings a start may give after a cut: an interrupted change completed. Any other is one
// of damage, or of a failed write.
bool Expected(const engine::LogLine& line) {
  return line.text.find("was interrupted before all its saves") != std::string::npos;
}

struct ActionCut {
  size_t action;
  MemoryFiles::Cut cut;
};

class PlayerActionCut : public testing::TestWithParam<ActionCut> {};

}  // namespace

TEST_P(PlayerActionCut, TheNextStartShowsTheActionWhollyDoneOrNotAtAll) {
  const Action& a = Actions()[GetParam().action];
  const MemoryFiles::Cut cut = GetParam().cut;
  const bool failing = cut == MemoryFiles::Cut::Fail || cut == MemoryFiles::Cut::Full;
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  MemoryFiles played = PlayedFolder(a);

  // The action on a working disk: done, and how many file operations it makes.
  std::string dryFolder = engine::Format("/memory/{}/dry", a.name);
  MemoryFiles dry = CopyTo(played, dryFolder);
  const int64_t operations = ActWithCut(a, dry, dryFolder, 0, MemoryFiles::Cut::None);
  {
    MenuWorld next(dry, dryFolder);
    next.t.runtime.SetUtcStart(next.t.runtime.utcClock().NowTicks() + kLater);
    StartMenu(next);
    ASSERT_EQ(a.state(Stores{next}), "after");
    Leave(next);
  }
  ASSERT_GT(operations, 5);

  // A stop ends the routine it hits (the frame loop logs it); a failing disk logs no error.
  std::unique_ptr<testing_support::ExpectLoggedError> stopped;
  if (!failing) stopped = std::make_unique<testing_support::ExpectLoggedError>("unknown exception");
  std::map<std::string, int> seen;
  // What a failing disk makes the game say against the rule, counted over the cuts, with the
  // first cut that shows each kind.
  int warnings = 0, damage = 0;
  std::string firstWarnings, firstDamage;
  for (int64_t n = 1; n <= operations; ++n) {
    SCOPED_TRACE(engine::Format("{} cut by {} at operation {} of {}", a.name, CutName(cut), n, operations));
    const std::string folder = engine::Format("/memory/{}/{}/{}", a.name, CutName(cut), n);
    MemoryFiles fs = CopyTo(played, folder);
    {
      engine::LogCapture log;
      ActWithCut(a, fs, folder, n, cut);
      int warned = 0;
      std::string said;
      for (const engine::LogLine& l : log.Lines()) {
        if (l.level < engine::LogLevel::Info) continue;
        warned += l.level == engine::LogLevel::Warning && l.text.find("progress will not be kept") != std::string::npos;
        said += engine::Format("\n  [{}] {}", engine::LogLevelName(l.level), l.text);
      }
      if (failing && warned != 1 && warnings++ == 0)
        firstWarnings = engine::Format("at operation {}: {} warnings that progress will not be kept in{}", n, warned, said);
    }
    fs.Arm(0, MemoryFiles::Cut::None);  // the disk works again
    engine::LogCapture log;
    MenuWorld next(fs, folder);
    next.t.runtime.SetUtcStart(next.t.runtime.utcClock().NowTicks() + kLater);
    StartMenu(next);
    // (A stop may leave a half-written copy beside the files, which a start sets aside with its
    // warning; a failing disk leaves nothing to warn of.)
    if (failing) {
      for (const engine::LogLine& l : log.Lines())
        if (l.level >= engine::LogLevel::Warning && !Expected(l) && damage++ == 0)
          firstDamage = engine::Format("after operation {}: {}", n, l.text);
    }
    const std::string state = a.state(Stores{next});
    Leave(next);
    ++seen[state];
    ASSERT_TRUE(state == "before" || state == "after") << state;  // the first broken cut tells enough
  }
  EXPECT_EQ(warnings, 0) << "cuts whose failing disk did not warn once that progress will not be kept; the first "
                         << firstWarnings;
  EXPECT_EQ(damage, 0) << "next starts that warned once the disk worked again; the first " << firstDamage;
  EXPECT_GT(seen["before"] + seen["after"], 0);
}

namespace {

std::vector<ActionCut> AllCuts() {
  std::vector<ActionCut> out;
  for (size_t i = 0; i < Actions().size(); ++i)
    for (MemoryFiles::Cut cut : {MemoryFiles::Cut::Stop, MemoryFiles::Cut::PowerLoss, MemoryFiles::Cut::Fail,
                                 MemoryFiles::Cut::Full})
      out.push_back({i, cut});
  return out;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Menu, PlayerActionCut, testing::ValuesIn(AllCuts()),
                         [](const testing::TestParamInfo<ActionCut>& info) {
                           return std::string(Actions()[info.param.action].name) + CutName(info.param.cut);
                         });
