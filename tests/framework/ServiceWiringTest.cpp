// A framework component built where a service it needs is not bound fails the scene's build, naming
// the component and the missing type; one whose service is optional (nothing drawn headless, no
// canvas animator) builds sound and is created.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRect.h"
#include "framework/feedback/VibroManager.h"
#include "framework/flow/SceneState.h"
#include "framework/input/TouchManager.h"
#include "framework/overlays/UI_SafeZona.h"
#include "framework/windows/CanvasController.h"
#include "framework/windows/WindManager.h"
#include "support/LoggedErrors.h"
#include "support/TestRuntime.h"

using namespace zonehold;

namespace {

struct Case {
  const char* what;
  /// Adds the component under test (and what it stands on) to the scene's object "Thing".
  std::function<engine::Component&(engine::Object&)> add;
  /// The component and the missing type the scene's fault names; null when the scene is sound.
  const char* component;
  const char* missing;
};

template <class T>
engine::Component& Add(engine::Object& o) {
  return o.AddComponent<T>();
}

TEST(ServiceWiring, ARequiredServiceMissingFailsTheSceneAndAnOptionalOneDoesNot) {
  const Case cases[] = {
      {"touch without the UI event system", Add<TouchManager>, "TouchManager", "EventSystem"},
      {"windows without tweens", Add<WindManager>, "WindManager", "TweenManager"},
      {"haptics presets without haptics", Add<VibroManager>, "VibroManager", "Haptics"},
      {"cut-out margins headless", Add<UI_SafeZona>, nullptr, nullptr},
      {"a state's canvas without an animator",
       [](engine::Object& o) -> engine::Component& {
         o.AddComponent<SceneState>();
         o.AddComponent<engine::UiRect>();
         o.AddComponent<engine::Canvas>();
         o.AddComponent<engine::UiGroup>();
         return o.AddComponent<CanvasController>();
       },
       nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A world with input and a UTC clock, and no tween, platform or drawing services.
    engine::Input input;
    testing_support::TestRuntime t;
    engine::ManualUtcClock utc;
    input.Attach(t.runtime);
    t.runtime.projectContainer().Bind<engine::UtcClock>(utc);
    engine::Handle<engine::Component> built;
    t.runtime.RegisterScene(5, "Wiring", [&](engine::Scene& s) { built = c.add(s.CreateObject("Thing")); });
    std::unique_ptr<testing_support::ExpectLoggedError> claim;
    if (c.missing) claim = std::make_unique<testing_support::ExpectLoggedError>(std::string(c.component) + " needs ");
    t.runtime.LoadScene(5);
    const auto& faults = t.runtime.SceneFaults();
    if (c.missing) {
      ASSERT_EQ(faults.size(), 1u);
      EXPECT_NE(faults[0].find("scene 5 \"Wiring\": object \"Thing\""), std::string::npos) << faults[0];
      EXPECT_NE(faults[0].find(std::string(c.component) + " needs "), std::string::npos) << faults[0];
      EXPECT_NE(faults[0].find(c.missing), std::string::npos) << faults[0];
    } else {
      EXPECT_TRUE(faults.empty()) << faults.front();
      EXPECT_TRUE(built.Get()) << "the component is created";
    }
    input.Detach();
  }
}

}  // namespace
