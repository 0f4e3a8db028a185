// The menu built by its own assembly where the world leaves out a service some of its components
// need fails its build, naming each such component and the missing type (and then what needs them); headless (no sprites, no
// render world: what the menu's pictures may go without) it builds sound.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MenuWorld.h"
#include "support/LoggedErrors.h"

using namespace zonehold;

namespace {

struct Need {
  const char* component;
  const char* type;
};

TEST(MenuWiring, AMissingRequiredServiceIsNamedPerComponentAndOptionalOnesAreNot) {
  struct Case {
    const char* leftOut;
    std::function<void(meta_test::MenuWorld&)> unbind;
    std::vector<Need> faults;
  } cases[] = {
      {"nothing", [](meta_test::MenuWorld&) {}, {}},
      {"haptics",
       [](meta_test::MenuWorld& w) { w.t.runtime.projectContainer().Unbind<engine::Haptics>(w.haptics); },
       {{"VibroManager", "Haptics"}}},
      {"reachability",
       [](meta_test::MenuWorld& w) { w.t.runtime.projectContainer().Unbind(w.reachability); },
       {{"M_Wind_FindOpponent", "Reachability"}, {"M_Wind_NoInter", "Reachability"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.leftOut);
    meta_test::MenuWorld w;
    c.unbind(w);
    std::unique_ptr<testing_support::ExpectLoggedError> claim;
    if (!c.faults.empty()) claim = std::make_unique<testing_support::ExpectLoggedError>(" needs ");
    w.t.runtime.LoadScene(kMetaScene);
    std::vector<std::string> faults = w.t.runtime.SceneFaults();
    // A service that failed withdraws itself, so what needs it fails in turn: more lines than
    // those listed may follow, but a clean build has none.
    if (c.faults.empty()) {
      ASSERT_TRUE(faults.empty()) << faults.front();
    }
    for (const Need& n : c.faults) {
      bool named = false;
      for (const std::string& f : faults)
        named = named || (f.find("scene 1 \"Meta\"") != std::string::npos &&
                          f.find(std::string(n.component) + " needs ") != std::string::npos &&
                          f.find(n.type) != std::string::npos);
      EXPECT_TRUE(named) << n.component << " needs " << n.type;
    }
    w.t.EmptyScene();  // the menu goes while the services it holds still live
  }
}

}  // namespace
