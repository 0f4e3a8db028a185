// Whole matches in one process, as the executable plays them: a seeded match repeats to the same
// state hash, and the tutorial match ends with the tutorial done in the saved file. A card's price
// is paid through the player's wallet, by the tray and by the scripted player alike. Every effect a
// match shows goes back to the pool by its own timer, on every map and for every player.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/lib/EngineHost.h"
#include "app/lib/Game.h"
#include "battle/board/House.h"
#include "battle/board/HouseMM.h"
#include "battle/board/UI_Card.h"
#include "battle/match/Hod_Build.h"
#include "battle/opponent/Enemy2MM.h"
#include "battle/rules/PlayerWallet.h"
#include "battle/scene/BattleScene.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Log.h"
#include "engine/core/RunControl.h"
#include "engine/io/FileSystem.h"
#include "engine/core/Transform.h"
#include "framework/flow/IHodManager.h"
#include "framework/flow/SceneNumbers.h"
#include "framework/pools/PoolManager.h"
#include "framework/pools/TimePoolElem.h"
#include "framework/saves/IDataMainManager.h"
#include "players/MatchPlayer.h"
#include "support/TestRuntime.h"

using namespace zonehold;

namespace {

struct Played {
  engine::MatchReport report;
  bool tutorialNeed = true;
  std::string dataDir;
};

// A headless host of `options` (made headless, of `seed`, on `dataDir`) on the game's data.
std::unique_ptr<EngineHost> Host(Options& options, uint64_t seed, const std::string& dataDir) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  options.headless = true;
  options.seed = seed;
  options.dataDir = dataDir;
  std::string error;
  auto host = EngineHost::Create(options, EngineHost::Mode::Headless, seed, std::nullopt, &error,
                                 std::string(ZH_SOURCE_DIR) + "/data");
  EXPECT_TRUE(host) << error;
  return host;
}

// A headless host whose data folder is `dataDir`, its match started as the executable starts it.
std::unique_ptr<EngineHost> StartMatch(PlayerKind kind, int scene, uint64_t seed, const std::string& dataDir) {
  Options options;
  options.player = kind;
  options.scene = scene;
  auto host = Host(options, seed, dataDir);
  if (host) StartMatchRun(*host, options);
  return host;
}

// Plays one match on a headless host whose data folder is `dataDir`, up to the executable's bound.
Played Play(PlayerKind kind, int scene, uint64_t seed, const std::string& dataDir) {
  auto host = StartMatch(kind, scene, seed, dataDir);
  Played p;
  if (!host) return p;
  for (int frame = 0; frame < 72000 && !host->control().Match().ended; ++frame) host->Frame();
  p.report = host->control().Match();
  auto& store = host->runtime().projectContainer().Resolve<IDataMainManager>();
  p.tutorialNeed = store.Get<bool>(DataMainPeremen::isTutorialNeed);
  return p;
}

std::string RunExecutable(const std::string& args) {
  std::string out;
  FILE* p = popen((ZH_BINARY_DIR "/zonehold " + args + " 2>/dev/null").c_str(), "r");
  if (!p) return out;
  char buf[512];
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  pclose(p);
  return out;
}

}  // namespace

TEST(Match, OneSeedGivesOneStateHashTwiceInProcessAndOnceByTheExecutable) {
  testing_support::TempFolder a, b, c;
  Played first = Play(PlayerKind::Sensible, 5, 11, a.path);
  Played second = Play(PlayerKind::Sensible, 5, 11, b.path);
  ASSERT_TRUE(first.report.ended);
  EXPECT_NE(first.report.result, engine::MatchResult::None);
  EXPECT_EQ(first.report.hash, second.report.hash);
  EXPECT_EQ(first.report.frame, second.report.frame);
  EXPECT_EQ(first.report.buildPhases, second.report.buildPhases);
  std::string line = RunExecutable("--headless --player sensible --scene 5 --seed 11 --data-dir " + c.path);
  EXPECT_NE(line.find("hash=" + engine::HashText(first.report.hash)), std::string::npos) << line;
  EXPECT_NE(line.find("match: " + std::string(engine::MatchResultName(first.report.result))), std::string::npos) << line;
  // Another seed plays another match.
  testing_support::TempFolder d;
  EXPECT_NE(Play(PlayerKind::Sensible, 5, 12, d.path).report.hash, first.report.hash);
}

