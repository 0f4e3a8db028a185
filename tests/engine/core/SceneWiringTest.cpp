// A scene's wiring is checked while it is built: a service a component cannot work without and no
// container binds, and an editor-set reference left unset, are each a fault of the scene naming the
// scene, the object's path and what is missing; what a component declares optional is neither. A
// component without a service it needs is never created.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Container.h"
#include "engine/core/DataReferences.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Optional.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "support/LoggedErrors.h"
#include "support/TestRuntime.h"

namespace wiring_test {

struct Clock {};
struct Sound {};

// Needs a clock, works without sound; shows its text on a label it is given.
struct Ticker : engine::Component, engine::IDataReferences {
  Clock* clock = nullptr;
  engine::Optional<Sound> sound;
  engine::Object* label = nullptr;
  engine::Object* badge = nullptr;  // may be left out
  bool created = false;

  void Inject(engine::Container& c) override {
    sound.Resolve(c);
    clock = &c.Resolve<Clock>();
  }
  void OnCreate() override { created = true; }
  void References(engine::DataReferences& refs) const override {
    refs.Field("label", label);
    refs.OptionalField("badge", badge);
  }
};

// A service of the board that binds itself while its container installs and needs the clock.
struct Tally : engine::Component, engine::IInstaller {
  engine::Container* boundIn = nullptr;
  void InstallBindings(engine::Container& c) override {
    c.Bind(*this);
    boundIn = &c;
  }
  void UninstallBindings() override {
    if (boundIn) boundIn->Unbind(*this);
    boundIn = nullptr;
  }
  void Inject(engine::Container& c) override { c.Resolve<Clock>(); }
};

// Counts on the tally; injected after it.
struct Scorer : engine::Component {
  Tally* tally = nullptr;
  void Inject(engine::Container& c) override { tally = &c.Resolve<Tally>(); }
};

struct Wired : testing_support::TestRuntime {
  Clock clock;
  engine::LogCapture log;
  // Builds scene 4 "Board" with a ticker at Hud/Ticker; `bindClock` and `setLabel` say what is wired.
  const std::vector<std::string>& Build(bool bindClock, bool setLabel) {
    runtime.RegisterScene(4, "Board", [this, bindClock, setLabel](engine::Scene& s) {
      if (bindClock) s.container().Bind(clock);
      engine::Object& hud = s.CreateObject("Hud");
      auto& ticker = s.CreateObject("Ticker", &hud).AddComponent<Ticker>();
      if (setLabel) ticker.label = &s.CreateObject("Label", &hud);
    });
    runtime.LoadScene(4);
    return runtime.SceneFaults();
  }
};

}  // namespace wiring_test

using namespace wiring_test;

TEST(SceneWiring, AMissingServiceAndAnUnsetReferenceAreNamedWithSceneAndPath) {
  struct Case {
    bool bindClock, setLabel;
    std::vector<std::string> faults;
  } cases[] = {
      {true, true, {}},
      {false, true, {"scene 4 \"Board\": object \"Hud/Ticker\" component wiring_test::Ticker needs wiring_test::Clock, "
                     "which no container binds"}},
      {true, false, {"scene 4 \"Board\": object \"Hud/Ticker\" field \"wiring_test::Ticker.label\" is not set"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "clock " << c.bindClock << " label " << c.setLabel);
    std::vector<std::unique_ptr<testing_support::ExpectLoggedError>> claims;
    for (const std::string& f : c.faults) claims.emplace_back(new testing_support::ExpectLoggedError(f));
    Wired w;
    EXPECT_EQ(w.Build(c.bindClock, c.setLabel), c.faults);
    // Each fault is logged as an error, once.
    EXPECT_EQ(w.log.Count(engine::LogLevel::Error), c.faults.size());
    for (const std::string& f : c.faults) EXPECT_TRUE(w.log.Contains(f, engine::LogLevel::Error)) << f;
    auto* ticker = w.runtime.ActiveScene()->Find("Hud/Ticker")->GetComponent<Ticker>();
    EXPECT_EQ(ticker->sound.get(), nullptr) << "an optional service left out is no fault";
    EXPECT_EQ(ticker->created, c.bindClock) << "a component without what it needs never runs";
  }
}

TEST(SceneWiring, TheNextSceneStartsWithoutTheFaultsOfTheLastOne) {
  testing_support::ExpectLoggedError service("needs wiring_test::Clock, which no container binds");
  testing_support::ExpectLoggedError field("field \"wiring_test::Ticker.label\" is not set");
  Wired w;
  ASSERT_EQ(w.Build(false, false).size(), 2u);
  w.EmptyScene();
  EXPECT_TRUE(w.runtime.SceneFaults().empty());
}

TEST(SceneWiring, AServiceThatMissedWhatItNeedsIsHandedToNobody) {
  const std::vector<std::string> faults = {
      "scene 5 \"Score\": object \"Tally\" component wiring_test::Tally needs wiring_test::Clock, which no container "
      "binds; it is not bound as a service",
      "scene 5 \"Score\": object \"Scorer\" component wiring_test::Scorer needs wiring_test::Tally, which no container "
      "binds"};
  // The scorer is injected after the tally, or before it (and so found it bound at first).
  for (bool scorerFirst : {false, true}) {
    SCOPED_TRACE(testing::Message() << "scorer first " << scorerFirst);
    testing_support::ExpectLoggedError tallyFault(faults[0]), scorerFault(faults[1]);
    testing_support::TestRuntime t;
    t.runtime.RegisterScene(5, "Score", [&](engine::Scene& s) {
      if (scorerFirst) s.CreateObject("Scorer").AddComponent<Scorer>();
      s.CreateObject("Tally").AddComponent<Tally>();
      if (!scorerFirst) s.CreateObject("Scorer").AddComponent<Scorer>();
    });
    engine::Scene& scene = t.runtime.LoadScene(5);
    EXPECT_EQ(t.runtime.SceneFaults(), faults);
    EXPECT_EQ(scene.container().TryResolve<Tally>(), nullptr) << "a service that never runs is not handed out";
    EXPECT_FALSE(scene.Find("Scorer")->GetComponent<Scorer>()->IsCreated()) << "nor does what needs it run";
  }
}
