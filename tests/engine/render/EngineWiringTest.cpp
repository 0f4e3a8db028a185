// The engine's components in a world without a window or sound (a headless run): what they may do
// without (the render world and pipeline, the text service, the audio system) is no fault and they
// run; the animator, which cannot play a clip without the clip player, fails its scene's build.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldText.h"
#include "engine/tasks/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRect.h"
#include "support/LoggedErrors.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

template <class T>
Component& Add(Object& o) {
  return o.AddComponent<T>();
}

Component& AddLabel(Object& o) {
  o.AddComponent<UiRect>();
  return o.AddComponent<Label>();
}

TEST(EngineWiring, AHeadlessWorldLacksOnlyWhatIsOptionalButAnAnimatorNeedsItsClips) {
  struct Case {
    const char* what;
    Component& (*add)(Object&);
    std::string fault;  // empty: none
  } cases[] = {
      {"camera", Add<Camera>, ""},
      {"world text", Add<WorldText>, ""},
      {"label", AddLabel, ""},
      {"audio source", Add<AudioSource>, ""},
      {"animator", Add<Animator>,
       "scene 6 \"Bare\": object \"Thing\" component Animator needs ClipPlayer, which no container binds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<testing_support::ExpectLoggedError> claim;
    if (!c.fault.empty()) claim = std::make_unique<testing_support::ExpectLoggedError>(c.fault);
    testing_support::TestRuntime t;
    Component* made = nullptr;
    t.runtime.RegisterScene(6, "Bare", [&](Scene& s) { made = &c.add(s.CreateObject("Thing")); });
    t.runtime.LoadScene(6);
    std::vector<std::string> expected;
    if (!c.fault.empty()) expected.push_back(c.fault);
    EXPECT_EQ(t.runtime.SceneFaults(), expected);
    EXPECT_EQ(made->IsCreated(), c.fault.empty());
    t.Step();  // a frame in which nothing draws or plays
  }
}

}  // namespace