// The mirror player is the opponent itself on the player's side: its houses are the player's,
// stand in the player's territory and are paid from the main data; the match's own opponent
// keeps its side.
TEST(Match, TheMirrorIsTheOpponentBuildingForThePlayersSide) {
  testing_support::TempFolder dir;
  auto host = StartMatch(PlayerKind::Mirror, 4, 3, dir.path);
  ASSERT_TRUE(host);
  Enemy2MM* mirror = nullptr;
  for (int frame = 0; frame < 20000 && !(mirror && mirror->placements.size() >= 4); ++frame) {
    host->Frame();
    engine::Scene* s = host->runtime().ActiveScene();
    engine::Object* player = s ? s->Find("Player") : nullptr;
    mirror = player ? player->GetComponent<Enemy2MM>() : nullptr;
  }
  ASSERT_TRUE(mirror);
  ASSERT_GE(mirror->placements.size(), 4u) << "the mirror builds";
  engine::Scene& s = *host->runtime().ActiveScene();
  auto& opponent = s.container().Resolve<Enemy2MM>();
  EXPECT_NE(&opponent, mirror) << "the match's opponent is not the mirror";
  EXPECT_FALSE(opponent.isMy);
  HouseMM& houses = s.container().Resolve<HouseMM>();
  const auto& mine = houses.GetListHouse_my();
  for (const Enemy2MM::Placement& p : mirror->placements) {
    EXPECT_NE(std::find(mine.begin(), mine.end(), p.house), mine.end()) << "a house of the player's side";
    EXPECT_NE(p.typeHouse, TypeHouse::not_);
  }
  auto& store = host->runtime().projectContainer().Resolve<IDataMainManager>();
  EXPECT_GE(store.Get<float>(DataMainPeremen::countGameRes_Wood_float), 0);
  EXPECT_GE(store.Get<float>(DataMainPeremen::countGameRes_Stone_float), 0);
}

// The player's wallet, noting each amount before it takes it as the game's own does.
struct NotingWallet : PlayerWallet {
  std::vector<std::pair<TypeRes, float>> taken;

 protected:
  void Take(TypeRes typeRes, float amount) override {
    taken.emplace_back(typeRes, amount);
    PlayerWallet::Take(typeRes, amount);
  }
};

// A card's price leaves the player's counters by one road, the player's wallet, whether the tray's
// card pays it or the scripted player does.
TEST(Match, TheTrayAndTheScriptedPlayerPayACardThroughThePlayersWallet) {
  testing_support::TempFolder folder;
  Options options;
  auto host = Host(options, 3, folder.path);
  ASSERT_TRUE(host);
  engine::Runtime& runtime = host->runtime();
  RegisterGame(runtime);
  NotingWallet* wallet = nullptr;
  runtime.RegisterScene(3, "Map3", [&wallet](engine::Scene& s) {
    BattleStandIns standIns;
    standIns.wallet = [&wallet](engine::Object& o) { wallet = &o.AddComponent<NotingWallet>(); };
    BuildBattleScene(s, LoadBattleMap(s), standIns);
    s.CreateObject("Player").AddComponent<MatchPlayer>();  // idle: it buys only when asked here
  });
  ASSERT_TRUE(StartScene(*host, 3));
  engine::Scene& s = *runtime.ActiveScene();
  auto& phases = s.container().Resolve<IHodManager>();
  for (int frame = 0; frame < 600 && !phases.IsCurrentHod<Hod_Build>(); ++frame) host->Frame();
  ASSERT_TRUE(phases.IsCurrentHod<Hod_Build>());
  ASSERT_NE(wallet, nullptr);
  auto& store = runtime.projectContainer().Resolve<IDataMainManager>();
  store.SetDataMain(DataMainPeremen::countGameRes_Wood_float, 500.0f, false);
  store.SetDataMain(DataMainPeremen::countGameRes_Stone_float, 500.0f, false);

  UI_Card* tower = nullptr;
  for (engine::Object* root : s.RootObjects())
    for (UI_Card* c : root->FindAllInChildren<UI_Card>(true))
      if (c->typeCard == TypeCard::Tower) tower = c;
  ASSERT_NE(tower, nullptr);
  const float wood = tower->curent_priceWood, stone = tower->curent_priceStone;
  using Taken = std::vector<std::pair<TypeRes, float>>;
  tower->BuyBuild();
  EXPECT_EQ(wallet->taken, (Taken{{TypeRes::Wood, wood}, {TypeRes::Stone, stone}})) << "the tray's card";

  auto& player = *s.Find("Player")->GetComponent<MatchPlayer>();
  const engine::Vec2 base = s.container().Resolve<HouseMM>().Base(true)->Pos2();
  ASSERT_TRUE(player.TryPlace(TypeHouse::Tower, [&](const std::function<bool(engine::Vec2)>& offer) {
    MatchPlayer::OfferRing(base, 2, 8, offer);
  }));
  EXPECT_EQ(wallet->taken, (Taken{{TypeRes::Wood, wood}, {TypeRes::Stone, stone}, {TypeRes::Wood, wood},
                                  {TypeRes::Stone, stone}}))
      << "the scripted player";
  EXPECT_EQ(store.Get<float>(DataMainPeremen::countGameRes_Wood_float), 500 - 2 * wood) << "taken once each";
  EXPECT_EQ(store.Get<float>(DataMainPeremen::countGameRes_Stone_float), 500 - 2 * stone);
}

