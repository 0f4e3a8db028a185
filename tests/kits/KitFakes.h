#pragma once
// Stand-ins for the services the cubes and passers call: explosions, thrown bodies, the coin shower
// (its callbacks are run by the test, as when a shower ends) and the main data store (records coin
// awards and saves).
#include <functional>
#include <utility>
#include <vector>

#include "framework/core/AbstractService.h"
#include "framework/saves/IDataMainManager.h"
#include "kits/pooled/IDeadManager.h"
#include "kits/pooled/IFireBoomManager.h"
#include "kits/pooled/IWinCoinManager.h"

namespace kits_test {

struct FakeBooms : zonehold::AbstractService<zonehold::IFireBoomManager>, zonehold::IFireBoomManager {
  std::vector<engine::Vec3> at;
  void FireBoom(engine::Vec3 pos) override { at.push_back(pos); }
};

struct FakeDeads : zonehold::AbstractService<zonehold::IDeadManager>, zonehold::IDeadManager {
  std::vector<std::pair<engine::Vec3, engine::Vec3>> thrown;
  zonehold::AbstractDead* Creat(engine::Vec3 p, engine::Vec3 d) override {
    thrown.emplace_back(p, d);
    return nullptr;
  }
  void Del(zonehold::AbstractDead*) override {}
};

struct FakeCoins : zonehold::AbstractService<zonehold::IWinCoinManager>, zonehold::IWinCoinManager {
  struct Shower {
    engine::Vec3 from;
    int count;
    std::function<void()> done;
  };
  std::vector<Shower> showers;
  float TimeWait_1() const override { return 0; }
  float TimeGo_2() const override { return 0; }
  float HieghtRect_2() const override { return 0; }
  float TimeWait_3() const override { return 0; }
  float TimeGo_4() const override { return 0; }
  engine::Vec2 PosCanTarget_4() const override { return {}; }
  void ShowWinCoin(engine::Vec3 posMir, int countCoin, std::function<void()> callback) override {
    showers.push_back({posMir, countCoin, std::move(callback)});
  }
  void Target4_to_posCan(engine::Vec3, int, float) override {}
  /// Ends every shower so far.
  void Land() {
    auto s = std::move(showers);
    showers.clear();
    for (auto& x : s)
      if (x.done) x.done();
  }
};

struct FakeData : zonehold::AbstractService<zonehold::IDataMainManager>, zonehold::IDataMainManager {
  zonehold::ObserverList<zonehold::IOnChangeDataMain> changes;
  int64_t coins = 0;
  int saves = 0;
  zonehold::ObserverList<zonehold::IOnChangeDataMain>& OnChangeDataMain() override { return changes; }
  zonehold::BoxedValue GetDataMain(zonehold::DataMainPeremen) const override { return coins; }
  void SetDataMain(zonehold::DataMainPeremen, zonehold::BoxedValue, bool) override {}
  void PlusDataMain(zonehold::DataMainPeremen key, zonehold::BoxedValue v, bool isSave) override {
    if (key != zonehold::DataMainPeremen::countCoinLong) return;
    coins += std::get<int64_t>(v);  // the key's own kind, or the test fails here
    if (isSave) ++saves;
  }
  void MinusDataMain(zonehold::DataMainPeremen, zonehold::BoxedValue, bool) override {}
  void Save() override { ++saves; }
};

}  // namespace kits_test
