// A kit component without a service it works with fails its scene's build, naming itself, its
// object and the missing type, and is never created; the one it may do without (a walk zone's
// UTC clock, which falls back to the world's) is no fault.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "framework/core/AbstractService.h"
#include "kits/hero/Hero_PL_Std.h"
#include "kits/passers/IPasserManager.h"
#include "kits/passers/ZonaPasserWalk.h"
#include "kits/pooled/Kljksa.h"
#include "support/LoggedErrors.h"
#include "support/TestRuntime.h"

using namespace zonehold;

namespace {

struct NoPassers : AbstractService<IPasserManager>, IPasserManager {
  AbstractPasser* Creat() override { return nullptr; }
  void Del(AbstractPasser*) override {}
  void BigBoom(engine::Vec3) override {}
};

template <class T>
engine::Component& Add(engine::Object& o) {
  return o.AddComponent<T>();
}

TEST(KitWiring, AMissingServiceFailsTheSceneAndAnOptionalOneDoesNot) {
  struct Case {
    const char* what;
    engine::Component& (*add)(engine::Object&);
    bool bindPassers;
    std::string fault;  // empty: none
  } cases[] = {
      {"walk zone without the passer pool", Add<ZonaPasserWalk>, false,
       "scene 3 \"Kit\": object \"Kit\" component ZonaPasserWalk needs IPasserManager, which no container binds"},
      {"splat without the tween service", Add<Kljksa>, false,
       "scene 3 \"Kit\": object \"Kit\" component Kljksa needs TweenManager, which no container binds"},
      {"joystick hero without the touch service", Add<Hero_PL_Std>, false,
       "scene 3 \"Kit\": object \"Kit\" component Hero_PL_Std needs ITouchManager, which no container binds"},
      {"walk zone with its pool and no UTC clock bound", Add<ZonaPasserWalk>, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<testing_support::ExpectLoggedError> claim;
    if (!c.fault.empty()) claim = std::make_unique<testing_support::ExpectLoggedError>(c.fault);
    testing_support::TestRuntime t;
    engine::Component* kit = nullptr;
    t.runtime.RegisterScene(3, "Kit", [&](engine::Scene& s) {
      if (c.bindPassers) s.CreateObject("Passers").AddComponent<NoPassers>();
      kit = &c.add(s.CreateObject("Kit"));
    });
    t.runtime.LoadScene(3);
    std::vector<std::string> expected;
    if (!c.fault.empty()) expected.push_back(c.fault);
    EXPECT_EQ(t.runtime.SceneFaults(), expected);
    EXPECT_EQ(kit->IsCreated(), c.fault.empty()) << "a component without what it needs never runs";
  }
}

}  // namespace