namespace {

// Watches the timed effects in a match's pool after each frame: when each copy is handed out (its
// use count rises) and whether it is on show. A kind whose copies are not timed, or that has more
// copies on show than it handed out within one `timeHide`, is a fault, named once.
class EffectWatch {
 public:
  // A frame's tween step may run before or after the copy was handed out in it: a frame's slack.
  static constexpr double kSlack = 2.0 / 60;

  void Look(const engine::Runtime& runtime, int64_t frame) {
    engine::Scene* scene = runtime.ActiveScene();
    engine::Object* poolObject = scene ? scene->Find("Pool") : nullptr;
    auto* pool = poolObject ? poolObject->GetComponent<PoolManager>() : nullptr;
    if (!pool) return;
    const double now = runtime.time().unscaledTime;
    std::map<TypePool, int> shown;
    for (engine::Transform* child : poolObject->transform().Children()) {
      engine::Object& o = child->object();
      IPoolElement* element = nullptr;
      for (auto& c : o.Components())
        if (!element) element = dynamic_cast<IPoolElement*>(c.get());
      if (!element || !IsTimedEffect(element->typePool())) continue;
      Kind& kind = kinds_[element->typePool()];
      if (auto* timed = dynamic_cast<TimePoolElem*>(element)) kind.timeHide = timed->timeHide;
      else Fault(element->typePool(), kUntimed, "its copies are not timed elements");
      unsigned uses = pool->UseCount(o), &seen = uses_[&o];
      for (; seen < uses; ++seen) kind.starts.push_back(now), ++started_[element->typePool()];
      if (uses > 0 && o.ActiveSelf()) ++shown[element->typePool()];
    }
    for (auto& [type, kind] : kinds_) {
      while (!kind.starts.empty() && kind.starts.front() < now - kind.timeHide - kSlack) kind.starts.pop_front();
      if (shown[type] > static_cast<int>(kind.starts.size()))
        Fault(type, kOverstayed, "frame " + std::to_string(frame) + ": " + std::to_string(shown[type]) + " on show, " +
                        std::to_string(kind.starts.size()) + " handed out within its time");
    }
    shownNow_ = shown;
  }
  // The longest time an effect of the pool stays on show.
  double LongestTimeHide() const {
    double longest = 0;
    for (const auto& [type, kind] : kinds_) longest = std::max(longest, static_cast<double>(kind.timeHide));
    return longest;
  }
  const std::map<TypePool, int>& ShownNow() const { return shownNow_; }
  /// Copies handed out so far, by kind.
  const std::map<TypePool, int>& Started() const { return started_; }
  const std::vector<std::string>& Faults() const { return faults_; }

 private:
  struct Kind {
    float timeHide = 0;
    std::deque<double> starts;
  };
  enum FaultKind { kUntimed, kOverstayed };
  void Fault(TypePool type, FaultKind fault, const std::string& what) {
    if (!faulted_.emplace(type, fault).second) return;
    faults_.push_back("kind " + std::to_string(static_cast<int>(type)) + ": " + what);
  }
  std::map<TypePool, Kind> kinds_;
  std::unordered_map<const engine::Object*, unsigned> uses_;
  std::map<TypePool, int> shownNow_, started_;
  std::set<std::pair<TypePool, FaultKind>> faulted_;
  std::vector<std::string> faults_;
};

using EffectCase = std::tuple<PlayerKind, int>;
class MatchEffects : public ::testing::TestWithParam<EffectCase> {};
std::string EffectCaseName(const ::testing::TestParamInfo<EffectCase>& info) {
  const char* players[] = {"Idle", "Sensible", "Mirror"};
  return std::string(players[static_cast<int>(std::get<0>(info.param))]) + "Map" + std::to_string(std::get<1>(info.param));
}

}  // namespace

