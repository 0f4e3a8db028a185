/*
 * Checks how the manager collects the action modes found on its child objects and looks them up by
 * kind. Each test describes the children, calls Init itself, and then compares the names logged by
 * the probes with what Get_UserAction returns.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "framework/input/UserActionManager.h"
#include "support/TestRuntime.h"

using namespace zonehold;
using testing_support::TestRuntime;

namespace {

class ProbeAction : public UserAction {
 public:
  // The log is borrowed, not owned; the probes of one scene share it, so its order is the order of
  // initialisation.
  ProbeAction(TypeUserAction kind, std::vector<std::string>* log) : kind_(kind), log_(log) {}
  TypeUserAction Get_TypeUserAction() const override { return kind_; }
  bool IS_Action() const override { return false; }
  void Init() override { log_->push_back(object().Name()); }

 private:
  TypeUserAction kind_;
  std::vector<std::string>* log_;
};

struct Actions {
  TestRuntime t;
  std::vector<std::string> inits;
  UserActionManager* manager = nullptr;

  // One child object per entry: its name, its kind and whether it is active.
  struct Child {
    std::string name;
    TypeUserAction kind;
    bool active = true;
  };
  // Building does not call Init, so a test can set up a faulty set of children and catch the
  // failure itself.
  explicit Actions(const std::vector<Child>& children) {
    t.EmptyScene();
    t.runtime.Build("UserActions", nullptr, [&](engine::Object& root) {
      manager = &root.AddComponent<UserActionManager>();
      for (const Child& c : children) {
        engine::Object& o = root.scene().CreateObject(c.name, &root);
        o.AddComponent<ProbeAction>(c.kind, &inits);
        // Switched off only after the probe is attached, so an inactive child still carries a
        // complete action.
        o.SetActive(c.active);
      }
    });
  }
};

}  // namespace

TEST(UserActionManager, InitRegistersTheActiveModesByKind) {
  Actions a({{"Idle", TypeUserAction::not_, false}, {"Build", TypeUserAction::Build}});
  a.manager->Init();
  EXPECT_EQ(a.inits, (std::vector<std::string>{"Build"})) << "inactive modes are neither initialised nor kept";
  EXPECT_EQ(a.manager->Get_UserAction(TypeUserAction::Build).object().Name(), "Build");
  EXPECT_THROW(a.manager->Get_UserAction(TypeUserAction::not_), std::out_of_range);
}

// Second appears in the log although it is refused, so a mode is initialised before its kind is
// registered. The exception then ends the loop: Third is not reached, and First keeps the kind.
TEST(UserActionManager, ASecondModeOfOneKindFailsAndLeavesTheRestUninitialised) {
  Actions a({{"First", TypeUserAction::Build}, {"Second", TypeUserAction::Build}, {"Third", TypeUserAction::not_}});
  try {
    a.manager->Init();
    FAIL() << "a duplicate kind must fail";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("Second"), std::string::npos) << e.what();
  }
  EXPECT_EQ(a.inits, (std::vector<std::string>{"First", "Second"}));
  EXPECT_EQ(a.manager->Get_UserAction(TypeUserAction::Build).object().Name(), "First");
}
