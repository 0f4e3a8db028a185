// The coin shower: reward timing, the spend's debits and save, and the counter's second lookup.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"
#include "framework/saves/IDataMainManager.h"
#include "kits/pooled/WinCoin.h"
#include "kits/pooled/WinCoinFactory.h"
#include "kits/pooled/WinCoinManager.h"
#include "KitScene.h"

using namespace zonehold;
using engine::Vec2;
using engine::Vec3;
using kits_test::KitScene;

namespace {

/// Records the coin debits and saves with the game time they came at.
struct FakeDataMain : AbstractService<IDataMainManager>, IDataMainManager {
  ObserverList<IOnChangeDataMain> changes;
  // Game time and signed amount of each call, in call order.
  std::vector<std::pair<double, int64_t>> plus;
  std::vector<double> saves;
  int64_t coins = 3;
  ObserverList<IOnChangeDataMain>& OnChangeDataMain() override { return changes; }
  // Answers with the coin count whichever key is asked for.
  BoxedValue GetDataMain(DataMainPeremen) const override { return coins; }
  void SetDataMain(DataMainPeremen, BoxedValue, bool) override {}
  void PlusDataMain(DataMainPeremen key, BoxedValue v, bool isSave) override {
    EXPECT_EQ(key, DataMainPeremen::countCoinLong);
    // The shower must save through Save(), which is recorded apart from the debits.
    EXPECT_FALSE(isSave);
    // std::get throws when the value holds another type, so an amount boxed as a plain int fails
    // the test instead of being converted.
    int64_t d = std::get<int64_t>(v);  // exactly the key's kind
    coins += d;
    plus.emplace_back(time().time, d);
  }
  // Debits are expected as PlusDataMain with a negative amount. One sent here would leave plus
  // empty and fail the spend test.
  void MinusDataMain(DataMainPeremen, BoxedValue, bool) override {}
  void Save() override { saves.push_back(time().time); }
};

// The first lambda registers the coin template, the second builds the scene that uses it. The
// manager's canvas and counter are wired there, before the first step starts the manager.
struct CoinShower : ::testing::Test {
  KitScene k{[](engine::Runtime& r) {
               r.RegisterTemplate("coin", [](engine::Object& o, const nlohmann::json&) {
                 o.AddComponent<engine::UiRect>();
                 o.AddComponent<WinCoin>();
               });
             },
             [](engine::Scene& s) {
               s.CreateObject("Data").AddComponent<FakeDataMain>();
               engine::Object& c = s.CreateObject("Canvas");
               c.AddComponent<engine::UiRect>();
               auto& canvas = c.AddComponent<engine::Canvas>();
               // Two screen pixels make one canvas unit, so the counter at (800, 1800) is expected
               // at (400, 900).
               canvas.SetScaleFactor(2);
               canvas.SetScreenSize({1000, 2000});
               engine::Object& counter = s.CreateObject("Counter");
               counter.transform().SetPosition({800, 1800, 0});
               auto& pool = s.CreateObject("Coins", &c);
               pool.AddComponent<engine::UiRect>();
               pool.AddComponent<WinCoinFactory>().PrefabWinCoin = "coin";
               auto& m = s.CreateObject("WinCoinManager").AddComponent<WinCoinManager>();
               m.canvas = &canvas;
               m.target_4 = &counter.transform();
             }};
  WinCoinManager& manager() { return k.Get<WinCoinManager>(); }
  FakeDataMain& data() { return k.Get<FakeDataMain>(); }
};

TEST_F(CoinShower, ARewardCallsBackAtOnePointSevenSecondsAlsoForNoCoins) {
  k.t.Step();  // the manager starts
  EXPECT_EQ(manager().PosCanTarget_4(), (Vec2{400, 900}));
  EXPECT_FLOAT_EQ(manager().HieghtRect_2(), 100);
  // Three coins, none, and a negative count, which must act like none.
  for (int n : {3, 0, -2}) {
    SCOPED_TRACE(n);
    int called = 0;
    // The callback holds a reference to called, so each pass has to run beyond the payout before
    // the variable goes out of scope.
    manager().ShowWinCoin({0, 0, 0}, n, [&called] { ++called; });
    auto coins = k.OutOf<WinCoin>("Canvas/Coins");
    EXPECT_EQ(coins.size(), size_t(std::max(n, 0)));
    // Read before time moves on, as the point the hops are measured from.
    Vec2 start = coins.empty() ? Vec2{} : coins[0]->_rectTransform->AnchoredPosition();
    k.Run(0.55);
    for (WinCoin* c : coins) {
      EXPECT_TRUE(c->object().ActiveSelf());
      EXPECT_LE(Vec2::Distance(c->_rectTransform->AnchoredPosition(), start), 100.01f) << "a hop within the radius";
    }
    // 0.55 + 1.1 = 1.65 s, just short of the payout; the next 0.1 s takes the clock to 1.75 s,
    // just beyond it.
    k.Run(1.1);
    EXPECT_EQ(called, 0);
    k.Run(0.1);
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(k.OutOf<WinCoin>("Canvas/Coins").empty());
    // The coins are back in the pool but still exist, so their last position can be read.
    for (WinCoin* c : coins) EXPECT_EQ(c->_rectTransform->AnchoredPosition(), (Vec2{400, 900})) << "landed";
  }
}

TEST_F(CoinShower, ASpendOfFiveDebitsOneEveryTenthOfASecondAndSavesAtHalfASecond) {
  k.t.Step();
  double t0 = k.t.runtime.time().time;
  data().coins = 3;
  manager().Target4_to_posCan({100, 100, 0}, 5, 0.3f);
  // Steps of 0.01 s keep the timing error within the 0.015 s allowed below. The debits fall at 0,
  // 0.1, 0.2, 0.3 and 0.4 s, and the save at 0.5 s.
  k.Run(0.7, 0.01);
  ASSERT_EQ(data().plus.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_NEAR(data().plus[i].first - t0, 0.1 * double(i), 0.015);
    EXPECT_EQ(data().plus[i].second, -1);
  }
  // 3 coins less 5 debits of 1.
  EXPECT_EQ(data().coins, -2) << "a spend may take the count below zero";
  ASSERT_EQ(data().saves.size(), 1u);
  EXPECT_NEAR(data().saves[0] - t0, 0.5, 0.015);
  k.Run(0.3);
  EXPECT_TRUE(k.OutOf<WinCoin>("Canvas/Coins").empty()) << "every spent coin landed and went back";
}

TEST_F(CoinShower, TheCounterIsLookedUpAgainAfterTwoSecondsOfRealTime) {
  // With game time stopped, only a real-time wait can bring about the second lookup.
  k.t.runtime.SetTimeScale(0);
  k.t.Step();
  k.scene->Find("Counter")->transform().SetPosition({600, 1600, 0});
  // 1.9 s is short of the lookup and the further 0.2 s passes it. The moved counter at (600, 1600)
  // then reads as (300, 800) in canvas units.
  k.Run(1.9);
  EXPECT_EQ(manager().PosCanTarget_4(), (Vec2{400, 900}));
  k.Run(0.2);
  EXPECT_EQ(manager().PosCanTarget_4(), (Vec2{300, 800}));
  k.scene->Find("Counter")->transform().SetPosition({0, 0, 0});
  k.Run(3);
  EXPECT_EQ(manager().PosCanTarget_4(), (Vec2{300, 800})) << "only once more";
}

}  // namespace

namespace {

TEST_F(CoinShower, ASpendOfNothingStillSavesAndARewardFromNoPointStillPays) {
  k.t.Step();
  manager().Target4_to_posCan({100, 100, 0}, 0, 0.3f);
  // One step is enough: with nothing to debit, the save does not wait for the half second.
  k.t.Step();
  EXPECT_TRUE(data().plus.empty());
  EXPECT_EQ(data().saves.size(), 1u);

  // Must exist before the call, as the warning is logged during it.
  engine::LogCapture logs;
  int called = 0;
  manager().ShowWinCoin({std::nanf(""), 0, 0}, 4, [&called] { ++called; });
  EXPECT_TRUE(k.OutOf<WinCoin>("Canvas/Coins").empty()) << "no coin flies from no point";
  EXPECT_TRUE(logs.Contains("not a finite point", engine::LogLevel::Warning));
  k.Run(1.75);
  EXPECT_EQ(called, 1) << "the caller pays in its callback, so it still comes";
}

}  // namespace