// A whole match of each player on each map: an effect (a blow, a cell's opening, a unit's and a
// house's death) is on show no longer than its `timeHide`, and none is left once the match is over.
TEST_P(MatchEffects, EveryEffectGoesBackToThePoolWhenItsTimeIsUp) {
  const auto [kind, scene] = GetParam();
  testing_support::TempFolder folder;
  auto host = StartMatch(kind, scene, static_cast<uint64_t>(scene) * 3 + static_cast<int>(kind), folder.path);
  ASSERT_TRUE(host);
  engine::Runtime& runtime = host->runtime();
  EffectWatch watch;
  int64_t frame = 0;
  for (; frame < 72000 && !host->control().Match().ended; ++frame) {
    host->Frame();
    watch.Look(runtime, frame);
  }
  ASSERT_TRUE(host->control().Match().ended);
  EXPECT_GT(watch.LongestTimeHide(), 0) << "the match has effects";
  EXPECT_FALSE(watch.Started().empty()) << "the match showed an effect";
  const double end = runtime.time().unscaledTime;
  while (runtime.time().unscaledTime < end + watch.LongestTimeHide() + EffectWatch::kSlack) {
    host->Frame();
    watch.Look(runtime, ++frame);
  }
  EXPECT_EQ(watch.Faults(), std::vector<std::string>{});
  for (const auto& [type, shown] : watch.ShownNow())
    EXPECT_EQ(shown, 0) << "kind " << static_cast<int>(type) << " on show after the match";
}

INSTANTIATE_TEST_SUITE_P(EveryMapAndPlayer, MatchEffects,
                         ::testing::Combine(::testing::Values(PlayerKind::Idle, PlayerKind::Sensible, PlayerKind::Mirror),
                                            ::testing::Range(kFirstBattleScene, kLastBattleScene + 1)),
                         EffectCaseName);

TEST(Match, TheTutorialMatchIsPlayedThroughAndLeavesTheTutorialDoneInTheFile) {
  testing_support::TempFolder folder;
  Played p = Play(PlayerKind::Idle, 2, 3, folder.path);
  ASSERT_TRUE(p.report.ended);
  EXPECT_FALSE(p.tutorialNeed);
  // The next start from the same folder is no tutorial: the starter picks a map of the ladder.
  std::string line = RunExecutable("--headless --player idle --frames 30 --seed 3 --data-dir " + folder.path);
  EXPECT_NE(line.find("match: none"), std::string::npos) << line;
  Played again = Play(PlayerKind::Idle, 0, 3, folder.path);
  EXPECT_TRUE(again.report.ended);
  EXPECT_FALSE(again.tutorialNeed);
}

// The sensible player's way toward a spot: every half unit, the target first; a way past any map
// gets a bounded number of points, and one whose length is no finite float none.
TEST(MatchPlayerWay, TowardABadlyFarSpotStaysBounded) {
  using engine::Vec2;
  auto dist2 = [](Vec2 a, Vec2 b) { return double(a.x - b.x) * (a.x - b.x) + double(a.y - b.y) * (a.y - b.y); };
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    Vec2 from, to;
    size_t points;  // a long way's rounding may leave out the last
  } cases[] = {
      {{0, 0}, {3, 4}, 11},
      {{0, 0}, {2048, 0}, MatchPlayer::kTowardPoints},
      {{0, 0}, {1e18f, 0}, MatchPlayer::kTowardPoints},
      {{5, 5}, {1e7f, -1e7f}, MatchPlayer::kTowardPoints},
      {{0, 0}, {1e30f, 0}, 0},  // the squared distance is past the largest float
      {{0, 0}, {inf, 0}, 0},
      {{0, 0}, {std::nanf(""), 0}, 0},
  };
  for (const Case& c : cases) {
    std::vector<Vec2> way = MatchPlayer::Toward(c.from, c.to);
    ASSERT_LE(way.size(), c.points) << c.to.x;
    ASSERT_GE(way.size() + 1, c.points) << c.to.x;
    if (way.empty()) continue;
    EXPECT_EQ(way.front(), c.to) << c.to.x;
    for (size_t i = 1; i < way.size(); ++i)
      ASSERT_LE(dist2(way[i], c.from), dist2(way[i - 1], c.from)) << "each point nearer the start: " << c.to.x;
  }
  std::vector<Vec2> near = MatchPlayer::Toward({0, 0}, {3, 4});
  ASSERT_EQ(near.size(), 11u);
  EXPECT_EQ(near.back(), (Vec2{0, 0}));
  EXPECT_FLOAT_EQ(near[1].x, 2.7f);
  EXPECT_FLOAT_EQ(near[1].y, 3.6f);
}
